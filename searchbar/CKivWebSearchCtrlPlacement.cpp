// Where the floating bar stands: its three registry values, its first placement, the screen
// edge it reserves as an application bar, the tray's place, its z-order against the host's
// window, its minimised state, Stretch, and the user dragging it to an edge or sizing it by a
// border. In the host's window the host places the bar.
#include "CKivWebSearchCtrl.h"

#include "BCRegistry.h"
#include "ZCRegistrySelectionStore.h"
#include "ZCWebSearchDispatcherWindow.h"
#include "ZCWebSearchProcess.h"
#include "ZCWebSearchProtocol.h"
#include "ZCWinRect.h"

#include <shellapi.h>

namespace {

constexpr char kSizeAndZOrderValue[] = "WebSearchSizeAndZOrder";
constexpr char kWindowPosValue[] = "WebSearchWindowPos";
constexpr char kDockedStateValue[] = "WebSearchDockedState";

constexpr DWORD kAnimationMs = 500;

// The owner's key, which the registry helpers join with "Prefs".
std::string OwnerBase() {
    return ZCRegistrySelectionStore::OwnerKey(ZCWebSearchProcess::Get().OwnerNumber());
}

UINT ShellEdge(int edge) {
    return edge == kZCEdgeBottom ? ABE_BOTTOM : ABE_TOP;
}

// Screen coordinates packed as mouse messages pack them.
int PackedX(DWORD_PTR packed) {
    return static_cast<short>(LOWORD(packed));
}

int PackedY(DWORD_PTR packed) {
    return static_cast<short>(HIWORD(packed));
}

POINT LastMessagePoint() {
    const DWORD position = GetMessagePos();
    return POINT{PackedX(position), PackedY(position)};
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
    m_dockingSuspended = m_settings.resumeSide;
    POINT cursor = {};
    GetCursorPos(&cursor);
    m_floatingRect =
        ToRect(m_placementRead ? SavedBarRect(m_settings)
                               : CursorBarRect(cursor.x, cursor.y, GetSystemMetrics(SM_CXSCREEN)));
    // A main program that runs already counts as registered.
    if (Floating() && dockedRead)
        m_mainProgram = FindWindowA(nullptr, kZCMainProgramWindowTitle);
}

void CKivWebSearchCtrl::WritePlacement() {
    const RECT rect = m_settings.shown ? GetWindowRect() : m_floatingRect;
    ZCSearchBarSettings settings = m_settings;
    settings.width = rect.right - rect.left;
    settings.left = rect.left;
    settings.top = rect.top;
    // Docking that the main program only suspended is still the user's choice.
    if (m_dockingSuspended != 0 && !settings.dockingEnabled) {
        settings.dockingEnabled = true;
        settings.dockAbove = m_dockingSuspended == kZCResumeAbove;
    }
    BCRegKey key;
    if (!key.Create(HKEY_CURRENT_USER, OwnerBase().c_str(), "Prefs"))
        return;
    key.WriteDword(kSizeAndZOrderValue, EncodeSizeAndZOrder(settings));
    key.WriteDword(kWindowPosValue, EncodeWindowPos(settings));
    key.WriteDword(kDockedStateValue, EncodeDockedState(settings));
}

// The bar grows out of the point of the last input to its rectangle, or to its browser's side;
// hidden in the tray it waits off the screen.
void CKivWebSearchCtrl::ShowAtStart() {
    if (!Floating()) {
        ShowWindow(SW_SHOWNA);
        return;
    }
    const RECT& rect = m_floatingRect;
    if (!m_settings.shown) {
        SetWindowPos(nullptr, kZCParkedX, kZCParkedY, rect.right - rect.left,
                     rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return;
    }
    const bool onTop = m_settings.alwaysOnTop;
    SetWindowPos(onTop ? HWND_TOPMOST : nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOACTIVATE | (onTop ? 0 : SWP_NOZORDER));
    const POINT input = LastMessagePoint();
    SetWindowPos(nullptr, input.x, input.y, 1, 1, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    HWND browser = m_settings.dockingEnabled && !MainProgramWindow() ? FindBrowser() : nullptr;
    if (browser) {
        m_startingUp = true;
        DockTo(browser, DockStart::Fresh);
        m_startingUp = false;
    }
    if (m_dockedToBrowser)
        return;
    AnimateMove(rect);
    if (m_settings.snappedEdge != kZCEdgeNone)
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

RECT CKivWebSearchCtrl::QueryStrip(int edge) {
    RECT screen = ScreenRect();
    AppBarMessage(ABM_QUERYPOS, ShellEdge(edge), 0, &screen);
    return ToRect(EdgeStrip(FromRect(screen), edge));
}

void CKivWebSearchCtrl::ReserveEdge(int edge, const RECT& strip) {
    RECT granted = strip;
    AppBarMessage(ABM_SETPOS, ShellEdge(edge), 0, &granted);
    m_appBarRect = granted;
    m_reservedEdge = edge;
}

void CKivWebSearchCtrl::ReleaseStrip() {
    RECT none = {};
    AppBarMessage(ABM_SETPOS, ABE_TOP, 0, &none);
}

// From the tray's notification window's top-left to its centre, or the bottom-right corner of
// the taskbar (of the screen when there is none).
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
        data.rc = ScreenRect();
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
    HWND browser = TrackedBrowser();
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

LRESULT CKivWebSearchCtrl::OnTrayMessage(WPARAM wParam, LPARAM lParam) {
    if (wParam != kZCWebSearchTrayIconId)
        return 0;
    if (lParam == WM_LBUTTONDBLCLK)
        Restore(false);
    else if (lParam == WM_RBUTTONUP) {
        m_trayClickNoted = true; // the z-order change the options menu brings is not taken
        ShowOptionsMenu();
    }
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
    const bool dockedThere = m_dockedToBrowser && browser && browser == TrackedBrowser();
    if (!dockedThere || m_closing || !m_settings.shown)
        return 0;
    return static_cast<LRESULT>(EncodeDockedPlacement(m_settings.dockAbove));
}

// The floating bar's own window messages: the shell's application-bar notices, z-order
// requests, system commands, the mouse dragging the bar or sizing it by a border.
bool CKivWebSearchCtrl::OnPlacementMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT& result) {
    if (message == ZCWebSearchProcess::Get().AppBarNotifyMessage()) {
        result = OnAppBarNotify(wParam, lParam);
        return true;
    }
    static const fw::FwMessage<CKivWebSearchCtrl> table[] = {
        {WM_WINDOWPOSCHANGING, &CKivWebSearchCtrl::OnWindowPosChanging},
        {WM_SYSCOMMAND, &CKivWebSearchCtrl::OnSysCommand},
        {WM_RBUTTONDOWN, &CKivWebSearchCtrl::OnOtherButtonDown},
        {WM_MBUTTONDOWN, &CKivWebSearchCtrl::OnOtherButtonDown},
        {WM_RBUTTONUP, &CKivWebSearchCtrl::OnOtherButtonUp},
        {WM_MBUTTONUP, &CKivWebSearchCtrl::OnOtherButtonUp},
        {WM_NCMOUSEMOVE, &CKivWebSearchCtrl::OnNcMouseMove},
        {WM_NCLBUTTONDOWN, &CKivWebSearchCtrl::OnNcLeftButtonDown},
        {WM_NCLBUTTONDBLCLK, &CKivWebSearchCtrl::OnNcLeftButtonDown},
        {WM_SETCURSOR, &CKivWebSearchCtrl::OnSetCursor},
    };
    return Floating() && fw::FwRouteMessage(this, table, message, wParam, lParam, result);
}

LRESULT CKivWebSearchCtrl::OnAppBarNotify(WPARAM notification, LPARAM lParam) {
    if (m_closing || !m_started)
        return 0;
    HWND browser = TrackedBrowser();
    if (m_dockedToBrowser && m_settings.shown && browser) {
        if (BarApartFromBrowser(FromRect(GetWindowRect()), FromRect(WindowRectOf(browser)),
                                m_settings.dockAbove))
            ReleaseStrip();
        FollowBrowser(browser);
        return 0;
    }
    if (notification == ABN_POSCHANGED && !m_moving &&
        (m_reservedEdge == kZCEdgeTop || m_reservedEdge == kZCEdgeBottom)) {
        ReserveEdge(m_reservedEdge);
        AnimateMove(m_appBarRect);
        m_floatingRect = m_appBarRect;
    } else if (notification == ABN_FULLSCREENAPP) {
        if (lParam)
            SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        else if (m_settings.alwaysOnTop && !m_dockedToBrowser)
            SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return 0;
}

// A change of the z-order alone that the user's click in the host's window, or on the tray
// icon, brings about is not taken; the bar's own order is applied again when it next follows.
LRESULT CKivWebSearchCtrl::OnWindowPosChanging(WPARAM, LPARAM lParam) {
    auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
    if (position && position->flags == (SWP_NOSIZE | SWP_NOMOVE)) {
        HWND host = ZCWebSearchProcess::Get().HostWindow();
        const POINT input = LastMessagePoint();
        RECT hostRect = {};
        const bool inHost = host && ::GetWindowRect(host, &hostRect) && PtInRect(&hostRect, input);
        if (inHost || m_trayClickNoted) {
            position->flags |= SWP_NOZORDER;
            m_trayClickNoted = false;
            m_zOrderPending = true;
        }
    }
    return Default();
}

LRESULT CKivWebSearchCtrl::OnSysCommand(WPARAM wParam, LPARAM) {
    switch (wParam & 0xFFF0) {
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_MOUSEMENU:
    case SC_KEYMENU:
        return 0;
    default:
        return Default();
    }
}

LRESULT CKivWebSearchCtrl::OnOtherButtonDown(WPARAM, LPARAM) {
    HWND browser = TrackedBrowser();
    if (m_dockedToBrowser && m_settings.shown && browser)
        ::SetForegroundWindow(browser);
    return 0;
}

// Swallowed: the bar has no menu of its own for them.
LRESULT CKivWebSearchCtrl::OnOtherButtonUp(WPARAM, LPARAM) {
    return 0;
}

LRESULT CKivWebSearchCtrl::OnMouseMove(WPARAM wParam, LPARAM lParam) {
    if (Floating() && m_sizing)
        SizeTo(LastMessagePoint().x);
    else if (Floating() && m_moving)
        DragTo(LastMessagePoint());
    else
        MouseOverBar(wParam, POINT{PackedX(lParam), PackedY(lParam)});
    return 0;
}

// Sizing and dragging end where the button is let go: the last move before the release is not
// always reported as a move of its own.
LRESULT CKivWebSearchCtrl::OnLeftButtonUp(WPARAM, LPARAM) {
    if (Floating() && m_sizing) {
        SizeTo(LastMessagePoint().x);
        EndSizing();
    } else if (Floating() && m_moving) {
        DragTo(LastMessagePoint());
        EndDrag();
    } else if (m_togglePressed) {
        EndMouseTracking();
    } else {
        return Default();
    }
    return 0;
}

// The capture taken from the bar ends what it was for, as a release would.
LRESULT CKivWebSearchCtrl::OnCaptureChanged(WPARAM, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) != Handle()) {
        if (m_sizing)
            EndSizing();
        else if (m_moving)
            EndDrag();
        EndMouseTracking();
    }
    return Default();
}

void CKivWebSearchCtrl::StartDrag(POINT client) {
    const RECT window = GetWindowRect();
    POINT screen = client;
    ClientToScreen(Handle(), &screen);
    m_dragOffset = POINT{screen.x - window.left, screen.y - window.top};
    m_moving = true;
    SetCapture(Handle());
}

// At the work area's top or bottom the bar becomes the edge's strip at once; away from it, free
// at its floating width, centred on the cursor.
void CKivWebSearchCtrl::DragTo(POINT screen) {
    ZCBarDragState state;
    state.snappedEdge = m_settings.snappedEdge;
    state.reservedEdge = m_reservedEdge;
    state.reservedStrip = FromRect(m_appBarRect);
    state.floatingWidth = m_floatingWidth;
    state.offsetX = m_dragOffset.x;
    state.offsetY = m_dragOffset.y;
    const ZCBarDragStep step = DragBar(state, FromRect(GetWindowRect()), screen.x, screen.y,
                                       FromRect(WorkArea()), GetSystemMetrics(SM_CXSCREEN));
    m_settings.snappedEdge = step.snappedEdge;
    if (step.freshStrip)
        m_naturalWidth = m_floatingWidth;
    if (step.moved)
        SetWindowPos(nullptr, step.window.left, step.window.top, step.window.Width(),
                     step.window.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (step.freshStrip)
        m_floatingRect = GetWindowRect();
    if (step.unsnapped)
        RefitSearchField();
}

// Let go at an edge the bar reserves its strip; let go away from one it gives a strip back.
void CKivWebSearchCtrl::EndDrag() {
    m_moving = false;
    if (GetCapture() == Handle())
        ReleaseCapture();
    const int snapped = m_settings.snappedEdge;
    if (snapped != kZCEdgeNone && m_reservedEdge != snapped)
        ReserveEdge(snapped, GetWindowRect());
    else if (snapped == kZCEdgeNone && m_reservedEdge != kZCEdgeNone)
        ReleaseStrip();
    m_reservedEdge = snapped;
    m_floatingRect = GetWindowRect();
}

bool CKivWebSearchCtrl::CanSize() const {
    return m_started && m_settings.shown && !m_dockedToBrowser &&
           m_settings.snappedEdge == kZCEdgeNone && !m_moving;
}

LRESULT CKivWebSearchCtrl::OnNcMouseMove(WPARAM, LPARAM lParam) {
    m_sizingBorder = CanSize() ? SizingBorderAt(PackedX(lParam), FromRect(GetWindowRect())) : 0;
    return 0;
}

LRESULT CKivWebSearchCtrl::OnSetCursor(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(wParam) != Handle() || LOWORD(lParam) == HTCLIENT || m_sizing)
        return Default();
    POINT cursor = {};
    GetCursorPos(&cursor);
    const int border = CanSize() ? SizingBorderAt(cursor.x, FromRect(GetWindowRect())) : 0;
    SetCursor(LoadCursor(nullptr, border ? IDC_SIZEWE : IDC_ARROW));
    return TRUE;
}

// The bar sizes itself by its side borders only; the system's own moving and sizing never
// start.
LRESULT CKivWebSearchCtrl::OnNcLeftButtonDown(WPARAM, LPARAM lParam) {
    const RECT window = GetWindowRect();
    const int border = CanSize() ? SizingBorderAt(PackedX(lParam), FromRect(window)) : 0;
    if (border == 0 || CurrentMessage().message != WM_NCLBUTTONDOWN)
        return 0;
    m_sizing = true;
    m_sizingBorder = border;
    m_sizingLeft = window.left;
    m_sizingRight = window.right;
    SetCapture(Handle());
    DrawSizingFrame();
    return 0;
}

void CKivWebSearchCtrl::SizeTo(int x) {
    DrawSizingFrame();
    if (m_sizingBorder < 0)
        m_sizingLeft = x < m_sizingRight ? x : m_sizingRight;
    else
        m_sizingRight = x > m_sizingLeft ? x : m_sizingLeft;
    DrawSizingFrame();
}

void CKivWebSearchCtrl::EndSizing() {
    m_sizing = false;
    if (m_sizingFrameDrawn)
        DrawSizingFrame();
    if (GetCapture() == Handle())
        ReleaseCapture();
    const ZCSizedBar sized =
        SizedBar(m_sizingLeft, m_sizingRight, m_metrics, m_settings.subjectOnly);
    m_floatingWidth = m_naturalWidth = sized.width;
    const RECT window = GetWindowRect();
    SetWindowPos(nullptr, sized.left, window.top, sized.width, window.bottom - window.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    m_floatingRect = GetWindowRect();
}

// Drawn exclusive-or on the screen: drawing it again takes it away.
void CKivWebSearchCtrl::DrawSizingFrame() {
    const RECT window = GetWindowRect();
    const RECT frame = {m_sizingLeft, window.top, m_sizingRight, window.bottom};
    HDC screen = GetDC(nullptr);
    if (!screen)
        return;
    DrawFocusRect(screen, &frame);
    ReleaseDC(nullptr, screen);
    m_sizingFrameDrawn = !m_sizingFrameDrawn;
}
