// The test side of the search bar's host stand-in: starting it beside a kind of filter library,
// sending it commands, reading its log and the filter library's, finding the bar's windows and
// the message boxes of its process, and the registry values of an owner.
#pragma once

#include "BrowserDriver.h"
#include "KivTolvHarness.h"

#include <windows.h>

#include <string>
#include <vector>

namespace kivtest {

enum class FilterLibrary { kWithInstallFilter, kWithoutExport, kMissing };

class SearchHost {
public:
    SearchHost();
    ~SearchHost();
    SearchHost(const SearchHost&) = delete;
    SearchHost& operator=(const SearchHost&) = delete;

    // Starts the host with the options and waits until it has made the bar.
    bool Start(const std::string& options,
               FilterLibrary filter = FilterLibrary::kWithInstallFilter);
    // The host started next fills what its heaps free and checks them as it ends: a write to
    // freed memory shows as its log line "Heap damaged".
    void CheckFreedMemory() { m_freeChecking = true; }
    // Sends a command; the host runs it after the call returns.
    bool Send(const std::string& command);
    // Sends a command and waits for the log line that begins with the prefix.
    bool Call(const std::string& command, const std::string& reply, std::string* line = nullptr);
    // Waits for a new log line (after those already waited for) that begins with the prefix.
    bool WaitLine(const std::string& prefix, std::string* line = nullptr, DWORD timeoutMs = 15000);
    bool HasLine(const std::string& prefix) const;
    std::vector<std::string> Lines() const;
    std::vector<std::string> FilterLines() const;
    long WaitExit() { return m_process.WaitExit(); }
    bool Running() const { return m_process.Running(); }
    DWORD Pid() const { return m_process.Pid(); }

    HWND HostWindow() const { return m_host; }
    // The host's own edit, the target of an embedded bar's searches.
    HWND TargetEdit() const { return m_targetEdit; }
    HWND Bar() const { return m_bar; }
    HWND Child(int id) const { return GetDlgItem(m_bar, id); }
    // The bar's child as the bar sees it, in its client coordinates.
    RECT ChildRect(int id) const;
    std::string Text(HWND window) const;
    // The window titled "WebSearchDispatcherWindow", when one of this host's stands.
    HWND DispatcherWindow() const;
    // Sends to that window; its answer, or 0.
    LRESULT ToBarWindow(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // What the filter library reports of a window's message: the tracked browser, or 0.
    LRESULT WindowEvent(UINT message, HWND window) const;
    // A WM_COPYDATA record of those bytes to the bar's window.
    LRESULT SendRecord(const std::string& bytes) const;

private:
    ChildProcess m_process;
    std::string m_log;
    std::string m_filterLog;
    size_t m_seen = 0;
    HWND m_host = nullptr;
    HWND m_targetEdit = nullptr;
    HWND m_bar = nullptr;
    bool m_freeChecking = false;
};

// Answers a message box (WaitForMessageBox) with OK and waits until it has gone.
bool DismissMessageBox(const ShownBox& box);
// A visible top-level window of the process with that class (and title, when given).
HWND FindProcessWindow(DWORD pid, const char* className, const char* title = nullptr);

// The data file of the list server stand-in, for the processes this test starts.
class SearchListFile {
public:
    SearchListFile();
    ~SearchListFile();
    void Write(const std::string& text) const;

private:
    std::string m_path;
};

// The owner's registry values under HKCU "Software\Velmorane\Kiv\Owners\<owner>\Prefs".
class OwnerRegistry {
public:
    // Starts with nothing stored for the owner; removes it again at the end.
    explicit OwnerRegistry(int owner);
    ~OwnerRegistry();
    int Owner() const { return m_owner; }
    bool ReadDword(const char* name, DWORD& value) const;
    void WriteDword(const char* name, DWORD value) const;
    // The values under "Websearch": name=data, in the registry's order.
    std::vector<std::string> Selections() const;
    void WriteSelection(const char* group, const char* tool) const;

private:
    int m_owner;
    std::string m_ownerKey;
};

// Wine reports this Windows version ("win98", "winxp") to the host stand-in while it lives.
class ReportedWindowsVersion {
public:
    explicit ReportedWindowsVersion(const char* version);
    ~ReportedWindowsVersion();
    ReportedWindowsVersion(const ReportedWindowsVersion&) = delete;
    ReportedWindowsVersion& operator=(const ReportedWindowsVersion&) = delete;
};

RECT WindowRect(HWND window);
bool Equal(const RECT& a, const RECT& b);
std::string Describe(const RECT& rect);
// Waits until the window has the rectangle.
bool WaitRect(HWND window, const RECT& rect);

// Whether the shell shows the bar's icon, and whether the bar is registered as an application
// bar (asking to register it again answers that).
bool BarTrayIconShown(HWND bar);
bool RegisteredAsAppBar(HWND bar);

} // namespace kivtest
