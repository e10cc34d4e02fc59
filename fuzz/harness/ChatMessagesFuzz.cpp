// Chat messages come from other users through the chat service (room envelopes) and from other
// frames (user envelopes): any bytes. A reader takes exactly the bytes given and answers null
// for anything but a whole envelope of a known code; what it reads writes out again, reads back
// equal, and is the start of the bytes it came from (the room form when its time block is the
// one this module writes). Every shorter cut of a written envelope is refused, and a text cut
// short by the end of its stream leaves a message's old text.
#include "BCException.h"
#include "BCMemoryStream.h"
#include "BCStreamAdapter.h"
#include "ChatMessageCodes.h"
#include "FuzzCheck.h"
#include "ZCDispatcherRecords.h"
#include "ZCMessageEnvelope.h"
#include "ZCMessageFactory.h"

#include <cstring>
#include <memory>

namespace {

bool KnownCode(uint16_t code) {
    for (uint16_t known : kFuzzMessageCodes)
        if (known == code)
            return true;
    return false;
}

// The bytes in a block of their own, so that a read past them is seen.
std::unique_ptr<uint8_t[]> Exact(const std::vector<uint8_t>& bytes) {
    std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size() ? bytes.size() : 1]);
    if (!bytes.empty())
        std::memcpy(copy.get(), bytes.data(), bytes.size());
    return copy;
}

void CheckMessage(const ZCMessageEnvelope& envelope) {
    ZCChatMessage* message = envelope.GetMessage();
    FUZZ_CHECK(message && KnownCode(message->GetType()));
    const bool hasText = dynamic_cast<ZCTextMessage*>(message) != nullptr;
    FUZZ_CHECK(hasText == (message->GetType() != ZMSG_BEEP));
    FUZZ_CHECK(ZCMessageText(message).size() <= ZMSG_MAX_TEXT);
}

bool SameEnvelope(const ZCMessageEnvelope& a, const ZCMessageEnvelope& b, bool userForm) {
    if (a.GetTime() != b.GetTime())
        return false;
    if (a.GetMessage()->GetType() != b.GetMessage()->GetType() ||
        ZCMessageText(a.GetMessage()) != ZCMessageText(b.GetMessage()))
        return false;
    return !userForm || (a.GetKind() == b.GetKind() && a.GetPeerId() == b.GetPeerId());
}

// Every cut of a whole written form is refused.
template <class Read> void CheckCuts(const std::vector<uint8_t>& written, size_t cut, Read read) {
    for (size_t size : {written.size() - 1, cut % written.size()}) {
        std::vector<uint8_t> shorter(written.begin(), written.begin() + size);
        std::unique_ptr<uint8_t[]> bytes = Exact(shorter);
        FUZZ_CHECK(!read(bytes.get(), size));
    }
}

void RoomForm(const std::vector<uint8_t>& input, size_t cut) {
    std::unique_ptr<uint8_t[]> bytes = Exact(input);
    BCRefPtr<ZCMessageEnvelope> read = ZCReadRoomEnvelope(bytes.get(), input.size());
    if (!read)
        return;
    FUZZ_CHECK(input.size() >= 8);
    CheckMessage(*read);
    const std::vector<uint8_t> written = ZCRoomEnvelopeBytes(*read);
    FUZZ_CHECK(!written.empty() && written.size() <= input.size());
    // The time block as written: u16 4, then the time.
    FUZZ_CHECK(written[0] == 4 && written[1] == 0);
    if (input[0] == 4 && input[1] == 0)
        FUZZ_CHECK(std::memcmp(written.data(), input.data(), written.size()) == 0);
    BCRefPtr<ZCMessageEnvelope> again = ZCReadRoomEnvelope(written.data(), written.size());
    FUZZ_CHECK(again && SameEnvelope(*read, *again, false));
    CheckCuts(written, cut, [](const uint8_t* data, size_t size) {
        return static_cast<bool>(ZCReadRoomEnvelope(data, size));
    });
    // The record to the dispatcher: the two values, then the envelope as written.
    const std::vector<uint8_t> record = ZCUserMessageRecord(7, 1, *read);
    FUZZ_CHECK(record.size() == written.size() + 8 && record[0] == 7 && record[4] == 1);
    FUZZ_CHECK(std::memcmp(record.data() + 8, written.data(), written.size()) == 0);
    FUZZ_CHECK(ZCRoomMessageRecord(*read) == written);
}

void UserForm(const std::vector<uint8_t>& input, size_t cut) {
    std::unique_ptr<uint8_t[]> bytes = Exact(input);
    BCRefPtr<ZCMessageEnvelope> read = ZCReadUserEnvelope(bytes.get(), input.size());
    if (!read)
        return;
    FUZZ_CHECK(read->GetKind() == ZENV_RECEIVED || read->GetKind() == ZENV_SENT);
    FUZZ_CHECK(read->GetPeer() == nullptr);
    CheckMessage(*read);
    const std::vector<uint8_t> written = ZCUserEnvelopeBytes(*read);
    FUZZ_CHECK(!written.empty() && written.size() <= input.size());
    FUZZ_CHECK(std::memcmp(written.data(), input.data(), written.size()) == 0);
    BCRefPtr<ZCMessageEnvelope> again = ZCReadUserEnvelope(written.data(), written.size());
    FUZZ_CHECK(again && SameEnvelope(*read, *again, true));
    CheckCuts(written, cut, [](const uint8_t* data, size_t size) {
        return static_cast<bool>(ZCReadUserEnvelope(data, size));
    });
    // The room form of the same message reads back the same message.
    const std::vector<uint8_t> room = ZCRoomEnvelopeBytes(*read);
    BCRefPtr<ZCMessageEnvelope> asRoom = ZCReadRoomEnvelope(room.data(), room.size());
    FUZZ_CHECK(asRoom && SameEnvelope(*read, *asRoom, false));
}

// A message read from a stream: a text cut short leaves the old text and throws the stream's
// refusal; a whole one is taken as it stands.
void MessageStream(FuzzInput& input) {
    const uint16_t code = kFuzzMessageCodes[input.U8() % kFuzzMessageCodeCount];
    const std::vector<uint8_t> payload = input.Rest();
    BCRefPtr<ZCChatMessage> message = ZCMessageFactory::CreateTextMessage(code, "old");
    if (code == ZMSG_BEEP) {
        FUZZ_CHECK(!message && ZCMessageFactory::CreateMessage(code));
        return;
    }
    FUZZ_CHECK(message && message->GetType() == code && ZCMessageText(message.Get()) == "old");
    BCMemoryStream memory(payload.data(), static_cast<uint32_t>(payload.size()), 1);
    BCInputStreamAdapter stream(&memory);
    const size_t promised = payload.size() >= 2 ? (payload[0] | payload[1] << 8) : 0;
    try {
        message->Read(stream);
        FUZZ_CHECK(payload.size() >= 2 && payload.size() - 2 >= promised);
        FUZZ_CHECK(ZCMessageText(message.Get()) ==
                   std::string(payload.begin() + 2, payload.begin() + 2 + promised));
    } catch (const BCException& error) {
        FUZZ_CHECK(error.GetCode() == BCE_STREAM);
        FUZZ_CHECK(payload.size() < 2 || payload.size() - 2 < promised);
        FUZZ_CHECK(ZCMessageText(message.Get()) == "old");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const uint8_t mode = input.U8();
    const size_t cut = input.U16();
    switch (mode % 3) {
    case 0:
        RoomForm(input.Rest(), cut);
        break;
    case 1:
        UserForm(input.Rest(), cut);
        break;
    default:
        MessageStream(input);
        break;
    }
    return 0;
}
