#include "FwApp.h"

#include <ole2.h>
#include <commctrl.h>

namespace fw {

namespace {
FwApp* g_app = nullptr;
}

FwApp::FwApp() {
    if (!g_app)
        g_app = this;
}

FwApp::~FwApp() {
    if (g_app == this)
        g_app = nullptr;
}

FwApp* FwApp::Current() {
    return g_app;
}

bool FwApp::EnableControlContainer() {
    if (!m_oleStarted)
        m_oleStarted = SUCCEEDED(OleInitialize(nullptr));
    return m_oleStarted;
}

bool FwApp::InitInstance() {
    return true;
}

int FwRunApplication(HINSTANCE, LPSTR commandLine, int showCommand) {
    FwApp* app = FwApp::Current();
    if (!app)
        return -1;
    app->m_commandLine = commandLine ? commandLine : "";
    app->m_showCommand = showCommand;
    app->BindToCurrentThread();
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    int code = -1;
    try {
        if (app->InitInstance())
            app->m_exitCode = app->Run();
        code = app->ExitInstance();
    } catch (...) {
        // An exception the application let out of its own hooks ends the program.
        code = -1;
    }
    if (app->m_oleStarted)
        OleUninitialize();
    return code;
}

} // namespace fw
