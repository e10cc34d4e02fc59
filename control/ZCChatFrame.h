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
//   ZCChatFrameInput.cpp    the typed line and the beep with their refusals, the send button
//   ZCChatFrameCommands.cpp the frame's buttons, links in the chat views, the banner's click,
//                           tooltips and a user's information asked for
//   ZCChatFrameTimer.cpp    the one-second tick: rooms asked for again, the question after
//                           repeated failures, the delayed connect, keep-alive; activation
//   ZCChatFrameLayout.cpp   the panes: view modes, the toggles, the children's places, the
//                           panes' backgrounds
//   ZCChatFrameDocking.cpp  docked around the browser or floating, following the browser, the
//                           layout read from and written to the settings
//   ZCChatFrameCaption.cpp  the frame's own caption
//   ZCChatFramePopups.cpp   the rich-text subclasses, the popup trackers
//   ZCChatFrameMessages.cpp the frame's tables of window messages and commands
//   ZCChatFrameClose.cpp    closing the frame
//   ZCChatFrameStatics.cpp  the status strip's menu, the Internet Time dialog, the About box
//   ZCChatFrameControl.cpp  the main program's commands on the whole frame: the hot keys,
//                           changed settings, the shown connection state, pauses, the input
//                           font, the active frame's layout, topmost
//   ZCChatFramePrivate.cpp  the frame's private chats: opening, closing, reloading them and
//                           what their threads ask of the frame
//   ZCChatFrameHandleTab.cpp the handle tab: made, placed, told the rooms' counts and states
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
#include "ZCAnimatedBitmapStatic.h"
#include "ZCBeatClockButton.h"
#include "ZCChatLineRenderer.h"
#include "ZCDisplayPace.h"
#include "ZCDispatcherProtocol.h"
#include "ZCDragHandleButton.h"
#include "ZCFrameGeometry.h"
#include "ZCHandleTab.h"
#include "ZCPopupTracker.h"
#include "ZCQelWindow.h"
#include "ZCRateMeter.h"
#include "ZCSavedLayout.h"
#include "ZCTipFlatButton.h"
#include "ZCRoomFrameLink.h"
#include "ZCRoomUserList.h"
#include "ZCStatusIndicator.h"
#include "ZCUserInfoMutex.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
// A user count that changed again soon after the room name field showed the last one.
constexpr UINT_PTR ZC_TIMER_COUNT_PACE = 20001;
// How often a count that keeps changing (a big room filling) sets the field's text.
constexpr uint32_t ZC_COUNT_PACE_MILLISECONDS = 250;
// The face colour of the frame's flat buttons and the room name field's background.
constexpr COLORREF ZC_FRAME_FACE_COLOR = 0xC8C8C8;
// View mode bits.
enum : int32_t {
    ZC_VIEW_LIST = kZCViewList,
    ZC_VIEW_CHAT = kZCViewChat,
    ZC_VIEW_BOTH = kZCViewBoth,
};
// The pane a drag handle resizes.
enum : int {
    ZC_PANE_CHAT = 0, // the docked chat bar's height
    ZC_PANE_LIST = 1, // the user list's width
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
    // The field's text now; a count's change asks it at the count pace.
    void UpdateCaption();
    // The room name field, the status strip and the busy popups' windows once the messages under
    // way are handled: a page change's steps ask them of the frame before its join goes out.
    // They then show the frame's state as it is, so whatever changed meanwhile shows too.
    void ShowLater();
    void ShowWhatWaits();
    // While one lives, the room name field, the status strip and the busy popups wait
    // (ShowLater).
    class ShowLaterScope {
    public:
        explicit ShowLaterScope(ZCChatFrame& frame) : m_frame(frame), m_was(frame.m_showLater) {
            frame.m_showLater = true;
        }
        ~ShowLaterScope() { m_frame.m_showLater = m_was; }
        ShowLaterScope(const ShowLaterScope&) = delete;
        ShowLaterScope& operator=(const ShowLaterScope&) = delete;

    private:
        ZCChatFrame& m_frame;
        bool m_was;
    };
    // The status shown for the room: the strip for the displayed room, and what a status
    // change asks of the rooms. force: shown again even when unchanged.
    void SetConnectionStatus(uint32_t status, uint32_t room, bool force);
    uint32_t ShownStatus(uint32_t room) const { return m_shownStatus[RoomIndex(room)]; }
    // The traffic flag a room's lines and user events toggle (the handle tab reads it, and its
    // blinks set it).
    bool TrafficFlag(uint32_t room) const { return m_traffic[RoomIndex(room)]; }
    void SetTrafficFlag(uint32_t room, bool on);

    // Sends the text as a public line ('Cm') to the displayed room; false when it did not go
    // out. The typed line's checks come before this.
    bool SendPublicLine(const std::string& text);

    // The panes: view mode bits ZC_VIEW_LIST and ZC_VIEW_CHAT; other values show both.
    void SetShowState(int32_t mode);
    int32_t ViewMode() const { return m_viewMode; }
    int32_t PreviousViewMode() const { return m_previousViewMode; }
    // --- The chat input, the frame's commands and its timer ----------------------------------
    // The room's rate meter.
    ZCRateMeter& RateMeter(uint32_t room) { return m_rateMeters[RoomIndex(room)]; }
    // A key released in one of the frame's rich-text windows: Ctrl+G sends a beep; the send
    // button shows whether there is text to send.
    void OnInputKeyUp(UINT virtualKey);
    // Shows the address (or the string) in this frame's browser.
    void OpenUrl(UINT stringId, const std::string& text);
    // A modal box captioned "Kiv Tolv" over the frame; the frame's timer asks no question
    // while it stands.
    int ShowFrameBox(const std::string& text, UINT style);
    bool IsMessageBoxOpen() const { return m_messageBoxOpen; }
    bool IsSiteRoomLocked() const { return m_siteRoomLocked; }
    // Activity (a line or a user event) of a room with the own status shown, on the room's
    // indicator and the chat toggle.
    void ShowRoomActivity(bool activity, uint32_t status, bool domainRoom);

    // --- Layout, docking, caption and popups (ZCChatFrameLayout.cpp, ZCChatFrameDocking.cpp,
    //     ZCChatFrameCaption.cpp, ZCChatFramePopups.cpp) ------------------------------------
    // One pane on or off, with the window or the browser resized to match.
    void ToggleList(bool show);
    void ToggleChat(bool show);
    // The width toggle (5022) and the height toggle (5023): between the pane's ends.
    void ToggleListWidth();
    void ToggleChatHeight();
    // Docked <-> floating (5024).
    void ToggleFloating();
    // A drag handle dropped at position (client coordinates): ZC_PANE_LIST or ZC_PANE_CHAT.
    void ResizePane(int which, int position);
    // The children's places; force places the panes' fixed children too.
    void RecalcLayout(bool force);
    // The invitation shows in a room of one user. With later, the invitation and the layout
    // wait for the messages under way: a page change's join goes out first, and nothing is
    // painted meanwhile anyway. An update at once meanwhile makes the waiting one needless.
    void UpdateInviteButton(uint32_t room, bool later = false);
    // The same from the handle tab's paints, which come with every blink: the frame is laid out
    // again only when the invitation comes or goes.
    void FollowInviteButton(uint32_t room);
    // The input's height follows the text size.
    void UpdateLineHeight();
    // The layout into the plain keys and the statistics counters (a closing frame).
    void SaveLayout();
    // The layout into the "New" keys, which the next frame starts from.
    void SaveLayoutAsNew();
    // The input's font and colours into the chat font settings.
    void StoreInputFont();
    // What the layout keys would hold now, for the plain and the "New" keys alike.
    ZCLayoutValues LayoutValues() const;
    bool IsFloating() const { return m_floating; }
    bool IsDockedOverMaximizedBrowser() const { return m_dockedOverMaximized; }
    bool IsListPaneShown() const { return m_listShown; }
    const ZCPaneSizes& PaneSizes() const { return m_sizes; }
    int LineExtra() const { return m_lineExtra; }
    // While floating for topmost the docking toggle does nothing.
    void SetFloatedForTopmost(bool floated) { m_floatedForTopmost = floated; }
    bool IsFloatedForTopmost() const { return m_floatedForTopmost; }
    // The handle tab's side and place (client coordinates, x low and y high 16 bits).
    uint32_t DockSide() const { return m_dockSide; }
    uint32_t DockOffset() const { return m_dockOffset; }
    // Desktop updates held back while a pane changes or a handle is dragged; the drag handles
    // draw their outline into the desktop's drawing context meanwhile.
    void LockDesktopUpdate();
    void UnlockDesktopUpdate();
    HDC DesktopDC() const { return m_desktopDC; }
    // The caption: its rectangle (window coordinates), its off-screen picture, painted anew.
    RECT GetCaptionRect() const;
    HBITMAP PaintCaption();
    void DrawCaption();
    // The rich-text windows' side: a dialog one of them opens next, a window that took the
    // focus from one of them.
    void SetTrackNextPopup() { m_trackNextPopup = true; }
    void AddFocusTracker(std::unique_ptr<ZCPopupTracker> tracker);
    ZCPopupTracker* PopupTracker() const { return m_popupTracker.get(); }

    // What the control asks of every frame.
    void ShowTimestamps(bool on);
    void RefreshInternetTime();

    // The user information dialog over the requesting window, with its result. Until that
    // dialog exists nothing is shown (0); tests put a dialog of their own in its place.
    using UserInfoDialogRunner = int (*)(const BCRefPtr<ZCChatUser>& user, HWND parent);
    static void SetUserInfoDialogRunner(UserInfoDialogRunner runner);

    // Hands the user's stored messages over to the frame of that browser window, one
    // ZX_REPLAY_USER_MESSAGES record each: history first (only the chat state 'Co'/'Cc' that
    // matches the user's), then the pending ones.
    void ForwardQueuedMessages(uint32_t userId, HWND target, uint32_t room);

    // Ends the frame: its window goes; a parameter other than ZX_CLOSE_BROWSER_GONE tells the
    // main program that a frame has closed.
    void CloseFrame(int32_t parameter);

    // The main menu (ZCChatFrameMenus.cpp), at the point or at the cursor; 0 after a command
    // that may have closed the frame ("About Kiv Tolv...", "Close Kiv Tolv"), else 1.
    int ShowMainMenu(const POINT* screen = nullptr);
    // The user dialogs (ZCChatFrameUserDialogs.cpp), with the modal-dialog flag set while
    // they run. ShowUserInfo: the user of that room by id (ZM_SHOW_USER_INFO); the own user
    // edits the own information; 0 (message 7471) when the user is not in the room.
    int ShowUserInfo(uint32_t room, uint32_t userId);
    int RunUserInfo(const BCRefPtr<ZCChatUser>& user);
    // Asking a user of that room for its number, sending it the own number, and asking for
    // the number data ('RD'); the row is redrawn after a send. 0 when nothing went out.
    int RequestNumber(uint32_t room, const BCRefPtr<ZCChatUser>& user);
    // The private chat with a user of that room, unless the room is not connected, the own
    // status is Invisible or the user is Occupied (each says so in a box); 1 when it opened.
    int OpenPrivateChatChecked(uint32_t room, const BCRefPtr<ZCChatUser>& user);
    int SendMyNumber(uint32_t room, const BCRefPtr<ZCChatUser>& user);
    bool RequestNumberData(uint32_t room, const BCRefPtr<ZCChatUser>& user);
    // The dialog the frame cancels before it closes (set while a dialog runs over the frame).
    void SetInnerDialog(HWND dialog, bool set);
    HWND InnerDialog() const { return m_noticeBox; }
    bool IsRejoinSet() const { return m_rejoin; }
    void SetRejoin(bool rejoin) { m_rejoin = rejoin; }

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

    // --- The small displays and their dialogs (ZCChatFrameStatics.cpp) -----------------------
    // The Internet Time dialog (the clock's click) and the About box, modal over the frame.
    void OnInternetTime();
    void ShowAboutBox();
    // Set while the status strip asks the main program to enter the page's rooms again.
    bool IsReturningOnline() const { return m_returningOnline; }
    void SetReturningOnline(bool returning) { m_returningOnline = returning; }
    ZCStatusIndicator& StatusIndicator() { return m_statusIndicator; }
    ZCBeatClockButton& InternetTimeButton() { return m_internetTime; }
    // The room's user count display (the handle tab sets its value).
    ZCAnimatedBitmapStatic& UserCountDisplay(uint32_t room) {
        return room == ZX_DOMAIN_ROOM ? m_domainCount : m_siteCount;
    }
    ZCAnimatedBitmapStatic& FloatingPicture() { return m_floatingPicture; }

    // --- The handle tab (ZCChatFrameHandleTab.cpp) -------------------------------------------
    // Null before the frame's window is made, once it is gone, and when it could not be made.
    ZCHandleTab* HandleTab() const { return m_handleTab.get(); }
    ZCHandleTabButton* HandleTabButton() const;
    // The room's user count as the tab shows it (the frame's own count without a tab).
    int32_t TabUserCount(uint32_t room) const;

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    void OnDestroy() override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnCountPace();
    void KeepCountsAtTheTabs();
    HWND LinkBrowserWindow() override { return m_browser; }
    HWND LinkOwnerWindow() override { return Handle(); }

private:
    // The modal-dialog flag set while a dialog runs, and put back as it was after.
    class ModalScope {
    public:
        explicit ModalScope(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
        ~ModalScope() { m_flag = m_was; }
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

    private:
        bool& m_flag;
        bool m_was;
    };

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
    // ZCChatFrameControl.cpp
    int32_t OnHotKey(const ZCExecuteCall& call);
    int32_t OnPrefsChanged(const ZCExecuteCall& call);
    int32_t OnTakeRejoinFlag(const ZCExecuteCall& call);
    int32_t OnRoomPaused(const ZCExecuteCall& call);
    int32_t OnSaveInputFont(const ZCExecuteCall& call);
    int32_t OnRoomState(const ZCExecuteCall& call);
    int32_t OnSaveLayoutCode(const ZCExecuteCall& call);
    int32_t OnSetTopmost(const ZCExecuteCall& call);
    // The input and the chat views take the settings again.
    void ApplyViewPrefs();
    // A pane on or off by hot key, painted once.
    void TogglePaneByKey(int32_t paneBit);
    void FocusUserList();
    // One step of closing: the frame's notice box, its open dialog or its focus trackers'
    // windows; false when there is none of them.
    bool CloseBoxStep();
    void EmptyRoom(uint32_t room);
    void StopJoin(uint32_t room);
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
    uint32_t StatusOf(uint32_t room) const;
    void RefreshStatusDisplay(uint32_t room);
    void ShowOnStrip(uint32_t status);
    void ShowBusyPopup(uint32_t room, bool animate);
    // ZCChatFrameInput.cpp
    void OnInputEnter();
    void SendChatText();
    // The typed line's checks in their order, then the line; fromButton: the send button.
    void SendTypedLine(bool fromButton);
    void OnSendBeep();
    // The refusal of a line or a beep into a room that cannot take it, or 0 when it can.
    UINT RoomRefusal(uint32_t room) const;
    void FocusInput();
    void UpdateSendButton();
    // ZCChatFrameCommands.cpp
    void OnLockRoom();
    void OnFontColorMenu();
    void OnBackColorMenu();
    void ChooseInputColor(bool background);
    void OnInsertHyperlink();
    void OnHotPlaces();
    void OnInviteFriends();
    // ZCChatFrameMenus.cpp
    void OnChatSettingsMenu();
    void OnMainMenuButton();
    void OnShowDomainRoomCommand();
    void OnShowSiteRoomCommand();
    LRESULT OnChatLink(QELLINK* link);
    // A user link's menu and its default action, for the displayed room.
    bool ShowUserLinkMenu(uint32_t number, uint32_t userId);
    void OpenUserLink(uint32_t number, uint32_t userId);
    bool OnToolTipText(NMHDR* header, LRESULT& result);
    void OnBannerEvent(const std::string& address);
    // A note the user may have turned off; shown once its dialog exists.
    void ShowNote(UINT textId);
    // ZCChatFrameTimer.cpp
    void RetryRoom(uint32_t room);
    void KeepRoomAlive(uint32_t room);
    void CountDelayedConnect();
    LRESULT OnActivate(WPARAM state, LPARAM other);
    LRESULT OnCloseRequest(WPARAM, LPARAM);
    // ZCChatFrameUserDialogs.cpp
    ZCRoomUserList* ConnectedList(uint32_t room, const BCRefPtr<ZCChatUser>& user);
    // ZCChatFrameLayout.cpp
    void ShowListPane(bool show);
    void ShowChatPane(bool show);
    void UpdateWindowRegion();
    void DockAroundBrowser();
    void ApplyPaneSizes(bool moveBrowser);
    // The frame window (screen coordinates), set by the frame itself.
    void SetFrameRect(const RECT& rect, UINT flags = 0);
    void SetBrowserRect(const RECT& rect);
    RECT BrowserRect() const;
    int LeftBorder() const;
    int BottomBorder() const;
    void PutCursorOn(const fw::FwWindow& button) const;
    void PlayPaneSound(ZCPaneSound sound) const;
    void PaintPane(HDC dc, const RECT& box);
    void OnPaneCommand(UINT id);
    void OnListWidthCommand(UINT id);
    void OnChatHeightCommand(UINT id);
    LRESULT OnSizing(WPARAM edge, LPARAM rect);
    LRESULT OnWindowPosChanged(WPARAM wParam, LPARAM position);
    LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    LRESULT OnInviteLater(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowLater(WPARAM wParam, LPARAM lParam);
    // ZCChatFrameDocking.cpp
    void LoadLayout();
    void StartPanes();
    void AttachToBrowser(const RECT& browser, bool fromNotification);
    void EnterMaximizedBrowserMode();
    void ToFloating();
    void ToDocked();
    void OnDockingCommand(UINT id);
    LRESULT OnBrowserMoved(WPARAM wParam, LPARAM flag);
    LRESULT OnBrowserPlacementChanged(WPARAM wParam, LPARAM value);
    LRESULT OnMoveMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSizeMessage(WPARAM type, LPARAM lParam);
    LRESULT OnSettingChange(WPARAM what, LPARAM lParam);
    LRESULT OnSysCommand(WPARAM command, LPARAM lParam);
    LRESULT OnWindowPosChanging(WPARAM wParam, LPARAM position);
    LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseButtonDown(WPARAM wParam, LPARAM lParam);
    void HandActivationToBrowser();
    // ZCChatFrameCaption.cpp
    LRESULT OnNcPaint(WPARAM region, LPARAM lParam);
    LRESULT OnNcActivate(WPARAM active, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM text);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);
    // The default handling while the window is marked invisible, so the system paints no
    // caption of its own.
    LRESULT DefaultWithoutCaption();
    // ZCChatFramePopups.cpp
    void CreateRichTextSubclasses();
    void DestroyRichTextSubclasses();
    void OnActivateSeen(WPARAM state, LPARAM other);
    void OnParentNotifySeen(WPARAM event);
    // ZCChatFrameHandleTab.cpp
    void CreateHandleTab();
    void DestroyHandleTab();
    void PlaceHandleTab();
    void RepaintHandleTab();
    void ShowHandleTab(bool show);
    void HandHandleTabOver(bool floating, int32_t listWidth);
    void ShowTabUserCount(uint32_t room, int32_t count);
    void ResetTabCounter();
    // One of the button's lane setters, for the room's lane.
    void ShowTabLane(uint32_t room, void (ZCHandleTabButton::*show)(bool domainRoom));
    void ReadHandleTabPlace(uint32_t& side, uint32_t& offset) const;
    void ToggleTrafficFlag(uint32_t room);
    // ZCChatFramePrivate.cpp
    void ReloadPrivateChats();
    LRESULT OnShowUserInfo(WPARAM requester, LPARAM userId);
    LRESULT OnPrivateChatRequest(UINT message, WPARAM chatWindow, LPARAM value);
    void OpenUserFromChat(HWND chatWindow, LPARAM user);
    void ShowUserMenuFromChat(HWND chatWindow, LPARAM user);
    // The room names the frame's chats are registered under: its rooms, then any room it
    // opened a chat in before.
    std::vector<std::string> PrivateChatRooms() const;
    // One step of closing the frame: the first of its chats closes, which then posts
    // ZM_CONTINUE_CLOSE; false when there is none.
    bool ClosePrivateChatStep();
    // Every chat of these rooms (of the frame's, for none) closes, one after the other.
    void ClosePrivateChats(const std::vector<std::string>& rooms);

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

    // Layout and docking.
    ZCPaneSizes m_sizes;
    uint32_t m_dockSide = 0;
    uint32_t m_dockOffset = 0;
    RECT m_lastBrowserRect = {};
    RECT m_lastFrameRect = {};
    int m_lineExtra = 0;
    bool m_fullRepaint = false;
    bool m_layoutForced = false;
    static constexpr UINT kInviteLaterMessage = WM_APP + 0x122;
    fw::FwQueuedWork m_inviteUpdate{*this, kInviteLaterMessage,
                                    [this] { UpdateInviteButton(DisplayedRoom()); }};
    bool m_showLater = false; // the room name field, the status strip and the popups wait
    static constexpr UINT kShowLaterMessage = WM_APP + 0x123;
    fw::FwQueuedWork m_showSteps{*this, kShowLaterMessage, [this] { ShowWhatWaits(); }};
    bool m_reapplyBrowserRect = false;
    bool m_floatMaximized = false;      // the floating frame is maximized
    bool m_dockedOverMaximized = false; // docked around a maximized browser
    bool m_floatedForTopmost = false;
    // What a floating frame's maximize keeps to restore.
    struct MaximizeMemory {
        bool maximized = false;
        bool restorePending = false;
        bool listShown = false;
        bool chatShown = false;
        int listWidth = 0;
        int chatWidth = 0;
    } m_maximizeMemory;
    // Re-entrancy: a step of the frame's own does not act on what it causes.
    int m_paneResizing = 0;
    int m_browserMoving = 0;
    int m_placementChanging = 0;
    int m_frameMoving = 0;
    int m_frameSizing = 0;
    bool m_ownMove = false;
    bool m_ownBrowserMove = false;
    // The last applied layout: list width, chat height, window width and height.
    int m_lastLayout[4] = {-1, -1, -1, -1};
    HDC m_desktopDC = nullptr;
    bool m_desktopLocked = false;
    int m_desktopLockDepth = 0;
    // The caption.
    bool m_captionActive = false;
    RECT m_captionRect = {};
    fw::FwBitmap m_captionBitmap;
    // Popups.
    std::unique_ptr<ZCPopupTracker> m_popupTracker;
    std::vector<std::unique_ptr<ZCPopupTracker>> m_focusTrackers;
    std::unique_ptr<ZCRichTextSubclass> m_richText[3]; // input, site view, domain view
    bool m_trackNextPopup = false;

    // Private chats: the rooms they were opened in.
    std::set<std::string> m_privateChatRooms;

    // What Execute keeps between its calls.
    uint32_t m_senderId = 0;
    bool m_senderNamed = false; // the room holds the sender; the nickname may still be empty
    std::string m_senderNick;
    bool m_senderHasNoNumber = false;
    std::string m_senderNumber;
    bool m_eventRoomActive = false;
    uint32_t m_eventRoom = ZX_SITE_ROOM;
    bool m_awayInEffect = false;
    bool m_rejoin = false;
    // A page without rooms suspends the frame; its view mode comes back with the rooms.
    bool m_suspended = false;
    int32_t m_viewModeBeforeSuspend = 0;
    // Offline was shown for a room not joined yet; the rooms are entered again on resume.
    bool m_offlinePending = false;
    bool m_returningOnline = false;
    bool m_delayedConnect = false;
    uint32_t m_delayTicks = 0;
    // The parameter of the close under way, which a close continued later keeps.
    int32_t m_closeParameter = ZX_CLOSE_BROWSER_GONE;
    bool m_closing = false;

    // Per room: site, domain.
    std::unique_ptr<ZCRoomUserList> m_lists[2];
    std::unique_ptr<ZCQelWindow> m_views[2];
    std::string m_titles[2];
    int32_t m_userCounts[2] = {0, 0};
    ZCDisplayPace m_countPace{ZC_COUNT_PACE_MILLISECONDS};
    bool m_countWaits = false;
    uint32_t m_shownStatus[2] = {ZSTATUS_NONE, ZSTATUS_NONE};
    bool m_traffic[2] = {false, false};
    // The input and its commands.
    bool m_siteRoomLocked = false;
    bool m_sendHasTextLook = false;

    // Children (ZCChatFrameChildren.cpp).
    std::unique_ptr<ZCUserInfoMutex> m_userInfoMutex;
    fw::FwFont m_captionFont;
    fw::FwFont m_smallFont;
    ZCDragHandleButton m_listHandle{ZCDragHandleButton::kVertical};
    ZCDragHandleButton m_chatHandle{ZCDragHandleButton::kHorizontal};
    ZCAnimatedBitmapStatic m_floatingPicture{ZC_STATIC_FLOATING_PICTURE};
    ZCAnimatedBitmapStatic m_domainCount{ZC_STATIC_USER_COUNT}, m_siteCount{ZC_STATIC_USER_COUNT};
    BCIconFlatButton m_domainActivity, m_siteActivity, m_hideList, m_hideChat, m_hideBothList,
        m_hideBothChat, m_dockingList, m_dockingChat, m_chatHeightToggle, m_listWidthToggle;
    std::unique_ptr<ZCTipFlatButton> m_tipButtons[10];
    BCIconFlatButton m_mainMenu, m_hotPlaces, m_invite, m_send;
    CKivHttpControl m_banner;
    ZCBeatClockButton m_internetTime;
    ZCRateMeter m_rateMeters[2] = {ZCRateMeter(this), ZCRateMeter(this)};
    ZCStatusIndicator m_statusIndicator; // the strip's provider: goes after it
    std::unique_ptr<BCStaticWindow> m_statusStrip;
    std::unique_ptr<fw::FwRichEdit> m_roomName;
    std::unique_ptr<ZCQelWindow> m_input;
    std::unique_ptr<ZCHandleTab> m_handleTab;
    HPALETTE m_palette = nullptr;

    friend struct ZCExecuteTable;
};
