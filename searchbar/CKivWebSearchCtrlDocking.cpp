// The floating bar and browsers: docking above or below the browser that the bar's window
// tracks, following it as it moves, sizes, minimises or maximises, and leaving it; the tray
// and back; the docking commands; and the main program, whose registration suspends docking.
// Browsers are other programs' windows: what is done to them never waits on a browser that
// does not answer.
#include "CKivWebSearchCtrl.h"

#include "ZCOptionsMenuPlan.h"
#include "ZCSearchTextRecord.h"
#include "ZCWebSearchDispatcherWindow.h"
#include "ZCWebSearchProtocol.h"
#include "ZCWinRect.h"
#include "ZIWebSearchSink.h"

#include <shellapi.h>

namespace {

// How long the main program, or a browser, is given to answer.
constexpr UINT kAnswerTimeoutMs = 2000;

bool Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer) {
    answer = 0;
    return SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                               &answer) != 0;
}

// Whether the browser's thread takes messages now; one that is hung is left alone.
bool BrowserAnswers(HWND browser) {
    DWORD_PTR ignored = 0;
    return Answer(browser, WM_NULL, 0, 0, ignored);
}

bool IsEdge(int edge) {
    return edge == kZCEdgeTop || edge == kZCEdgeBottom;
}

void SetTopmost(HWND window, bool topmost) {
    ::SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

HWND CKivWebSearchCtrl::TrackedBrowser() const {
    return m_dispatcher ? m_dispatcher->TrackedBrowser() : nullptr;
}

HWND CKivWebSearchCtrl::FindBrowser(HWND skip) {
    return m_dispatcher ? m_dispatcher->FindBrowserWindow(skip) : nullptr;
}

ZCBarOffsets CKivWebSearchCtrl::OffsetsFor(HWND browser) {
    HWND main = MainProgramWindow();
    DWORD_PTR answer = 0;
    if (!main || !m_dockedToBrowser || !browser ||
        !Answer(main, ZM_BAR_OFFSET_QUERY, reinterpret_cast<WPARAM>(browser), 0, answer))
        return ZCBarOffsets{};
    return DecodeBarOffsets(static_cast<uint32_t>(answer));
}

bool CKivWebSearchCtrl::MainProgramSizes(HWND browser) {
    HWND main = MainProgramWindow();
    DWORD_PTR answer = 0;
    return main && !m_settings.dockAbove && browser &&
           Answer(main, ZM_BROWSER_MOVED, reinterpret_cast<WPARAM>(browser), 1, answer) &&
           answer != 0;
}

// Posted to the browser's thread: the bar never waits for a browser to move.
void CKivWebSearchCtrl::MoveBrowser(HWND browser, const ZCRect& rect) {
    ::SetWindowPos(browser, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
}

void CKivWebSearchCtrl::RestoreBrowser(HWND browser) {
    if (browser && IsIconic(browser) && BrowserAnswers(browser))
        ::ShowWindow(browser, SW_RESTORE);
}

void CKivWebSearchCtrl::DockToBrowser(HWND browser, bool restoring) {
    DockTo(browser, restoring ? DockStart::Restoring : DockStart::Fresh);
}

// Restoring docks again a bar that was docked, or brings it out of the tray to dock; moving on
// takes the bar from one browser to the next, keeping the rectangle it had before it docked.
void CKivWebSearchCtrl::DockTo(HWND browser, DockStart start) {
    if (!Floating() || m_closing || !browser || !::IsWindow(browser))
        return;
    if (start != DockStart::Restoring && (m_dockedToBrowser || !m_settings.dockingEnabled))
        return;
    // Hidden in the tray the bar only docks when it comes back from there.
    if (!m_settings.shown && start != DockStart::Restoring)
        return;
    if (!m_dockedToBrowser) {
        if (start != DockStart::MovingOn)
            m_dockedSavedRect =
                m_startingUp || start == DockStart::Restoring ? m_floatingRect : GetWindowRect();
        m_savedAlwaysOnTop = m_settings.alwaysOnTop;
        m_savedSnappedEdge = m_settings.snappedEdge;
        m_settings.snappedEdge = kZCEdgeNone;
        SetTopmost(Handle(), false);
        ShowSmallButtonsAtRest();
    }
    if (!m_settings.shown) {
        MoveWindow(TrayTargetRect(), false);
        m_settings.shown = true;
    }
    RestoreBrowser(browser);
    m_dockedToBrowser = true;
    const bool above = m_settings.dockAbove;
    RECT bar = {};
    if (IsZoomed(browser)) {
        ReleaseStrip();
        const ZCRect work = FromRect(WorkArea());
        bar = ToRect(BarStripOfWorkArea(work, above));
        if (!MainProgramSizes(browser))
            MoveBrowser(browser, BrowserRestOfWorkArea(work, above, OffsetsFor(browser)));
    } else {
        bar = ToRect(BarBesideBrowser(FromRect(WindowRectOf(browser)), above, OffsetsFor(browser)));
    }
    ::SetForegroundWindow(Handle());
    AnimateMove(bar);
    ::SetForegroundWindow(browser);
    UpdateZOrder();
}

HWND CKivWebSearchCtrl::UndockFromBrowser(HWND browser, bool moveOn) {
    if (!Floating() || !m_dockedToBrowser)
        return nullptr;
    const bool hidden = !m_settings.shown;
    // A bar in the tray that moves on stays there.
    if (hidden && !moveOn)
        MoveWindow(TrayTargetRect(), false);
    m_settings.alwaysOnTop = m_savedAlwaysOnTop;
    m_settings.snappedEdge = m_savedSnappedEdge;
    m_dockedToBrowser = false;
    if (!moveOn && browser && IsZoomed(browser)) {
        // A bar that was its edge's application bar before it docked is so again.
        const int edge = m_settings.dockAbove ? kZCEdgeTop : kZCEdgeBottom;
        const RECT strip = QueryStrip(edge);
        if (EqualRect(&strip, &m_dockedSavedRect))
            m_settings.snappedEdge = m_reservedEdge = edge;
        if (!MainProgramSizes(browser))
            MoveBrowser(browser, WorkAreaGivenBack(FromRect(WorkArea()), ZCBarOffsets{}));
    }
    if (IsEdge(m_reservedEdge)) {
        m_dockedSavedRect = QueryStrip(m_reservedEdge);
        ReserveEdge(m_reservedEdge, m_dockedSavedRect);
    } else {
        ReleaseStrip();
    }
    if (moveOn) {
        if (hidden)
            return FindBrowser(browser);
        HWND previous = m_dispatcher ? m_dispatcher->PreviousBrowser() : nullptr;
        HWND next = previous && previous != browser && m_dispatcher->IsBrowserFrame(previous)
                        ? previous
                        : FindBrowser(browser);
        if (next) {
            m_dispatcher->Track(next);
            DockTo(next, DockStart::MovingOn);
            ::SetForegroundWindow(next);
            return next;
        }
        StopTicker();
        StopOptionsAnimation();
    }
    m_settings.shown = true;
    const bool subjectOnly = m_settings.subjectOnly;
    if (SearchFieldWidth(m_dockedSavedRect.right - m_dockedSavedRect.left, m_metrics, subjectOnly) <
        kZCMinFieldWidth) {
        m_floatingWidth = m_naturalWidth =
            BarWidthForField(kZCMinFieldWidth, m_metrics, subjectOnly);
        m_dockedSavedRect.right = m_dockedSavedRect.left + m_floatingWidth;
    }
    if (moveOn)
        ::SetForegroundWindow(Handle());
    AnimateMove(m_dockedSavedRect);
    m_floatingRect = m_dockedSavedRect;
    SetTopmost(Handle(), m_settings.alwaysOnTop);
    return nullptr;
}

void CKivWebSearchCtrl::FollowBrowser(HWND browser) {
    if (!Floating() || m_closing || !m_dockedToBrowser || !m_settings.shown || !browser ||
        !::IsWindow(browser))
        return;
    if (m_zOrderPending) {
        m_zOrderPending = false;
        UpdateZOrder();
    }
    const bool minimized = IsIconic(browser) != FALSE;
    const RECT browserRect = WindowRectOf(browser);
    if (!minimized && browserRect.left > GetSystemMetrics(SM_CXSCREEN))
        return;
    const bool above = m_settings.dockAbove;
    ZCRect bar;
    if (IsZoomed(browser)) {
        const ZCRect work = FromRect(WorkArea());
        bar = BarStripOfWorkArea(work, above);
        if (!MainProgramSizes(browser))
            MoveBrowser(browser, BrowserRestOfWorkArea(work, above, OffsetsFor(browser)));
    } else {
        ReleaseStrip();
        if (minimized) {
            const RECT window = GetWindowRect();
            SetWindowPos(nullptr, kZCParkedX, kZCParkedY, window.right - window.left,
                         window.bottom - window.top, SWP_NOZORDER | SWP_NOACTIVATE);
            return;
        }
        bar = BarBesideBrowser(FromRect(browserRect), above, OffsetsFor(browser));
        const bool subjectOnly = m_settings.subjectOnly;
        if (SearchFieldWidth(bar.Width(), m_metrics, subjectOnly) < kZCMinFieldWidth)
            bar.right = bar.left + DockedBarWidth(m_metrics, subjectOnly);
        const int browserWidth = browserRect.right - browserRect.left;
        if (!MainProgramWindow() && browserWidth < bar.Width())
            ::SetWindowPos(browser, nullptr, 0, 0, bar.Width(),
                           browserRect.bottom - browserRect.top,
                           SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    }
    SetWindowPos(nullptr, bar.left, bar.top, bar.Width(), bar.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateZOrder();
    if (!m_optionsMenuOpen)
        ::SetForegroundWindow(browser);
}

void CKivWebSearchCtrl::GiveWorkAreaBack(HWND browser) {
    if (Floating() && browser && IsZoomed(browser) && !MainProgramSizes(browser))
        MoveBrowser(browser, WorkAreaGivenBack(FromRect(WorkArea()), ZCBarOffsets{}));
}

int CKivWebSearchCtrl::DockedWidthNeeded() const {
    return m_settings.shown && m_dockedToBrowser ? DockedBarWidth(m_metrics, m_settings.subjectOnly)
                                                 : 0;
}

// The bar goes down into the tray's corner and waits off the screen; a maximised browser it was
// docked to gets the bar's strip back.
void CKivWebSearchCtrl::MinimizeToTray() {
    if (!Floating() || m_closing || !m_started || !m_settings.shown)
        return;
    if (GetCapture() == Handle())
        ReleaseCapture();
    m_moving = m_sizing = false;
    m_savedReservedEdge = m_reservedEdge;
    m_reservedEdge = kZCEdgeNone;
    m_settings.shown = false;
    m_appBarRect = RECT{};
    m_floatingRect = GetWindowRect();
    ShowSmallButtonsAtRest();
    AnimateMove(TrayTargetRect());
    SetWindowPos(nullptr, kZCParkedX, kZCParkedY, m_floatingRect.right - m_floatingRect.left,
                 m_floatingRect.bottom - m_floatingRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    HWND browser = TrackedBrowser();
    if (m_dockedToBrowser && browser && IsZoomed(browser)) {
        if (!MainProgramSizes(browser))
            MoveBrowser(browser, WorkAreaGivenBack(FromRect(WorkArea()), OffsetsFor(browser)));
        ::SetForegroundWindow(browser);
    }
    ReleaseStrip();
}

// Back from the tray, or back on the screen, and ready for a search.
void CKivWebSearchCtrl::Restore(bool fromRestoreCommand) {
    if (!Floating() || m_closing || !m_started)
        return;
    if (m_settings.shown && !m_dockedToBrowser) {
        const RECT window = GetWindowRect();
        const RECT back = ToRect(BackInsideWorkArea(FromRect(window), FromRect(WorkArea())));
        if (!EqualRect(&back, &window))
            SetWindowPos(nullptr, back.left, back.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        if (!m_settings.shown)
            MoveWindow(TrayTargetRect(), false);
        if (m_dockedToBrowser)
            RestoreBrowser(TrackedBrowser());
        m_settings.shown = true;
        HWND browser = FindBrowser();
        if (browser && (m_dockedToBrowser || m_settings.dockingEnabled)) {
            DockTo(browser, DockStart::Restoring);
            m_reservedEdge = m_savedReservedEdge;
        } else {
            m_reservedEdge = m_settings.snappedEdge;
            if (IsEdge(m_reservedEdge))
                m_floatingRect = QueryStrip(m_reservedEdge);
            m_appBarRect = m_floatingRect;
            AnimateMove(m_floatingRect);
            if (IsEdge(m_reservedEdge))
                ReserveEdge(m_reservedEdge);
        }
    }
    if (!fromRestoreCommand) {
        ::SetForegroundWindow(Handle());
        FocusSearchField();
    }
}

void CKivWebSearchCtrl::FocusSearchField() {
    if (HWND edit = m_searchField.GetEditWindow()) {
        ::PostMessageA(edit, WM_SETFOCUS, 0, 0);
        ::PostMessageA(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    }
}

// A docked bar brings its browser up and, from the tray, docks again; a free one is restored.
void CKivWebSearchCtrl::NewSearch(bool clearField) {
    if (m_closing || !m_started)
        return;
    HWND browser = TrackedBrowser();
    if (Floating() && m_dockedToBrowser && browser) {
        if (m_settings.shown)
            ::SetForegroundWindow(browser);
        RestoreBrowser(browser);
        if (!m_settings.shown) {
            DockTo(browser, DockStart::Restoring);
            m_reservedEdge = m_savedReservedEdge;
        }
    } else if (Floating()) {
        Restore(!clearField);
    }
    if (clearField) {
        SetGoEnabled(false);
        SetFieldText("");
        ::SetForegroundWindow(Handle());
        FocusSearchField();
    }
    UpdateZOrder();
}

void CKivWebSearchCtrl::OnDockingCommand(UINT id) {
    if (!Floating() || m_closing || !m_started)
        return;
    const bool enabled = m_settings.dockingEnabled;
    const bool above = m_settings.dockAbove;
    switch (id) {
    case kZCCommandMinimize:
        MinimizeToTray();
        break;
    case kZCCommandRestore:
        NewSearch(false);
        break;
    case kZCCommandAlwaysOnTop:
        m_settings.alwaysOnTop = !m_settings.alwaysOnTop;
        if (!m_dockedToBrowser)
            SetTopmost(Handle(), m_settings.alwaysOnTop);
        break;
    case kZCCommandNotDocking:
        SetDocking(!enabled, above);
        break;
    case kZCCommandDockAbove:
        SetDocking(!(enabled && above), true);
        break;
    case kZCCommandDockBelow:
        SetDocking(above || !enabled, false);
        break;
    default:
        break;
    }
}

// The user's own choice, which also ends any suspension by the main program.
void CKivWebSearchCtrl::SetDocking(bool enabled, bool above) {
    m_dockingSuspended = 0;
    if (!enabled) {
        m_settings.dockingEnabled = false;
        UndockFromBrowser(TrackedBrowser(), false);
        return;
    }
    const bool sideChanged = m_settings.dockAbove != above;
    m_settings.dockingEnabled = true;
    m_settings.dockAbove = above;
    HWND browser = FindBrowser();
    if (!m_dockedToBrowser)
        DockTo(browser, m_settings.shown ? DockStart::Fresh : DockStart::Restoring);
    else if (sideChanged)
        DockTo(browser, DockStart::Restoring);
}

void CKivWebSearchCtrl::RegisterMainProgram(HWND window) {
    char title[64] = "";
    if (!::IsWindow(window) || !GetWindowTextA(window, title, sizeof title) ||
        std::string(title) != kZCMainProgramWindowTitle)
        return;
    m_mainProgram = window;
    SuspendDocking();
}

void CKivWebSearchCtrl::UnregisterMainProgram(HWND window) {
    if (!m_mainProgram || window != m_mainProgram)
        return;
    m_mainProgram = nullptr;
    ResumeDocking();
}

void CKivWebSearchCtrl::CheckMainProgram() {
    if (m_mainProgram && !::IsWindow(m_mainProgram)) {
        m_mainProgram = nullptr;
        ResumeDocking();
    }
}

void CKivWebSearchCtrl::SuspendDocking() {
    if (!Floating() || !m_settings.dockingEnabled)
        return;
    m_dockingSuspended = m_settings.dockAbove ? kZCResumeAbove : kZCResumeBelow;
    m_settings.dockingEnabled = false;
    UndockFromBrowser(TrackedBrowser(), false);
}

void CKivWebSearchCtrl::ResumeDocking() {
    if (!Floating() || m_dockingSuspended == 0 || m_closing)
        return;
    m_settings.dockingEnabled = true;
    m_settings.dockAbove = m_dockingSuspended == kZCResumeAbove;
    m_dockingSuspended = 0;
    DockTo(FindBrowser(), m_settings.shown ? DockStart::Fresh : DockStart::Restoring);
}

// The text replaces the field's, which takes the focus with all of it selected.
void CKivWebSearchCtrl::TakeSearchText(const ZCSearchTextRecord& record) {
    if (m_closing || !m_childrenMade)
        return;
    ::SetForegroundWindow(Handle());
    // A ticker that stopped later would put its saved text over this one.
    StopTicker();
    if (record.hasText) {
        SetFieldText(record.text);
        FieldTextChanged(record.text);
    }
    ::SetFocus(m_searchField.Handle());
    m_searchField.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

HWND CKivWebSearchCtrl::SearchTargetEdit() {
    if (!Floating())
        return m_sink ? m_sink->m_targetEdit : nullptr;
    return m_dispatcher && FindBrowser() ? m_dispatcher->AddressEdit() : nullptr;
}
