#include "ZCChatFrame.h"

#include "BCTextUtil.h"
#include "ZCControlModule.h"
#include "ZCDispatcherLink.h"
#include "ZCInputRes.h"
#include "ZCPopupMenu.h"

#include <commctrl.h>

// What the main program asks of the frame as a whole: its hot keys on the active frame, the
// settings changed, the rooms' connection state as the frame shows it, a paused room, the
// input's font, the active frame's layout and topmost. The close starts in
// ZCChatFrameClose.cpp and comes here for the boxes it closes first.

namespace {

// The hot-key ids the main program registers from the settings.
enum ZCHotKey : int32_t {
    kOpenCloseList = 1,
    kOpenCloseChat = 2,
    kMinMaxList = 3,
    kMinMaxChat = 4,
    kSwitchList = 5,
    kSwitchChat = 6,
    kShowHotPlaces = 7,
    kMainMenu = 8,
    kOwnerInfo = 9,
    kFloatTolv = 10,
    kPrefs = 11,
    kDomain = 12,
};

bool IsChildOf(HWND window, HWND parent) {
    return window && ::IsWindow(window) && ::GetParent(window) == parent;
}

} // namespace

// ZX_HOT_KEY: the key's action on this frame, the active one; other ids do nothing.
int32_t ZCChatFrame::OnHotKey(const ZCExecuteCall& call) {
    if (m_browserGone)
        return 0;
    const bool boxOpen = HasOpenPopup() || m_messageBoxOpen;
    switch (call.parameter) {
    case kOpenCloseList:
        TogglePaneByKey(ZC_VIEW_LIST);
        break;
    case kOpenCloseChat:
        TogglePaneByKey(ZC_VIEW_CHAT);
        break;
    case kMinMaxList:
        ToggleListWidth();
        break;
    case kMinMaxChat:
        ToggleChatHeight();
        break;
    case kSwitchList:
        if (m_listShown)
            FocusUserList();
        break;
    case kSwitchChat:
        if (m_chatShown && m_input && m_input->IsWindow())
            ::SetFocus(m_input->Handle());
        break;
    case kShowHotPlaces:
        OnHotPlaces();
        break;
    case kMainMenu:
        if (!boxOpen) {
            if (ZCHandleTabButton* tab = HandleTabButton())
                tab->ShowMenu(false); // the frame may be gone afterwards: nothing follows
        }
        break;
    case kOwnerInfo:
        if (!boxOpen)
            List(DisplayedRoom()).EditOwnInfo();
        break;
    case kFloatTolv:
        ToggleFloating();
        break;
    case kPrefs:
        PostToDispatcher(ZM_SHOW_PREFERENCES, reinterpret_cast<WPARAM>(m_browser), -1);
        break;
    case kDomain:
        if (m_siteDisplayed)
            ShowDomainRoom();
        else
            ShowSiteRoom();
        break;
    default:
        break;
    }
    return 0;
}

void ZCChatFrame::TogglePaneByKey(int32_t paneBit) {
    const int32_t mode = m_viewMode < 0 ? 0 : m_viewMode;
    // The tab nudges when the last pane closes, so that the user sees where the frame went.
    if (mode != 0 && (mode ^ paneBit) == 0)
        ShowTabLane(DisplayedRoom(), &ZCHandleTabButton::ShowNudge);
    LockDesktopUpdate();
    SetShowState(mode ^ paneBit);
    UnlockDesktopUpdate();
}

void ZCChatFrame::FocusUserList() {
    ZCRoomUserList* list = RoomList(DisplayedRoom());
    if (!list || !list->IsWindow())
        return;
    ListView_SetItemState(list->Handle(), 0, LVIS_FOCUSED | LVIS_SELECTED,
                          LVIS_FOCUSED | LVIS_SELECTED);
    ::UpdateWindow(list->Handle());
    ::SetFocus(list->Handle());
}

void ZCChatFrame::ApplyViewPrefs() {
    if (!ChatWindowsReady())
        return;
    ZCChatLineRenderer::ApplyInputViewPrefs(*m_input);
    for (auto& view : m_views) {
        ZCChatLineRenderer::ApplyDisplayViewPrefs(*view);
        view->SetScrollToEnd(ZCControlModule::SettingBool("ScrollChatDown", true));
        view->ShowTimestamps(ZCControlModule::SettingBool("AlwaysViewTimestamp"));
    }
}

// ZX_PREFS_CHANGED: the views, the input's height, the clock and the private chats follow the
// settings.
int32_t ZCChatFrame::OnPrefsChanged(const ZCExecuteCall&) {
    ApplyViewPrefs();
    UpdateLineHeight();
    RecalcLayout(true);
    RefreshInternetTime();
    ReloadPrivateChats();
    return 0;
}

// ZX_TAKE_REJOIN_FLAG: 0 while nothing asks for the displayed room to be entered again (the
// flag is clear and the room is joined with its own user), else 1; the flag is taken.
int32_t ZCChatFrame::OnTakeRejoinFlag(const ZCExecuteCall&) {
    const ZCRoomUserList& list = List(DisplayedRoom());
    const bool joined = !list.IsConnecting() && list.IsConnected() && list.GetOwnUser();
    const bool rejoin = m_rejoin || !joined;
    m_rejoin = false;
    return rejoin ? 1 : 0;
}

// ZX_ROOM_PAUSED: the room is paused for maintenance (1) or back (0), and the user is told.
int32_t ZCChatFrame::OnRoomPaused(const ZCExecuteCall& call) {
    ListOf(call).SetPaused(call.parameter != 0);
    ShowFrameBox(LoadResourceString(call.parameter ? IDS_ROOM_PAUSED : IDS_ROOM_AVAILABLE),
                 MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

// ZX_SAVE_INPUT_FONT: the input's font becomes the chat font, which every view takes again.
int32_t ZCChatFrame::OnSaveInputFont(const ZCExecuteCall&) {
    StoreInputFont();
    ApplyViewPrefs();
    return 0;
}

// ZX_ROOM_STATE: the room's connection as the frame shows it: connecting (1), disconnected
// (0), offline unless joined (2); a page without rooms suspends the frame (3) until it resumes
// (4). Except where a case returns early, the room's shown user count goes to 0.
int32_t ZCChatFrame::OnRoomState(const ZCExecuteCall& call) {
    ZCRoomUserList& list = ListOf(call);
    const BCRefPtr<ZCChatUser>& own = list.GetOwnUser();
    switch (call.parameter) {
    case ZX_STATE_CONNECTING:
        if (own && own->GetStatus() == ZSTATUS_OFFLINE) {
            // The remembered status is none or Offline when the room had nothing to keep.
            const uint32_t remembered = list.GetRememberedStatus();
            own->SetStatus(remembered < ZSTATUS_OFFLINE ? remembered : ZSTATUS_ONLINE);
        }
        SetConnectionStatus(ZSTATUS_CONNECTING, call.room, false);
        ShowTabLane(call.room, &ZCHandleTabButton::ShowConnecting);
        break;
    case ZX_STATE_DISCONNECTED:
        StopJoin(call.room);
        if (own)
            own->SetStatus(ZSTATUS_OFFLINE);
        break;
    case ZX_STATE_OFFLINE_UNLESS_JOINED:
        if (list.IsConnected())
            return 0;
        SetConnectionStatus(ZSTATUS_OFFLINE, call.room, false);
        ShowTabLane(call.room, &ZCHandleTabButton::ShowOffline);
        if (own)
            own->SetStatus(ZSTATUS_OFFLINE);
        m_offlinePending = true;
        break;
    case ZX_STATE_SUSPEND:
        ClosePrivateChats({RoomName(ZX_SITE_ROOM), RoomName(ZX_DOMAIN_ROOM)});
        // A hidden frame waits for no room: it neither asks for its rooms again nor asks the
        // user about them, however long the program reconnects.
        for (uint32_t room : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM}) {
            ZCRoomUserList& each = List(room);
            each.SetConnecting(false);
            each.secondsConnecting = 0;
            each.reconnectAttempts = 0;
        }
        if (!m_suspended) {
            m_suspended = true;
            m_viewModeBeforeSuspend = m_viewMode < 0 ? 0 : m_viewMode;
        }
        SetShowState(0);
        ShowHandleTab(false);
        break;
    case ZX_STATE_RESUME:
        if (m_suspended || m_offlinePending) {
            Execute(ZX_ROOM_RECONNECTING, 1, nullptr, 0);
            Execute(ZXRoomCode(ZX_ROOM_RECONNECTING, ZX_DOMAIN_ROOM), 1, nullptr, 0);
        }
        if (m_suspended) {
            m_suspended = false;
            SetShowState(m_viewModeBeforeSuspend);
            ShowHandleTab(true);
        }
        m_offlinePending = false;
        if (m_returningOnline) {
            m_returningOnline = false;
            return -1;
        }
        break;
    default:
        break;
    }
    SetUserCount(0, call.room);
    return 0;
}

// ZX_SAVE_LAYOUT: this frame became the active one; the next frame starts from its layout.
int32_t ZCChatFrame::OnSaveLayoutCode(const ZCExecuteCall&) {
    SaveLayoutAsNew();
    return 1;
}

// ZX_SET_TOPMOST: a docked frame floats while it is topmost, since it cannot stay above
// other windows while it belongs to its browser; it docks again when that ends.
int32_t ZCChatFrame::OnSetTopmost(const ZCExecuteCall& call) {
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (call.parameter != 0) {
        ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, flags);
        if (!m_floating && !m_floatedForTopmost) {
            ToggleFloating();
            SetFloatedForTopmost(true);
        }
    } else {
        ::SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, flags);
        if (m_floatedForTopmost) {
            SetFloatedForTopmost(false);
            m_floating = true;
            ToggleFloating();
        }
    }
    return 0;
}

// The boxes close first, one per step: a menu tracked over the frame, the notice box, then the open
// dialog's own box or the dialog itself, then the windows the focus trackers followed. Each step
// comes back through ZM_CONTINUE_CLOSE.
bool ZCChatFrame::CloseBoxStep() {
    if (ZCMenuTracking::EndOver(Handle())) {
        // The menu's caller returns, its command dropped, before the close goes on.
    } else if (IsChildOf(m_noticeBox, Handle())) {
        ::SendMessageA(m_noticeBox, WM_COMMAND, IDCANCEL, 0);
        m_noticeBox = nullptr;
    } else if (m_popupTracker && IsChildOf(m_popupTracker->Handle(), Handle())) {
        HWND dialog = m_popupTracker->Handle();
        HWND box = m_popupTracker->TrackedPopup();
        if (IsChildOf(box, dialog) || IsChildOf(box, Handle())) {
            ::SendMessageA(box, WM_COMMAND, IDCANCEL, 0);
            m_popupTracker->ForgetPopup();
        } else {
            ::EndDialog(dialog, 0);
            m_popupTracker->DetachFromWindow();
        }
    } else if (!m_focusTrackers.empty()) {
        for (std::unique_ptr<ZCPopupTracker>& tracker : m_focusTrackers) {
            HWND window = tracker->Handle();
            if (window && ::IsWindow(window)) {
                HWND parent = ::GetParent(window);
                tracker->DetachFromWindow();
                // Never the frame itself: its close comes last.
                if (parent && parent != Handle())
                    ::DestroyWindow(parent);
            }
        }
        m_focusTrackers.clear();
    } else {
        return false;
    }
    ::PostMessageA(Handle(), ZM_CONTINUE_CLOSE, 0, 0);
    return true;
}
