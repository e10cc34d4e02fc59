// Test side of the browser stand-in and of the other helper programs: starting processes and
// ending them by their handles, finding a stand-in's frames, and waiting with a deadline.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace kivtest {

// Polls the condition until it holds or the deadline passes, handling this thread's messages in
// between; true when it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 15000);

// The folder of the running test program, without a trailing backslash.
std::string ProgramDir();
// The browser stand-in copied under a browser's name ("iexplore", "explorer", "netscape",
// "other").
std::string BrowserPath(const std::string& name);

// A process this test started; ended when the object goes, through its own handle.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Start(const std::string& program, const std::string& arguments);
    DWORD Pid() const { return m_info.dwProcessId; }
    DWORD ThreadId() const { return m_info.dwThreadId; }
    HANDLE Handle() const { return m_info.hProcess; }
    bool Running() const;
    // Waits for the process to end by itself; its exit code, or -1 when it did not end in time.
    long WaitExit(DWORD timeoutMs = 15000);
    // Asks the main thread to quit, then ends the process if it does not.
    void Stop();

private:
    PROCESS_INFORMATION m_info = {};
};

// A running browser stand-in.
class BrowserProcess : public ChildProcess {
public:
    // Starts the copy named name with the options and waits until its frames stand.
    bool Open(const std::string& name, const std::string& options = std::string(), int frames = 1);
    // The frames in index order (1 first).
    std::vector<HWND> Frames() const;
    HWND Frame(int index = 1) const;
    HWND AddressEdit(int index = 1) const;
    // Posts a sync to the frame and waits until the frame has retrieved it: every message posted
    // to that frame before has been retrieved too.
    bool Sync(int index = 1) const;
    // The same for a frame window found before (the indexes shift when a frame closes).
    static bool Sync(HWND frame);
    // Whether the named module is loaded in the browser's process.
    bool ModuleLoaded(const std::string& module, int index = 1) const;
    // Sends a WM_COPYDATA command with a text to the frame; its answer, or 0 on failure.
    LRESULT Command(ULONG_PTR command, const std::string& text, int index = 1) const;
};

// Sends with a deadline, so that a hung peer fails the test instead of hanging it.
LRESULT SendWithTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace kivtest
