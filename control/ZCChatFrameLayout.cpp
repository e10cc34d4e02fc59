#include "ZCChatFrame.h"

#include "FwTrace.h"

#include "ZCControlModule.h"
#include "ZCControlRes.h"
#include "ZCDispatcherLink.h"
#include "ZCFrameRect.h"
#include "ZCSharedImages.h"

#include <initializer_list>

// The panes: which are shown (the view mode), what switching one does to the frame or its
// browser, the width and height toggles, dragging a pane's edge, sizing the window, where the
// children go, and the panes' backgrounds. The arithmetic is ZCFrameGeometry's.

namespace {

constexpr int kPaneFrame = 7; // the width of a pane's frame pieces
constexpr int kLayoutBatch = 30;
// A short text whose height in the small font sets the input's height.
constexpr char kLineSample[] = "Ag";

// The view-mode commands: the new mode is then when the mode is when, else otherwise.
struct PaneCommand {
    UINT id;
    int32_t when;
    int32_t then;
    int32_t otherwise;
};
const PaneCommand kPaneCommands[] = {
    {ZC_ID_HIDE_CHAT, ZC_VIEW_CHAT, 0, ZC_VIEW_LIST},
    {ZC_ID_TOGGLE_CHAT, ZC_VIEW_BOTH, ZC_VIEW_LIST, ZC_VIEW_BOTH},
    {ZC_ID_HIDE_LIST, ZC_VIEW_LIST, 0, ZC_VIEW_CHAT},
    {ZC_ID_TOGGLE_LIST, ZC_VIEW_BOTH, ZC_VIEW_CHAT, ZC_VIEW_BOTH},
    {ZC_ID_HIDE_BOTH, -1, 0, 0},
};

// The pane frame pieces: corners, then edges.
enum PanePiece { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kTop, kBottom, kLeft, kRight };
const UINT kPaneBitmaps[] = {IDB_PANE_TOP_LEFT,     IDB_PANE_TOP_RIGHT, IDB_PANE_BOTTOM_LEFT,
                             IDB_PANE_BOTTOM_RIGHT, IDB_PANE_TOP,       IDB_PANE_BOTTOM,
                             IDB_PANE_LEFT,         IDB_PANE_RIGHT};

void Show(HWND window, bool show) {
    if (window && ::IsWindow(window))
        ::ShowWindow(window, show ? SW_SHOWNA : SW_HIDE);
}

void Show(const fw::FwWindow& window, bool show) {
    Show(window.Handle(), show);
}

// A pane shown takes its saved size back, a pane hidden keeps its size as the saved one and has
// none; true when the size changed.
bool SwitchPaneSize(int& size, int& saved, bool show) {
    const int before = size;
    if (show) {
        size = saved;
    } else {
        if (size)
            saved = size;
        size = 0;
    }
    return size != before;
}

// The child's rectangle in its parent's client coordinates.
RECT ChildRect(HWND child) {
    RECT rect = {};
    ::GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

void ZCChatFrame::SetShowState(int32_t mode) {
    mode = ZCNormalViewMode(mode);
    if (mode == m_viewMode)
        return;
    const int32_t previous = m_viewMode;
    m_previousViewMode = previous;
    if (mode != 0 && IsWindow() && IsIconic(Handle()))
        ShowWindow(SW_RESTORE);
    m_viewMode = mode;
    ToggleList((mode & ZC_VIEW_LIST) != 0);
    ToggleChat((mode & ZC_VIEW_CHAT) != 0);
    if (m_floating && (mode == 0 || previous == 0) && IsWindow())
        ShowWindow(mode ? SW_SHOW : SW_HIDE);
    PlayPaneSound(ZCViewModeSound(previous, mode));
}

void ZCChatFrame::ToggleList(bool show) {
    if (m_browserGone || (m_listShown == show && !m_creating))
        return;
    m_listShown = show;
    m_tipButtons[0]->SetChecked(show); // 5021
    if (SwitchPaneSize(m_sizes.listWidth, m_sizes.savedListWidth, show) && !m_floating)
        m_reapplyBrowserRect = true;
    ShowListPane(show);
    if (show)
        m_fullRepaint = true;
    if (ZCHandleTabButton* tab = HandleTabButton())
        tab->ShiftForListPane(m_sizes.listWidth, m_sizes.savedListWidth);
    if (!m_creating) {
        RECT window = GetWindowRect();
        if (m_floating) {
            if (m_floatMaximized && !(show && !m_chatShown)) {
                RecalcLayout(false);
            } else if (!show) {
                window.left += m_sizes.savedListWidth;
                SetFrameRect(window);
            } else if (!m_chatShown) {
                window.left -= m_sizes.listWidth;
                window.right = window.left + m_sizes.listWidth + LeftBorder();
                SetFrameRect(window);
            } else {
                window.left -= m_sizes.listWidth;
                SetFrameRect(window);
            }
        } else if (m_dockedOverMaximized) {
            UpdateWindowRegion();
            RECT browser = BrowserRect();
            browser.left += show ? m_sizes.listWidth : -m_sizes.savedListWidth;
            SetBrowserRect(browser);
            RecalcLayout(true);
        } else {
            DockAroundBrowser();
        }
    }
    if (show)
        UpdateInviteButton(DisplayedRoom());
}

void ZCChatFrame::ToggleChat(bool show) {
    if (m_browserGone || (m_chatShown == show && !m_creating))
        return;
    m_chatShown = show;
    m_tipButtons[3]->SetChecked(show); // 5018
    ShowChatPane(show);
    if (m_floating) {
        RECT window = GetWindowRect();
        if (show) {
            m_sizes.floatChatWidth = m_sizes.savedFloatChatWidth;
        } else if (!m_creating) {
            m_sizes.savedFloatChatWidth =
                m_listShown ? ZCWidth(window) - m_sizes.listWidth : ZCWidth(window);
            m_sizes.floatChatWidth = 0;
        }
        if (m_creating) {
            const BCRect rect = {m_sizes.floatLeft, m_sizes.floatTop,
                                 m_sizes.floatLeft + m_sizes.listWidth + m_sizes.floatChatWidth,
                                 m_sizes.floatTop + m_sizes.floatHeight};
            SetFrameRect(ZCToRect(ZCInsideWorkArea(rect, ZCToBCRect(ZCWorkArea()))));
        } else if (m_floatMaximized) {
            if (show)
                m_sizes.listWidth = m_listShown ? ZCWidth(window) - m_sizes.savedFloatChatWidth : 0;
            else if (m_listShown)
                m_sizes.listWidth = ZCWidth(window);
            RecalcLayout(true);
        } else {
            window.right = window.left + m_sizes.floatChatWidth +
                           (m_listShown ? m_sizes.listWidth : 0) + (show ? 0 : LeftBorder());
            SetFrameRect(window);
        }
    } else {
        if (SwitchPaneSize(m_sizes.chatHeight, m_sizes.savedChatHeight, show))
            m_reapplyBrowserRect = true;
        if (m_dockedOverMaximized) {
            if (m_creating) {
                const RECT frame = BrowserRect();
                SetFrameRect(frame);
                SetBrowserRect(ZCToRect(
                    ZCBrowserHole(ZCToBCRect(frame), m_sizes.listWidth, m_sizes.chatHeight)));
            } else {
                UpdateWindowRegion();
                RECT browser = BrowserRect();
                browser.bottom += show ? -m_sizes.chatHeight : m_sizes.savedChatHeight;
                SetBrowserRect(browser);
                RecalcLayout(true);
            }
        } else {
            DockAroundBrowser();
        }
    }
    // The rooms tell their users whether the chat is open.
    for (auto& list : m_lists) {
        if (list)
            list->RefreshAll(false);
    }
}

void ZCChatFrame::ShowListPane(bool show) {
    m_layoutForced = true;
    using Windows = std::initializer_list<fw::FwWindow*>;
    for (fw::FwWindow* window :
         Windows{&m_mainMenu, &m_hideList, &m_dockingList, &m_listWidthToggle, &m_hotPlaces,
                 &m_siteActivity, &m_domainActivity, &m_hideBothList, &m_domainCount, &m_siteCount,
                 m_tipButtons[3].get(), m_tipButtons[1].get(), m_tipButtons[2].get(),
                 m_statusStrip.get()})
        if (window)
            Show(*window, show);
    Show(m_banner.Window(), show);
    Show(m_listHandle, show && m_chatShown);
    const uint32_t room = DisplayedRoom();
    const uint32_t other = room == ZX_SITE_ROOM ? ZX_DOMAIN_ROOM : ZX_SITE_ROOM;
    if (m_lists[0] && m_lists[1]) {
        Show(List(room), show);
        Show(List(other), false);
    }
    Show(m_invite, show && TabUserCount(room) == 1);
    Show(m_internetTime, show && m_internetTimeShown);
}

void ZCChatFrame::ShowChatPane(bool show) {
    m_layoutForced = true;
    using Windows = std::initializer_list<fw::FwWindow*>;
    for (fw::FwWindow* window : Windows{&m_send, &m_hideChat, &m_hideBothChat, &m_dockingChat,
                                        m_roomName.get(), m_input.get()})
        if (window)
            Show(*window, show);
    for (size_t tip : {0, 4, 5, 6, 7, 8, 9}) // 5021, 5016 and the chat tools
        Show(*m_tipButtons[tip], show);
    Show(m_chatHandle, show && !m_floating);
    Show(m_listHandle, show && m_listShown);
    Show(m_floatingPicture, show && m_floating);
    Show(m_chatHeightToggle, show && !m_floating);
    const uint32_t room = DisplayedRoom();
    const uint32_t other = room == ZX_SITE_ROOM ? ZX_DOMAIN_ROOM : ZX_SITE_ROOM;
    if (ChatView(room) && ChatView(other)) {
        Show(*ChatView(room), show);
        Show(*ChatView(other), false);
    }
    Show(m_rateMeters[RoomIndex(room)], show);
    Show(m_rateMeters[RoomIndex(other)], false);
}

void ZCChatFrame::RecalcLayout(bool force) {
    if (!IsWindow())
        return;
    const RECT client = GetClientRect();
    if (client.right <= 0 || client.bottom <= 0)
        return;
    const RECT window = GetWindowRect();
    const int applied[4] = {m_sizes.listWidth, m_sizes.chatHeight, ZCWidth(window),
                            ZCHeight(window)};
    // A layout of other sizes places everything: the chat pane starts where the list ends.
    force = force || m_layoutForced || !std::equal(applied, applied + 4, m_lastLayout);
    m_layoutForced = false;
    FW_TRACE("layout %s: %dx%d, visible %d", force ? "forced" : "kept", ZCWidth(window),
             ZCHeight(window), IsVisible() ? 1 : 0);

    ZCLayoutInput in;
    in.width = client.right;
    in.height = client.bottom;
    in.leftBorder = LeftBorder();
    in.bottomBorder = BottomBorder();
    in.listWidth = m_sizes.listWidth;
    in.chatHeight = m_sizes.chatHeight;
    in.lineExtra = m_lineExtra;
    in.floating = m_floating;
    in.listShown = m_listShown;
    in.chatShown = m_chatShown;
    in.internetTime = m_internetTimeShown;
    // Their own visibility: the frame may be hidden yet, and its children with it.
    auto shown = [](const fw::FwWindow& child) {
        return child.Handle() && (child.GetStyle() & WS_VISIBLE) != 0;
    };
    in.inviteVisible = shown(m_invite);
    in.listHandleVisible = shown(m_listHandle);
    in.chatHandleVisible = shown(m_chatHandle);
    const ZCLayoutPlaces places = ZCPlaceChildren(in, force);

    fw::FwRegion repaint(CreateRectRgnIndirect(&client));
    if (!m_floating) {
        const RECT browserPart = {m_sizes.listWidth, 0, client.right,
                                  client.bottom - m_sizes.chatHeight};
        fw::FwRegion cut(CreateRectRgnIndirect(&browserPart));
        CombineRgn(repaint.Get(), repaint.Get(), cut.Get(), RGN_DIFF);
    }

    struct SlotWindows {
        ZCChildSlot slot;
        HWND first;
        HWND second;
    };
    auto tip = [this](size_t index) { return m_tipButtons[index]->Handle(); };
    const SlotWindows windows[] = {
        {ZC_SLOT_LIST_HANDLE, m_listHandle.Handle(), nullptr},
        {ZC_SLOT_MAIN_MENU, m_mainMenu.Handle(), nullptr},
        {ZC_SLOT_HIDE_BOTH_LIST, m_hideBothList.Handle(), nullptr},
        {ZC_SLOT_HIDE_LIST, m_hideList.Handle(), nullptr},
        {ZC_SLOT_DOCKING_LIST, m_dockingList.Handle(), nullptr},
        {ZC_SLOT_LIST_WIDTH, m_listWidthToggle.Handle(), nullptr},
        {ZC_SLOT_HOT_PLACES, m_hotPlaces.Handle(), nullptr},
        {ZC_SLOT_SHOW_DOMAIN, tip(1), nullptr},
        {ZC_SLOT_SHOW_SITE, tip(2), nullptr},
        {ZC_SLOT_DOMAIN_ACTIVITY, m_domainActivity.Handle(), nullptr},
        {ZC_SLOT_SITE_ACTIVITY, m_siteActivity.Handle(), nullptr},
        {ZC_SLOT_DOMAIN_COUNT, m_domainCount.Handle(), nullptr},
        {ZC_SLOT_SITE_COUNT, m_siteCount.Handle(), nullptr},
        {ZC_SLOT_STATUS_STRIP, m_statusStrip ? m_statusStrip->Handle() : nullptr, nullptr},
        {ZC_SLOT_TOGGLE_CHAT, tip(3), nullptr},
        {ZC_SLOT_FLOATING_PICTURE, m_floatingPicture.Handle(), nullptr},
        {ZC_SLOT_CHAT_HANDLE, m_chatHandle.Handle(), nullptr},
        {ZC_SLOT_TOGGLE_LIST, tip(0), nullptr},
        {ZC_SLOT_CHAT_VIEWS, m_views[0] ? m_views[0]->Handle() : nullptr,
         m_views[1] ? m_views[1]->Handle() : nullptr},
        {ZC_SLOT_INPUT, m_input ? m_input->Handle() : nullptr, nullptr},
        {ZC_SLOT_SEND, m_send.Handle(), nullptr},
        {ZC_SLOT_RATE_METERS, m_rateMeters[0].Handle(), m_rateMeters[1].Handle()},
        {ZC_SLOT_HIDE_BOTH_CHAT, m_hideBothChat.Handle(), nullptr},
        {ZC_SLOT_HIDE_CHAT, m_hideChat.Handle(), nullptr},
        {ZC_SLOT_DOCKING_CHAT, m_dockingChat.Handle(), nullptr},
        {ZC_SLOT_CHAT_HEIGHT, m_chatHeightToggle.Handle(), nullptr},
        {ZC_SLOT_LOCK, tip(4), nullptr},
        {ZC_SLOT_TEXT_COLOR, tip(5), nullptr},
        {ZC_SLOT_BACK_COLOR, tip(7), nullptr},
        {ZC_SLOT_HYPERLINK, tip(6), nullptr},
        {ZC_SLOT_BEEP, tip(8), nullptr},
        {ZC_SLOT_CHAT_SETTINGS, tip(9), nullptr},
        {ZC_SLOT_ROOM_NAME, m_roomName ? m_roomName->Handle() : nullptr, nullptr},
        {ZC_SLOT_INVITE, m_invite.Handle(), nullptr},
        {ZC_SLOT_USER_LISTS, m_lists[0] ? m_lists[0]->Handle() : nullptr,
         m_lists[1] ? m_lists[1]->Handle() : nullptr},
        {ZC_SLOT_BANNER, m_banner.Window(), nullptr},
        {ZC_SLOT_INTERNET_TIME, m_internetTime.Handle(), nullptr},
    };
    HDWP batch = BeginDeferWindowPos(kLayoutBatch);
    bool moved = false;
    for (const SlotWindows& entry : windows) {
        const ZCChildPlace& place = places[entry.slot];
        if (!place.placed)
            continue;
        const RECT rect = ZCToRect(place.rect);
        for (HWND child : {entry.first, entry.second}) {
            if (!child || !::IsWindow(child))
                continue;
            if (!ZCSameRect(ChildRect(child), rect)) {
                moved = true;
                UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
                if (batch)
                    batch = DeferWindowPos(batch, child, nullptr, rect.left, rect.top,
                                           ZCWidth(rect), ZCHeight(rect), flags);
                else
                    ::SetWindowPos(child, nullptr, rect.left, rect.top, ZCWidth(rect),
                                   ZCHeight(rect), flags);
                if (entry.slot == ZC_SLOT_FLOATING_PICTURE)
                    ::InvalidateRect(child, nullptr, TRUE);
            }
            fw::FwRegion placed(CreateRectRgnIndirect(&rect));
            CombineRgn(repaint.Get(), repaint.Get(), placed.Get(), RGN_DIFF);
        }
        // The chat tools and the room name field show only where they fit.
        if (entry.slot >= ZC_SLOT_TEXT_COLOR && entry.slot <= ZC_SLOT_ROOM_NAME && m_chatShown)
            Show(entry.first, place.fits);
    }
    // A layout that moved nothing (a page change asks for one) draws nothing new: the frame's
    // caption and background stay as they are.
    if (force || moved || m_fullRepaint) {
        // The caption's grips follow the list width.
        SendMessage(WM_NCPAINT, 1);
        if (m_fullRepaint)
            Invalidate(true);
        else
            InvalidateRgn(Handle(), repaint.Get(), TRUE);
    }
    m_fullRepaint = false;
    if (batch)
        EndDeferWindowPos(batch);
    std::copy(applied, applied + 4, m_lastLayout);
    FW_TRACE("layout done");
}

// The frame around the browser as it stands.
void ZCChatFrame::DockAroundBrowser() {
    SetFrameRect(ZCToRect(
        ZCDockedFrameRect(ZCToBCRect(BrowserRect()), m_sizes.listWidth, m_sizes.chatHeight)));
    UpdateWindowRegion();
}

void ZCChatFrame::UpdateWindowRegion() {
    if (!IsWindow())
        return;
    if (m_floating) {
        SetWindowRgn(Handle(), nullptr, TRUE);
        return;
    }
    const RECT window = GetWindowRect();
    const RECT cut = ZCToRect(ZCDockedRegionCut(ZCWidth(window), ZCHeight(window),
                                                m_sizes.listWidth, m_sizes.chatHeight));
    HRGN region = CreateRectRgn(0, 0, ZCWidth(window), ZCHeight(window));
    fw::FwRegion hole(CreateRectRgnIndirect(&cut));
    CombineRgn(region, region, hole.Get(), RGN_DIFF);
    // The system owns the region now.
    if (!SetWindowRgn(Handle(), region, TRUE))
        DeleteObject(region);
}

void ZCChatFrame::ApplyPaneSizes(bool moveBrowser) {
    if (m_floating) {
        UpdateWindowRegion();
        RecalcLayout(false);
        return;
    }
    if (moveBrowser)
        SetBrowserRect(ZCToRect(
            ZCBrowserHole(ZCToBCRect(GetWindowRect()), m_sizes.listWidth, m_sizes.chatHeight)));
    UpdateWindowRegion();
    // The frame keeps its size, so nothing else would lay its children out.
    RecalcLayout(false);
    if (IsVisible())
        PlaceHandleTab();
}

void ZCChatFrame::ToggleListWidth() {
    // A hidden list has no width to toggle.
    if (m_browserGone || !m_listShown)
        return;
    const RECT window = GetWindowRect();
    const ZCPaneStep step =
        ZCToggleListWidth(m_sizes.listWidth, m_sizes.toggledListWidth, ZCWidth(window),
                          ZCListReserve(m_floating, m_chatShown), m_chatShown);
    m_sizes.toggledListWidth = step.remembered;
    const bool changed = step.size != m_sizes.listWidth;
    m_sizes.listWidth = step.size;
    if (!m_floating && changed)
        m_reapplyBrowserRect = true;
    if (m_floating && !m_chatShown) {
        RECT resized = window;
        resized.right = resized.left + m_sizes.listWidth + LeftBorder();
        SetFrameRect(resized);
    } else {
        ApplyPaneSizes(true);
    }
    PutCursorOn(m_listWidthToggle);
    PlayPaneSound(step.sound);
}

void ZCChatFrame::ToggleChatHeight() {
    // A hidden chat bar has no height to toggle.
    if (m_browserGone || !m_chatShown)
        return;
    const RECT window = GetWindowRect();
    const ZCPaneStep step =
        ZCToggleChatHeight(m_sizes.chatHeight, m_sizes.toggledChatHeight, ZCHeight(window));
    m_sizes.toggledChatHeight = step.remembered;
    if (!m_floating && step.size != m_sizes.chatHeight)
        m_reapplyBrowserRect = true;
    m_sizes.chatHeight = step.size;
    ApplyPaneSizes(true);
    PutCursorOn(m_chatHeightToggle);
    PlayPaneSound(step.sound);
}

void ZCChatFrame::ResizePane(int which, int position) {
    if (m_browserGone || m_paneResizing || m_browserMoving || m_placementChanging ||
        m_frameMoving || m_frameSizing)
        return;
    const RECT window = GetWindowRect();
    if (which == ZC_PANE_LIST) {
        const int width = ZCDraggedListWidth(position, LeftBorder(), ZCWidth(window),
                                             m_floating ? kZCFloatingReserve : kZCDockedReserve);
        if (width == m_sizes.listWidth)
            return;
        m_sizes.listWidth = width;
    } else {
        POINT origin = {0, 0};
        ClientToScreen(Handle(), &origin);
        const int height = ZCDraggedChatHeight(position, origin.y - window.top, ZCHeight(window));
        if (height == m_sizes.chatHeight)
            return;
        m_sizes.chatHeight = height;
    }
    ++m_paneResizing;
    if (m_floating) {
        RecalcLayout(true);
    } else {
        m_reapplyBrowserRect = true;
        SetBrowserRect(
            ZCToRect(ZCBrowserHole(ZCToBCRect(window), m_sizes.listWidth, m_sizes.chatHeight)));
        // The browser's own notice would bring the frame after it; the frame follows at once,
        // so it needs none.
        UpdateWindowRegion();
        RecalcLayout(true);
    }
    --m_paneResizing;
}

void ZCChatFrame::UpdateLineHeight() {
    if (!m_roomName || !m_roomName->IsWindow())
        return;
    fw::FwClientDC dc(Handle());
    SIZE sample;
    {
        fw::FwSelect font(dc.Handle(), m_smallFont.Get());
        sample = dc.GetTextExtent(kLineSample);
    }
    m_lineExtra = ZCInputLineExtra(ZCControlModule::SettingInt("TextMagnify", 100), sample.cy);
    m_layoutForced = true;
}

void ZCChatFrame::UpdateInviteButton(uint32_t room, bool later) {
    if (!m_listShown || !IsWindow() || room != DisplayedRoom())
        return;
    const RECT client = GetClientRect();
    if (client.right <= 0 || client.bottom <= 0)
        return;
    if (later) {
        m_inviteUpdate.Request(); // done at once when nothing can wait in the queue
        return;
    }
    m_inviteUpdate.Cancel();
    Show(m_invite, TabUserCount(room) == 1);
    RecalcLayout(false);
}

LRESULT ZCChatFrame::OnInviteLater(WPARAM, LPARAM) {
    // An update that finds no list to show it in does not hold back the next.
    m_inviteUpdate.Arrived();
    return 0;
}

void ZCChatFrame::FollowInviteButton(uint32_t room) {
    const bool shown = m_invite.IsWindow() && (m_invite.GetStyle() & WS_VISIBLE) != 0;
    if (shown != (TabUserCount(room) == 1))
        UpdateInviteButton(room);
}

void ZCChatFrame::RefreshInternetTime() {
    const bool shown = ZCControlModule::SettingBool("ViewInternetTime");
    if (shown == m_internetTimeShown)
        return;
    m_internetTimeShown = shown;
    Show(m_internetTime, shown && m_listShown);
    RecalcLayout(false);
}

void ZCChatFrame::OnPaneCommand(UINT id) {
    for (const PaneCommand& command : kPaneCommands) {
        if (command.id != id)
            continue;
        const int32_t mode = m_viewMode == command.when ? command.then : command.otherwise;
        const bool locked = id != ZC_ID_HIDE_BOTH;
        if (locked)
            LockDesktopUpdate();
        SetShowState(mode);
        if (id == ZC_ID_TOGGLE_CHAT)
            PutCursorOn(*m_tipButtons[3]);
        else if (id == ZC_ID_TOGGLE_LIST)
            PutCursorOn(*m_tipButtons[0]);
        if (locked)
            UnlockDesktopUpdate();
        return;
    }
}

void ZCChatFrame::OnListWidthCommand(UINT) {
    ToggleListWidth();
}

void ZCChatFrame::OnChatHeightCommand(UINT) {
    ToggleChatHeight();
}

LRESULT ZCChatFrame::OnSizing(WPARAM edge, LPARAM lParam) {
    RECT* rect = reinterpret_cast<RECT*>(lParam);
    if (!rect)
        return Default();
    const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
    const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
    const ZCSizing sizing = ZCLimitSizing(ZCToBCRect(*rect), bottom, right, m_floating, m_listShown,
                                          m_chatShown, m_sizes.listWidth, m_sizes.chatHeight);
    *rect = ZCToRect(sizing.rect);
    m_sizes.listWidth = sizing.listWidth;
    m_sizes.chatHeight = sizing.chatHeight;
    if (!m_floating)
        m_reapplyBrowserRect = true;
    return TRUE;
}

LRESULT ZCChatFrame::OnWindowPosChanged(WPARAM, LPARAM lParam) {
    const LRESULT result = Default();
    const WINDOWPOS* position = reinterpret_cast<const WINDOWPOS*>(lParam);
    if (position && (position->flags & (SWP_HIDEWINDOW | SWP_NOREDRAW)))
        return result;
    const RECT window = GetWindowRect();
    const int now[4] = {m_sizes.listWidth, m_sizes.chatHeight, ZCWidth(window), ZCHeight(window)};
    if (!std::equal(now, now + 4, m_lastLayout))
        RecalcLayout(true);
    return result;
}

LRESULT ZCChatFrame::OnMouseMoveMessage(WPARAM, LPARAM) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return Default();
}

LRESULT ZCChatFrame::OnEraseBackground(WPARAM, LPARAM) {
    // WM_PAINT paints the whole background.
    return 0;
}

void ZCChatFrame::OnPaint() {
    FW_TRACE("frame painted");
    fw::FwPaintDC dc(Handle());
    const RECT client = GetClientRect();
    const int lb = LeftBorder();
    if (m_listShown)
        PaintPane(dc.Handle(), RECT{0, 0, m_sizes.listWidth - lb, client.bottom});
    if (m_chatShown) {
        const int top = m_floating ? 0 : client.bottom + BottomBorder() - m_sizes.chatHeight;
        PaintPane(dc.Handle(), RECT{m_sizes.listWidth - lb, top, client.right, client.bottom});
    }
}

// A pane's box: the face colour framed by the pane pieces, drawn transparently.
void ZCChatFrame::PaintPane(HDC dc, const RECT& box) {
    if (ZCWidth(box) <= 0 || ZCHeight(box) <= 0)
        return;
    fw::FwDC(dc).FillSolidRect(box, ZC_FRAME_FACE_COLOR);
    const int f = kPaneFrame;
    const int inner = std::max(0, ZCWidth(box) - 2 * f), tall = std::max(0, ZCHeight(box) - 2 * f);
    const struct {
        PanePiece piece;
        int x, y, cx, cy;
    } pieces[] = {
        {kTop, box.left + f, box.top, inner, f},
        {kBottom, box.left + f, box.bottom - f, inner, f},
        {kLeft, box.left, box.top + f, f, tall},
        {kRight, box.right - f, box.top + f, f, tall},
        {kTopLeft, box.left, box.top, f, f},
        {kTopRight, box.right - f, box.top, f, f},
        {kBottomLeft, box.left, box.bottom - f, f, f},
        {kBottomRight, box.right - f, box.bottom - f, f, f},
    };
    for (const auto& p : pieces) {
        BCTransparentBitmap* bitmap = ZCSharedImages::PanePiece(kPaneBitmaps[p.piece]);
        if (!bitmap || p.cx <= 0 || p.cy <= 0)
            continue;
        if (p.piece <= kBottomRight)
            bitmap->DrawTransparent(dc, p.x, p.y);
        else
            bitmap->StretchDrawTransparent(dc, p.x, p.y, p.cx, p.cy);
    }
}

void ZCChatFrame::SetFrameRect(const RECT& wanted, UINT flags) {
    if (!IsWindow())
        return;
    // A floating frame that places itself stays on the work area.
    RECT rect = wanted;
    if (m_floating && !m_floatMaximized && !(flags & SWP_NOSIZE))
        rect = ZCToRect(ZCInsideWorkArea(ZCToBCRect(wanted), ZCToBCRect(ZCWorkArea())));
    const bool before = m_ownMove;
    m_ownMove = true;
    SetWindowPos(nullptr, rect.left, rect.top, ZCWidth(rect), ZCHeight(rect),
                 SWP_NOZORDER | SWP_NOACTIVATE | flags);
    m_ownMove = before;
    m_lastFrameRect = GetWindowRect();
}

void ZCChatFrame::SetBrowserRect(const RECT& rect) {
    if (m_browserGone || !::IsWindow(m_browser))
        return;
    ::SetWindowPos(m_browser, nullptr, rect.left, rect.top, ZCWidth(rect), ZCHeight(rect),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    m_lastBrowserRect = BrowserRect();
}

RECT ZCChatFrame::BrowserRect() const {
    RECT rect = {};
    ::GetWindowRect(m_browser, &rect);
    return rect;
}

int ZCChatFrame::LeftBorder() const {
    POINT origin = {0, 0};
    ClientToScreen(Handle(), &origin);
    return origin.x - GetWindowRect().left;
}

int ZCChatFrame::BottomBorder() const {
    POINT corner = {0, GetClientRect().bottom};
    ClientToScreen(Handle(), &corner);
    return GetWindowRect().bottom - corner.y;
}

void ZCChatFrame::PutCursorOn(const fw::FwWindow& button) const {
    if (!button.IsWindow())
        return;
    const RECT rect = button.GetWindowRect();
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void ZCChatFrame::PlayPaneSound(ZCPaneSound sound) const {
    if (const char* name = ZCPaneSoundName(sound))
        SendToDispatcher(ZM_PLAY_SOUND, reinterpret_cast<WPARAM>(name), 0);
}

void ZCChatFrame::LockDesktopUpdate() {
    if (m_desktopLockDepth++ > 0)
        return;
    HWND desktop = GetDesktopWindow();
    m_desktopLocked = LockWindowUpdate(desktop) != FALSE;
    m_desktopDC = GetDCEx(desktop, nullptr,
                          DCX_WINDOW | DCX_CACHE | (m_desktopLocked ? DCX_LOCKWINDOWUPDATE : 0));
}

void ZCChatFrame::UnlockDesktopUpdate() {
    if (m_desktopLockDepth == 0 || --m_desktopLockDepth > 0)
        return;
    if (m_desktopLocked)
        LockWindowUpdate(nullptr);
    m_desktopLocked = false;
    if (m_desktopDC)
        ReleaseDC(GetDesktopWindow(), m_desktopDC);
    m_desktopDC = nullptr;
}
