#include "ZCMessageEnvelope.h"

#include "BCException.h"
#include "BCMemoryStream.h"
#include "BCStreamAdapter.h"
#include "BCStreamBlock.h"
#include "ZCMessageFactory.h"
#include "ZCMessageTime.h"

namespace {

// The block in front of the message holds the time and whatever a newer sender adds after it.
constexpr int16_t kTimeBlockLength = 4;

void ReadTimeBlock(ZIInputStream& stream, uint32_t& time) {
    // A block too short for its time would have the time read from the fields after it.
    uint32_t start = stream.GetPosition();
    int16_t length = 0;
    stream.Read2(&length);
    stream.SetPosition(start);
    if (length < kTimeBlockLength)
        throw BCException(BCE_STREAM);
    BCStreamBlock block;
    block.BeginRead(stream);
    stream.Read4(&time);
    block.EndRead();
}

void WriteTimeBlock(ZIOutputStream& stream, uint32_t time) {
    BCStreamBlock block;
    block.BeginWrite(stream);
    stream.Write4(time);
    block.EndWrite();
}

// Exactly the bytes given: a memory stream grown one byte at a time has no spare capacity that
// a read could reach.
template <class Read>
BCRefPtr<ZCMessageEnvelope> ReadBounded(const void* data, size_t size, Read read) {
    if (!data && size)
        return BCRefPtr<ZCMessageEnvelope>();
    if (size > 0x7FFFFFFF)
        return BCRefPtr<ZCMessageEnvelope>();
    BCMemoryStream memory(data, static_cast<uint32_t>(size), 1);
    BCInputStreamAdapter stream(&memory);
    BCRefPtr<ZCMessageEnvelope> envelope(new ZCMessageEnvelope());
    if (!read(stream, *envelope) || !envelope->GetMessage() || memory.GetPosition() > size)
        return BCRefPtr<ZCMessageEnvelope>();
    return envelope;
}

template <class Write> std::vector<uint8_t> WriteBytes(Write write) {
    BCMemoryStream memory;
    BCOutputStreamAdapter stream(&memory);
    if (!write(stream))
        return std::vector<uint8_t>();
    const char* bytes = memory.GetBuffer();
    return std::vector<uint8_t>(bytes, bytes + memory.GetPosition());
}

} // namespace

bool ZCMessageEnvelope::Read(ZIInputStream& stream) {
    try {
        ReadTimeBlock(stream, m_time);
        m_message = ZCMessageFactory::ReadMessage(stream);
        return true;
    } catch (const BCException&) {
        return false;
    }
}

bool ZCMessageEnvelope::Write(ZIOutputStream& stream) const {
    if (!m_message)
        return false;
    try {
        WriteTimeBlock(stream, m_time);
        return m_message->Write(stream);
    } catch (const BCException&) {
        return false;
    }
}

bool WriteUserEnvelope(ZIOutputStream& stream, const ZCMessageEnvelope& envelope) {
    ZCChatMessage* message = envelope.GetMessage();
    if (!message)
        return false;
    try {
        stream.Write4(envelope.GetKind());
        stream.Write4(envelope.GetPeerId());
        stream.Write4(envelope.GetTime());
        return message->Write(stream);
    } catch (const BCException&) {
        return false;
    }
}

bool ReadUserEnvelope(ZIInputStream& stream, ZCMessageEnvelope& envelope) {
    try {
        uint32_t kind = 0, peerId = 0, time = 0;
        stream.Read4(&kind);
        if (kind != ZENV_RECEIVED && kind != ZENV_SENT)
            return false;
        envelope.SetKind(kind);
        stream.Read4(&peerId);
        envelope.SetPeer(nullptr, peerId);
        stream.Read4(&time);
        envelope.SetTime(time);
        envelope.SetMessage(ZCMessageFactory::ReadMessage(stream));
        return true;
    } catch (const BCException&) {
        return false;
    }
}

BCRefPtr<ZCMessageEnvelope> ZCMakeSentEnvelope(BCRefPtr<ZCChatMessage> message, ZCChatUser* peer,
                                               uint32_t peerId) {
    BCRefPtr<ZCMessageEnvelope> envelope(
        new ZCMessageEnvelope(ZENV_SENT, ZCMessageTimeNow(), std::move(message)));
    envelope->SetPeer(peer, peerId);
    return envelope;
}

std::vector<uint8_t> ZCRoomEnvelopeBytes(const ZCMessageEnvelope& envelope) {
    return WriteBytes([&](ZIOutputStream& stream) { return envelope.Write(stream); });
}

BCRefPtr<ZCMessageEnvelope> ZCReadRoomEnvelope(const void* data, size_t size) {
    return ReadBounded(data, size, [](ZIInputStream& stream, ZCMessageEnvelope& envelope) {
        return envelope.Read(stream);
    });
}

std::vector<uint8_t> ZCUserEnvelopeBytes(const ZCMessageEnvelope& envelope) {
    return WriteBytes([&](ZIOutputStream& stream) { return WriteUserEnvelope(stream, envelope); });
}

BCRefPtr<ZCMessageEnvelope> ZCReadUserEnvelope(const void* data, size_t size) {
    return ReadBounded(data, size, ReadUserEnvelope);
}
