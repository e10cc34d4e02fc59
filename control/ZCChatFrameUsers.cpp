#include "ZCChatFrame.h"

#include "BCMemoryStream.h"
#include "CKivTolvWrapperCtrl.h"
#include "ZCChatLineHtml.h"
#include "ZCControlModule.h"
#include "ZCDispatcherLink.h"
#include "ZCMessageCodes.h"
#include "ZCMessageEnvelope.h"
#include "ZCShownName.h"

// The rooms' users as the chat service reports them: joins, changes and leaves, the sender of
// the next room line, interests; and a room handed over to another frame of the same room.

namespace {

// The label of a user in chat lines: its messaging number, or its room id without one.
std::string LabelOf(const ZCUserFields& fields) {
    bool hasNumber = !fields.anonymous && fields.number != 0;
    return ZCChatLineHtml::UserLabel(hasNumber, fields.id,
                                     hasNumber ? std::to_string(fields.number) : std::string());
}

bool ShowNumbers() {
    return ZCControlModule::SettingBool("ViewUINOrID");
}

// One record of ForwardQueuedMessages: u32 list (1 history, 0 pending), u32 user id, the user
// envelope. Empty when the envelope cannot be written.
std::vector<uint8_t> StoredMessageRecord(uint32_t list, uint32_t userId,
                                         const ZCMessageEnvelope& envelope) {
    std::vector<uint8_t> envelopeBytes = ZCUserEnvelopeBytes(envelope);
    if (envelopeBytes.empty())
        return {};
    std::vector<uint8_t> record;
    for (uint32_t value : {list, userId})
        for (int shift = 0; shift < 32; shift += 8)
            record.push_back(static_cast<uint8_t>(value >> shift));
    record.insert(record.end(), envelopeBytes.begin(), envelopeBytes.end());
    return record;
}

constexpr uint32_t kHistoryList = 1;
constexpr uint32_t kPendingList = 0;

} // namespace

// ZX_USER_INFO: a user information record of the room, bounded and whole: a shorter record,
// or one whose texts run past their fields, changes nothing.
int32_t ZCChatFrame::OnUserInfo(const ZCExecuteCall& call) {
    ZCUserInfoRecord record;
    if (!ZCReadUserInfoRecord(call.data, call.size, record))
        return 0;
    switch (call.parameter) {
    case ZCD_USER_INFO_UPDATE:
        UserJoinedOrChanged(call, record);
        break;
    case ZCD_USER_INFO_PUBLIC_SENDER:
    case ZCD_USER_INFO_PRIVATE_SENDER:
        NameSender(call, record);
        break;
    case ZCD_USER_INFO_LEFT:
        UserLeft(call, record);
        break;
    default:
        break;
    }
    return 0;
}

void ZCChatFrame::UserJoinedOrChanged(const ZCExecuteCall& call, const ZCUserInfoRecord& record) {
    ZCRoomUserList& list = ListOf(call);
    ZCQelWindow* view = ChatView(call.room);
    ToggleTrafficFlag(call.room);
    std::string oldNick, newNick;
    uint32_t result =
        list.AddOrUpdateUser(record, oldNick, newNick, ChatWindowsReady() ? view : nullptr);
    if (result == ZC_USER_ADDED) {
        ++list.userCount;
        if (!list.IsConnected())
            SetUserCount(GetUserCount(call.room) + 1, call.room);
    }
    if (!list.IsConnected() || !(record.presence & ZCUI_HAS_NICKNAME) || !ChatWindowsReady())
        return;
    if (result == ZC_USER_ADDED) {
        BCRefPtr<ZCChatUser> user = list.FindUserById(record.id);
        ZCUserFields fields = user ? user->GetFields() : ZCUserFields();
        ZCChatLineRenderer::AddUserJoinedLine(*view, LabelOf(fields), fields.nickname, *this,
                                              ShowNumbers(), call.room);
        OpenPanesForUsers(call.room);
        if (ZCControlModule::SettingBool("SoundEnableEnteringSite") &&
            list.userCount ==
                static_cast<uint32_t>(ZCControlModule::SettingInt("SoundEnteringSiteNumber", 10)))
            SendToDispatcher(ZM_PLAY_SOUND, reinterpret_cast<WPARAM>("EnteringSite"), 0);
        ShowTabUserCount(call.room, static_cast<int32_t>(list.userCount));
        RefreshStatusDisplay(call.room);
    } else if (result == ZC_USER_RENAMED) {
        ZCChatLineRenderer::AddSystemLine(*view, ZCShownNickname(oldNick) + " is now known as " +
                                                     ZCShownNickname(newNick));
    }
}

// The sender of the room line or message that follows; a user the room does not know asks the
// main program to copy the room from its other frames (and names nobody meanwhile).
void ZCChatFrame::NameSender(const ZCExecuteCall& call, const ZCUserInfoRecord& record) {
    m_senderId = record.id;
    BCRefPtr<ZCChatUser> user = ListOf(call).FindUserById(record.id);
    m_senderNamed = user.Get() != nullptr;
    if (!user) {
        m_senderNick.clear();
        m_senderNumber.clear();
        m_senderHasNoNumber = false;
        SendToDispatcher(ZM_COPY_ROOM_FROM_PEERS, 0, reinterpret_cast<LPARAM>(m_browser));
        return;
    }
    ZCUserFields fields = user->GetFields();
    m_senderNick = fields.nickname;
    m_senderHasNoNumber = fields.anonymous;
    m_senderNumber = std::to_string(static_cast<int32_t>(fields.number));
}

void ZCChatFrame::UserLeft(const ZCExecuteCall& call, const ZCUserInfoRecord& record) {
    ZCRoomUserList& list = ListOf(call);
    // A user who left for no known room has a blank as its destination, which counts as none.
    size_t goneToLength = list.SetUserGoneTo(record.id, " ");
    BCRefPtr<ZCChatUser> user = list.FindUserById(record.id);
    ZCUserFields fields = user ? user->GetFields() : ZCUserFields();
    std::string wentTo;
    if (!list.RemoveUserByRecord(record, wentTo))
        return;
    ToggleTrafficFlag(call.room);
    if (list.userCount > 0)
        --list.userCount;
    ShowTabUserCount(call.room, static_cast<int32_t>(list.userCount));
    if (ChatWindowsReady())
        ZCChatLineRenderer::AddUserLeftLine(*ChatView(call.room), LabelOf(fields), fields.nickname,
                                            wentTo, *this, ShowNumbers(),
                                            static_cast<uint32_t>(goneToLength), call.room);
    RefreshStatusDisplay(call.room);
}

void ZCChatFrame::OpenPanesForUsers(uint32_t room) {
    if (ZCControlModule::SettingBool("SetNewMinUsersOpen") && m_viewMode == 0 &&
        List(room).userCount >=
            static_cast<uint32_t>(ZCControlModule::SettingInt("NewMinUsersOpen", 10)))
        SetShowState(ZC_VIEW_BOTH);
}

// ZX_USER_INTERESTS: [u32 user id][u32 count][count x {u32 category, string}], the parameter
// its length; read no further than the data holds.
int32_t ZCChatFrame::OnUserInterests(const ZCExecuteCall& call) {
    if (!call.data || call.parameter <= 0)
        return 0;
    uint32_t length = std::min(call.size, static_cast<uint32_t>(call.parameter));
    BCMemoryStream stream(call.data, length);
    ListOf(call).UpdateUserInterests(stream);
    return 0;
}

// ZX_COPY_ROOM_TO_FRAME: the frame of the browser window in the parameter gets this room's
// name, its users with their stored messages, and its rate value. 1 when the room is empty.
int32_t ZCChatFrame::OnCopyRoomToFrame(const ZCExecuteCall& call) {
    ZCRoomUserList& list = ListOf(call);
    if (list.GetUsers().empty())
        return 1;
    HWND target = reinterpret_cast<HWND>(static_cast<LONG_PTR>(call.parameter));
    const std::string name = list.GetRoomName();
    m_control->ExecuteInFrame(target, ZXRoomCode(ZX_ROOM_ENTERING, call.room), 1, name.c_str(),
                              static_cast<uint32_t>(name.size()));
    // A copy: the target may be this frame, whose room then changes under the loop.
    const std::vector<BCRefPtr<ZCChatUser>> users = list.GetUsers();
    for (const BCRefPtr<ZCChatUser>& user : users) {
        ZCUserInfoRecord record = {};
        user->FillRecord(record);
        record.presence = 0xFFFFFFFF;
        m_control->ExecuteInFrame(target, ZXRoomCode(ZX_USER_INFO, call.room), ZCD_USER_INFO_UPDATE,
                                  &record, sizeof record);
        ForwardQueuedMessages(user->GetId(), target, call.room);
    }
    m_control->ExecuteInFrame(target, ZXRoomCode(ZX_ROOM_JOINED, call.room),
                              static_cast<int32_t>(RateMeter(call.room).GetValue()), nullptr, 0);
    return 0;
}

void ZCChatFrame::ForwardQueuedMessages(uint32_t userId, HWND target, uint32_t room) {
    ZCRoomUserList* list = RoomList(room);
    BCRefPtr<ZCChatUser> user = list ? list->FindUserById(userId) : BCRefPtr<ZCChatUser>();
    if (!user)
        return;
    ZCEnvelopeList history, pending;
    user->CopyMessages(history, pending);
    const bool chatOpen = user->IsChatOpen();
    const uint32_t code = ZXRoomCode(ZX_REPLAY_USER_MESSAGES, room);
    auto forward = [&](uint32_t which, const BCRefPtr<ZCMessageEnvelope>& envelope) {
        std::vector<uint8_t> record = StoredMessageRecord(which, userId, *envelope);
        // What does not fit a frame's block is not handed over.
        if (record.empty() || record.size() > ZX_MAX_MESSAGE_BLOCK_SIZE)
            return;
        m_control->ExecuteInFrame(target, code, static_cast<int32_t>(record.size()), record.data(),
                                  static_cast<uint32_t>(record.size()));
    };
    for (const BCRefPtr<ZCMessageEnvelope>& envelope : history) {
        // Only the chat state that is the user's now goes over.
        uint16_t type = ZCEnvelopeType(envelope);
        if ((type == ZMSG_CHAT_CLOSED && chatOpen) || (type == ZMSG_CHAT_OPEN && !chatOpen))
            continue;
        forward(kHistoryList, envelope);
    }
    for (const BCRefPtr<ZCMessageEnvelope>& envelope : pending)
        forward(kPendingList, envelope);
}
