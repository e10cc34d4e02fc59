// Where the floating bar stands: its three registry values, its first placement, the screen
// edge it reserves as an application bar, the tray, its z-order against the host's window, its
// minimised state and Stretch. In the host's window the host places the bar.
#include "CKivWebSearchCtrl.h"

#include "BCRegistry.h"
#include "ZCRegistrySelectionStore.h"
#include "ZCWebSearchDispatcherWindow.h"
#include "ZCWebSearchProcess.h"
#include "ZCWebSearchProtocol.h"

#include <shellapi.h>

namespace {

constexpr char kSizeAndZOrderValue[] = "WebSearchSizeAndZOrder";
constexpr char kWindowPosValue[] = "WebSearchWindowPos";
constexpr char kDockedStateValue[] = "WebSearchDockedState";

// Where a bar hidden in the tray waits, off the screen.
constexpr int kParkedX = -100;
constexpr int kParkedY = -100;
constexpr DWORD kAnimationMs = 500;

// The owner's key, which the registry helpers join with "Prefs".
std::string OwnerBase() {
    return ZCRegistrySelectionStore::OwnerKey(ZCWebSearchProcess::Get().OwnerNumber());
}

UINT ShellEdge(int edge) {
    return edge == kZCEdgeBottom ? ABE_BOTTOM : ABE_TOP;
}

RECT ToRect(const ZCRect& rect) {
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

ZCRect FromRect(const RECT& rect) {
    return ZCRect{rect.left, rect.top, rect.right, rect.bottom};
}

RECT WorkArea() {
    RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

} // namespace

void CKivWebSearchCtrl::ReadPlacement() {
    const std::string base = OwnerBase();
    DWORD size = 0, position = 0, docked = 0;
    const bool sizeRead =
        RegReadDword(HKEY_CURRENT_USER, base.c_str(), "Prefs", kSizeAndZOrderValue, &size) != 0;
    const bool positionRead =
        RegReadDword(HKEY_CURRENT_USER, base.c_str(), "Prefs", kWindowPosValue, &position) != 0;
    const bool dockedRead =
        RegReadDword(HKEY_CURRENT_USER, base.c_str(), "Prefs", kDockedStateValue, &docked) != 0;
    if (sizeRead)
        DecodeSizeAndZOrder(size, GetSystemMetrics(SM_CXSCREEN), m_settings);
    if (positionRead)
        DecodeWindowPos(position, m_settings);
    if (dockedRead)
        DecodeDockedState(docked, m_settings);
    m_placementRead = sizeRead && positionRead && dockedRead;
    m_floatingWidth = m_naturalWidth = m_settings.width;
    m_reservedEdge = m_savedSnappedEdge = m_savedReservedEdge = m_settings.snappedEdge;
    POINT cursor = {};
    GetCursorPos(&cursor);
    m_floatingRect =
        ToRect(m_placementRead ? SavedBarRect(m_settings)
                               : CursorBarRect(cursor.x, cursor.y, GetSystemMetrics(SM_CXSCREEN)));
    // A main program that runs already counts as registered.
    if (Floating() && dockedRead)
        SetMainProgramWindow(FindWindowA(nullptr, kZCMainProgramWindowTitle));
}

void CKivWebSearchCtrl::WritePlacement() {
    const RECT rect = m_settings.shown ? GetWindowRect() : m_floatingRect;
    ZCSearchBarSettings settings = m_settings;
    settings.width = rect.right - rect.left;
    settings.left = rect.left;
    settings.top = rect.top;
    BCRegKey key;
    if (!key.Create(HKEY_CURRENT_USER, OwnerBase().c_str(), "Prefs"))
        return;
    key.WriteDword(kSizeAndZOrderValue, EncodeSizeAndZOrder(settings));
    key.WriteDword(kWindowPosValue, EncodeWindowPos(settings));
    key.WriteDword(kDockedStateValue, EncodeDockedState(settings));
}

// The bar grows out of the point of the last input to its rectangle; hidden in the tray it
// waits off the screen.
void CKivWebSearchCtrl::ShowAtStart() {
    if (!Floating()) {
        ShowWindow(SW_SHOWNA);
        return;
    }
    const RECT& rect = m_floatingRect;
    if (!m_settings.shown) {
        SetWindowPos(nullptr, kParkedX, kParkedY, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return;
    }
    const bool onTop = m_settings.alwaysOnTop;
    SetWindowPos(onTop ? HWND_TOPMOST : nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOACTIVATE | (onTop ? 0 : SWP_NOZORDER));
    const DWORD input = GetMessagePos();
    SetWindowPos(nullptr, static_cast<short>(LOWORD(input)), static_cast<short>(HIWORD(input)), 1,
                 1, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    AnimateMove(rect);
    if (!m_dockedToBrowser && m_settings.snappedEdge != kZCEdgeNone)
        ReserveEdge(m_settings.snappedEdge);
}

void CKivWebSearchCtrl::AnimateMove(const RECT& target) {
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    const RECT from = GetWindowRect();
    BOOL fullDrag = FALSE;
    SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    if (fullDrag && !EqualRect(&from, &target)) {
        const DWORD start = GetTickCount();
        for (DWORD t = 0; t < kAnimationMs; t = GetTickCount() - start) {
            const long step = static_cast<long>(t);
            const long width = from.right - from.left, height = from.bottom - from.top;
            SetWindowPos(nullptr, from.left - step * (from.left - target.left) / 500,
                         from.top - step * (from.top - target.top) / 500,
                         width - step * (width - (target.right - target.left)) / 500,
                         height - step * (height - (target.bottom - target.top)) / 500, flags);
            ::UpdateWindow(Handle());
        }
    }
    SetWindowPos(nullptr, target.left, target.top, target.right - target.left,
                 target.bottom - target.top, flags);
    ::UpdateWindow(Handle());
}

UINT_PTR CKivWebSearchCtrl::AppBarMessage(DWORD message, UINT edge, LPARAM lParam, RECT* rect) {
    APPBARDATA data = {};
    data.cbSize = sizeof data;
    data.hWnd = Handle();
    data.uCallbackMessage = ZCWebSearchProcess::Get().AppBarNotifyMessage();
    data.uEdge = edge;
    if (rect)
        data.rc = *rect;
    data.lParam = lParam;
    UINT_PTR result = SHAppBarMessage(message, &data);
    if (rect)
        *rect = data.rc;
    return result;
}

// The 36-pixel strip along the edge that the shell grants, kept for the bar.
void CKivWebSearchCtrl::ReserveEdge(int edge) {
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    AppBarMessage(ABM_QUERYPOS, ShellEdge(edge), 0, &screen);
    RECT strip = ToRect(EdgeStrip(FromRect(screen), edge));
    AppBarMessage(ABM_SETPOS, ShellEdge(edge), 0, &strip);
    m_appBarRect = strip;
    m_reservedEdge = edge;
}

void CKivWebSearchCtrl::ReleaseEdge() {
    RECT none = {};
    AppBarMessage(ABM_SETPOS, ABE_TOP, 0, &none);
    m_reservedEdge = kZCEdgeNone;
}

// From the tray's notification window's top-left to its centre, or the bottom-right corner of
// the taskbar.
RECT CKivWebSearchCtrl::TrayTargetRect() const {
    HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
    HWND notify = tray ? FindWindowExA(tray, nullptr, "TrayNotifyWnd", nullptr) : nullptr;
    RECT rect = {};
    if (notify && ::GetWindowRect(notify, &rect))
        return RECT{rect.left, rect.top, (rect.left + rect.right) / 2,
                    (rect.top + rect.bottom) / 2};
    APPBARDATA data = {};
    data.cbSize = sizeof data;
    if (!SHAppBarMessage(ABM_GETTASKBARPOS, &data))
        data.rc = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return RECT{data.rc.right - 1, data.rc.bottom - 1, data.rc.right, data.rc.bottom};
}

// Not always on top, or docked: the bar stands just above the host's window.
void CKivWebSearchCtrl::UpdateZOrder() {
    HWND host = ZCWebSearchProcess::Get().HostWindow();
    if ((m_settings.alwaysOnTop && !m_dockedToBrowser) || !host || !Floating())
        return;
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    const bool hostOnTop = (GetWindowLongA(host, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    SetWindowPos(hostOnTop ? host : HWND_TOPMOST, 0, 0, 0, 0, flags);
    SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, flags);
}

bool CKivWebSearchCtrl::Minimized() const {
    if (m_closing || !Floating())
        return false;
    if (!m_settings.shown)
        return true;
    HWND browser = m_dispatcher ? m_dispatcher->TrackedBrowser() : nullptr;
    return m_dockedToBrowser && browser && IsIconic(browser);
}

HRESULT CKivWebSearchCtrl::IsMinimized(fw::FwDispCall& call) {
    call.SetBool(Minimized());
    return S_OK;
}

HRESULT CKivWebSearchCtrl::RestoreFromMinimize(fw::FwDispCall&) {
    Restore(false);
    return S_OK;
}

// Back from the tray, or back on the screen, and ready for a search.
void CKivWebSearchCtrl::Restore(bool fromRestoreCommand) {
    if (!Floating() || m_closing || !m_started)
        return;
    if (m_settings.shown && !m_dockedToBrowser) {
        RECT window = GetWindowRect(), work = WorkArea(), common = {};
        if (!IntersectRect(&common, &window, &work))
            SetWindowPos(nullptr, work.right - 10 - (window.right - window.left),
                         work.bottom - 10 - (window.bottom - window.top), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        if (!m_settings.shown)
            MoveWindow(TrayTargetRect(), false);
        m_settings.shown = true;
        m_reservedEdge = m_settings.snappedEdge;
        if (m_reservedEdge != kZCEdgeNone) {
            RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            AppBarMessage(ABM_QUERYPOS, ShellEdge(m_reservedEdge), 0, &screen);
            m_floatingRect = ToRect(EdgeStrip(FromRect(screen), m_reservedEdge));
        }
        m_appBarRect = m_floatingRect;
        AnimateMove(m_floatingRect);
        if (m_reservedEdge != kZCEdgeNone)
            ReserveEdge(m_reservedEdge);
    }
    if (!fromRestoreCommand) {
        ::SetForegroundWindow(Handle());
        if (HWND edit = m_searchField.GetEditWindow()) {
            ::PostMessageA(edit, WM_SETFOCUS, 0, 0);
            ::PostMessageA(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
        }
    }
}

LRESULT CKivWebSearchCtrl::OnTrayMessage(WPARAM wParam, LPARAM lParam) {
    if (wParam == kZCWebSearchTrayIconId && lParam == WM_LBUTTONDBLCLK)
        Restore(false);
    return 0;
}

HRESULT CKivWebSearchCtrl::Stretch(fw::FwDispCall& call) {
    if (m_closing || !Handle())
        return S_OK;
    const long width = call.Long(0);
    const bool atTop = call.Long(1) != 0;
    if (width != 0) {
        const RECT window = GetWindowRect();
        SetWindowPos(nullptr, 0, atTop ? 0 : 5, width, window.bottom - window.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return S_OK;
    }
    // The cursor goes to the minimise (or switch-docking) button.
    if (m_minimizeButton.Handle()) {
        const RECT button = m_minimizeButton.GetWindowRect();
        SetCursorPos((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    }
    return S_OK;
}

LRESULT CKivWebSearchCtrl::DockedPlacementOf(HWND browser) const {
    const bool dockedThere =
        m_dockedToBrowser && m_dispatcher && browser && browser == m_dispatcher->TrackedBrowser();
    if (!dockedThere || m_closing || !m_settings.shown)
        return 0;
    return MAKELRESULT(m_settings.dockAbove ? 1 : 2, kZCBarHeight);
}
