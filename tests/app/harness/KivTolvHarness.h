// The test side of kivtolv.exe under Wine: starting the program, finding its hub window,
// sending it messages and records, answering its message boxes, reading what it wrote to the
// registry, and ending it. Every later test of the main program builds on this.
#pragma once

#include "BrowserDriver.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kivtest {

// kivtolv.exe, built beside the tests.
std::string ProgramPath();

// Values under HKEY_CURRENT_USER of this prefix.
bool ReadRegistryDword(const std::string& path, const char* name, DWORD& value);
bool ReadRegistryString(const std::string& path, const char* name, std::string& value);
bool WriteRegistryDword(const std::string& path, const char* name, DWORD value);
bool WriteRegistryString(const std::string& path, const char* name, const std::string& value);
bool ReadRegistryBinary(const std::string& path, const char* name, std::vector<uint8_t>& value);
bool WriteRegistryBinary(const std::string& path, const char* name,
                         const std::vector<uint8_t>& value);
void DeleteRegistryValue(const std::string& path, const char* name);
void DeleteRegistryTree(const std::string& path);

// A message box that a process shows: its window, caption and text.
struct ShownBox {
    HWND window = nullptr;
    std::string caption;
    std::string text;
};
// The message boxes of the process that are on the screen now (not the program's own notice box,
// warning notes and login dialog).
std::vector<ShownBox> MessageBoxesOf(DWORD pid);
// Waits for the first message box of the process; false when none came in time.
bool WaitForMessageBox(DWORD pid, ShownBox& box, DWORD timeoutMs = 15000);
// Presses the box's button (IDOK by default).
void AnswerMessageBox(const ShownBox& box, int button = IDOK);

// The program's notice box and warning notes on the screen: the dialogs of the process with the
// notice text (control 2100).
struct ShownNotice {
    HWND window = nullptr;
    std::string text;
    bool checkBox = false;   // "Don't show this message again" is shown
    bool sendButton = false; // the "OK" that opens the client's message window is shown
};
std::vector<ShownNotice> NoticesOf(DWORD pid);

// The first top-level window of that process that matches, or null.
HWND FindWindowOf(DWORD pid, const std::function<bool(HWND)>& match);
// The window of that process titled "TavelonConnectorDispatcherWindow", or null.
HWND FindHubOf(DWORD pid);

// The program's login dialog on the screen, or null.
HWND FindLoginDialogOf(DWORD pid);
// Ends the login dialog with the button (IDOK or IDCANCEL) as the user would.
void AnswerLoginDialog(HWND dialog, int button = IDOK);

// The program's surroundings for one test, as an installer and the messaging client would leave
// them: a fresh install folder named in the registry, the client stand-in's settings, logs of the
// stand-ins, and the pages the program opens recorded instead of shown. The test's environment
// carries the log and settings paths to the program it starts. Undone when the object goes.
class ProgramSetup {
public:
    // The messaging client stand-in's kivclient.ini, written by Apply.
    struct Client {
        uint32_t number = 1001;
        std::string nickname = "alice";
        uint32_t version = 0x10001;
        bool noApi = false;
        uint32_t failSends = 0;
        std::string failCodes;
        uint16_t servicePort = 1; // no simulator unless one is started
        std::string interests;    // "Cat0=103\nText0=cars\n" lines of [Interests]
        std::string contacts;     // "1002,1003"
    };

    ProgramSetup();
    ~ProgramSetup();
    ProgramSetup(const ProgramSetup&) = delete;
    ProgramSetup& operator=(const ProgramSetup&) = delete;

    Client client;
    // Writes the client's settings; call before each start.
    void Apply();

    const std::string& InstallFolder() const { return m_folder; }
    // The owner's settings file, and the owner's registry key.
    std::string SettingsFile() const;
    std::string OwnerKey() const;
    // Removes the owner's registry key and settings file: the next start is a first run.
    void ForgetOwner();

    std::vector<std::string> ClientLog() const { return Lines(m_clientLog); }
    std::vector<std::string> ControlLog() const { return Lines(m_controlLog); }
    std::vector<std::string> EngineLog() const { return Lines(m_engineLog); }
    std::vector<std::string> Pages() const { return Lines(m_pageLog); }

    static std::vector<std::string> Lines(const std::string& path);
    // Registers the chat engine and list server stand-ins, and the recording control under the
    // chat frame control's class id, from the test's folder; false when any fails.
    static bool RegisterStandIns();
    // Registers the COM module of the test's folder (TOLVWRAP.dll over the recording control).
    static bool RegisterModule(const char* name);

private:
    std::string m_folder;
    std::string m_ini, m_clientLog, m_controlLog, m_engineLog, m_pageLog;
};

// The whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// A run of kivtolv.exe, ended when the object goes.
class ProgramRun : public ChildProcess {
public:
    ~ProgramRun();
    bool Launch(const std::string& arguments = std::string());
    // Waits for the run's hub window; null when it did not come in time or the run ended.
    HWND WaitHub(DWORD timeoutMs = 15000);
    HWND Hub() const { return m_hub; }
    // Waits until the start-up has sent its authorization request (the state is no longer 0).
    // Meanwhile a login dialog is answered as SetLoginAnswer says.
    bool WaitStarted(DWORD timeoutMs = 15000);
    // Waits for the first message box of the run, answering the login dialog meanwhile.
    bool WaitForMessageBox(ShownBox& box, DWORD timeoutMs = 15000);
    // How the waits answer the login dialog: IDOK (the default) or IDCANCEL; 0 leaves it to
    // the test.
    void SetLoginAnswer(int button) { m_loginAnswer = button; }
    // Answers a login dialog that is on the screen now; true when there was one.
    bool AnswerLogin();

    // Sends to the hub with a deadline; 0 when it cannot be sent.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendRecord(uint32_t kind, ULONG_PTR dwData, const void* data, DWORD size) const;
    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // Asks the program to quit (ZM_QUIT) and waits for its end; its exit code, or -1.
    long Quit(DWORD timeoutMs = 15000);

private:
    HWND m_hub = nullptr;
    int m_loginAnswer = IDOK;
};

} // namespace kivtest
