// The messaging client's replies: the owner's information and interests and the authorization
// reply. A reply is taken only when it holds its kind's whole layout, and otherwise leaves the
// output as it was; a failure text is at most as long as the reply claims; a success names a
// server (address not 0); only an empty reply is no answer at all.
#include "FuzzCheck.h"
#include "ZCAuthorizerAnswer.h"
#include "ZCByteReader.h"
#include "ZCClientRequest.h"
#include "ZCOwnerInfo.h"

#include <cstring>

namespace {

void OwnerInfo(const uint8_t* data, size_t size) {
    ZCOwnerInfo out;
    out.number = 77;
    out.nickname = "untouched";
    if (!ParseOwnerInfo(data, size, out)) {
        FUZZ_CHECK(out.number == 77 && out.nickname == "untouched");
        return;
    }
    FUZZ_CHECK(size >= 9 && out.nickname.size() <= size - 9);
    FUZZ_CHECK(out.nickname.find('\0') == std::string::npos);
    FUZZ_CHECK(out.nickname != std::to_string(out.number));
}

void OwnerInterests(const uint8_t* data, size_t size) {
    ZCOwnerInterests out;
    out.slots[0].text = "untouched";
    if (!ParseOwnerInterests(data, size, out)) {
        FUZZ_CHECK(out.slots[0].text == "untouched");
        return;
    }
    for (const ZCOwnerInterest& slot : out.slots) {
        FUZZ_CHECK(slot.text.find('\0') == std::string::npos && slot.text.size() < size);
        FUZZ_CHECK(slot.category != 0 || slot.text.empty());
    }
}

void AuthorizerReply(const uint8_t* data, size_t size) {
    ZCAuthorizerAnswer answer;
    // What an earlier reply left is replaced whole.
    answer.kind = ZCAuthorizerAnswerKind::Success;
    answer.failureText = "earlier";
    answer.address = 1;
    std::memset(answer.ticket, 0xEE, sizeof answer.ticket);
    answer.Parse(data, size);
    switch (answer.kind) {
    case ZCAuthorizerAnswerKind::None:
        FUZZ_CHECK(size == 0);
        FUZZ_CHECK(answer.failureText.empty() && answer.address == 0);
        break;
    case ZCAuthorizerAnswerKind::Failure: {
        FUZZ_CHECK(answer.address == 0 && answer.port == 0);
        for (uint8_t byte : answer.ticket)
            FUZZ_CHECK(byte == 0);
        // Any text but the unknown error's is the reply's own.
        if (answer.failureText != ZAUTH_UNKNOWN_ERROR_TEXT) {
            FUZZ_CHECK(size >= 5 && data[2] == ZAUTH_KIND_FAILURE);
            uint16_t length = static_cast<uint16_t>(data[3] | data[4] << 8);
            FUZZ_CHECK(answer.failureText.size() <= length && length <= size - 5);
            FUZZ_CHECK(answer.failureText.find('\0') == std::string::npos);
        }
        break;
    }
    case ZCAuthorizerAnswerKind::Success:
        FUZZ_CHECK(size >= 9 + ZAUTH_TICKET_SIZE && data[2] == ZAUTH_KIND_SUCCESS);
        FUZZ_CHECK(answer.address != 0 && answer.failureText.empty());
        FUZZ_CHECK(std::memcmp(answer.ticket, data + 9, ZAUTH_TICKET_SIZE) == 0);
        break;
    }
}

// The cursor itself: reads past the end fail for good and give zeros and empty texts.
void Cursor(FuzzInput& input, const uint8_t* data, size_t size) {
    ZCByteReader reader(data, size);
    size_t consumed = 0;
    for (int step = 0; step < 32 && !input.Empty(); ++step) {
        bool wasOk = reader.Ok();
        size_t before = reader.Remaining();
        switch (input.U8() % 6) {
        case 0: {
            uint8_t value = reader.ReadUInt8();
            FUZZ_CHECK(reader.Ok() || value == 0);
            break;
        }
        case 1: {
            uint16_t value = reader.ReadUInt16();
            FUZZ_CHECK(reader.Ok() || value == 0);
            break;
        }
        case 2: {
            uint32_t value = reader.ReadUInt32();
            FUZZ_CHECK(reader.Ok() || value == 0);
            break;
        }
        case 3: {
            std::string text = reader.ReadCString();
            FUZZ_CHECK(reader.Ok() || text.empty());
            FUZZ_CHECK(text.find('\0') == std::string::npos);
            break;
        }
        case 4: {
            std::string text = reader.ReadCountedText();
            FUZZ_CHECK(reader.Ok() || text.empty());
            FUZZ_CHECK(text.find('\0') == std::string::npos);
            break;
        }
        default: {
            size_t count = input.U8();
            const uint8_t* taken = reader.Take(count);
            // Nothing of nothing may be taken as no bytes at all.
            FUZZ_CHECK(taken ? reader.Ok() : (!reader.Ok() || (count == 0 && !data)));
            FUZZ_CHECK(!taken || (taken >= data && taken <= data + size));
            break;
        }
        }
        FUZZ_CHECK(wasOk || !reader.Ok()); // a failure sticks
        FUZZ_CHECK(reader.Remaining() <= before);
        consumed += before - reader.Remaining();
        FUZZ_CHECK(consumed <= size);
    }
}

// The program's own inputs to the client read back as they were built.
void Requests(const uint8_t* data, size_t size) {
    std::string address = size ? std::string(reinterpret_cast<const char*>(data), size) : "";
    address.erase(std::find(address.begin(), address.end(), '\0'), address.end());
    std::vector<uint8_t> input = BuildOpenUrlInput(address.c_str());
    ZCByteReader reader(input.data(), input.size());
    FUZZ_CHECK(reader.ReadCountedText() == address);
    FUZZ_CHECK(reader.ReadUInt8() == ZAPI_OPEN_URL_FLAG && reader.Ok() && !reader.Remaining());

    std::vector<uint8_t> packet = BuildServicePacket(1, data, size);
    FUZZ_CHECK(packet.size() <= ZAPI_MAX_SERVICE_PACKET);
    FUZZ_CHECK(packet.size() == sizeof(ZCServicePacketHeader) ||
               packet.size() == sizeof(ZCServicePacketHeader) + size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    uint8_t kind = input.U8();
    std::vector<uint8_t> reply = kind % 5 == 3 ? input.Bytes() : input.Rest();
    const uint8_t* bytes = reply.empty() ? nullptr : reply.data();
    switch (kind % 5) {
    case 0:
        OwnerInfo(bytes, reply.size());
        break;
    case 1:
        OwnerInterests(bytes, reply.size());
        break;
    case 2:
        AuthorizerReply(bytes, reply.size());
        break;
    case 3:
        Cursor(input, bytes, reply.size());
        break;
    default:
        Requests(reply.data(), reply.size());
        break;
    }
    return 0;
}
