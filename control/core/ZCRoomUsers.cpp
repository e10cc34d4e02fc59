#include "ZCRoomUsers.h"

#include "BCPropertyValue.h"
#include "BCStream.h"
#include "ZCMessageCodes.h"
#include "ZCMessageEnvelope.h"

#include <algorithm>

namespace {

std::string Cut(const std::string& text, size_t maxChars) {
    return text.substr(0, maxChars);
}

bool IsNumberExchange(uint16_t type) {
    return type == ZMSG_NUMBER_REQUEST || type == ZMSG_NUMBER_SENT ||
           type == ZMSG_NUMBER_DECLINED || type == ZMSG_NUMBER_ACCEPTED;
}

BCPropertyValue* Preference(const char* name) {
    BCPreferenceStore* store = BCPreferenceStore::GetModuleStore();
    return store ? store->GetPreferences().GetOwnProperty(name) : nullptr;
}

} // namespace

ZCRoomUsers::ZCRoomUsers(ZIRoomFrame* frame, bool domainRoom)
    : m_frame(frame), m_domainRoom(domainRoom) {}

ZCRoomUsers::~ZCRoomUsers() {
    if (m_ownUser) {
        m_ownUser->ClearPending();
        m_ownUser->ClearMessages();
    }
    m_ownUser.Release();
    ClearMembers();
}

void ZCRoomUsers::SetOwnNumber(uint32_t ownNumber, ZCUserInfoMutex* userInfoMutex) {
    m_ownNumber = ownNumber;
    m_userInfoMutex = userInfoMutex;
    if (m_view)
        m_view->StartBlinking();
}

void ZCRoomUsers::ChangeBackground(uint32_t color) {
    m_background = color;
    if (m_view)
        m_view->SetBackground(color);
}

bool ZCRoomUsers::IsInRoom(const ZCChatUser* user) const {
    if (!user)
        return false;
    auto found = m_usersById.find(user->GetId());
    return found != m_usersById.end() && found->second == user;
}

BCRefPtr<ZCChatUser> ZCRoomUsers::FindUserById(uint32_t userId) const {
    auto found = m_usersById.find(userId);
    return found == m_usersById.end() ? BCRefPtr<ZCChatUser>()
                                      : BCRefPtr<ZCChatUser>(found->second);
}

// Ids are the room's: a record of a known id updates its user, so no two members share one.
void ZCRoomUsers::AddMember(const BCRefPtr<ZCChatUser>& user, bool first) {
    m_users.insert(first ? m_users.begin() : m_users.end(), user);
    m_usersById.emplace(user->GetId(), user.Get());
}

void ZCRoomUsers::RemoveMember(const BCRefPtr<ZCChatUser>& user) {
    auto found = m_usersById.find(user->GetId());
    if (found != m_usersById.end() && found->second == user.Get())
        m_usersById.erase(found);
    m_users.erase(std::remove_if(m_users.begin(), m_users.end(),
                                 [&](const auto& member) { return member.Get() == user.Get(); }),
                  m_users.end());
}

void ZCRoomUsers::ClearMembers() {
    m_usersById.clear();
    m_users.clear();
}

BCRefPtr<ZCChatUser> ZCRoomUsers::FindUserByNumber(uint32_t number) const {
    if (number == 0)
        return {};
    for (const BCRefPtr<ZCChatUser>& user : m_users) {
        if (user->GetNumber() == number)
            return user;
    }
    return {};
}

uint32_t ZCRoomUsers::AddOrUpdateUser(const ZCUserInfoRecord& record, std::string& oldNickname,
                                      std::string& newNickname, ZCQelWindow* chatView) {
    if (BCRefPtr<ZCChatUser> user = FindUserById(record.id)) {
        std::string before = user->GetNickname();
        bool own = m_ownNumber != 0 && user->GetNumber() == m_ownNumber;
        if (!user->UpdateFromRecord(record, own, m_domainRoom))
            return ZC_USER_UPDATED;
        RefreshUser(user, ZC_REDRAW_ROW);
        std::string after = user->GetNickname();
        if (after == before)
            return ZC_USER_UPDATED;
        oldNickname = Cut(before, ZC_MAX_NICKNAME);
        newNickname = Cut(after, ZC_MAX_NICKNAME);
        return ZC_USER_RENAMED;
    }
    // Without an own number nobody is the own user; with the own user in the room, a second
    // record with the own number (the same account a second time) is another user.
    bool own = m_ownNumber != 0 &&
               ZCParseMessagingNumber(record.number, sizeof record.number) == m_ownNumber &&
               !IsInRoom(m_ownUser.Get());
    BCRefPtr<ZCChatUser> user(new ZCChatUser(m_userInfoMutex, m_frame));
    if (!user->UpdateFromRecord(record, own, m_domainRoom))
        return ZC_USER_UPDATED;
    if (own) {
        EnterOwnUser(user, chatView);
        return ZC_USER_ADDED;
    }
    AddMember(user, false);
    if (m_view)
        m_view->InsertUserRow(user);
    if (m_connected && m_ownUser && m_ownUser->GetStatus() == ZSTATUS_ONLINE)
        SendChatState(user, m_frame && m_frame->IsChatPaneShown());
    return ZC_USER_ADDED;
}

void ZCRoomUsers::EnterOwnUser(const BCRefPtr<ZCChatUser>& user, ZCQelWindow* chatView) {
    if (m_frame)
        m_frame->ShowRoomJoined(m_domainRoom);
    if (m_view) {
        m_view->InsertColumns(true);
        m_view->DestroyStatusAnimation();
    }
    ChangeBackground(ZC_ROOM_BACKGROUND_ENTERED);
    if (chatView && m_frame)
        m_frame->AnnounceRoomEntered(chatView, m_domainRoom);
    user->SetOwnUser(true);
    m_ownUser = user;
    AddMember(user, true);
    if (m_view)
        m_view->InsertUserRow(user);
    uint32_t status = user->GetStatus() + (user->IsAnonymous() ? ZC_STATUS_ANONYMOUS_OFFSET : 0);
    if (m_frame)
        m_frame->SetConnectionStatus(status, m_domainRoom);
    RefreshAll(true);
}

bool ZCRoomUsers::RemoveUserByRecord(const ZCUserInfoRecord& record, std::string& goneTo) {
    if (!m_ownUser)
        return false;
    if (record.id == m_ownUser->GetId()) {
        if (m_ownUser->UpdateFromRecord(record, true, m_domainRoom))
            RefreshUser(m_ownUser, ZC_REDRAW_ROW);
        return false;
    }
    BCRefPtr<ZCChatUser> user = FindUserById(record.id);
    if (!user)
        return false;
    if (m_view)
        m_view->DeleteUserRow(user);
    goneTo = Cut(user->GetGoneTo(), ZC_MAX_GONE_TO);
    RemoveMember(user);
    return true;
}

bool ZCRoomUsers::UpdateUserInterests(BCStream& stream) {
    uint32_t userId = 0;
    try {
        userId = stream.ReadUInt32();
    } catch (const BCException&) {
        return false;
    }
    BCRefPtr<ZCChatUser> user = FindUserById(userId);
    if (!user)
        return false;
    if (user->SetInterestsFromStream(stream)) {
        RefreshUser(user, ZC_REDRAW_ROW);
        if (m_view)
            m_view->HideHoverPopup();
    }
    return true;
}

size_t ZCRoomUsers::SetUserGoneTo(uint32_t userId, const std::string& room) {
    BCRefPtr<ZCChatUser> user = FindUserById(userId);
    return user ? user->SetGoneTo(room) : 0;
}

void ZCRoomUsers::SetUserChatOpen(uint32_t userId, bool open) {
    if (BCRefPtr<ZCChatUser> user = FindUserById(userId)) {
        user->SetChatOpen(open);
        RefreshUser(user, ZC_REDRAW_ROW);
    }
}

bool ZCRoomUsers::IsIgnoringPublic(uint32_t userId) const {
    BCRefPtr<ZCChatUser> user = FindUserById(userId);
    return !user || user->IsIgnoringPublic();
}

bool ZCRoomUsers::FillRecordFromUser(int32_t index, ZCUserInfoRecord& record) const {
    if (index < 0 || static_cast<size_t>(index) >= m_users.size())
        return false;
    m_users[static_cast<size_t>(index)]->FillRecord(record);
    return true;
}

bool ZCRoomUsers::AcceptsUserMessage(const BCRefPtr<ZCMessageEnvelope>& message) const {
    if (!message || !m_ownUser || m_ownUser->GetStatus() == ZSTATUS_OCCUPIED)
        return false;
    ZCChatUser* sender = message->GetPeer();
    return IsInRoom(sender) && !sender->IsIgnoringPersonal() &&
           !IsNumberExchange(ZCEnvelopeType(message));
}

bool ZCRoomUsers::DeliverUserMessage(const BCRefPtr<ZCMessageEnvelope>& message) {
    if (!message || !m_ownUser || m_ownUser->GetStatus() == ZSTATUS_OCCUPIED)
        return false;
    BCRefPtr<ZCChatUser> sender(message->GetPeer());
    if (!IsInRoom(sender.Get()) || sender->IsIgnoringPersonal())
        return false;
    uint16_t type = ZCEnvelopeType(message);
    switch (type) {
    case ZMSG_WHISPER:
        if (m_frame && m_frame->IsPrivateChatOpen(sender->GetId(), m_roomName) == -1) {
            m_frame->AcknowledgeUserEvent(sender->GetId(), m_roomName);
            sender->AddTakenMessage(message);
        } else {
            sender->AddReceivedMessage(message, false);
        }
        break;
    case ZMSG_CHAT_OPEN:
    case ZMSG_CHAT_CLOSED:
        sender->AddToHistory(message);
        break;
    case ZMSG_NUMBER_DATA_REQUEST:
        // Asked like a number request; only a user the number went to already gets it again
        // at once, from the frame.
        if (!sender->IsNumberGranted())
            sender->AddReceivedMessage(message, true);
        break;
    case ZMSG_NUMBER_REQUEST:
    case ZMSG_NUMBER_SENT:
    case ZMSG_NUMBER_DECLINED:
    case ZMSG_NUMBER_ACCEPTED:
        sender->AddReceivedMessage(message, true);
        break;
    default:
        sender->AddReceivedMessage(message, false);
        break;
    }
    return true;
}

// Nothing private while the own user is invisible or the user is occupied: the box says so.
bool ZCRoomUsers::RefusedByStatus(const BCRefPtr<ZCChatUser>& user) {
    if (m_ownUser->GetStatus() == ZSTATUS_INVISIBLE) {
        m_frame->ShowMessage(ZCS_INVISIBLE_NO_SEND, ZCBoxIcon::Stop);
        return true;
    }
    if (user->GetStatus() == ZSTATUS_OCCUPIED) {
        m_frame->ShowMessage(ZCS_USER_OCCUPIED, ZCBoxIcon::Stop);
        return true;
    }
    return false;
}

int ZCRoomUsers::RunNumberEvent(const BCRefPtr<ZCChatUser>& user, ZCPendingCaller caller) {
    if (caller == ZCPendingCaller::OtherFrame) {
        user->PopFirstPending();
        RefreshUser(user, ZC_REDRAW_ROW);
        return 1;
    }
    if (RefusedByStatus(user))
        return 1;
    BCRefPtr<ZCMessageEnvelope> message = user->PopFirstPending();
    if (caller == ZCPendingCaller::DefaultAction)
        RefreshUser(user, ZC_REDRAW_ROW);
    int result = m_frame->RunNumberEventDialog(user, message);
    if (result != ZC_DIALOG_OK)
        return -1;
    if (caller == ZCPendingCaller::HandleTab)
        RefreshUser(user, ZC_REDRAW_ROW);
    return 1;
}

int ZCRoomUsers::ApplyPendingEvent(const BCRefPtr<ZCChatUser>& user, ZCPendingCaller caller) {
    if (!m_frame || !m_ownUser)
        return 0;
    const bool byDefault = caller == ZCPendingCaller::DefaultAction;
    const uint16_t type = user->GetFirstPendingType();
    switch (type) {
    case ZMSG_CHAT_OPEN:
    case ZMSG_CHAT_CLOSED:
        user->PopFirstPending();
        RefreshUser(user, ZC_REDRAW_ROW);
        return 1;
    case ZMSG_NUMBER_DECLINED:
    case ZMSG_NUMBER_ACCEPTED:
        if (!byDefault)
            return RunNumberEvent(user, caller);
        user->PopFirstPending();
        RefreshUser(user, ZC_REDRAW_ROW);
        m_frame->ShowMessage(type == ZMSG_NUMBER_DECLINED ? ZCS_NUMBER_DECLINED
                                                          : ZCS_NUMBER_ACCEPTED,
                             ZCBoxIcon::Exclamation);
        return 1;
    case ZMSG_NUMBER_REQUEST:
    case ZMSG_NUMBER_SENT:
    case ZMSG_NUMBER_DATA_REQUEST:
        return RunNumberEvent(user, caller);
    case ZMSG_WHISPER:
    case ZC_NO_PENDING_TYPE:
        break;
    default:
        if (caller == ZCPendingCaller::OtherFrame)
            return 0;
        break;
    }
    if (byDefault && type == ZC_NO_PENDING_TYPE && RefusedByStatus(user))
        return 1;
    user->AcknowledgeAllPending();
    RefreshUser(user, ZC_REDRAW_ROW);
    if (caller != ZCPendingCaller::OtherFrame)
        m_frame->OpenPrivateChat(m_ownUser, user, m_roomName);
    return 1;
}

bool ZCRoomUsers::AcknowledgeUserEvent(uint32_t userId) {
    BCRefPtr<ZCChatUser> user = FindUserById(userId);
    return user && ApplyPendingEvent(user, ZCPendingCaller::OtherFrame) > 0;
}

bool ZCRoomUsers::HandleNextPendingUser(bool act) {
    auto found = std::find_if(m_users.begin(), m_users.end(),
                              [](const auto& user) { return user->GetPendingCount() > 0; });
    if (found == m_users.end())
        return false;
    if (!act)
        return true;
    BCRefPtr<ZCChatUser> user = *found;
    if (m_frame)
        m_frame->AcknowledgeUserEvent(user->GetId(), m_roomName);
    return ApplyPendingEvent(user, ZCPendingCaller::HandleTab) >= 0;
}

void ZCRoomUsers::ProcessPendingEvents(const BCRefPtr<ZCChatUser>& user) {
    if (!m_frame || m_frame->HasOpenPopup())
        return;
    m_hoverState = -1;
    int result = 1;
    if (user && m_ownUser && user.Get() == m_ownUser.Get()) {
        result = EditOwnInfo() == ZC_DIALOG_OK ? 1 : -1;
    } else if (user && m_ownUser) {
        m_frame->AcknowledgeUserEvent(user->GetId(), m_roomName);
        result = ApplyPendingEvent(user, ZCPendingCaller::DefaultAction);
    }
    if (result >= 0)
        m_hoverState = 1;
}

void ZCRoomUsers::RefreshUser(const BCRefPtr<ZCChatUser>& user, int mode) {
    int32_t row = m_view && user ? m_view->FindUserRow(user) : -1;
    if (row < 0) {
        if (m_frame)
            m_frame->ShowMessage(ZCS_USER_NOT_AVAILABLE, ZCBoxIcon::Stop);
        return;
    }
    m_view->RedrawRow(row, mode);
    if (row == 0 && m_frame) {
        uint32_t status =
            user->GetStatus() + (user->IsAnonymous() ? ZC_STATUS_ANONYMOUS_OFFSET : 0);
        m_frame->SetConnectionStatus(status, m_domainRoom);
    }
}

void ZCRoomUsers::RefreshAll(bool onlyWhileOnline) {
    if (!m_connected)
        return;
    if (onlyWhileOnline && (!m_ownUser || m_ownUser->GetStatus() != ZSTATUS_ONLINE))
        return;
    BroadcastChatState();
}

void ZCRoomUsers::SendChatState(const BCRefPtr<ZCChatUser>& user, bool open) {
    if (m_frame)
        m_frame->SendUserMessage(user, open ? ZMSG_CHAT_OPEN : ZMSG_CHAT_CLOSED, RoomSelector());
}

void ZCRoomUsers::BroadcastChatState() {
    if (!m_frame)
        return;
    bool onDisplay = m_frame->IsDomainRoomDisplayed() == m_domainRoom;
    bool open = onDisplay && m_frame->IsChatPaneShown();
    // A copy: a send may come back into the room.
    std::vector<BCRefPtr<ZCChatUser>> users = m_users;
    for (const BCRefPtr<ZCChatUser>& user : users)
        SendChatState(user, open);
}

bool ZCRoomUsers::SendOwnInfo() {
    if (!m_ownUser)
        return false;
    BCPropertyValue* setMode = Preference("SetNewChatRoomMode");
    BCPropertyValue* mode = Preference("NewChatRoomMode");
    uint32_t status = setMode && mode && setMode->GetBool() ? static_cast<uint32_t>(mode->GetInt())
                                                            : m_ownUser->GetStatus();
    if (status == ZSTATUS_OFFLINE)
        status = m_rememberedStatus < ZSTATUS_OFFLINE ? m_rememberedStatus : ZSTATUS_ONLINE;
    m_ownInfo.GetSet().GetOwnProperty("StartStatus")->SetInt(static_cast<int32_t>(status));
    if (m_frame)
        m_frame->SendOwnInfo(m_ownInfo);
    return true;
}

int ZCRoomUsers::EditOwnInfo() {
    if (!m_frame)
        return 0;
    if (!m_ownUser) {
        m_frame->ShowMessage(ZCS_NOT_CONNECTED_INFO, ZCBoxIcon::Stop);
        return 0;
    }
    int result = m_frame->ShowChangeUserInfoDialog();
    if (result == ZC_DIALOG_OK && m_view)
        m_view->FocusList();
    return result;
}

void ZCRoomUsers::ClearRoom() {
    if (m_ownUser)
        m_ownUser->SetGoneTo("");
    ClearMembers();
    if (m_view) {
        m_view->DeleteAllRows();
        m_view->InsertColumns(false);
    }
    ChangeBackground(ZC_ROOM_BACKGROUND_EMPTY);
}

void ZCRoomUsers::DeleteAllUsers() {
    if (m_view)
        m_view->DeleteAllRows();
    ClearMembers();
}

void ZCRoomUsers::ResetNumberGrantedFlags() {
    for (const BCRefPtr<ZCChatUser>& user : m_users)
        user->SetNumberGranted(false);
}
