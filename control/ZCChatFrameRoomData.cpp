#include "ZCChatFrame.h"

#include "ZCChatLineHtml.h"
#include "ZCControlModule.h"
#include "ZCDispatcherLink.h"
#include "ZCMessageCodes.h"
#include "ZCMessageEnvelope.h"

#include <cstring>

// Room lines, messages to the own user, the own private lines another frame sent, and stored
// messages handed over from another frame. Every block comes from the hub or another frame and,
// through the chat service, from other users: it is read within its size, which is at most a
// message block, and a length that promises more than the block holds drops it whole.

namespace {

constexpr int32_t kPublicLine = 1;
constexpr int32_t kToOwnUser = 2;
// A public line of this first byte carries where its sender went, not something said.
constexpr uint8_t kGoneToMarker = 13;

void PlaySound(const char* name) {
    SendToDispatcher(ZM_PLAY_SOUND, reinterpret_cast<WPARAM>(name), 0);
}

uint32_t ReadU32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | bytes[1] << 8 | bytes[2] << 16 |
           static_cast<uint32_t>(bytes[3]) << 24;
}

// The envelope of a [u32 length][envelope] block, or false when the block does not hold it.
bool BlockEnvelope(const ZCExecuteCall& call, const uint8_t*& envelope, uint32_t& length) {
    if (!call.data || call.size < 4 || call.size > ZX_MAX_MESSAGE_BLOCK_SIZE)
        return false;
    uint32_t promised = ReadU32(call.data);
    if (promised > call.size - 4)
        return false;
    envelope = call.data + 4;
    length = promised;
    return true;
}

} // namespace

// ZX_ROOM_DATA: 1 a public line of the sender named before, 2 a message of that sender to the
// own user; the result is 0.
int32_t ZCChatFrame::OnRoomData(const ZCExecuteCall& call) {
    const uint8_t* envelope = nullptr;
    uint32_t length = 0;
    if (!BlockEnvelope(call, envelope, length))
        return 0;
    if (call.parameter == kPublicLine)
        ShowPublicLine(call.room, envelope, length);
    else if (call.parameter == kToOwnUser)
        TakeUserMessage(call.room, envelope, length);
    return 0;
}

void ZCChatFrame::ShowPublicLine(uint32_t room, const uint8_t* bytes, uint32_t length) {
    ZCRoomUserList& list = List(room);
    if (!m_senderNamed || length == 0)
        return;
    if (bytes[0] == kGoneToMarker) {
        const char* text = reinterpret_cast<const char*>(bytes + 1);
        const void* nul = std::memchr(text, 0, length - 1);
        size_t size = nul ? static_cast<const char*>(nul) - text : length - 1;
        list.SetUserGoneTo(m_senderId, std::string(text, size));
        return;
    }
    if (list.IsIgnoringPublic(m_senderId) || !ChatWindowsReady())
        return;
    BCRefPtr<ZCMessageEnvelope> envelope = ZCReadRoomEnvelope(bytes, length);
    if (!envelope || !envelope->GetMessage())
        return;
    ToggleTrafficFlag(room);
    RepaintHandleTab();
    const std::string timeStamp = ZCChatLineRenderer::TimeStamp();
    const std::string label =
        ZCChatLineHtml::UserLabel(!m_senderHasNoNumber, m_senderId, m_senderNumber);
    const BCRefPtr<ZCChatUser>& own = list.GetOwnUser();
    std::string body;
    switch (ZCEnvelopeType(envelope)) {
    case ZMSG_BEEP:
        body = ZCChatLineRenderer::FormatBeepLine(*m_input);
        PlaySound("ChatBeep");
        break;
    case ZMSG_CHAT:
        body = ZCMessageText(envelope->GetMessage());
        if (room == DisplayedRoom())
            PlaySound(own && own->GetId() == m_senderId ? "SendChat" : "GetChat");
        break;
    default:
        break;
    }
    bool ownLine = m_senderHasNoNumber
                       ? own && own->GetId() == m_senderId
                       : ZCParseMessagingNumber(m_senderNumber.c_str(), m_senderNumber.size()) ==
                             ZCControlModule::OwnNumber();
    ZCQelWindow& view = *ChatView(room);
    // A user the room knows but who gave no nickname still has a name on the line (the line's
    // head shows ZC_NO_NICKNAME_SHOWN).
    ZCChatLineRenderer::AddChatLine(*m_input, view, label, body, m_senderNick, timeStamp, ownLine,
                                    ZCControlModule::SettingBool("ViewUINOrID"));
}

// A message of the named sender to the own user: the room takes it or drops it by its rules;
// a request for the own number from a user it was granted to already is answered at once.
void ZCChatFrame::TakeUserMessage(uint32_t room, const uint8_t* bytes, uint32_t length) {
    ZCRoomUserList& list = List(room);
    BCRefPtr<ZCChatUser> sender = list.FindUserById(m_senderId);
    if (!sender)
        return;
    BCRefPtr<ZCMessageEnvelope> envelope = ZCReadRoomEnvelope(bytes, length);
    if (!envelope || !envelope->GetMessage())
        return;
    envelope->SetKind(ZENV_RECEIVED);
    envelope->SetPeer(sender.Get(), sender->GetId());
    const uint16_t type = ZCEnvelopeType(envelope);
    const bool grantedBefore = sender->IsNumberGranted();
    if (!list.DeliverUserMessage(envelope))
        return;
    if (type == ZMSG_NUMBER_DATA_REQUEST && grantedBefore) {
        m_eventRoomActive = true;
        m_eventRoom = room;
        SendToDispatcher(ZM_GRANT_NUMBER, sender->GetId(), reinterpret_cast<LPARAM>(m_browser));
        m_eventRoomActive = false;
        sender->SetNumberGranted(true);
        return;
    }
    if (type == ZMSG_CHAT_OPEN || type == ZMSG_CHAT_CLOSED) {
        list.SetUserChatOpen(sender->GetId(), type == ZMSG_CHAT_OPEN);
        return;
    }
    bool chatOpen = IsPrivateChatOpen(sender->GetId(), list.GetRoomName()) != 0;
    if (chatOpen && type == ZMSG_WHISPER)
        PlaySound("GetChat");
    else if (!chatOpen)
        PlaySound("SendGetPrivate");
    // The tab's marker shows the new pending event.
    if (ZCHandleTabButton* tab = HandleTabButton())
        tab->Invalidate(false);
}

// ZX_PRIVATE_ECHO: a private line the own user sent to the user (the parameter) from another
// frame of the room goes into this frame's record of that user too.
int32_t ZCChatFrame::OnPrivateEcho(const ZCExecuteCall& call) {
    const uint8_t* bytes = nullptr;
    uint32_t length = 0;
    if (!BlockEnvelope(call, bytes, length))
        return 0;
    BCRefPtr<ZCChatUser> user = ListOf(call).FindUserById(static_cast<uint32_t>(call.parameter));
    BCRefPtr<ZCMessageEnvelope> envelope = ZCReadRoomEnvelope(bytes, length);
    if (!user || !envelope || !envelope->GetMessage())
        return 0;
    envelope->SetKind(ZENV_SENT);
    envelope->SetPeer(user.Get(), user->GetId());
    user->AddSentMessage(envelope);
    return 0;
}

// ZX_REPLAY_USER_MESSAGES: one record of ForwardQueuedMessages, the parameter its length.
int32_t ZCChatFrame::OnReplayUserMessages(const ZCExecuteCall& call) {
    if (!call.data || call.parameter < 8 || call.size > ZX_MAX_MESSAGE_BLOCK_SIZE)
        return 0;
    uint32_t length = std::min(call.size, static_cast<uint32_t>(call.parameter));
    if (length < 8)
        return 0;
    const uint32_t which = ReadU32(call.data);
    ZCRoomUserList& list = ListOf(call);
    BCRefPtr<ZCChatUser> user = list.FindUserById(ReadU32(call.data + 4));
    BCRefPtr<ZCMessageEnvelope> envelope = ZCReadUserEnvelope(call.data + 8, length - 8);
    if (!user || !envelope || !envelope->GetMessage())
        return 0;
    const uint16_t type = ZCEnvelopeType(envelope);
    if (which == 0) {
        envelope->SetKind(ZENV_RECEIVED);
        envelope->SetPeer(user.Get(), user->GetId());
        user->AddReceivedMessage(envelope, ZCIsNumberExchange(type));
        return 0;
    }
    if (type == ZMSG_CHAT_OPEN || type == ZMSG_CHAT_CLOSED) {
        list.SetUserChatOpen(user->GetId(), type == ZMSG_CHAT_OPEN);
        return 0;
    }
    if (type == ZMSG_NUMBER_DATA_REQUEST)
        return 0;
    // A received message is the user's; a sent one the own user's.
    const BCRefPtr<ZCChatUser>& own = list.GetOwnUser();
    if (envelope->GetKind() == ZENV_SENT && own)
        envelope->SetPeer(own.Get(), own->GetId());
    else
        envelope->SetPeer(user.Get(), user->GetId());
    user->AddToHistory(envelope);
    return 0;
}
