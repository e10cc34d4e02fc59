#include "ZCWebSearchDispatcherWindow.h"

#include "CKivWebSearchCtrl.h"
#include "ZCSearchTextRecord.h"
#include "ZCWebSearchProtocol.h"

namespace {

// A browser that does not answer a hit test within this is not waited for.
constexpr UINT kHitTestTimeoutMs = 1000;

} // namespace

ZCWebSearchDispatcherWindow::ZCWebSearchDispatcherWindow(CKivWebSearchCtrl& bar,
                                                         int32_t browserKind)
    : m_bar(bar), m_tracker(*this, browserKind) {}

bool ZCWebSearchDispatcherWindow::Exists() {
    return FindWindowA(nullptr, kZCWebSearchWindowTitle) != nullptr;
}

bool ZCWebSearchDispatcherWindow::Create() {
    // A top-level window without style: hidden, yet found by its title.
    return CreateEx(0, RegisterAnonymousClass(0).c_str(), kZCWebSearchWindowTitle, 0, RECT{},
                    nullptr, 0);
}

HWND ZCWebSearchDispatcherWindow::FindBrowserWindow(HWND skip) {
    return ToWindow(m_tracker.FindBrowserWindow(ZCLiveBrowserDesktop::ToId(skip)));
}

bool ZCWebSearchDispatcherWindow::IsBrowserFrame(HWND window) const {
    return ::IsBrowserFrame(m_desktop, ZCLiveBrowserDesktop::ToId(window), false);
}

HWND ZCWebSearchDispatcherWindow::AddressEdit() const {
    return ToWindow(FindBrowserAddressEdit(m_desktop, m_tracker.Tracked()));
}

bool ZCWebSearchDispatcherWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT& result) {
    static const fw::FwMessage<ZCWebSearchDispatcherWindow> table[] = {
        {ZM_WEBSEARCH_REGISTER, &ZCWebSearchDispatcherWindow::OnRegister},
        {ZM_WEBSEARCH_WINDOW_EVENT, &ZCWebSearchDispatcherWindow::OnWindowEvent},
        {ZM_WEBSEARCH_WINDOW_EVENT_2, &ZCWebSearchDispatcherWindow::OnWindowEvent},
        {ZM_WEBSEARCH_GET_ADDRESS_EDIT, &ZCWebSearchDispatcherWindow::OnGetAddressEdit},
        {ZM_WEBSEARCH_DOCK_TO, &ZCWebSearchDispatcherWindow::OnDockTo},
        {WM_COPYDATA, &ZCWebSearchDispatcherWindow::OnCopyData},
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
        m_bar.RegisterMainProgram(window);
    else if (lParam == kZCUnregisterMainProgram)
        m_bar.UnregisterMainProgram(window);
    return 1;
}

// (message number, window) of another program's window, as the filter library saw it.
LRESULT ZCWebSearchDispatcherWindow::OnWindowEvent(WPARAM wParam, LPARAM lParam) {
    if (m_inWindowEvent || m_bar.Closing())
        return static_cast<LRESULT>(m_tracker.Tracked());
    m_inWindowEvent = true;
    const ZCWindowId tracked =
        m_tracker.OnWindowEvent(static_cast<uint32_t>(wParam), static_cast<ZCWindowId>(lParam));
    m_inWindowEvent = false;
    return static_cast<LRESULT>(tracked);
}

LRESULT ZCWebSearchDispatcherWindow::OnGetAddressEdit(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(AddressEdit());
}

// (0, browser): track that browser and dock to it; (0, 0): the width the docked bar needs.
LRESULT ZCWebSearchDispatcherWindow::OnDockTo(WPARAM, LPARAM lParam) {
    HWND browser = reinterpret_cast<HWND>(lParam);
    if (!browser)
        return m_bar.DockedWidthNeeded();
    // Anyone may send it: a window that is gone or no browser changes nothing.
    if (m_bar.Closing() || !::IsBrowserFrame(m_desktop, ZCLiveBrowserDesktop::ToId(browser), true))
        return 0;
    m_tracker.Track(ZCLiveBrowserDesktop::ToId(browser));
    m_bar.DockToBrowser(browser, false);
    return 1;
}

LRESULT ZCWebSearchDispatcherWindow::OnCopyData(WPARAM, LPARAM lParam) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    ZCSearchTextRecord record;
    if (data && ReadSearchTextRecord(data->lpData, data->cbData, record) && !m_bar.Closing())
        m_bar.TakeSearchText(record);
    return 1;
}

bool ZCWebSearchDispatcherWindow::PressedOnClose(ZCWindowId window) {
    const DWORD position = GetMessagePos();
    DWORD_PTR hit = HTNOWHERE;
    // A browser that does not answer is not one to dock to now.
    if (!SendMessageTimeoutA(ToWindow(window), WM_NCHITTEST, 0, static_cast<LPARAM>(position),
                             SMTO_ABORTIFHUNG, kHitTestTimeoutMs, &hit))
        return true;
    return hit == HTCLOSE;
}

bool ZCWebSearchDispatcherWindow::IsMaximized(ZCWindowId window) {
    return IsZoomed(ToWindow(window)) != FALSE;
}

bool ZCWebSearchDispatcherWindow::BarShown() {
    return m_bar.Shown();
}

ZCWindowId ZCWebSearchDispatcherWindow::UndockAndMoveOn(ZCWindowId browser) {
    return ZCLiveBrowserDesktop::ToId(m_bar.UndockFromBrowser(ToWindow(browser), true));
}

void ZCWebSearchDispatcherWindow::DockTo(ZCWindowId browser) {
    m_bar.DockToBrowser(ToWindow(browser), false);
}

void ZCWebSearchDispatcherWindow::Follow(ZCWindowId browser) {
    m_bar.FollowBrowser(ToWindow(browser));
}

void ZCWebSearchDispatcherWindow::UpdateZOrder() {
    m_bar.UpdateZOrder();
}

void ZCWebSearchDispatcherWindow::GiveWorkAreaBack(ZCWindowId browser) {
    m_bar.GiveWorkAreaBack(ToWindow(browser));
}

void ZCWebSearchDispatcherWindow::PostDockTo(ZCWindowId browser) {
    PostMessage(ZM_WEBSEARCH_DOCK_TO, 0, static_cast<LPARAM>(browser));
}
