// The chat-service simulator's core, driven over up to eight connections by a script the fuzzer
// writes: raw bytes, whole frames of any type, logins that use the ticket the core issued, admin
// lines, closes and time. Whatever comes in, the core sends well-formed frames only to open
// connections, every report it sends is one the hub's readers take, and its log shows outside
// text only quoted (no control characters).
#include "ChatServiceWire.h"
#include "EngineItem.h"
#include "FuzzCheck.h"
#include "SimCore.h"
#include "ZCEngineReports.h"
#include "ZCHubRecords.h"

#include <cstring>
#include <set>

using namespace kivsim;

namespace {

constexpr ConnId kConnections = 8;

class FuzzHost : public SimHost {
public:
    void Send(ConnId conn, const SharedFrame& frame) override {
        const std::vector<uint8_t>& bytes = *frame;
        FUZZ_CHECK(open.count(conn));
        if (admin.count(conn))
            return; // text answers
        received[conn].Feed(bytes.data(), bytes.size());
        std::vector<uint8_t> body;
        FUZZ_CHECK(received[conn].Next(body));
        FUZZ_CHECK(received[conn].Buffered() == 0); // one whole frame per send
        CheckFrame(body);
        if (FrameTypeOf(body) == kAuthReply)
            lastReply[conn] = body;
    }
    using SimHost::Send;
    void Close(ConnId conn) override {
        FUZZ_CHECK(open.erase(conn) == 1);
        admin.erase(conn);
    }
    void Log(const std::string& line) override {
        for (char c : line)
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
    }
    uint64_t NowMs() override { return now; }
    bool Random(uint8_t* out, size_t length) override {
        for (size_t i = 0; i < length; ++i)
            out[i] = static_cast<uint8_t>(++counter * 131);
        return true;
    }
    void Quit() override {}
    void Crash() override {}

    std::set<ConnId> open;
    std::set<ConnId> admin;
    std::map<ConnId, FrameAssembler> received;
    std::map<ConnId, std::vector<uint8_t>> lastReply;
    uint64_t now = 1000;
    uint32_t counter = 0;

private:
    static void CheckFrame(const std::vector<uint8_t>& body) {
        EngineItem item;
        uint16_t type = FrameTypeOf(body);
        if (type == kAuthReply || type == kClientState)
            return;
        FUZZ_CHECK(EngineItem::Decode(body, item) == EngineItem::kTaken);
        if (item.kind == EngineItem::kReport)
            CheckReport(item);
    }

    // What the hub reads of each report the simulator makes.
    static void CheckReport(const EngineItem& item) {
        const uint8_t* data = item.bytes.empty() ? nullptr : item.bytes.data();
        size_t size = item.bytes.size();
        switch (item.reportKind) {
        case ZCD_USER_INFO: {
            ZCUserInfoRecord record;
            FUZZ_CHECK(size == sizeof record && ReadUserInfo(data, size, record));
            break;
        }
        case ZCD_ROOM_JOINED:
        case ZCD_ROOM_DATA: {
            ZCRoomRecord record;
            FUZZ_CHECK(ReadRoomRecord(data, size, record));
            FUZZ_CHECK(item.reportKind != ZCD_ROOM_JOINED || record.rest.size == 0);
            break;
        }
        case ZCD_USER_INTERESTS: {
            std::string room;
            std::vector<uint8_t> encoded;
            FUZZ_CHECK(ReadUserInterests(data, size, item.value, room, encoded));
            break;
        }
        case ZCD_HOT_PLACES_SITES:
        case ZCD_HOT_PLACES_DOMAINS:
            FUZZ_CHECK(
                CheckHotPlaces(item.value, data, size, item.reportKind == ZCD_HOT_PLACES_DOMAINS));
            break;
        case ZCD_ENGINE_ERROR: {
            ZCEngineError error;
            FUZZ_CHECK(ReadEngineError(item.value, data, size, error));
            break;
        }
        default:
            FUZZ_CHECK(false); // a report the hub does not know
        }
    }
};

const uint16_t kChatTypes[] = {kHello,    kAuthRequest, kService,  kJoin,
                               kRenew,    kLeave,       kRoomData, kUserData,
                               kStatus,   kPublish,     kGrant,    kQueryInterests,
                               kQueryHot, kKeepAlive,   kSetValue, kQueryLocations};

class Script {
public:
    Script(const uint8_t* data, size_t size) : m_input(data, size), m_core(m_host, 7411) {}

    void Run() {
        for (int step = 0; step < 200 && !m_input.Empty(); ++step)
            Step();
    }

private:
    void Send(ConnId conn, const std::vector<uint8_t>& bytes) {
        if (!m_host.open.count(conn) || bytes.empty())
            return;
        // The first six bytes make a connection an admin one, however they were sent.
        std::string& greeting = m_greetings[conn];
        for (size_t i = 0; i < bytes.size() && greeting.size() < kAdminGreetingSize; ++i) {
            greeting += static_cast<char>(bytes[i]);
            if (greeting == kAdminGreeting)
                m_host.admin.insert(conn);
        }
        m_core.OnBytes(conn, bytes.data(), bytes.size());
    }

    void Open(ConnId conn) {
        if (m_host.open.count(conn))
            return;
        m_host.open.insert(conn);
        m_host.received.erase(conn);
        m_greetings.erase(conn);
        m_core.OnOpen(conn);
    }

    // An authorization connection, then a chat connection with the ticket it was given.
    void Login(ConnId authConn, ConnId chatConn, uint32_t owner) {
        Open(authConn);
        Send(authConn, MakeHelloAuth(owner));
        const uint8_t header[] = {1, 0, 0, 0, 3, 0, 10, 0, 0, 0};
        m_host.lastReply.erase(authConn);
        Send(authConn, MakeAuthRequest(owner, header, sizeof header));
        auto reply = m_host.lastReply.find(authConn);
        if (chatConn == authConn || reply == m_host.lastReply.end())
            return;
        std::vector<uint8_t> bytes;
        if (!ReadAuthReply(reply->second, bytes) || bytes.size() != kReplySuccessSize)
            return;
        Open(chatConn);
        Send(chatConn, WireWriter(kHello).U8(kRoleChat).Raw(bytes.data() + 9, kTicketSize).Frame());
        Send(chatConn, WireWriter(kService).Frame());
    }

    Identity MakeIdentity() {
        Identity identity;
        identity.nick = m_input.Text(40);
        identity.description = m_input.Text(40);
        identity.anonymous = m_input.U8();
        identity.status = m_input.U32();
        for (Interest& slot : identity.interests) {
            slot.category = static_cast<int16_t>(m_input.U16());
            slot.text = m_input.Text(20);
        }
        return identity;
    }

    // A room name from a few the script reuses, or a new one.
    std::string Room() {
        static const char* const kRooms[] = {"http://a.example/x", "domain::http://a.example",
                                             "HTTP://A.EXAMPLE/X", ""};
        uint8_t pick = m_input.U8();
        return pick < 200 ? kRooms[pick % 4] : m_input.Text(300);
    }

    void Step() {
        uint8_t op = m_input.U8();
        ConnId conn = m_input.U8() % kConnections + 1;
        switch (op % 12) {
        case 0:
            Open(conn);
            break;
        case 1:
            Send(conn, m_input.Bytes());
            break;
        case 2:
            if (m_host.open.erase(conn)) {
                m_host.admin.erase(conn);
                m_core.OnClosed(conn);
            }
            break;
        case 3:
            m_host.now += m_input.U16() * 100;
            m_core.OnTick();
            m_core.NextTimeoutMs();
            break;
        case 4:
            Login(conn, m_input.U8() % kConnections + 1, m_input.U8() % 4 + 1000);
            break;
        case 5: {
            uint16_t type = kChatTypes[m_input.U8() % 16];
            std::vector<uint8_t> body = m_input.Bytes();
            Send(conn, WireWriter(type).Raw(body.data(), body.size()).Frame());
            break;
        }
        case 6: {
            std::string room = Room();
            Send(conn, WireWriter(kJoin).Str(room).Ident(MakeIdentity()).Frame());
            break;
        }
        case 7: {
            std::string room = Room();
            std::vector<uint8_t> data = m_input.Bytes();
            Send(conn, WireWriter(kRoomData).Str(room).Blob(data).Frame());
            break;
        }
        case 8: {
            std::string room = Room();
            uint8_t which = m_input.U8();
            uint32_t uid = m_input.U8() % 12;
            if (which % 4 == 0)
                Send(conn, WireWriter(kUserData).Str(room).U32(uid).Blob(m_input.Bytes()).Frame());
            else if (which % 4 == 1)
                Send(conn, WireWriter(kGrant).Str(room).U32(uid).Frame());
            else if (which % 4 == 2)
                Send(conn, WireWriter(kQueryInterests).Str(room).U32(uid).Frame());
            else
                Send(conn, WireWriter(kPublish).Str(room).Ident(MakeIdentity()).Frame());
            break;
        }
        case 9: {
            int32_t category = static_cast<int32_t>(m_input.U8()) - 2;
            Send(conn, WireWriter(kQueryHot).I32(category).U8(m_input.U8() % 3).Frame());
            break;
        }
        case 10: {
            if (!m_host.open.count(conn)) {
                Open(conn);
                Send(conn, std::vector<uint8_t>(kAdminGreeting, kAdminGreeting + 6));
            }
            static const char* const kCommands[] = {"rooms",       "members", "auth",  "pause",
                                                    "clientstate", "drop",    "stats", "wait",
                                                    "quit",        ""};
            std::string line = kCommands[m_input.U8() % 10];
            line += m_input.Text(60);
            line += '\n';
            if (m_host.admin.count(conn))
                Send(conn, std::vector<uint8_t>(line.begin(), line.end()));
            break;
        }
        default: {
            std::string room = Room();
            Send(conn, WireWriter(kLeave).Str(room).Frame());
            break;
        }
        }
    }

    FuzzInput m_input;
    std::map<ConnId, std::string> m_greetings;
    FuzzHost m_host;
    SimCore m_core;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Script(data, size).Run();
    return 0;
}
