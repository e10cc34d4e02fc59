// Decoding of what arrives from outside, against memcpy of the same bytes: a chat line's room
// envelope, a user information record as a frame takes it into its user, and the hub's records
// of a chat line and of a user. Each round times every decoder and then its memcpy (A, B, A,
// B), in process CPU time, and prints nanoseconds per record; and, for reference, a copy of the
// envelope into a new block of the heap:
//
//   decode_bench [rounds]
//   round=1 envelope=123.4 envelope_memcpy=5.6 user=...
#include "ZCChatUser.h"
#include "ZCEngineReports.h"
#include "ZCHubRecords.h"
#include "ZCMessageEnvelope.h"
#include "ZCMessageFactory.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Keeps the compiler from dropping work whose result nobody reads.
template <class T> void Keep(const T& value) {
    asm volatile("" : : "g"(&value) : "memory");
}

double CpuNs() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

template <class Work> double NsPerCall(long count, Work work) {
    double start = CpuNs();
    for (long i = 0; i < count; ++i)
        work();
    return (CpuNs() - start) / static_cast<double>(count);
}

// What a decoder is held against: copying its bytes to where a decoder would put them.
double MemcpyNs(long count, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> to(bytes.size());
    return NsPerCall(count, [&] {
        std::memcpy(to.data(), bytes.data(), bytes.size());
        Keep(to);
    });
}

// What a decoder that makes an object of the bytes pays at least: a block of the heap for them.
double NewBlockNs(long count, const std::vector<uint8_t>& bytes) {
    return NsPerCall(count, [&] {
        auto* to = new uint8_t[bytes.size()];
        std::memcpy(to, bytes.data(), bytes.size());
        Keep(to);
        delete[] to;
    });
}

std::vector<uint8_t> ChatLineEnvelope() {
    std::string text = "<HTML><BODY BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#000000\" BACK=\"#FFFFFF\" "
                       "FACE=\"Arial\" SIZE=3>hello there, is anyone reading this page too?"
                       "</FONT></HTML>";
    ZCMessageEnvelope envelope(ZENV_RECEIVED, 0x5F000000,
                               ZCMessageFactory::CreateTextMessage(ZMSG_CHAT, text));
    return ZCRoomEnvelopeBytes(envelope);
}

void PutText(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    std::strncpy(field, text, size - 1);
}

std::vector<uint8_t> UserRecord() {
    ZCUserInfoRecord record = {};
    PutText(record.room, sizeof record.room, "http://bench.test/page");
    record.id = 7;
    PutText(record.nickname, sizeof record.nickname, "Annika");
    PutText(record.description, sizeof record.description, "reading the second part");
    PutText(record.number, sizeof record.number, "1002");
    record.status = 0;
    const char* texts[] = {"cars", "music", "films", "books"};
    for (int i = 0; i < 4; ++i) {
        record.interests[i].category = static_cast<int16_t>(3 + i);
        PutText(record.interests[i].text, sizeof record.interests[i].text, texts[i]);
    }
    record.presence = ZCUI_HAS_NICKNAME | ZCUI_HAS_DESCRIPTION | ZCUI_HAS_NUMBER | ZCUI_HAS_STATUS |
                      ZCUI_HAS_EXTRA | ZCUI_HAS_INTERESTS;
    record.interestCount = 4;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    return std::vector<uint8_t>(bytes, bytes + sizeof record);
}

// The engine's room data record: the room name, its NUL, the chat line's envelope.
std::vector<uint8_t> RoomDataRecord(const std::vector<uint8_t>& envelope) {
    const std::string room = "http://bench.test/page";
    std::vector<uint8_t> record(room.size() + 1 + envelope.size(), 0);
    std::memcpy(record.data(), room.c_str(), room.size() + 1);
    std::memcpy(record.data() + room.size() + 1, envelope.data(), envelope.size());
    return record;
}

struct Decoder {
    const char* name;
    std::vector<uint8_t> bytes;
    double (*run)(long count, const std::vector<uint8_t>& bytes);
};

double DecodeEnvelope(long count, const std::vector<uint8_t>& bytes) {
    return NsPerCall(count, [&] {
        BCRefPtr<ZCMessageEnvelope> envelope = ZCReadRoomEnvelope(bytes.data(), bytes.size());
        if (!envelope)
            std::abort();
        Keep(envelope);
    });
}

double DecodeUser(long count, const std::vector<uint8_t>& bytes) {
    // A frame takes the record from its block into the user the room list keeps.
    BCRefPtr<ZCChatUser> user(new ZCChatUser(nullptr, nullptr));
    return NsPerCall(count, [&] {
        ZCUserInfoRecord record;
        std::memcpy(&record, bytes.data(), sizeof record);
        if (!user->UpdateFromRecord(record, false, false))
            std::abort();
        Keep(user);
    });
}

double DecodeHubRoomData(long count, const std::vector<uint8_t>& bytes) {
    return NsPerCall(count, [&] {
        ZCRoomRecord record;
        if (!ReadRoomData(bytes.data(), bytes.size(), record))
            std::abort();
        Keep(record);
    });
}

double DecodeHubUserInfo(long count, const std::vector<uint8_t>& bytes) {
    return NsPerCall(count, [&] {
        ZCUserInfoRecord record;
        if (!ReadUserInfo(bytes.data(), bytes.size(), record))
            std::abort();
        Keep(record);
    });
}

} // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    const long count = 2000000;
    std::vector<uint8_t> envelope = ChatLineEnvelope();
    std::vector<uint8_t> user = UserRecord();
    Decoder decoders[] = {
        {"envelope", envelope, DecodeEnvelope},
        {"user", user, DecodeUser},
        {"hub_room_data", RoomDataRecord(envelope), DecodeHubRoomData},
        {"hub_user_info", user, DecodeHubUserInfo},
    };
    for (int round = 1; round <= rounds; ++round) {
        std::printf("round=%d", round);
        for (const Decoder& decoder : decoders) {
            double decoded = decoder.run(count, decoder.bytes);
            double copied = MemcpyNs(count, decoder.bytes);
            std::printf(" %s=%.2f %s_memcpy=%.2f", decoder.name, decoded, decoder.name, copied);
        }
        std::printf(" new_block=%.2f new_block_memcpy=%.2f", NewBlockNs(count, envelope),
                    MemcpyNs(count, envelope));
        std::printf("\n");
        std::fflush(stdout);
    }
    for (const Decoder& decoder : decoders)
        std::printf("%s_bytes=%zu\n", decoder.name, decoder.bytes.size());
    return 0;
}
