#include "ZCChatFrame.h"

#include "BCWindowSupport.h"
#include "ZCControlModule.h"
#include "ZCFrameRect.h"
#include "ZCSessionStatistics.h"

#include <cstring>

// The frame docked around its browser window or floating: the layout a new frame reads, the
// docked geometry that follows the browser as it moves, sizes and maximizes (the main program
// relays the browser's notices), switching between docked and floating, a floating frame's
// maximize and restore, the system commands, the focus handed to the browser, and the layout a
// closing frame writes.

namespace {

// The rectangle a maximized window returns to, in screen coordinates.
RECT NormalRect(HWND window) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return placement.rcNormalPosition;
    const bool toolWindow = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    return ZCToRect(ZCWorkspaceToScreen(ZCToBCRect(placement.rcNormalPosition),
                                        ZCToBCRect(monitor.rcMonitor), ZCToBCRect(monitor.rcWork),
                                        toolWindow));
}

} // namespace

void ZCChatFrame::LoadLayout() {
    ZCLayoutKeys stored;
    for (const ZCLayoutKey& key : kZCLayoutKeys)
        stored.*key.field =
            ZCControlModule::SettingUInt((std::string(key.name) + "New").c_str(), key.fallback);
    ZCStartChoices start;
    start.usePrefsWindowSettings = ZCControlModule::SettingBool("UsePrefsWindowSettings");
    start.startMinimized = ZCControlModule::SettingBool("StartMinimized", true);
    start.startShowUserList = ZCControlModule::SettingBool("StartShowUserList", true);
    start.startShowChat = ZCControlModule::SettingBool("StartShowChat", true);
    start.startFloating = ZCControlModule::SettingBool("StartFloating");
    const RECT work = ZCWorkArea();
    const ZCLoadedLayout layout = ZCReadStoredLayout(stored, start, ZCToBCRect(work));
    m_sizes = layout.sizes;
    // A stored height that would push the browser off the work area is applied as the largest
    // that fits; the setting keeps what was stored.
    m_sizes.chatHeight = ZCApplicableChatHeight(m_sizes.chatHeight, ZCToBCRect(work));
    m_sizes.savedChatHeight = m_sizes.chatHeight;
    m_floating = layout.floating;
    m_listShown = layout.listShown;
    m_chatShown = layout.chatShown;
    m_dockSide = layout.dockSide;
    m_dockOffset = layout.dockOffset;
}

// The panes as read, docked around the browser or floating.
void ZCChatFrame::StartPanes() {
    const int32_t mode = (m_listShown ? ZC_VIEW_LIST : 0) | (m_chatShown ? ZC_VIEW_CHAT : 0);
    if (m_floating) {
        m_viewMode = mode;
        ShowListPane(m_listShown);
        ShowChatPane(m_chatShown);
        if (!m_chatShown)
            m_sizes.floatChatWidth = 0;
        if (!m_listShown)
            m_sizes.otherModeListWidth = 0;
        m_floating = false;
        ToggleFloating();
        return;
    }
    if (::IsZoomed(m_browser)) {
        m_dockedOverMaximized = true;
    } else {
        const RECT browser = BrowserRect();
        const RECT fitted = ZCToRect(
            ZCFitBrowserToWorkArea(ZCToBCRect(browser), ZCToBCRect(ZCWorkArea()), m_sizes.listWidth,
                                   m_sizes.chatHeight, m_listShown, m_chatShown));
        if (!ZCSameRect(fitted, browser))
            SetBrowserRect(fitted);
    }
    SetShowState(mode);
    m_lastBrowserRect = BrowserRect();
}

void ZCChatFrame::AttachToBrowser(const RECT& browser, bool fromNotification) {
    if (m_browserGone)
        return;
    const RECT frame = GetWindowRect();
    const ZCBrowserEdges edges =
        ZCFollowBrowserEdges(ZCToBCRect(browser), ZCToBCRect(m_lastBrowserRect), ZCToBCRect(frame),
                             m_sizes.listWidth, m_sizes.chatHeight, m_listShown, m_chatShown);
    if (edges.listWidth != m_sizes.listWidth || edges.chatHeight != m_sizes.chatHeight) {
        m_sizes.listWidth = edges.listWidth;
        m_sizes.chatHeight = edges.chatHeight;
        m_reapplyBrowserRect = true;
    }
    if (fromNotification && edges.limitHit)
        SetBrowserRect(
            ZCToRect(ZCBrowserHole(ZCToBCRect(frame), m_sizes.listWidth, m_sizes.chatHeight)));
    else
        SetFrameRect(ZCToRect(
            ZCDockedFrameRect(ZCToBCRect(browser), m_sizes.listWidth, m_sizes.chatHeight)));
    UpdateWindowRegion();
    RecalcLayout(false);
}

// The frame takes the work area and the maximized browser sits in its hole.
void ZCChatFrame::EnterMaximizedBrowserMode() {
    m_dockedOverMaximized = true;
    const RECT work = ZCWorkArea();
    m_ownBrowserMove = true;
    SetBrowserRect(
        ZCToRect(ZCBrowserHole(ZCToBCRect(work), m_sizes.listWidth, m_sizes.chatHeight)));
    m_ownBrowserMove = false;
    if (!ZCSameRect(GetWindowRect(), work))
        SetFrameRect(work);
    UpdateWindowRegion();
    RecalcLayout(true);
    PlaceHandleTab();
}

LRESULT ZCChatFrame::OnBrowserMoved(WPARAM, LPARAM flag) {
    if (m_browserGone || m_browserMoving || m_placementChanging || m_frameMoving || m_frameSizing)
        return 1;
    m_reapplyBrowserRect = false;
    ++m_browserMoving;
    if (!m_floating) {
        const RECT browser = BrowserRect();
        if (ZCSameRect(browser, m_lastBrowserRect) && flag == 0) {
            m_lastFrameRect = GetWindowRect();
        } else if (::IsIconic(m_browser)) {
            ShowWindow(SW_HIDE);
            // The tab belongs to the frame, which only hides: it would stay on the desktop.
            ShowHandleTab(false);
        } else if (!::IsZoomed(m_browser)) {
            m_dockedOverMaximized = false;
            const bool sameSize = ZCWidth(browser) == ZCWidth(m_lastBrowserRect) &&
                                  ZCHeight(browser) == ZCHeight(m_lastBrowserRect);
            if (sameSize) {
                RECT frame = GetWindowRect();
                OffsetRect(&frame, browser.left - m_sizes.listWidth - frame.left,
                           browser.top - frame.top);
                SetFrameRect(frame, SWP_NOSIZE);
            } else {
                AttachToBrowser(browser, true);
            }
        } else {
            EnterMaximizedBrowserMode();
        }
    }
    // Floating, only the handle tab follows.
    if (m_floating)
        PlaceHandleTab();
    m_lastBrowserRect = BrowserRect();
    m_lastFrameRect = GetWindowRect();
    --m_browserMoving;
    return 1;
}

LRESULT ZCChatFrame::OnBrowserPlacementChanged(WPARAM, LPARAM value) {
    if (m_browserGone || m_browserMoving || m_placementChanging || m_frameMoving || m_frameSizing)
        return 1;
    const RECT browser = BrowserRect();
    if (!m_reapplyBrowserRect && ZCSameRect(browser, m_lastBrowserRect) &&
        ZCSameRect(GetWindowRect(), m_lastFrameRect))
        return 1;
    m_reapplyBrowserRect = false;
    if (m_floating) {
        PlaceHandleTab(); // floating, only the handle tab follows
        return 1;
    }
    if (m_ownBrowserMove)
        return 1;
    ++m_placementChanging;
    if (value != ZC_PLACEMENT_HIDDEN) {
        if (!::IsZoomed(m_browser)) {
            // A browser found not maximized ends the maximized-browser mode.
            const bool wasMaximized = m_dockedOverMaximized;
            m_dockedOverMaximized = false;
            if (!ZCSameRect(browser, m_lastBrowserRect) || value == ZC_PLACEMENT_REDOCK ||
                wasMaximized)
                AttachToBrowser(browser, true);
        } else {
            EnterMaximizedBrowserMode();
        }
    }
    ShowWindow(value == ZC_PLACEMENT_HIDDEN ? SW_HIDE : SW_SHOWNA);
    ShowHandleTab(value != ZC_PLACEMENT_HIDDEN && !m_suspended);
    m_lastBrowserRect = BrowserRect();
    m_lastFrameRect = GetWindowRect();
    --m_placementChanging;
    return 1;
}

LRESULT ZCChatFrame::OnMoveMessage(WPARAM, LPARAM) {
    const LRESULT result = Default();
    if (m_browserGone)
        return result;
    if (!m_floating && !m_creating && !m_ownMove) {
        ++m_frameMoving;
        const RECT frame = GetWindowRect();
        ::SetWindowPos(m_browser, nullptr, frame.left + m_sizes.listWidth, frame.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_lastBrowserRect = BrowserRect();
        --m_frameMoving;
    }
    if (!m_floating && IsVisible())
        PlaceHandleTab();
    return result;
}

LRESULT ZCChatFrame::OnSizeMessage(WPARAM type, LPARAM lParam) {
    const LRESULT result = Default();
    if (m_browserGone)
        return result;
    if (m_floating) {
        m_floatMaximized = type == SIZE_MAXIMIZED;
        if (m_listShown && !m_chatShown)
            m_sizes.listWidth = (ZCWidth(GetWindowRect()) + LOWORD(lParam)) / 2;
        UpdateWindowRegion();
    } else if (m_creating) {
        UpdateWindowRegion();
        PlaceHandleTab();
    } else {
        ++m_frameSizing;
        ApplyPaneSizes(!m_ownMove);
        --m_frameSizing;
    }
    return result;
}

LRESULT ZCChatFrame::OnSettingChange(WPARAM what, LPARAM) {
    if (what == SPI_SETWORKAREA && !m_floating && !m_browserGone && !IsIconic(Handle())) {
        // The browser moves a little, and its notice docks the frame again in the new area.
        RECT browser = BrowserRect();
        if (m_dockedOverMaximized)
            ::SetWindowPos(m_browser, nullptr, browser.left, browser.top - 1, ZCWidth(browser),
                           ZCHeight(browser) - 1, SWP_NOZORDER | SWP_NOACTIVATE);
        else if (browser.left <= 0)
            ::SetWindowPos(m_browser, nullptr, m_sizes.listWidth, browser.top, ZCWidth(browser),
                           ZCHeight(browser) - 1, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetRectEmpty(&m_captionRect);
    return 0;
}

LRESULT ZCChatFrame::OnSysCommand(WPARAM command, LPARAM) {
    const UINT kind = static_cast<UINT>(command & 0xFFF0);
    if (kind == SC_CLOSE) {
        // The frame stays with its rooms; only its panes close.
        SetShowState(0);
        return 0;
    }
    if (kind == SC_SCREENSAVE)
        return 0;
    if (m_floating) {
        MaximizeMemory& memory = m_maximizeMemory;
        if (kind == SC_MAXIMIZE) {
            memory.listShown = m_listShown;
            memory.chatShown = m_chatShown;
            memory.listWidth = m_listShown ? m_sizes.listWidth : m_sizes.savedListWidth;
            memory.chatWidth = m_chatShown ? m_sizes.floatChatWidth : m_sizes.savedFloatChatWidth;
            memory.maximized = true;
        } else if (kind == SC_RESTORE && memory.maximized) {
            if (memory.listShown != m_listShown || memory.chatShown != m_chatShown)
                memory.restorePending = true;
            (m_listShown ? m_sizes.listWidth : m_sizes.savedListWidth) = memory.listWidth;
            (m_chatShown ? m_sizes.floatChatWidth : m_sizes.savedFloatChatWidth) = memory.chatWidth;
            memory.maximized = false;
        }
        return Default();
    }
    m_maximizeMemory = MaximizeMemory();
    if (kind == SC_MAXIMIZE || kind == SC_MINIMIZE || kind == SC_RESTORE) {
        ::ShowWindow(m_browser, kind == SC_MAXIMIZE   ? SW_MAXIMIZE
                                : kind == SC_MINIMIZE ? SW_SHOWMINIMIZED
                                                      : SW_RESTORE);
        return 0;
    }
    return Default();
}

// A floating frame restored from maximized after its panes changed meanwhile: the restored
// rectangle makes room for them.
LRESULT ZCChatFrame::OnWindowPosChanging(WPARAM, LPARAM lParam) {
    WINDOWPOS* position = reinterpret_cast<WINDOWPOS*>(lParam);
    MaximizeMemory& memory = m_maximizeMemory;
    if (m_floating && memory.restorePending && position && !(position->flags & SWP_NOSIZE)) {
        // The width the width toggle remembers; without one, the list's own.
        int width = m_sizes.toggledListWidth;
        if (!width)
            width = m_listShown ? m_sizes.listWidth : m_sizes.savedListWidth;
        if (memory.listShown != m_listShown) {
            const int change = m_listShown ? width : -width;
            position->x -= change;
            position->cx += change;
        } else if (memory.chatShown) {
            position->cx = m_sizes.listWidth;
        } else {
            position->cx += memory.chatWidth;
        }
        memory.restorePending = false;
    }
    return Default();
}

LRESULT ZCChatFrame::OnNcLButtonDblClk(WPARAM, LPARAM) {
    if (m_floating || m_browserGone)
        return Default();
    // The browser's placement switches between maximized and restored (shown, as another
    // program's placement cannot be set).
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (::GetWindowPlacement(m_browser, &placement))
        ::ShowWindow(m_browser,
                     placement.showCmd == SW_SHOWMAXIMIZED ? SW_RESTORE : SW_SHOWMAXIMIZED);
    return 0;
}

LRESULT ZCChatFrame::OnMouseButtonDown(WPARAM, LPARAM) {
    HandActivationToBrowser();
    return Default();
}

// A docked frame leaves the activation to its browser.
void ZCChatFrame::HandActivationToBrowser() {
    if (!m_floating && !m_browserGone && ::IsWindow(m_browser))
        SetForegroundWindow(m_browser);
}

void ZCChatFrame::ToggleFloating() {
    if (m_browserGone || m_floatedForTopmost)
        return;
    // A frame being made docks or floats without taking the cursor or the foreground.
    const bool byUser = !m_creating;
    LockDesktopUpdate();
    m_floating = !m_floating;
    const bool overListButton =
        m_dockingList.IsVisible() && BCCursorInWindow(m_dockingList.Handle());
    if (m_floating)
        ToFloating();
    else
        ToDocked();
    if (byUser) {
        PutCursorOn(overListButton ? m_dockingList : m_dockingChat);
        if (m_floating) {
            SetForegroundWindow(m_browser);
        } else if (::IsIconic(m_browser)) {
            ::ShowWindow(m_browser, SW_RESTORE);
        } else {
            SetForegroundWindow(m_browser);
        }
    }
    if (m_floating && m_viewMode == 0)
        ShowWindow(SW_HIDE);
    if (byUser) {
        if (IsIconic(Handle()))
            ShowWindow(SW_RESTORE);
        else if (IsVisible())
            SetForegroundWindow(Handle());
    }
    UnlockDesktopUpdate();
}

void ZCChatFrame::ToFloating() {
    ZCPaneSizes& s = m_sizes;
    if (m_listShown) {
        s.dockedListWidth = s.listWidth;
        s.listWidth = s.otherModeListWidth;
    } else {
        s.dockedListWidth = s.savedListWidth;
        s.listWidth = 0;
    }
    if (m_chatShown) {
        if (!s.floatChatWidth)
            s.floatChatWidth = s.savedFloatChatWidth;
    } else {
        if (s.floatChatWidth) {
            s.savedFloatChatWidth = s.floatChatWidth;
            s.floatChatWidth = 0;
        }
        if (m_listShown)
            s.listWidth += LeftBorder();
    }
    m_floatingPicture.ShowWindow(m_chatShown ? SW_SHOWNA : SW_HIDE);
    m_chatHandle.ShowWindow(SW_HIDE);
    m_chatHeightToggle.ShowWindow(SW_HIDE);
    SetOwner(nullptr);
    HandHandleTabOver(true, s.dockedListWidth);
    const RECT work = ZCWorkArea();
    if (m_floatMaximized) {
        if (IsZoomed(Handle()))
            SetFrameRect(work);
        else
            ShowWindow(SW_MAXIMIZE);
    } else if (IsZoomed(Handle())) {
        ShowWindow(SW_RESTORE);
    } else {
        const BCRect rect = {s.floatLeft, s.floatTop, s.floatLeft + s.listWidth + s.floatChatWidth,
                             s.floatTop + s.floatHeight};
        SetFrameRect(ZCToRect(ZCInsideWorkArea(rect, ZCToBCRect(work))));
    }
    UpdateWindowRegion();
    if (m_dockedOverMaximized) {
        m_dockedOverMaximized = false;
        SetBrowserRect(work);
    }
    m_layoutForced = true;
    RecalcLayout(true);
    PlaceHandleTab();
}

void ZCChatFrame::ToDocked() {
    ZCPaneSizes& s = m_sizes;
    const int before[2] = {s.listWidth, s.chatHeight};
    if (m_listShown) {
        s.otherModeListWidth = s.listWidth;
        s.listWidth = s.dockedListWidth;
    } else {
        s.otherModeListWidth = s.savedListWidth;
        s.savedListWidth = s.dockedListWidth;
        s.listWidth = 0;
    }
    const RECT window = m_floatMaximized ? NormalRect(Handle()) : GetWindowRect();
    if (m_chatShown) {
        if (!s.chatHeight)
            s.chatHeight = s.savedChatHeight;
        m_chatHeightToggle.ShowWindow(SW_SHOWNA);
        m_chatHandle.ShowWindow(SW_SHOWNA);
        s.floatChatWidth = s.savedFloatChatWidth =
            ZCWidth(window) - (m_listShown ? s.otherModeListWidth : 0);
    } else {
        if (s.chatHeight) {
            s.savedChatHeight = s.chatHeight;
            s.chatHeight = 0;
        }
        m_chatHeightToggle.ShowWindow(SW_HIDE);
    }
    if (before[0] != s.listWidth || before[1] != s.chatHeight)
        m_reapplyBrowserRect = true;
    m_floatingPicture.ShowWindow(SW_HIDE);
    s.floatLeft = window.left;
    s.floatTop = window.top;
    s.floatHeight = ZCHeight(window);
    SetOwner(m_browser);
    HandHandleTabOver(false, s.listWidth);
    const bool ownMove = m_ownMove;
    m_ownMove = true;
    if (m_floatMaximized) {
        m_floatMaximized = false;
        ShowWindow(SW_RESTORE);
    }
    if (!::IsZoomed(m_browser)) {
        // Whatever the browser did meanwhile, the frame docks around it as it is now.
        m_lastBrowserRect = BrowserRect();
        AttachToBrowser(m_lastBrowserRect, false);
        ShowWindow(SW_SHOWNA);
    } else {
        EnterMaximizedBrowserMode();
    }
    m_ownMove = ownMove;
    m_lastBrowserRect = BrowserRect();
    PlaceHandleTab();
}

void ZCChatFrame::OnDockingCommand(UINT) {
    ToggleFloating();
}

ZCLayoutValues ZCChatFrame::LayoutValues() const {
    ZCLayoutState state;
    state.sizes = m_sizes;
    state.floating = m_floating;
    state.listShown = m_listShown;
    state.chatShown = m_chatShown;
    state.window = ZCToBCRect(m_floatMaximized ? NormalRect(Handle()) : GetWindowRect());
    state.dockSide = m_dockSide;
    state.dockOffset = m_dockOffset;
    ReadHandleTabPlace(state.dockSide, state.dockOffset);
    state.siteRoomLocked = m_siteRoomLocked;
    state.domainDisplayed = !m_siteDisplayed;
    return ZCLayoutToSave(state);
}

void ZCChatFrame::SaveLayoutAsNew() {
    if (!IsWindow())
        return;
    const ZCLayoutValues v = LayoutValues();
    for (const ZCLayoutKey& key : kZCLayoutKeys)
        ZCControlModule::SetSettingInt((std::string(key.name) + "New").c_str(),
                                       static_cast<int32_t>(v.keys.*key.field));
}

void ZCChatFrame::StoreInputFont() {
    if (!m_input || !m_input->IsWindow())
        return;
    QELFONTSTATE font = {};
    m_input->GetFontState(&font);
    font.face[sizeof font.face - 1] = '\0';
    ZCControlModule::SetSettingInt("QelFontSize", 12);
    ZCControlModule::SetSettingInt("QelFontStyle", static_cast<int32_t>(font.style));
    ZCControlModule::SetSettingInt("QelFonttextColor", static_cast<int32_t>(font.textColor));
    ZCControlModule::SetSettingText("QelFonttypeFace", font.face);
    ZCControlModule::SetSettingInt("QelFonttextBkColor",
                                   static_cast<int32_t>(m_input->GetWindowBkColor()));
}

void ZCChatFrame::SaveLayout() {
    if (!IsWindow())
        return;
    const ZCLayoutValues v = LayoutValues();
    for (const ZCLayoutKey& key : kZCLayoutKeys)
        ZCControlModule::SetSettingInt(key.name, static_cast<int32_t>(v.keys.*key.field));
    m_sizes.floatLeft = v.sizes.floatLeft;
    m_sizes.floatTop = v.sizes.floatTop;
    m_sizes.floatHeight = v.sizes.floatHeight;
    m_sizes.floatChatWidth = v.sizes.floatChatWidth;
    StoreInputFont();
    ZCControlModule::SetSettingInt("LookingAtDomain", m_siteDisplayed ? 0 : 1);
    if (ZCSessionStatistics* statistics = ZCControlModule::Statistics()) {
        uint32_t* counters = statistics->counters;
        counters[ZSTAT_CHAT_HEIGHT] = v.chatHeightCounter;
        counters[ZSTAT_LIST_WIDTH] = v.listWidthCounter;
        counters[ZSTAT_FLOAT_DIMENSION] = v.floatDimensionCounter;
        counters[ZSTAT_DOCK] = v.dockCounter;
        counters[ZSTAT_SITE_LOCKED] = v.siteLockedCounter;
        counters[ZSTAT_STAMP] = ZSTAT_STAMP_VALUE;
        counters[ZSTAT_DOMAIN_SHOWN] = v.domainShownCounter;
    }
}
