// The test side of kivtolv.exe under Wine: starting the program, finding its hub window,
// sending it messages and records, answering its message boxes, reading what it wrote to the
// registry, and ending it. Every later test of the main program builds on this.
#pragma once

#include "BrowserDriver.h"

#include <windows.h>

#include <cstdint>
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
void DeleteRegistryValue(const std::string& path, const char* name);
void DeleteRegistryTree(const std::string& path);

// A message box that a process shows: its window, caption and text.
struct ShownBox {
    HWND window = nullptr;
    std::string caption;
    std::string text;
};
// The message boxes of the process that are on the screen now.
std::vector<ShownBox> MessageBoxesOf(DWORD pid);
// Waits for the first message box of the process; false when none came in time.
bool WaitForMessageBox(DWORD pid, ShownBox& box, DWORD timeoutMs = 15000);
// Presses the box's button (IDOK by default).
void AnswerMessageBox(const ShownBox& box, int button = IDOK);

// The window of that process titled "TavelonConnectorDispatcherWindow", or null.
HWND FindHubOf(DWORD pid);

// A run of kivtolv.exe, ended when the object goes.
class ProgramRun : public ChildProcess {
public:
    ~ProgramRun();
    bool Launch(const std::string& arguments = std::string());
    // Waits for the run's hub window; null when it did not come in time or the run ended.
    HWND WaitHub(DWORD timeoutMs = 15000);
    HWND Hub() const { return m_hub; }

    // Sends to the hub with a deadline; 0 when it cannot be sent.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendRecord(uint32_t kind, ULONG_PTR dwData, const void* data, DWORD size) const;
    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // Asks the program to quit (ZM_QUIT) and waits for its end; its exit code, or -1.
    long Quit(DWORD timeoutMs = 15000);

private:
    HWND m_hub = nullptr;
};

} // namespace kivtest
