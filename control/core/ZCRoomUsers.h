// A chat room as a frame holds it: its name and connection state, its copy of the own
// information, the own user and the other users, and the rules by which user records, private
// messages and the own user's actions change them. Window-free: the room's list window
// (ZCRoomUserList) shows the rows through ZIRoomUserView, and the frame does what lies outside
// the list through ZIRoomFrame. Everything here runs on the user-interface thread that owns the
// frames; the users' own locks are taken inside the ZCChatUser operations.
#pragma once

#include "BCPreferenceStore.h"
#include "BCRefPtr.h"
#include "ZCChatUser.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class BCStream;
class ZCQelWindow;

// AddOrUpdateUser results.
enum : uint32_t {
    ZC_USER_UPDATED = 0, // also: nothing was taken (a record the user-info mutex held back)
    ZC_USER_ADDED = 1,
    ZC_USER_RENAMED = 0xFFFF,
};

// How a message box looks: the stop (hand) icon for refusals, the exclamation icon for news.
enum class ZCBoxIcon { Stop, Exclamation };

// Texts of the control's string table that the room shows.
enum : uint32_t {
    ZCS_INVISIBLE_NO_SEND = 7441,  // "Cannot send message - You are in Kiv Tolv Invisible status"
    ZCS_USER_NOT_AVAILABLE = 7471, // "User with this ID number is not available"
    ZCS_NOT_CONNECTED_INFO = 7489, // "Unable to update Current Info :\nyou are not connected ..."
    ZCS_USER_OCCUPIED = 7496, // "User is in Occupied mode and is not accepting private messages"
    ZCS_NUMBER_DECLINED = 7515,
    ZCS_NUMBER_ACCEPTED = 7536,
};

constexpr uint32_t ZC_ROOM_BACKGROUND_EMPTY = 0xC8C8C8; // no own user in the room
constexpr uint32_t ZC_ROOM_BACKGROUND_ENTERED = 0xFFFFFF;
// Added to the own status in the frame's connection status of an anonymous own user.
constexpr uint32_t ZC_STATUS_ANONYMOUS_OFFSET = 12;
// The longest names handed back by AddOrUpdateUser and RemoveUserByRecord.
constexpr size_t ZC_MAX_NICKNAME = 127;
constexpr size_t ZC_MAX_GONE_TO = 259;
// What the frame's dialogs answer when they end with OK.
constexpr int ZC_DIALOG_OK = 1;

// RefreshUser modes.
enum : int { ZC_REDRAW_ROW = 0, ZC_REDRAW_ICON = 1 };

// The room's list window, as the room sees it.
class ZIRoomUserView {
public:
    virtual ~ZIRoomUserView() = default;
    // A row at the top for the user, then every row sorted by the current order.
    virtual void InsertUserRow(const BCRefPtr<ZCChatUser>& user) = 0;
    virtual void DeleteUserRow(const BCRefPtr<ZCChatUser>& user) = 0;
    virtual void DeleteAllRows() = 0;
    // The user's row, -1 for none.
    virtual int32_t FindUserRow(const BCRefPtr<ZCChatUser>& user) = 0;
    // ZC_REDRAW_ROW: the row; ZC_REDRAW_ICON: its first 16 pixels, not erased.
    virtual void RedrawRow(int32_t row, int mode) = 0;
    // The four columns, or none.
    virtual void InsertColumns(bool insert) = 0;
    virtual void SetBackground(uint32_t color) = 0;
    virtual void DestroyStatusAnimation() = 0;
    virtual void HideHoverPopup() = 0;
    virtual void StartBlinking() = 0;
    virtual void FocusList() = 0;
};

// The chat frame, as its rooms see it (and, through ZIUserFrame, their users).
class ZIRoomFrame : public ZIUserFrame {
public:
    // The handle tab shows the room as joined.
    virtual void ShowRoomJoined(bool domainRoom) = 0;
    // The line that announces the entered room, into that chat view, once the frame's chat
    // windows are ready.
    virtual void AnnounceRoomEntered(ZCQelWindow* chatView, bool domainRoom) = 0;
    virtual void SetConnectionStatus(uint32_t status, bool domainRoom) = 0;
    virtual bool IsChatPaneShown() = 0;
    virtual bool IsDomainRoomDisplayed() = 0;
    // A text message of that type with an empty text to the user; roomSelector 0 site, 1
    // domain. False when it was not sent.
    virtual bool SendUserMessage(const BCRefPtr<ZCChatUser>& user, uint16_t type,
                                 int32_t roomSelector) = 0;
    // A modal dialog or popup of the frame is open.
    virtual bool HasOpenPopup() = 0;
    // The private chat with that user in that room: -1 open in the foreground, 1 open, 0 none.
    virtual int IsPrivateChatOpen(uint32_t userId, const std::string& roomName) = 0;
    // The other frames that hold the room consume the user's first pending event.
    virtual void AcknowledgeUserEvent(uint32_t userId, const std::string& roomName) = 0;
    virtual void OpenPrivateChat(const BCRefPtr<ZCChatUser>& ownUser,
                                 const BCRefPtr<ZCChatUser>& user, const std::string& roomName) = 0;
    // The number exchange dialog for the taken message; its result.
    virtual int RunNumberEventDialog(const BCRefPtr<ZCChatUser>& user,
                                     const BCRefPtr<ZCMessageEnvelope>& message) = 0;
    // The change-user-information dialog, with the frame's modal-dialog flag set around it.
    virtual int ShowChangeUserInfoDialog() = 0;
    // Message box with the caption "Kiv Tolv", parented to the frame.
    virtual void ShowMessage(uint32_t stringId, ZCBoxIcon icon) = 0;
    // The own-information record of that store to the main program (ZCD_OWN_INFO, dwData 0).
    virtual void SendOwnInfo(BCOwnInfoStore& ownInfo) = 0;
};

// Who asks for a user's first pending event to be handled.
enum class ZCPendingCaller {
    DefaultAction, // double click or Enter on the row
    HandleTab,     // the handle tab's event button
    OtherFrame,    // another frame of the room handled it
};

class ZCRoomUsers {
public:
    ZCRoomUsers(ZIRoomFrame* frame, bool domainRoom);
    virtual ~ZCRoomUsers();
    ZCRoomUsers(const ZCRoomUsers&) = delete;
    ZCRoomUsers& operator=(const ZCRoomUsers&) = delete;

    // The list window; until it is set, rows are not kept.
    void SetView(ZIRoomUserView* view) { m_view = view; }
    void SetOwnNumber(uint32_t ownNumber, ZCUserInfoMutex* userInfoMutex);

    // ZC_USER_ADDED, ZC_USER_UPDATED, or ZC_USER_RENAMED with the two nicknames (at most
    // ZC_MAX_NICKNAME characters each).
    uint32_t AddOrUpdateUser(const ZCUserInfoRecord& record, std::string& oldNickname,
                             std::string& newNickname, ZCQelWindow* chatView);
    // True when a user other than the own user left; goneTo gets where it went (at most
    // ZC_MAX_GONE_TO characters).
    bool RemoveUserByRecord(const ZCUserInfoRecord& record, std::string& goneTo);
    // ZX_USER_INTERESTS: the user id, then the interests. True when the user was found.
    bool UpdateUserInterests(BCStream& stream);
    // 0 when the user is not in the room.
    size_t SetUserGoneTo(uint32_t userId, const std::string& room);
    void SetUserChatOpen(uint32_t userId, bool open);
    // True for a user not in the room.
    bool IsIgnoringPublic(uint32_t userId) const;
    // The record of user index of the user array, for another frame; false outside the array.
    bool FillRecordFromUser(int32_t index, ZCUserInfoRecord& record) const;

    // A message addressed to the own user, from the envelope's peer: false when dropped.
    bool DeliverUserMessage(const BCRefPtr<ZCMessageEnvelope>& message);
    bool AcceptsUserMessage(const BCRefPtr<ZCMessageEnvelope>& message) const;

    // The pending events: another frame handled the user's event; the handle tab's button
    // (act false only asks whether there is one); a double click or Enter on the user's row.
    bool AcknowledgeUserEvent(uint32_t userId);
    bool HandleNextPendingUser(bool act);
    void ProcessPendingEvents(const BCRefPtr<ZCChatUser>& user);

    BCRefPtr<ZCChatUser> FindUserById(uint32_t userId) const;
    // Null for 0, which is no number.
    BCRefPtr<ZCChatUser> FindUserByNumber(uint32_t number) const;
    void RefreshUser(const BCRefPtr<ZCChatUser>& user, int mode);
    void RefreshAll(bool onlyWhileOnline);
    // 'Co' or 'Cc' to every user of the room, the own user too.
    void BroadcastChatState();
    bool SendOwnInfo();
    // The dialog's result, or 0 (message 7489) without an own user.
    int EditOwnInfo();
    // The room was lost or left: no users, no rows, no columns; the own user stays known.
    void ClearRoom();
    void DeleteAllUsers();
    void ResetNumberGrantedFlags();

    // Room state, kept by the frame's command dispatcher and timer.
    bool IsDomainRoom() const { return m_domainRoom; }
    const std::string& GetRoomName() const { return m_roomName; }
    void SetRoomName(const std::string& name) { m_roomName = name; }
    bool IsConnecting() const { return m_connecting; }
    void SetConnecting(bool connecting) { m_connecting = connecting; }
    bool IsConnected() const { return m_connected; }
    void SetConnected(bool connected) { m_connected = connected; }
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    // Set while the frame shows the room connecting after a change of status; cleared by the
    // next change.
    bool IsWaiting() const { return m_waiting; }
    void SetWaiting(bool waiting) { m_waiting = waiting; }
    uint32_t GetRememberedStatus() const { return m_rememberedStatus; }
    void SetRememberedStatus(uint32_t status) { m_rememberedStatus = status; }
    uint32_t secondsConnecting = 0;
    uint32_t secondsConnected = 0;
    uint32_t reconnectAttempts = 0;
    uint32_t userCount = 0;

    BCOwnInfoStore& GetOwnInfo() { return m_ownInfo; }
    const BCRefPtr<ZCChatUser>& GetOwnUser() const { return m_ownUser; }
    // The own user first once known, the others in the order they joined.
    const std::vector<BCRefPtr<ZCChatUser>>& GetUsers() const { return m_users; }
    uint32_t GetOwnNumber() const { return m_ownNumber; }
    ZCUserInfoMutex* GetUserInfoMutex() const { return m_userInfoMutex; }
    // -1 while a menu or default action runs, 1 after one ended or the mouse left the rows, 0
    // once the popup was hidden by its timer.
    int32_t GetHoverState() const { return m_hoverState; }
    void SetHoverState(int32_t state) { m_hoverState = state; }
    uint32_t GetBackground() const { return m_background; }

protected:
    ZIRoomFrame* Frame() const { return m_frame; }
    ZIRoomUserView* View() const { return m_view; }

private:
    // 1 done, 0 nothing to do, -1 a dialog did not end with OK.
    int ApplyPendingEvent(const BCRefPtr<ZCChatUser>& user, ZCPendingCaller caller);
    bool RefusedByStatus(const BCRefPtr<ZCChatUser>& user);
    int RunNumberEvent(const BCRefPtr<ZCChatUser>& user, ZCPendingCaller caller);
    bool IsInRoom(const ZCChatUser* user) const;
    // The user array and its index by id change together.
    void AddMember(const BCRefPtr<ZCChatUser>& user, bool first);
    void RemoveMember(const BCRefPtr<ZCChatUser>& user);
    void ClearMembers();
    void EnterOwnUser(const BCRefPtr<ZCChatUser>& user, ZCQelWindow* chatView);
    void SendChatState(const BCRefPtr<ZCChatUser>& user, bool open);
    int32_t RoomSelector() const { return m_domainRoom ? 1 : 0; }
    void ChangeBackground(uint32_t color);

    ZIRoomFrame* m_frame;
    ZIRoomUserView* m_view = nullptr;
    bool m_domainRoom;
    std::string m_roomName;
    bool m_connecting = false;
    bool m_connected = false;
    bool m_paused = false;
    bool m_waiting = false;
    uint32_t m_rememberedStatus = ZSTATUS_NONE;
    BCOwnInfoStore m_ownInfo;
    std::vector<BCRefPtr<ZCChatUser>> m_users;
    // The users by id: a record finds its user without going through the room.
    std::unordered_map<uint32_t, ZCChatUser*> m_usersById;
    BCRefPtr<ZCChatUser> m_ownUser;
    uint32_t m_ownNumber = 0;
    ZCUserInfoMutex* m_userInfoMutex = nullptr;
    int32_t m_hoverState = 1;
    uint32_t m_background = ZC_ROOM_BACKGROUND_EMPTY;
};
