// A chat frame: the top-level window the control attaches to one browser window, holding that
// window's site room and domain room, each with its user list and chat view, and the chat input
// they share. The main program drives it through Execute.
//
// The class grows feature by feature, one source file each:
//   ZCChatFrame.cpp         construction, window creation and destruction in their order, the
//                           frame's window messages
//   ZCChatFrameChildren.cpp the child windows with their ids, made and destroyed
//   ZCChatFrameExecute.cpp  the Execute table (one entry per command code) and the small codes
//   ZCChatFrameRooms.cpp    the rooms' connection state: joins, reconnects, disconnects, away
//   ZCChatFrameUsers.cpp    user records, interests, copying a room to another frame
//   ZCChatFrameRoomData.cpp room lines, messages to the own user, echoes and replays
//   ZCChatFrameDisplay.cpp  the room on display, titles and user counts, the status shown, and
//                           what the rooms and the chat lines ask of the frame
//   ZCChatFrameSend.cpp     the public line sent to the displayed room
//   ZCChatFrameLayout.cpp   the panes and the children's places
//   ZCChatFrameClose.cpp    closing the frame
// Add your feature as ZCChatFrame<Feature>.cpp with its members declared in the marked
// section below, and your codes as entries of the Execute table.
#pragma once

#include "BCIconFlatButton.h"
#include "BCPreferenceStore.h"
#include "BCStaticWindow.h"
#include "CKivHttpControl.h"
#include "FwControls.h"
#include "FwGdi.h"
#include "FwWindow.h"
#include "ZCChatLineRenderer.h"
#include "ZCDispatcherProtocol.h"
#include "ZCQelWindow.h"
#include "ZCRoomFrameLink.h"
#include "ZCRoomUserList.h"
#include "ZCUserInfoMutex.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

class CKivTolvWrapperCtrl;

// One Execute call as a handler sees it: room is the code's room kind (ZX_SITE_ROOM or
// ZX_DOMAIN_ROOM; ZX_SITE_ROOM for codes without a room). The data stays the caller's and is
// valid only during the call; size bytes of it may be read, no more, and none of it is
// terminated unless the handler checked.
struct ZCExecuteCall {
    uint32_t code;
    uint32_t room;
    int32_t parameter;
    const uint8_t* data;
    uint32_t size;
};

// The frame's child window ids.
enum : UINT {
    ZC_ID_RATE_METER_SITE = 111,
    ZC_ID_RATE_METER_DOMAIN = 112,
    ZC_ID_SITE_VIEW = 5001,
    ZC_ID_INPUT = 5002,
    ZC_ID_STATUS_STRIP = 5003,
    ZC_ID_SEND = 5004,
    ZC_ID_SITE_LIST = 5005,
    ZC_ID_INTERNET_TIME = 5006,
    ZC_ID_BANNER = 5007,
    ZC_ID_INVITE = 5008,
    ZC_ID_HOT_PLACES = 5009,
    ZC_ID_MAIN_MENU = 5010,
    ZC_ID_CHAT_SETTINGS = 5011,
    ZC_ID_BEEP = 5012,
    ZC_ID_BACK_COLOR = 5013,
    ZC_ID_HYPERLINK = 5014,
    ZC_ID_TEXT_COLOR = 5015,
    ZC_ID_LOCK_ROOM = 5016,
    ZC_ID_HIDE_CHAT = 5017,
    ZC_ID_TOGGLE_CHAT = 5018,
    ZC_ID_HIDE_LIST = 5020,
    ZC_ID_TOGGLE_LIST = 5021,
    ZC_ID_LIST_WIDTH = 5022,
    ZC_ID_CHAT_HEIGHT = 5023,
    ZC_ID_DOCKING = 5024,
    ZC_ID_DOMAIN_VIEW = 5026,
    ZC_ID_DOMAIN_LIST = 5027,
    ZC_ID_SHOW_DOMAIN = 5028,
    ZC_ID_SHOW_SITE = 5029,
    ZC_ID_DOMAIN_ACTIVITY = 5030,
    ZC_ID_SITE_ACTIVITY = 5031,
    ZC_ID_HIDE_BOTH = 5032,
    ZC_ID_ROOM_NAME = 7417,
};

// The frame's one-second timer.
constexpr UINT_PTR ZC_TIMER_FRAME = 20000;
constexpr UINT ZC_TIMER_FRAME_MS = 1000;
// A room's rate value (the average interval between its lines, in ms) when it starts.
constexpr int32_t ZC_INITIAL_RATE_VALUE = 6000;
// The face colour of the frame's flat buttons and the room name field's background.
constexpr COLORREF ZC_FRAME_FACE_COLOR = 0xC8C8C8;
// View mode bits.
enum : int32_t {
    ZC_VIEW_LIST = 1,
    ZC_VIEW_CHAT = 2,
    ZC_VIEW_BOTH = ZC_VIEW_LIST | ZC_VIEW_CHAT,
};

class ZCChatFrame : public fw::FwWindow, public ZCRoomFrameLink, public ZIChatLineFrame {
public:
    ZCChatFrame(CKivTolvWrapperCtrl* control, HWND browser);
    ~ZCChatFrame() override;

    // Makes the window (class KivTolvFrameClass, owned by the browser window); false when it
    // cannot be made.
    bool Create();
    void SetCreating(bool creating) { m_creating = creating; }
    bool IsCreating() const { return m_creating; }

    CKivTolvWrapperCtrl* Control() const { return m_control; }
    HWND Browser() const { return m_browser; }
    bool IsBrowserGone() const { return m_browserGone; }

    // The main program's command (ZX_ codes); 0 for a code the frame does not know, and for
    // every code once the window is gone. Throws BCException for data that ends inside a field
    // (the control drops such data).
    int32_t Execute(uint32_t code, int32_t parameter, const void* data, uint32_t size);

    // A room's name ("" until the main program names it, and once the frame has closed), its
    // own-information store and its connection state.
    const std::string& RoomName(uint32_t room) const;
    BCOwnInfoStore& RoomOwnInfo(uint32_t room) { return List(room).GetOwnInfo(); }
    bool IsRoomConnected(uint32_t room) const;
    bool IsRoomConnecting(uint32_t room) const;
    // The room's list and users (null once the frame has closed).
    ZCRoomUserList* RoomList(uint32_t room) const { return m_lists[RoomIndex(room)].get(); }
    ZCQelWindow* ChatView(uint32_t room) const { return m_views[RoomIndex(room)].get(); }
    ZCQelWindow* InputView() const { return m_input.get(); }

    // The room on display; ShowSiteRoom and ShowDomainRoom switch it.
    uint32_t DisplayedRoom() const { return m_siteDisplayed ? ZX_SITE_ROOM : ZX_DOMAIN_ROOM; }
    void ShowSiteRoom();
    void ShowDomainRoom();
    // Room titles and user counts; the room name field names the displayed room.
    void SetRoomTitle(const std::string& title, uint32_t room);
    const std::string& GetRoomTitle(uint32_t room) const { return m_titles[RoomIndex(room)]; }
    void SetUserCount(int32_t count, uint32_t room);
    int32_t GetUserCount(uint32_t room) const { return m_userCounts[RoomIndex(room)]; }
    void UpdateCaption();
    // The status shown for the room: the strip for the displayed room, and what a status
    // change asks of the rooms. force: shown again even when unchanged.
    void SetConnectionStatus(uint32_t status, uint32_t room, bool force);
    uint32_t ShownStatus(uint32_t room) const { return m_shownStatus[RoomIndex(room)]; }
    // The traffic flag a room's lines and user events toggle (the handle tab reads it).
    bool TrafficFlag(uint32_t room) const { return m_traffic[RoomIndex(room)]; }

    // Sends the text as a public line ('Cm') to the displayed room; false when it did not go
    // out. The typed line's checks come before this.
    bool SendPublicLine(const std::string& text);

    // The panes: view mode bits ZC_VIEW_LIST and ZC_VIEW_CHAT; other values show both.
    void SetShowState(int32_t mode);
    int32_t ViewMode() const { return m_viewMode; }

    // What the control asks of every frame.
    void ShowTimestamps(bool on);
    void RefreshInternetTime();

    // Hands the user's stored messages over to the frame of that browser window, one
    // ZX_REPLAY_USER_MESSAGES record each: history first (only the chat state 'Co'/'Cc' that
    // matches the user's), then the pending ones.
    void ForwardQueuedMessages(uint32_t userId, HWND target, uint32_t room);

    // Ends the frame: its window goes; a parameter other than ZX_CLOSE_BROWSER_GONE tells the
    // main program that a frame has closed.
    void CloseFrame(int32_t parameter);

    // ZIRoomFrame and ZIUserFrame: what the rooms and their users ask of the frame.
    void ShowRoomJoined(bool domainRoom) override;
    void AnnounceRoomEntered(ZCQelWindow* chatView, bool domainRoom) override;
    void SetConnectionStatus(uint32_t status, bool domainRoom) override;
    bool IsChatPaneShown() override { return m_chatShown; }
    bool IsDomainRoomDisplayed() override { return !m_siteDisplayed; }
    bool HasOpenPopup() override;
    int IsPrivateChatOpen(uint32_t userId, const std::string& roomName) override;
    void AcknowledgeUserEvent(uint32_t userId, const std::string& roomName) override;
    void OpenPrivateChat(const BCRefPtr<ZCChatUser>& ownUser, const BCRefPtr<ZCChatUser>& user,
                         const std::string& roomName) override;
    int RunNumberEventDialog(const BCRefPtr<ZCChatUser>& user,
                             const BCRefPtr<ZCMessageEnvelope>& message) override;
    int ShowChangeUserInfoDialog() override;
    void ShowMessage(uint32_t stringId, ZCBoxIcon icon) override;
    BCOwnInfoStore* GetRoomOwnInfo(bool domainRoom) override;
    BCOwnInfoStore* GetDisplayedOwnInfo() override;
    std::string GetRoomName(bool domainRoom) override;
    uint32_t GetRememberedStatus() override;
    // ZIChatLineFrame: a join or leave line changes the room's shown user count.
    void AddShownUserCount(uint32_t room, int32_t delta) override;

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    void OnDestroy() override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    HWND LinkBrowserWindow() override { return m_browser; }
    HWND LinkOwnerWindow() override { return Handle(); }

private:
    static uint32_t RoomIndex(uint32_t room) { return room == ZX_DOMAIN_ROOM ? 1 : 0; }
    static uint32_t RoomOf(bool domainRoom) { return domainRoom ? ZX_DOMAIN_ROOM : ZX_SITE_ROOM; }
    ZCRoomUserList& List(uint32_t room) const { return *m_lists[RoomIndex(room)]; }
    ZCRoomUserList& ListOf(const ZCExecuteCall& call) const { return List(call.room); }
    // The views and the input exist: lines can be written.
    bool ChatWindowsReady() const;
    // The own user's status in the room, ZSTATUS_NONE without one.
    uint32_t OwnStatus(uint32_t room) const;

    // --- Window creation and destruction (ZCChatFrameChildren.cpp) ---------------------------
    bool CreateFonts();
    void CreatePlaceholders();
    bool CreateButtons();
    bool CreateBanner();
    bool CreateRoomLists();
    bool CreateSendAndMeters();
    void CreateStatusStrip();
    void CreateChatViews();
    bool CreateRoomNameField();
    void CreateInput();
    void DestroyChildren();
    // The banner's page for the displayed room's own user.
    void LoadBanner();

    // --- Execute handlers (ZCChatFrameExecute.cpp and the feature files) ---------------------
    int32_t OnGetEventRoom(const ZCExecuteCall& call);
    int32_t OnCloseFrameCode(const ZCExecuteCall& call);
    int32_t OnRoomEntering(const ZCExecuteCall& call);
    int32_t OnSendOwnInfo(const ZCExecuteCall& call);
    int32_t OnRateMeterTick(const ZCExecuteCall& call);
    int32_t OnSetUserCount(const ZCExecuteCall& call);
    int32_t OnAckUserEvent(const ZCExecuteCall& call);
    int32_t OnGetDockPosition(const ZCExecuteCall& call);
    // ZCChatFrameRooms.cpp
    int32_t OnRoomJoined(const ZCExecuteCall& call);
    int32_t OnRoomReconnecting(const ZCExecuteCall& call);
    int32_t OnRoomDisconnected(const ZCExecuteCall& call);
    int32_t OnRoomConnecting(const ZCExecuteCall& call);
    int32_t OnIsRoomJoined(const ZCExecuteCall& call);
    int32_t OnNewPage(const ZCExecuteCall& call);
    int32_t OnAwayBegin(const ZCExecuteCall& call);
    int32_t OnAwayEnd(const ZCExecuteCall& call);
    void EmptyRoom(uint32_t room);
    // ZCChatFrameUsers.cpp
    int32_t OnUserInfo(const ZCExecuteCall& call);
    int32_t OnUserInterests(const ZCExecuteCall& call);
    int32_t OnCopyRoomToFrame(const ZCExecuteCall& call);
    void UserJoinedOrChanged(const ZCExecuteCall& call, const ZCUserInfoRecord& record);
    void NameSender(const ZCExecuteCall& call, const ZCUserInfoRecord& record);
    void UserLeft(const ZCExecuteCall& call, const ZCUserInfoRecord& record);
    // The panes open by themselves once the room holds "NewMinUsersOpen" users.
    void OpenPanesForUsers(uint32_t room);
    // ZCChatFrameRoomData.cpp
    int32_t OnRoomData(const ZCExecuteCall& call);
    int32_t OnPrivateEcho(const ZCExecuteCall& call);
    int32_t OnReplayUserMessages(const ZCExecuteCall& call);
    void ShowPublicLine(uint32_t room, const uint8_t* envelope, uint32_t length);
    void TakeUserMessage(uint32_t room, const uint8_t* envelope, uint32_t length);
    // ZCChatFrameDisplay.cpp
    void ShowRoom(uint32_t room);
    void RefreshStatusDisplay(uint32_t room);
    void ShowOnStrip(uint32_t status);
    // ZCChatFrameSend.cpp
    void OnInputEnter();
    // ZCChatFrameLayout.cpp
    void RecalcLayout();

    CKivTolvWrapperCtrl* m_control;
    HWND m_browser;
    bool m_creating = true;
    bool m_browserGone = false;

    // Panes and boxes.
    int32_t m_viewMode = -1;
    int32_t m_previousViewMode = -1;
    bool m_listShown = true;
    bool m_chatShown = true;
    bool m_messageBoxOpen = false;
    bool m_modalDialogOpen = false;
    HWND m_noticeBox = nullptr; // the frame's remembered modal popup
    bool m_floating = false;
    bool m_siteDisplayed = true;
    bool m_internetTimeShown = false;
    int m_listWidth = 194;
    int m_chatHeight = 150;

    // What Execute keeps between its calls.
    uint32_t m_senderId = 0;
    std::string m_senderNick;
    bool m_senderHasNoNumber = false;
    std::string m_senderNumber;
    bool m_eventRoomActive = false;
    uint32_t m_eventRoom = ZX_SITE_ROOM;
    bool m_awayInEffect = false;
    bool m_rejoin = false;
    bool m_delayedConnect = false;
    uint32_t m_delayTicks = 0;

    // Per room: site, domain.
    std::unique_ptr<ZCRoomUserList> m_lists[2];
    std::unique_ptr<ZCQelWindow> m_views[2];
    std::string m_titles[2];
    int32_t m_userCounts[2] = {0, 0};
    uint32_t m_shownStatus[2] = {ZSTATUS_NONE, ZSTATUS_NONE};
    bool m_traffic[2] = {false, false};
    // The rooms' rate values (the interval average in ms) until the rate meters keep them.
    int32_t m_rateValues[2];

    // Children (ZCChatFrameChildren.cpp).
    std::unique_ptr<ZCUserInfoMutex> m_userInfoMutex;
    fw::FwFont m_captionFont;
    fw::FwFont m_smallFont;
    fw::FwWindow m_listHandle, m_chatHandle, m_floatingPicture, m_domainCount, m_siteCount;
    BCIconFlatButton m_domainActivity, m_siteActivity, m_hideList, m_hideChat, m_hideBothList,
        m_hideBothChat, m_dockingList, m_dockingChat, m_chatHeightToggle, m_listWidthToggle;
    std::unique_ptr<BCIconFlatButton> m_tipButtons[10];
    BCIconFlatButton m_mainMenu, m_hotPlaces, m_invite, m_send;
    CKivHttpControl m_banner;
    fw::FwWindow m_internetTime;
    fw::FwWindow m_rateMeters[2];
    std::unique_ptr<BCStaticWindow> m_statusStrip;
    std::unique_ptr<fw::FwRichEdit> m_roomName;
    std::unique_ptr<ZCQelWindow> m_input;
    HPALETTE m_palette = nullptr;

    friend struct ZCExecuteTable;
};
