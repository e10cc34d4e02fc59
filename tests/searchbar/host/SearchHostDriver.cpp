#include "SearchHostDriver.h"

#include "BCRegistry.h"
#include "Polling.h"
#include "ZCWebSearchProtocol.h"

#include <shellapi.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kivtest {

namespace {

std::string TempPath(const std::string& stem, const std::string& extension) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    static int counter = 0;
    return std::string(temp) + stem + "-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(++counter) + extension;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream text(ReadWholeFile(path));
    std::string line;
    while (std::getline(text, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

HWND HandleAfter(const std::string& line, const std::string& prefix) {
    return reinterpret_cast<HWND>(std::strtoul(line.c_str() + prefix.size(), nullptr, 16));
}

std::string HostFolder(FilterLibrary filter) {
    switch (filter) {
    case FilterLibrary::kWithInstallFilter:
        return ProgramDir() + "\\searchhost";
    case FilterLibrary::kWithoutExport:
        return ProgramDir() + "\\searchhost-noexport";
    case FilterLibrary::kMissing:
        break;
    }
    return ProgramDir() + "\\searchhost-nofilter";
}

NOTIFYICONDATAA IconOf(HWND bar) {
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = bar;
    data.uID = kZCWebSearchTrayIconId;
    return data;
}

} // namespace

SearchHost::SearchHost()
    : m_log(TempPath("searchhost", ".log")), m_filterLog(TempPath("kivhook", ".log")) {}

SearchHost::~SearchHost() {
    m_process.Stop();
    DeleteFileA(m_log.c_str());
    DeleteFileA(m_filterLog.c_str());
}

bool SearchHost::Start(const std::string& options, FilterLibrary filter) {
    SetEnvironmentVariableA("KIVHOOK_LOG", m_filterLog.c_str());
    const std::string program = HostFolder(filter) + "\\kivsearchhost.exe";
    // Wine's heap fills freed blocks while its heap warnings are on.
    char debug[128] = "";
    const bool debugSet = GetEnvironmentVariableA("WINEDEBUG", debug, sizeof debug) > 0;
    if (m_freeChecking)
        SetEnvironmentVariableA("WINEDEBUG", "-all,warn+heap");
    const bool started = m_process.Start(program, "--log \"" + m_log + "\" " + options);
    SetEnvironmentVariableA("WINEDEBUG", debugSet ? debug : nullptr);
    if (!started)
        return false;
    std::string host, created;
    // A loaded machine may take long to start a Wine process.
    if (!WaitLine("Host ", &host, 60000) || !WaitLine("Created ", &created, 60000))
        return false;
    m_host = HandleAfter(host, host.find("embedded") != std::string::npos ? "Host embedded "
                                                                          : "Host floating ");
    m_targetEdit = HandleAfter(host.substr(host.find(" edit ")), " edit ");
    m_bar = HandleAfter(created, "Created ");
    return IsWindow(m_host) && IsWindow(m_bar);
}

bool SearchHost::Send(const std::string& command) {
    if (!m_host)
        return false;
    COPYDATASTRUCT data = {0, static_cast<DWORD>(command.size() + 1),
                           const_cast<char*>(command.c_str())};
    return SendWithTimeout(m_host, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)) == 1;
}

bool SearchHost::Call(const std::string& command, const std::string& reply, std::string* line) {
    return Send(command) && WaitLine(reply, line);
}

bool SearchHost::WaitLine(const std::string& prefix, std::string* line, DWORD timeoutMs) {
    return kivtest::WaitUntil(
        [&] {
            const std::vector<std::string> lines = Lines();
            for (size_t i = m_seen; i < lines.size(); ++i) {
                if (StartsWith(lines[i], prefix)) {
                    m_seen = i + 1;
                    if (line)
                        *line = lines[i];
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
}

bool SearchHost::HasLine(const std::string& prefix) const {
    for (const std::string& line : Lines()) {
        if (StartsWith(line, prefix))
            return true;
    }
    return false;
}

std::vector<std::string> SearchHost::Lines() const {
    return ReadLines(m_log);
}

// Without the process id in front.
std::vector<std::string> SearchHost::FilterLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : ReadLines(m_filterLog))
        lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
}

RECT SearchHost::ChildRect(int id) const {
    RECT rect = {};
    GetWindowRect(Child(id), &rect);
    MapWindowPoints(nullptr, m_bar, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string SearchHost::Text(HWND window) const {
    char text[512] = "";
    SendWithTimeout(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

HWND SearchHost::DispatcherWindow() const {
    HWND window = FindWindowA(nullptr, kZCWebSearchWindowTitle);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return window && pid == Pid() ? window : nullptr;
}

LRESULT SearchHost::ToBarWindow(UINT message, WPARAM wParam, LPARAM lParam) const {
    HWND window = DispatcherWindow();
    return window ? SendWithTimeout(window, message, wParam, lParam) : 0;
}

LRESULT SearchHost::WindowEvent(UINT message, HWND window) const {
    return ToBarWindow(ZM_WEBSEARCH_WINDOW_EVENT, message, reinterpret_cast<LPARAM>(window));
}

LRESULT SearchHost::SendRecord(const std::string& bytes) const {
    COPYDATASTRUCT data = {0, static_cast<DWORD>(bytes.size()), const_cast<char*>(bytes.data())};
    return ToBarWindow(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

namespace {

const std::string kHostDefaults = "Software\\Wine\\AppDefaults\\kivsearchhost.exe";

} // namespace

ReportedWindowsVersion::ReportedWindowsVersion(const char* version) {
    WriteRegistryString(kHostDefaults, "Version", version);
}

ReportedWindowsVersion::~ReportedWindowsVersion() {
    DeleteRegistryTree(kHostDefaults);
}

RECT WindowRect(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

bool Equal(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

bool WaitRect(HWND window, const RECT& rect) {
    return WaitUntil([&] { return Equal(WindowRect(window), rect); });
}

HWND FindProcessWindow(DWORD pid, const char* className, const char* title) {
    return FindWindowOf(pid, [&](HWND window) {
        char name[64] = "", text[256] = "";
        GetClassNameA(window, name, sizeof name);
        GetWindowTextA(window, text, sizeof text);
        return IsWindowVisible(window) && std::string(name) == className &&
               (!title || std::string(text) == title);
    });
}

bool DismissMessageBox(const ShownBox& box) {
    AnswerMessageBox(box);
    return WaitUntil([&] { return !IsWindow(box.window) || !IsWindowVisible(box.window); });
}

SearchListFile::SearchListFile() : m_path(TempPath("searchbar-lists", ".ini")) {
    SetEnvironmentVariableA("KIVLISTS_FILE", m_path.c_str());
}

SearchListFile::~SearchListFile() {
    SetEnvironmentVariableA("KIVLISTS_FILE", nullptr);
    DeleteFileA(m_path.c_str());
}

void SearchListFile::Write(const std::string& text) const {
    std::ofstream(m_path) << text;
}

OwnerRegistry::OwnerRegistry(int owner)
    : m_owner(owner),
      m_ownerKey("Software\\Velmorane\\Kiv\\Owners\\" + std::to_string(owner) + "\\") {
    RegDeleteKeyTree(HKEY_CURRENT_USER, m_ownerKey.c_str());
}

OwnerRegistry::~OwnerRegistry() {
    RegDeleteKeyTree(HKEY_CURRENT_USER, m_ownerKey.c_str());
}

bool OwnerRegistry::ReadDword(const char* name, DWORD& value) const {
    return RegReadDword(HKEY_CURRENT_USER, m_ownerKey.c_str(), "Prefs", name, &value) != 0;
}

void OwnerRegistry::WriteDword(const char* name, DWORD value) const {
    RegWriteDword(HKEY_CURRENT_USER, m_ownerKey.c_str(), "Prefs", name, value);
}

std::vector<std::string> OwnerRegistry::Selections() const {
    std::vector<std::string> values;
    HKEY key = nullptr;
    const std::string path = m_ownerKey + "Prefs\\Websearch";
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; ++i) {
        char name[300], data[300];
        DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data),
                          &dataSize) != ERROR_SUCCESS)
            break;
        values.push_back(std::string(name) + "=" + data);
    }
    RegCloseKey(key);
    return values;
}

void OwnerRegistry::WriteSelection(const char* group, const char* tool) const {
    RegWriteString(HKEY_CURRENT_USER, m_ownerKey.c_str(), "Prefs\\Websearch", group, tool);
}

bool BarTrayIconShown(HWND bar) {
    NOTIFYICONDATAA data = IconOf(bar);
    return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

bool RegisteredAsAppBar(HWND bar) {
    APPBARDATA data = {};
    data.cbSize = sizeof data;
    data.hWnd = bar;
    if (!SHAppBarMessage(ABM_NEW, &data))
        return true;
    SHAppBarMessage(ABM_REMOVE, &data);
    return false;
}

} // namespace kivtest
