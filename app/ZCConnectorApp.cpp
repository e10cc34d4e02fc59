#include "ZCConnectorApp.h"

#include "FwModule.h"
#include "FwTrace.h"
#include "ZCCommandLine.h"
#include "ZCDispatcherWindow.h"
#include "BCRegistry.h"
#include "ZCRegistryNames.h"
#include "ZCProgramConstants.h"
#include "kivtolv_res.h"

ZCConnectorApp::ZCConnectorApp() = default;

ZCConnectorApp::~ZCConnectorApp() {
    if (m_mutex)
        CloseHandle(m_mutex);
}

bool ZCConnectorApp::HasSettingsSwitch() const {
    return ::HasSettingsSwitch(CommandLine());
}

std::string ZCConnectorApp::GetCommandLineUrl() const {
    return ::GetCommandLineUrl(CommandLine());
}

void ZCConnectorApp::AttachHub(ZCDispatcherWindow* hub) {
    m_hub = hub;
    m_hubEnd = ZCDispatcherWindow::End();
    m_hubEnd.gone = hub == nullptr;
    if (hub)
        hub->SetEndRecord(&m_hubEnd);
}

ZCDispatcherWindow* ZCConnectorApp::Hub() const {
    return m_hubEnd.gone ? nullptr : m_hub;
}

namespace {

// "QuitOK" under the owner's key: 1 the run ended normally, 0 through an exception.
void WriteQuitOK(uint32_t ownerNumber, DWORD value) {
    RegWriteDword(HKEY_CURRENT_USER, OwnerKeyPath(ownerNumber).c_str(), "", kZCQuitOKValue, value);
}

} // namespace

uint32_t ZCConnectorApp::OwnerNumber() const {
    ZCDispatcherWindow* hub = Hub();
    return hub ? hub->Session().ownerNumber : m_hubEnd.ownerNumber;
}

bool ZCConnectorApp::InitInstance() {
    m_mutex = CreateMutexA(nullptr, TRUE, kZCInstanceMutexName);
    bool running = GetLastError() == ERROR_ALREADY_EXISTS;
    // The mutex only marks that an instance runs; nobody waits on it.
    if (m_mutex)
        ReleaseMutex(m_mutex);
    if (running) {
        HandOver();
        return false;
    }
    FW_TRACE("InitInstance: first instance");
    EnableControlContainer();
    auto* hub = new ZCDispatcherWindow();
    AttachHub(hub);
    if (!hub->CreateHub()) {
        AttachHub(nullptr);
        delete hub;
        return false;
    }
    FW_TRACE("hub window created");
    hub->SetCommandLine(CommandLine());
    if (hub->Start() == -1)
        return false;
    SetMainWindow(hub);
    FW_TRACE("InitInstance done: the message loop begins");
    return true;
}

void ZCConnectorApp::HandOver() {
    HWND running = FindWindowA(nullptr, kZCDispatcherWindowTitle);
    if (!running)
        return;
    if (HasPreferencesRequest(CommandLine())) {
        PostMessageA(running, ZM_SHOW_PREFERENCES, 0, -1);
        return;
    }
    // Before its login the running instance answers -1, and this one ends silently.
    if (SendMessageA(running, ZM_GET_ACTIVE_FRAME, 0, 1) != -1)
        MessageBoxA(nullptr, fw::FwModule::LoadString(IDS_ANOTHER_INSTANCE).c_str(), kZCCaption,
                    MB_OK | MB_ICONERROR);
}

int ZCConnectorApp::Run() {
    try {
        int code = FwApp::Run();
        if (OwnerNumber() != 0)
            WriteQuitOK(OwnerNumber(), 1);
        return code;
    } catch (...) {
        // Nothing may call into the engine from here on; then the emergency logout.
        ZCDispatcherWindow* hub = Hub();
        try {
            if (hub) {
                hub->DropEngine();
                hub->SendMessage(ZM_QUIT, 0, 0);
            }
            if ((hub = Hub()) != nullptr)
                hub->Logout(true);
        } catch (...) {
            // The logout could not finish; the run is recorded all the same.
        }
        if (OwnerNumber() != 0)
            WriteQuitOK(OwnerNumber(), 0);
        return 0;
    }
}

int ZCConnectorApp::ExitInstance() {
    if (ZCDispatcherWindow* hub = Hub())
        hub->DestroyWindow(); // its last message deletes it
    SetMainWindow(nullptr);
    if (m_mutex) {
        CloseHandle(m_mutex);
        m_mutex = nullptr;
    }
    return FwApp::ExitInstance();
}
