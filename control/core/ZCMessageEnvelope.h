// An envelope: a chat message with its kind, its peer and the time it was sent, and the two byte
// forms it travels in.
//
// Room form (what leaves the control and comes back from the chat service):
//   u16 block length (written 4), u32 time, u16 code, then the payload (text messages: u16 n,
//   n bytes). A longer block from a newer sender is accepted and its extra bytes skipped.
// User form (records handed between frames of this control):
//   u32 kind, u32 the peer's room id, u32 time, u16 code, payload.
#pragma once

#include "ZCChatMessage.h"

#include <cstddef>
#include <vector>

class ZCChatUser;

class ZCMessageEnvelope : public BCRefCounted {
public:
    ZCMessageEnvelope() = default;
    ZCMessageEnvelope(uint32_t kind, uint32_t time, BCRefPtr<ZCChatMessage> message)
        : m_kind(kind), m_time(time), m_message(std::move(message)) {}

    uint32_t GetKind() const { return m_kind; }
    void SetKind(uint32_t kind) { m_kind = kind; }
    // The other user: the sender of a received message, the addressee of a sent one; none for a
    // room message being sent. Not owned. The room id travels in the user form and is all a
    // read user envelope knows of its peer.
    ZCChatUser* GetPeer() const { return m_peer; }
    uint32_t GetPeerId() const { return m_peerId; }
    void SetPeer(ZCChatUser* peer, uint32_t roomId) {
        m_peer = peer;
        m_peerId = roomId;
    }
    uint32_t GetTime() const { return m_time; }
    void SetTime(uint32_t time) { m_time = time; }
    // When a user kept it, in the order of all users' messages: the oldest leave first.
    uint64_t GetKeptOrder() const { return m_keptOrder; }
    void SetKeptOrder(uint64_t order) { m_keptOrder = order; }
    // Null after reading a code this module does not know: such envelopes are dropped.
    ZCChatMessage* GetMessage() const { return m_message.Get(); }
    const BCRefPtr<ZCChatMessage>& GetMessagePtr() const { return m_message; }
    void SetMessage(BCRefPtr<ZCChatMessage> message) { m_message = std::move(message); }

    // The room form. Read: false when the stream ended inside a field or the block is shorter
    // than its time (the fields stay as far as they were read); true with a null message for an
    // unknown code. Write: false, with the stream's content undefined, when there is no message
    // or its text is too long.
    bool Read(ZIInputStream& stream);
    bool Write(ZIOutputStream& stream) const;

private:
    uint32_t m_kind = ZENV_UNSET;
    ZCChatUser* m_peer = nullptr;
    uint32_t m_peerId = 0;
    uint32_t m_time = 0;
    uint64_t m_keptOrder = 0;
    BCRefPtr<ZCChatMessage> m_message;
};

// The user form. Read: false as for the room form, and for a kind that is neither received nor
// sent; the peer is left null and only its room id set (the caller finds the user).
bool WriteUserEnvelope(ZIOutputStream& stream, const ZCMessageEnvelope& envelope);
bool ReadUserEnvelope(ZIInputStream& stream, ZCMessageEnvelope& envelope);

// A new outgoing envelope: kind sent, the time now.
BCRefPtr<ZCMessageEnvelope> ZCMakeSentEnvelope(BCRefPtr<ZCChatMessage> message,
                                               ZCChatUser* peer = nullptr, uint32_t peerId = 0);

// Whole byte forms, for records. The writers answer an empty vector when the envelope cannot be
// written. The readers take exactly the bytes given and never read past them; they answer null
// for bytes that do not hold a whole envelope of a known code (bytes after it are ignored).
std::vector<uint8_t> ZCRoomEnvelopeBytes(const ZCMessageEnvelope& envelope);
BCRefPtr<ZCMessageEnvelope> ZCReadRoomEnvelope(const void* data, size_t size);
std::vector<uint8_t> ZCUserEnvelopeBytes(const ZCMessageEnvelope& envelope);
BCRefPtr<ZCMessageEnvelope> ZCReadUserEnvelope(const void* data, size_t size);
