// The program's application object: one instance at a time, a request handed on to the instance
// that runs, the hub (the hidden window) that does all further work, and the record of whether
// the run ended cleanly.
#pragma once

#include "FwApp.h"
#include "ZCDispatcherWindow.h"

#include <windows.h>

#include <string>

// The instance mutex; the launch hook opens it by name to see whether the program runs.
constexpr char kZCInstanceMutexName[] = "KivTavelonMutex";

class ZCConnectorApp : public fw::FwApp {
public:
    ZCConnectorApp();
    ~ZCConnectorApp() override;

    bool InitInstance() override;
    // The message loop; "QuitOK" records whether it ended normally or through an exception.
    int Run() override;
    int ExitInstance() override;

    // The hub this application runs; the application learns when it is gone.
    void AttachHub(ZCDispatcherWindow* hub);
    ZCDispatcherWindow* Hub() const;

    // The command line's "settings" switch and page address (see ZCCommandLine.h).
    bool HasSettingsSwitch() const;
    std::string GetCommandLineUrl() const;

private:
    // A second instance hands its request to the running one; the process then ends.
    void HandOver();
    // The owner number of the session, also once the window is gone.
    uint32_t OwnerNumber() const;

    HANDLE m_mutex = nullptr;
    ZCDispatcherWindow* m_hub = nullptr;
    ZCDispatcherWindow::End m_hubEnd;
};
