#include "ZCWebSearchDispatcherWindow.h"

#include "CKivWebSearchCtrl.h"
#include "ZCWebSearchProtocol.h"

ZCWebSearchDispatcherWindow::ZCWebSearchDispatcherWindow(CKivWebSearchCtrl& bar,
                                                         int32_t browserKind)
    : m_bar(bar), m_preferredKind(browserKind) {}

bool ZCWebSearchDispatcherWindow::Exists() {
    return FindWindowA(nullptr, kZCWebSearchWindowTitle) != nullptr;
}

bool ZCWebSearchDispatcherWindow::Create() {
    // A top-level window without style: hidden, yet found by its title.
    return CreateEx(0, RegisterAnonymousClass(0).c_str(), kZCWebSearchWindowTitle, 0, RECT{},
                    nullptr, 0);
}

bool ZCWebSearchDispatcherWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT& result) {
    static const fw::FwMessage<ZCWebSearchDispatcherWindow> table[] = {
        {ZM_WEBSEARCH_REGISTER, &ZCWebSearchDispatcherWindow::OnRegister},
    };
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwWindow::OnMessage(message, wParam, lParam, result);
}

// (window, -1) registers the main program and (window, 0) unregisters it; (0, browser) asks
// whether the bar is docked to that browser, and how.
LRESULT ZCWebSearchDispatcherWindow::OnRegister(WPARAM wParam, LPARAM lParam) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (!window)
        return m_bar.DockedPlacementOf(reinterpret_cast<HWND>(lParam));
    if (lParam == kZCRegisterMainProgram)
        m_bar.SetMainProgramWindow(window);
    else if (lParam == kZCUnregisterMainProgram)
        m_bar.SetMainProgramWindow(nullptr);
    return 1;
}
