// The chat-service simulator without sockets: it takes each connection's bytes and answers with
// frames through SimHost. Tickets, rooms and the admin lines live here, so tests drive it directly.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ChatServiceWire.h"
#include "SimAdminConsole.h"
#include "SimHost.h"
#include "SimRoomDirectory.h"
#include "SimTicketBook.h"

namespace kivsim {

// How the authorizer answers an owner's next requests.
enum class SimAuthScript { kOk, kFail, kWeird, kSilent };

class SimCore {
public:
    static constexpr uint64_t kTicketLifetimeMs = 120000;

    SimCore(SimHost& host, uint16_t port, uint64_t ticketLifetimeMs = kTicketLifetimeMs);
    SimCore(const SimCore&) = delete;
    SimCore& operator=(const SimCore&) = delete;

    void OnOpen(ConnId conn);
    void OnBytes(ConnId conn, const uint8_t* bytes, size_t length);
    // The peer closed the connection.
    void OnClosed(ConnId conn);
    // Time passed: due admin waits are answered.
    void OnTick();
    int64_t NextTimeoutMs();

    // What the admin lines drive.
    const SimRoomDirectory& Rooms() const { return m_rooms; }
    uint32_t OwnerOfUid(uint32_t uid) const;
    void SetAuthScript(uint32_t owner, SimAuthScript script, const std::string& text);
    // The owner's next authorizations are answered as scripted, each delayMs after it came, as a
    // slow authorizer answers: a request that comes meanwhile is answered in its turn.
    void SetAuthDelay(uint32_t owner, uint64_t delayMs);
    size_t Pause(const std::string& room, uint32_t flag);
    size_t PushClientState(uint32_t owner, uint32_t code);
    size_t DropOwner(uint32_t owner);
    // Bytes handed to the sockets of the owner's chat connections.
    uint64_t HandedToOwner(uint32_t owner) const;
    // "<L> <hex>" of the owner's last statistics payload, "none" for a request without one.
    bool LastStats(uint32_t owner, std::string& line) const;

private:
    enum class Kind { kNew, kAdmin, kAuth, kChat };
    struct Connection {
        Kind kind = Kind::kNew;
        std::vector<uint8_t> greeting;
        FrameAssembler frames;
        uint32_t owner = 0;
        uint32_t uid = 0;
        bool service = false;
    };
    struct Script {
        SimAuthScript kind = SimAuthScript::kOk;
        std::string text;
        uint64_t delayMs = 0;
    };
    struct DelayedReply {
        uint64_t dueMs;
        ConnId conn;
        std::vector<uint8_t> frame;
        std::string what;
    };
    using Handler = void (SimCore::*)(ConnId, Connection&, WireReader&);
    struct Route {
        uint16_t type;
        Kind kind;
        Handler handler;
        const char* name;
    };
    static const Route kRoutes[];

    void TakeBytes(ConnId conn, const uint8_t* bytes, size_t length);
    void TakeFrames(ConnId conn);
    void Dispatch(ConnId conn, Connection& c, const std::vector<uint8_t>& body);
    void Drop(ConnId conn, const std::string& why);
    void Refuse(ConnId conn, uint16_t type, const char* name, const std::string& why);
    // True when the batch of reads was good and used the whole body; else the connection is
    // dropped, since nothing after a malformed frame can be trusted.
    bool Complete(ConnId conn, WireReader& reader, const char* name);
    void SendFrame(ConnId conn, const std::vector<uint8_t>& frame, const std::string& what);
    // An authorization reply, now or after the owner's delay.
    void SendAuthReply(ConnId conn, uint64_t delayMs, std::vector<uint8_t> frame,
                       const std::string& what);
    void SendDueReplies();
    void SendOk(ConnId conn, uint16_t answered);
    void Report(const SimMembership& to, uint32_t kind, uint32_t data,
                const std::vector<uint8_t>& bytes);
    SharedFrame ReportFrame(const SimMembership& to, uint32_t kind, uint32_t data,
                            const std::vector<uint8_t>& bytes);
    void SendReport(const SimMembership& to, uint32_t kind, uint32_t data,
                    const SharedFrame& frame);
    // The member's record to the viewer, in a frame shared with every viewer who sees the same
    // bytes, kept until the member changes or leaves: a join sends each record to every member.
    void ReportRecord(const SimMembership& member, const SimMembership& viewer, uint32_t data);
    void ForgetRecords(uint32_t uid) { m_records.erase(uid); }
    // One report of the room's text, then a tail, to many members: a frame for each spelling.
    struct SpelledReport {
        uint32_t kind;
        uint32_t data;
        std::vector<uint8_t> tail;
        std::map<std::string, SharedFrame> frames;
    };
    void ReportSpelled(SpelledReport& report, const SimMembership& to);
    void ReportUnrouted(ConnId to, uint32_t kind, uint32_t data, const std::vector<uint8_t>& bytes);
    void BroadcastRecord(const std::string& room, ConnId conn);
    void LeaveRoomOf(ConnId conn, const std::string& room);
    static bool ValidRoom(const std::string& room);
    std::string Name(ConnId conn) const;

    void OnHello(ConnId, Connection&, WireReader&);
    void OnAuthRequest(ConnId, Connection&, WireReader&);
    void OnService(ConnId, Connection&, WireReader&);
    void OnJoin(ConnId, Connection&, WireReader&);
    void OnRenew(ConnId, Connection&, WireReader&);
    void OnLeave(ConnId, Connection&, WireReader&);
    void OnRoomData(ConnId, Connection&, WireReader&);
    void OnUserData(ConnId, Connection&, WireReader&);
    void OnStatus(ConnId, Connection&, WireReader&);
    void OnPublish(ConnId, Connection&, WireReader&);
    void OnGrant(ConnId, Connection&, WireReader&);
    void OnQueryInterests(ConnId, Connection&, WireReader&);
    void OnQueryHot(ConnId, Connection&, WireReader&);
    void OnKeepAlive(ConnId, Connection&, WireReader&);
    void OnSetValue(ConnId, Connection&, WireReader&);
    void OnQueryLocations(ConnId, Connection&, WireReader&);

    SimHost& m_host;
    uint16_t m_port;
    SimTicketBook m_tickets;
    SimRoomDirectory m_rooms;
    SimAdminConsole m_admin;
    std::map<ConnId, Connection> m_connections;
    std::map<uint32_t, Script> m_scripts;
    std::map<uint32_t, std::string> m_stats;
    // uid, then what tells one viewer's copy from another's.
    std::map<uint32_t, std::map<std::string, SharedFrame>> m_records;
    std::vector<DelayedReply> m_delayedReplies;
    uint32_t m_nextUid = 1;
};

} // namespace kivsim
