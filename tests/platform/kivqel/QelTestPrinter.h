// A printer of the tests' own for the rich-text chat library's Print: Wine's PostScript driver,
// its jobs written into a file of the test's, which the spooler finds by its host system's name.
#pragma once

#include "QelDialogDriver.h"

#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

namespace qeltest {

inline constexpr char kPrinterName[] = "Kiv Test Printer";
inline constexpr char kDriverName[] = "Kiv Test PostScript";
inline constexpr char kPort[] = "LPT1:";
// An A4 page; 300 dots an inch.
inline constexpr char kPrinterDescription[] =
    "*PPD-Adobe: \"4.3\"\n"
    "*FormatVersion: \"4.3\"\n"
    "*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n"
    "*PCFileName: \"KIVTEST.PPD\"\n"
    "*Manufacturer: \"Kiv\"\n"
    "*Product: \"(Kiv Test)\"\n"
    "*ModelName: \"Kiv Test Printer\"\n"
    "*ShortNickName: \"Kiv Test Printer\"\n"
    "*NickName: \"Kiv Test Printer\"\n"
    "*PSVersion: \"(3010.000) 0\"\n"
    "*LanguageLevel: \"3\"\n"
    "*ColorDevice: True\n"
    "*DefaultColorSpace: RGB\n"
    "*TTRasterizer: Type42\n"
    "*DefaultResolution: 300dpi\n"
    "*OpenUI *PageSize: PickOne\n"
    "*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
    "*CloseUI: *PageSize\n"
    "*DefaultImageableArea: A4\n"
    "*ImageableArea A4/A4: \"18 18 577 824\"\n"
    "*DefaultPaperDimension: A4\n"
    "*PaperDimension A4/A4: \"595 842\"\n";

// The host system's name of a file (Wine's own call), or "" when there is none.
inline std::string HostPathOf(const std::string& path) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    wchar_t wide[MAX_PATH] = {};
    if (!unixName || !MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH))
        return std::string();
    char* name = unixName(wide);
    std::string result = name ? name : "";
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// The test's printer, made the default one: Wine's PostScript driver on a port whose jobs the
// spooler writes into the file given. In a prefix of the tests' own it stays; in a prefix that
// other tests share it is taken away at the end with the default and the port it changed, so that
// the prefix is left as it was found.
enum class TestPrinterEnd { Stays, TakenAway };

class TestPrinter {
public:
    explicit TestPrinter(const ScratchFolder& folder, TestPrinterEnd end = TestPrinterEnd::Stays)
        : m_takenAway(end == TestPrinterEnd::TakenAway) {
        const std::string description = folder.Path("kivtest.ppd");
        if (!WriteFileBytes(description, kPrinterDescription))
            return;
        char previous[MAX_PATH] = "";
        DWORD size = sizeof previous;
        if (GetDefaultPrinterA(previous, &size))
            m_previousDefault = previous;
        DRIVER_INFO_3A driver = {};
        driver.cVersion = 3;
        driver.pName = const_cast<char*>(kDriverName);
        driver.pEnvironment = const_cast<char*>("Windows NT x86");
        driver.pDriverPath = const_cast<char*>("wineps.drv");
        driver.pDataFile = const_cast<char*>(description.c_str());
        driver.pConfigFile = const_cast<char*>("wineps.drv");
        driver.pDefaultDataType = const_cast<char*>("RAW");
        if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                                 APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY))
            return;
        PRINTER_INFO_2A printer = {};
        printer.pPrinterName = const_cast<char*>(kPrinterName);
        printer.pPortName = const_cast<char*>(kPort);
        printer.pDriverName = const_cast<char*>(kDriverName);
        printer.pPrintProcessor = const_cast<char*>("winprint");
        printer.pDatatype = const_cast<char*>("RAW");
        HANDLE added = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
        if (added) {
            m_added = true;
            ClosePrinter(added);
        } else if (GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) {
            return;
        }
        m_ready = SetDefaultPrinterA(kPrinterName) != FALSE;
    }
    ~TestPrinter() {
        if (!m_takenAway)
            return;
        if (m_portSet)
            SetPortFile(m_previousPort);
        if (m_added) {
            HANDLE printer = nullptr;
            PRINTER_DEFAULTSA access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
            if (OpenPrinterA(const_cast<char*>(kPrinterName), &printer, &access)) {
                DeletePrinter(printer);
                ClosePrinter(printer);
            }
        }
        if (!m_previousDefault.empty())
            SetDefaultPrinterA(m_previousDefault.c_str());
    }
    TestPrinter(const TestPrinter&) = delete;
    TestPrinter& operator=(const TestPrinter&) = delete;

    bool Ready() const { return m_ready; }

    // The jobs from now on go into this file.
    bool PrintInto(const std::string& path) {
        const std::string host = HostPathOf(path);
        if (host.empty())
            return false;
        if (!m_portSet) {
            m_previousPort = PortFile();
            m_portSet = true;
        }
        return SetPortFile(host);
    }
    // The jobs waiting at the printer.
    static DWORD QueuedJobs() {
        HANDLE printer = nullptr;
        if (!OpenPrinterA(const_cast<char*>(kPrinterName), &printer, nullptr))
            return static_cast<DWORD>(-1);
        DWORD needed = 0, count = 0;
        EnumJobsA(printer, 0, 100, 1, nullptr, 0, &needed, &count);
        std::vector<BYTE> jobs(needed + 1);
        EnumJobsA(printer, 0, 100, 1, jobs.data(), needed, &needed, &count);
        ClosePrinter(printer);
        return count;
    }

private:
    static constexpr char kSpoolerKey[] = "Software\\Wine\\Printing\\Spooler";
    // The file the spooler writes the port's jobs into; "" for none.
    static std::string PortFile() {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kSpoolerKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return std::string();
        char file[MAX_PATH] = "";
        DWORD type = 0, size = sizeof file - 1;
        const LONG read =
            RegQueryValueExA(key, kPort, nullptr, &type, reinterpret_cast<BYTE*>(file), &size);
        RegCloseKey(key);
        return read == ERROR_SUCCESS && type == REG_SZ ? std::string(file) : std::string();
    }
    static bool SetPortFile(const std::string& file) {
        HKEY key = nullptr;
        if (RegCreateKeyA(HKEY_CURRENT_USER, kSpoolerKey, &key) != ERROR_SUCCESS)
            return false;
        LONG done = file.empty() ? RegDeleteValueA(key, kPort)
                                 : RegSetValueExA(key, kPort, 0, REG_SZ,
                                                  reinterpret_cast<const BYTE*>(file.c_str()),
                                                  static_cast<DWORD>(file.size() + 1));
        RegCloseKey(key);
        return done == ERROR_SUCCESS || (file.empty() && done == ERROR_FILE_NOT_FOUND);
    }

    bool m_takenAway;
    bool m_ready = false;
    bool m_added = false;
    bool m_portSet = false;
    std::string m_previousDefault;
    std::string m_previousPort;
};

} // namespace qeltest
