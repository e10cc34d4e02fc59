#include "SimCore.h"

#include <cstdio>
#include <cstring>

#include "ZCEngineReports.h"

namespace kivsim {

const SimCore::Route SimCore::kRoutes[] = {
    {kAuthRequest, Kind::kAuth, &SimCore::OnAuthRequest, "AUTHREQ"},
    {kService, Kind::kChat, &SimCore::OnService, "SERVICE"},
    {kJoin, Kind::kChat, &SimCore::OnJoin, "JOIN"},
    {kRenew, Kind::kChat, &SimCore::OnRenew, "RENEW"},
    {kLeave, Kind::kChat, &SimCore::OnLeave, "LEAVE"},
    {kRoomData, Kind::kChat, &SimCore::OnRoomData, "ROOMDATA"},
    {kUserData, Kind::kChat, &SimCore::OnUserData, "USERDATA"},
    {kStatus, Kind::kChat, &SimCore::OnStatus, "STATUS"},
    {kPublish, Kind::kChat, &SimCore::OnPublish, "PUBLISH"},
    {kGrant, Kind::kChat, &SimCore::OnGrant, "GRANT"},
    {kQueryInterests, Kind::kChat, &SimCore::OnQueryInterests, "QINTERESTS"},
    {kQueryHot, Kind::kChat, &SimCore::OnQueryHot, "QHOT"},
    {kKeepAlive, Kind::kChat, &SimCore::OnKeepAlive, "KEEPALIVE"},
    {kSetValue, Kind::kChat, &SimCore::OnSetValue, "SETVALUE"},
    {kQueryLocations, Kind::kChat, &SimCore::OnQueryLocations, "QLOCATIONS"},
};

namespace {

std::string Hex(const std::vector<uint8_t>& bytes, size_t from) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = from; i < bytes.size(); ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

void Wipe(void* bytes, size_t length) {
    volatile uint8_t* p = static_cast<volatile uint8_t*>(bytes);
    while (length--)
        *p++ = 0;
}

// The statistics bytes of an authorization request: header {u32 1, u16 3, u16 10, u16 flag},
// then with flag 1 either nothing (the client sends the bare header when the payload would not
// fit) or u32 L and exactly L bytes.
bool ReadServicePacket(const std::vector<uint8_t>& packet, bool& hasPayload,
                       std::vector<uint8_t>& stats) {
    WireReader reader(packet.data(), packet.size());
    uint32_t kind = reader.U32();
    uint16_t a = reader.U16();
    uint16_t b = reader.U16();
    uint16_t flag = reader.U16();
    hasPayload = false;
    if (!reader.Ok() || kind != kServicePacketKindAuth || a != 3 || b != 10 || flag > 1)
        return false;
    if (reader.AtEnd())
        return true;
    if (flag == 0)
        return false;
    uint32_t length = reader.U32();
    if (!reader.Ok() || length != reader.Remaining())
        return false;
    hasPayload = true;
    stats.assign(packet.end() - static_cast<std::ptrdiff_t>(length), packet.end());
    return true;
}

std::vector<uint8_t> WithBytes(std::vector<uint8_t> head, const std::vector<uint8_t>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

} // namespace

SimCore::SimCore(SimHost& host, uint16_t port, uint64_t ticketLifetimeMs)
    : m_host(host), m_port(port),
      m_tickets([&host](uint8_t* out, size_t length) { return host.Random(out, length); },
                ticketLifetimeMs),
      m_admin(*this, host) {}

std::string SimCore::Name(ConnId conn) const {
    char text[32];
    auto it = m_connections.find(conn);
    if (it != m_connections.end() && it->second.owner)
        std::snprintf(text, sizeof text, "c%u/%u", conn, it->second.owner);
    else
        std::snprintf(text, sizeof text, "c%u", conn);
    return text;
}

void SimCore::OnOpen(ConnId conn) {
    m_connections[conn] = Connection();
    m_host.Log("open " + Name(conn));
}

void SimCore::OnBytes(ConnId conn, const uint8_t* bytes, size_t length) {
    TakeBytes(conn, bytes, length);
    // Admin lines run here only, never inside a request, so a command cannot pull the state
    // from under a handler.
    m_admin.OnChange();
}

void SimCore::TakeBytes(ConnId conn, const uint8_t* bytes, size_t length) {
    auto it = m_connections.find(conn);
    if (it == m_connections.end() || !length)
        return;
    Connection& c = it->second;
    if (c.kind == Kind::kAdmin) {
        if (!m_admin.OnText(conn, bytes, length))
            Drop(conn, "admin input over its limits");
        return;
    }
    if (c.kind == Kind::kNew && c.greeting.size() < kAdminGreetingSize) {
        // Six bytes tell an admin connection from a binary one: a frame is at least that long.
        size_t take = std::min(length, kAdminGreetingSize - c.greeting.size());
        c.greeting.insert(c.greeting.end(), bytes, bytes + take);
        bytes += take;
        length -= take;
        if (c.greeting.size() < kAdminGreetingSize)
            return;
        if (std::memcmp(c.greeting.data(), kAdminGreeting, kAdminGreetingSize) == 0) {
            c.kind = Kind::kAdmin;
            m_host.Log("admin " + Name(conn));
            m_admin.OnOpen(conn);
            if (length && !m_admin.OnText(conn, bytes, length))
                Drop(conn, "admin input over its limits");
            return;
        }
        c.frames.Feed(c.greeting.data(), c.greeting.size());
    }
    c.frames.Feed(bytes, length);
    TakeFrames(conn);
}

void SimCore::OnClosed(ConnId conn) {
    auto it = m_connections.find(conn);
    if (it == m_connections.end())
        return;
    m_host.Log("closed by peer " + Name(conn));
    if (it->second.kind == Kind::kChat) {
        std::vector<std::string> rooms = m_rooms.RoomsOf(conn);
        for (const std::string& room : rooms)
            LeaveRoomOf(conn, room);
    }
    if (it->second.kind == Kind::kAdmin)
        m_admin.OnClosed(conn);
    m_connections.erase(conn);
    m_admin.OnChange();
}

void SimCore::Drop(ConnId conn, const std::string& why) {
    auto it = m_connections.find(conn);
    if (it == m_connections.end())
        return;
    m_host.Log("closing " + Name(conn) + ": " + why);
    if (it->second.kind == Kind::kChat) {
        std::vector<std::string> rooms = m_rooms.RoomsOf(conn);
        for (const std::string& room : rooms)
            LeaveRoomOf(conn, room);
    }
    if (it->second.kind == Kind::kAdmin)
        m_admin.OnClosed(conn);
    m_connections.erase(conn);
    m_host.Close(conn);
}

void SimCore::TakeFrames(ConnId conn) {
    std::vector<uint8_t> body;
    for (;;) {
        auto it = m_connections.find(conn);
        if (it == m_connections.end())
            return;
        Connection& c = it->second;
        if (!c.frames.Next(body)) {
            if (c.frames.Failed())
                Drop(conn, "frame length out of bounds");
            return;
        }
        Dispatch(conn, c, body);
    }
}

void SimCore::Dispatch(ConnId conn, Connection& c, const std::vector<uint8_t>& body) {
    uint16_t type = FrameTypeOf(body);
    WireReader reader = BodyReader(body);
    if (c.kind == Kind::kNew) {
        if (type != kHello) {
            Drop(conn, "the first frame is not HELLO");
            return;
        }
        OnHello(conn, c, reader);
        return;
    }
    if (type == kHello) {
        Refuse(conn, type, "HELLO", "already introduced");
        return;
    }
    for (const Route& route : kRoutes) {
        if (route.type != type)
            continue;
        m_host.Log("in " + Name(conn) + " " + route.name + " " + std::to_string(body.size()));
        if (route.kind != c.kind) {
            Refuse(conn, type, route.name, "not on this connection");
            return;
        }
        (this->*route.handler)(conn, c, reader);
        return;
    }
    Refuse(conn, type, "frame", "unknown type " + std::to_string(type));
}

void SimCore::SendFrame(ConnId conn, const std::vector<uint8_t>& frame, const std::string& what) {
    if (m_host.Logging())
        m_host.Log("out " + Name(conn) + " " + what);
    m_host.Send(conn, frame);
}

void SimCore::SendOk(ConnId conn, uint16_t answered) {
    SendFrame(conn, WireWriter(kOk).U16(answered).Frame(), "OK " + std::to_string(answered));
}

void SimCore::Refuse(ConnId conn, uint16_t type, const char* name, const std::string& why) {
    m_host.Log("refused " + std::string(name) + " of " + Name(conn) + ": " + why);
    SendFrame(conn, WireWriter(kErr).U16(type).Str(why).Frame(), "ERR " + std::to_string(type));
}

bool SimCore::Complete(ConnId conn, WireReader& reader, const char* name) {
    if (reader.Ok() && reader.AtEnd())
        return true;
    Drop(conn, std::string("malformed ") + name);
    return false;
}

bool SimCore::ValidRoom(const std::string& room) {
    return !room.empty() && room.find('\0') == std::string::npos;
}

void SimCore::Report(const SimMembership& to, uint32_t kind, uint32_t data,
                     const std::vector<uint8_t>& bytes) {
    SendReport(to, kind, data, ReportFrame(to, kind, data, bytes));
}

SharedFrame SimCore::ReportFrame(const SimMembership& to, uint32_t kind, uint32_t data,
                                 const std::vector<uint8_t>& bytes) {
    return m_host.Share(
        WireWriter(kReport).Str(to.spelling).U32(kind).U32(data).Blob(bytes).Frame());
}

void SimCore::SendReport(const SimMembership& to, uint32_t kind, uint32_t data,
                         const SharedFrame& frame) {
    if (m_host.Logging())
        m_host.Log("out " + Name(to.conn) + " REPORT " + std::to_string(kind) + "/" +
                   std::to_string(data) + " " + LogQuoted(to.spelling));
    m_host.Send(to.conn, frame);
}

void SimCore::ReportRecord(const SimMembership& member, const SimMembership& viewer,
                           uint32_t data) {
    // A record differs between viewers only by the room's spelling and whether it shows the
    // member's number.
    std::string key = viewer.spelling;
    key += '\0';
    key += SimRoomDirectory::ShowsNumber(member, viewer) ? '1' : '0';
    key += std::to_string(data);
    SharedFrame& frame = m_records[member.uid][key];
    if (!frame)
        frame =
            ReportFrame(viewer, ZCD_USER_INFO, data, SimRoomDirectory::UserRecord(member, viewer));
    SendReport(viewer, ZCD_USER_INFO, data, frame);
}

void SimCore::ReportSpelled(SpelledReport& report, const SimMembership& to) {
    SharedFrame& frame = report.frames[to.spelling];
    if (!frame)
        frame = ReportFrame(to, report.kind, report.data,
                            WithBytes(SimRoomDirectory::RoomText(to), report.tail));
    SendReport(to, report.kind, report.data, frame);
}

void SimCore::ReportUnrouted(ConnId to, uint32_t kind, uint32_t data,
                             const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> frame =
        WireWriter(kReport).Str(std::string()).U32(kind).U32(data).Blob(bytes).Frame();
    SendFrame(to, frame, "REPORT " + std::to_string(kind) + "/" + std::to_string(data));
}

uint32_t SimCore::OwnerOfUid(uint32_t uid) const {
    for (const auto& entry : m_connections) {
        if (entry.second.kind == Kind::kChat && entry.second.uid == uid)
            return entry.second.owner;
    }
    return 0;
}

void SimCore::OnHello(ConnId conn, Connection& c, WireReader& reader) {
    uint8_t role = reader.U8();
    if (role == kRoleAuth) {
        uint32_t owner = reader.U32();
        if (!Complete(conn, reader, "HELLO"))
            return;
        c.kind = Kind::kAuth;
        c.owner = owner;
        m_host.Log("hello " + Name(conn) + " as authorization client");
        SendOk(conn, kHello);
        return;
    }
    if (role != kRoleChat) {
        Drop(conn, "HELLO with an unknown role");
        return;
    }
    uint8_t ticket[kTicketSize];
    reader.Raw(ticket, sizeof ticket);
    if (!Complete(conn, reader, "HELLO"))
        return;
    std::string tag = TicketTag(ticket, sizeof ticket);
    uint32_t owner = 0;
    SimTicketBook::Outcome outcome = m_tickets.Redeem(ticket, sizeof ticket, m_host.NowMs(), owner);
    Wipe(ticket, sizeof ticket);
    if (outcome != SimTicketBook::kAccepted) {
        static const char* const kWhy[] = {"", "unknown", "used", "expired"};
        m_host.Log("ticket " + tag + "... refused: " + kWhy[outcome]);
        SendFrame(conn, WireWriter(kErr).U16(kHello).Str("ticket refused").Frame(), "ERR 1");
        Drop(conn, "bad ticket");
        return;
    }
    c.kind = Kind::kChat;
    c.owner = owner;
    c.uid = m_nextUid++;
    m_host.Log("hello " + Name(conn) + " as chat client uid " + std::to_string(c.uid) +
               ", ticket " + tag + "...");
    SendOk(conn, kHello);
}

void SimCore::OnAuthRequest(ConnId conn, Connection& c, WireReader& reader) {
    uint32_t owner = reader.U32();
    std::vector<uint8_t> packet = reader.Blob(kMaxData);
    if (!Complete(conn, reader, "AUTHREQ"))
        return;
    if (owner != c.owner) {
        Refuse(conn, kAuthRequest, "AUTHREQ", "owner differs from HELLO");
        return;
    }
    bool hasPayload = false;
    std::vector<uint8_t> stats;
    if (!ReadServicePacket(packet, hasPayload, stats)) {
        Refuse(conn, kAuthRequest, "AUTHREQ", "malformed service packet");
        return;
    }
    std::string line = hasPayload ? std::to_string(stats.size()) + " " + Hex(stats, 0) : "none";
    m_stats[owner] = line;
    m_host.Log("stats " + std::to_string(owner) + " " + line);

    Script script = m_scripts[owner];
    std::vector<uint8_t> reply = {0, 0};
    switch (script.kind) {
    case SimAuthScript::kSilent:
        m_host.Log("authorization of " + std::to_string(owner) + " left unanswered");
        return;
    case SimAuthScript::kWeird:
        reply.push_back('X');
        break;
    case SimAuthScript::kFail: {
        std::string text = script.text.substr(0, kMaxText);
        reply.push_back(kReplyFailure);
        reply.push_back(static_cast<uint8_t>(text.size()));
        reply.push_back(static_cast<uint8_t>(text.size() >> 8));
        reply.insert(reply.end(), text.begin(), text.end());
        reply.push_back(0);
        break;
    }
    case SimAuthScript::kOk: {
        uint8_t ticket[kTicketSize];
        if (!m_tickets.Issue(owner, m_host.NowMs(), ticket)) {
            m_host.Log("no ticket for " + std::to_string(owner) + ": the random source failed");
            static const char kText[] = "No ticket available";
            reply.push_back(kReplyFailure);
            reply.push_back(sizeof kText - 1);
            reply.push_back(0);
            reply.insert(reply.end(), kText, kText + sizeof kText);
            break;
        }
        reply.push_back(kReplySuccess);
        for (int shift = 0; shift < 32; shift += 8)
            reply.push_back(static_cast<uint8_t>(kLoopbackAddress >> shift));
        reply.push_back(static_cast<uint8_t>(m_port));
        reply.push_back(static_cast<uint8_t>(m_port >> 8));
        reply.insert(reply.end(), ticket, ticket + kTicketSize);
        std::string tag = TicketTag(ticket, sizeof ticket);
        Wipe(ticket, sizeof ticket);
        std::vector<uint8_t> frame = WireWriter(kAuthReply).Blob(reply).Frame();
        Wipe(reply.data(), reply.size());
        SendAuthReply(conn, script.delayMs, std::move(frame),
                      "AUTHREPLY ok, ticket " + tag + "...");
        return;
    }
    }
    SendAuthReply(conn, script.delayMs, WireWriter(kAuthReply).Blob(reply).Frame(),
                  "AUTHREPLY " + std::string(1, static_cast<char>(reply[2])));
}

void SimCore::SendAuthReply(ConnId conn, uint64_t delayMs, std::vector<uint8_t> frame,
                            const std::string& what) {
    if (delayMs == 0) {
        SendFrame(conn, frame, what);
        Wipe(frame.data(), frame.size());
        return;
    }
    m_host.Log("authorization reply held for " + std::to_string(delayMs) + " ms");
    m_delayedReplies.push_back(
        DelayedReply{m_host.NowMs() + delayMs, conn, std::move(frame), what});
}

void SimCore::SendDueReplies() {
    const uint64_t now = m_host.NowMs();
    // In the order they came, each once it is due; one for a connection gone is dropped.
    while (!m_delayedReplies.empty() && m_delayedReplies.front().dueMs <= now) {
        DelayedReply due = std::move(m_delayedReplies.front());
        m_delayedReplies.erase(m_delayedReplies.begin());
        if (m_connections.count(due.conn))
            SendFrame(due.conn, due.frame, due.what);
        Wipe(due.frame.data(), due.frame.size());
    }
}

void SimCore::OnTick() {
    SendDueReplies();
    m_admin.OnChange();
}

int64_t SimCore::NextTimeoutMs() {
    int64_t next = m_admin.NextTimeoutMs();
    if (!m_delayedReplies.empty()) {
        const uint64_t now = m_host.NowMs();
        const uint64_t due = m_delayedReplies.front().dueMs;
        const int64_t left = due > now ? static_cast<int64_t>(due - now) : 0;
        if (next < 0 || left < next)
            next = left;
    }
    return next;
}

void SimCore::OnService(ConnId conn, Connection& c, WireReader& reader) {
    if (!Complete(conn, reader, "SERVICE"))
        return;
    c.service = true;
    SendOk(conn, kService);
}

void SimCore::OnJoin(ConnId conn, Connection& c, WireReader& reader) {
    std::string spelling = reader.Str();
    Identity ident = reader.Ident();
    if (!Complete(conn, reader, "JOIN"))
        return;
    if (!c.service) {
        Refuse(conn, kJoin, "JOIN", "no chat service yet");
        return;
    }
    if (!ValidRoom(spelling)) {
        Refuse(conn, kJoin, "JOIN", "bad room name");
        return;
    }
    if (m_rooms.Member(spelling, conn)) {
        m_host.Log("renew " + LogQuoted(spelling) + " by " + Name(conn));
        return;
    }
    if (m_rooms.RoomsOf(conn).size() >= SimRoomDirectory::kMaxRoomsPerMember) {
        Refuse(conn, kJoin, "JOIN", "too many rooms");
        return;
    }
    SimMembership member;
    member.conn = conn;
    member.uid = c.uid;
    member.owner = c.owner;
    member.spelling = spelling;
    member.ident = ident;
    SimRoom& room = m_rooms.Join(member);
    const SimMembership& self = room.members.back();
    uint32_t count = static_cast<uint32_t>(room.members.size());
    m_host.Log(Name(conn) + " joined " + LogQuoted(spelling) + ", " + std::to_string(count) +
               " members");
    for (const SimMembership& other : room.members) {
        if (other.conn != conn)
            ReportRecord(other, self, ZCD_USER_INFO_UPDATE);
    }
    ReportRecord(self, self, ZCD_USER_INFO_UPDATE);
    Report(self, ZCD_ROOM_JOINED, 0, SimRoomDirectory::RoomText(self));
    Report(self, ZCD_ROOM_JOINED, count, SimRoomDirectory::RoomText(self));
    SpelledReport counted{ZCD_ROOM_JOINED, count, {}, {}};
    for (const SimMembership& other : room.members) {
        if (other.conn == conn)
            continue;
        ReportRecord(self, other, ZCD_USER_INFO_UPDATE);
        ReportSpelled(counted, other);
    }
}

void SimCore::OnRenew(ConnId conn, Connection&, WireReader& reader) {
    std::string room = reader.Str();
    if (!Complete(conn, reader, "RENEW"))
        return;
    m_host.Log("renew " + LogQuoted(room) + " by " + Name(conn) +
               (m_rooms.Member(room, conn) ? "" : " (not a member)"));
}

void SimCore::LeaveRoomOf(ConnId conn, const std::string& roomName) {
    SimMembership* found = m_rooms.Member(roomName, conn);
    if (!found)
        return;
    SimMembership leaver = *found;
    m_rooms.Leave(roomName, conn);
    ForgetRecords(leaver.uid);
    m_host.Log(Name(conn) + " left " + LogQuoted(leaver.spelling));
    SimRoom* room = m_rooms.Find(roomName);
    if (room) {
        uint32_t count = static_cast<uint32_t>(room->members.size());
        SpelledReport counted{ZCD_ROOM_JOINED, count, {}, {}};
        for (const SimMembership& other : room->members) {
            ReportRecord(leaver, other, ZCD_USER_INFO_LEFT);
            ReportSpelled(counted, other);
        }
        ForgetRecords(leaver.uid);
    }
}

void SimCore::OnLeave(ConnId conn, Connection&, WireReader& reader) {
    std::string room = reader.Str();
    if (!Complete(conn, reader, "LEAVE"))
        return;
    if (!m_rooms.Member(room, conn)) {
        Refuse(conn, kLeave, "LEAVE", "not in " + LogQuoted(room));
        return;
    }
    LeaveRoomOf(conn, room);
}

void SimCore::OnRoomData(ConnId conn, Connection&, WireReader& reader) {
    std::string roomName = reader.Str();
    std::vector<uint8_t> data = reader.Blob(kMaxData);
    if (!Complete(conn, reader, "ROOMDATA"))
        return;
    SimMembership* sender = m_rooms.Member(roomName, conn);
    if (!sender) {
        Refuse(conn, kRoomData, "ROOMDATA", "not in " + LogQuoted(roomName));
        return;
    }
    // The sender gets its own line back too: that is how it knows the line went out.
    SimRoom* room = m_rooms.Find(roomName);
    SpelledReport line{ZCD_ROOM_DATA, ZCD_ROOM_DATA_PUBLIC, data, {}};
    for (const SimMembership& viewer : room->members) {
        ReportRecord(*sender, viewer, ZCD_USER_INFO_PUBLIC_SENDER);
        ReportSpelled(line, viewer);
    }
}

void SimCore::OnUserData(ConnId conn, Connection&, WireReader& reader) {
    std::string roomName = reader.Str();
    uint32_t uid = reader.U32();
    std::vector<uint8_t> data = reader.Blob(kMaxData);
    if (!Complete(conn, reader, "USERDATA"))
        return;
    SimMembership* sender = m_rooms.Member(roomName, conn);
    SimMembership* target = m_rooms.MemberByUid(roomName, uid);
    if (!sender || !target) {
        Refuse(conn, kUserData, "USERDATA",
               "no user " + std::to_string(uid) + " with the sender in " + LogQuoted(roomName));
        return;
    }
    Report(*target, ZCD_USER_INFO, ZCD_USER_INFO_PRIVATE_SENDER,
           SimRoomDirectory::UserRecord(*sender, *target));
    Report(*target, ZCD_ROOM_DATA, ZCD_ROOM_DATA_TO_OWN_USER,
           WithBytes(SimRoomDirectory::RoomText(*target), data));
}

void SimCore::BroadcastRecord(const std::string& roomName, ConnId conn) {
    SimMembership* member = m_rooms.Member(roomName, conn);
    SimRoom* room = m_rooms.Find(roomName);
    if (!member || !room)
        return;
    ForgetRecords(member->uid);
    for (const SimMembership& viewer : room->members)
        ReportRecord(*member, viewer, ZCD_USER_INFO_UPDATE);
}

void SimCore::OnStatus(ConnId conn, Connection&, WireReader& reader) {
    std::string room = reader.Str();
    uint32_t status = reader.U32();
    if (!Complete(conn, reader, "STATUS"))
        return;
    SimMembership* member = m_rooms.Member(room, conn);
    if (!member) {
        Refuse(conn, kStatus, "STATUS", "not in " + LogQuoted(room));
        return;
    }
    member->ident.status = status & 0xFF;
    BroadcastRecord(room, conn);
}

void SimCore::OnPublish(ConnId conn, Connection&, WireReader& reader) {
    std::string room = reader.Str();
    Identity ident = reader.Ident();
    if (!Complete(conn, reader, "PUBLISH"))
        return;
    SimMembership* member = m_rooms.Member(room, conn);
    if (!member) {
        Refuse(conn, kPublish, "PUBLISH", "not in " + LogQuoted(room));
        return;
    }
    member->ident = ident;
    BroadcastRecord(room, conn);
}

void SimCore::OnGrant(ConnId conn, Connection&, WireReader& reader) {
    std::string room = reader.Str();
    uint32_t uid = reader.U32();
    if (!Complete(conn, reader, "GRANT"))
        return;
    SimMembership* member = m_rooms.Member(room, conn);
    SimMembership* target = m_rooms.MemberByUid(room, uid);
    if (!member || !target) {
        Refuse(conn, kGrant, "GRANT",
               "no user " + std::to_string(uid) + " with the sender in " + LogQuoted(room));
        return;
    }
    member->grantedTo.insert(uid);
    Report(*target, ZCD_USER_INFO, ZCD_USER_INFO_UPDATE,
           SimRoomDirectory::UserRecord(*member, *target));
}

void SimCore::OnQueryInterests(ConnId conn, Connection&, WireReader& reader) {
    std::string room = reader.Str();
    uint32_t uid = reader.U32();
    if (!Complete(conn, reader, "QINTERESTS"))
        return;
    SimMembership* asker = m_rooms.Member(room, conn);
    if (!asker) {
        Refuse(conn, kQueryInterests, "QINTERESTS", "not in " + LogQuoted(room));
        return;
    }
    const SimMembership* user = m_rooms.MemberByUid(room, uid);
    // The member pointers stay valid: nothing joins or leaves while the answer is built.
    Report(*asker, ZCD_USER_INTERESTS, uid, SimRoomDirectory::InterestsAnswer(*asker, user));
}

void SimCore::OnQueryHot(ConnId conn, Connection& c, WireReader& reader) {
    int32_t category = reader.I32();
    uint8_t mode = reader.U8();
    if (!Complete(conn, reader, "QHOT"))
        return;
    if (!c.service || mode > 1) {
        Refuse(conn, kQueryHot, "QHOT", c.service ? "bad mode" : "no chat service yet");
        return;
    }
    std::vector<SimHotPlace> places = m_rooms.HotPlaces(category, mode);
    if (places.empty()) {
        std::vector<uint8_t> data;
        for (int shift = 0; shift < 32; shift += 8)
            data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(category) >> shift));
        ReportUnrouted(conn, ZCD_ENGINE_ERROR, ZCD_ENGINE_ERROR_NO_HOT_PLACES << 16, data);
        return;
    }
    ReportUnrouted(conn, mode ? ZCD_HOT_PLACES_DOMAINS : ZCD_HOT_PLACES_SITES,
                   ZCHotPlacesWord(category, static_cast<uint32_t>(places.size())),
                   SimRoomDirectory::HotPlacesData(places, mode == 1));
}

void SimCore::OnKeepAlive(ConnId conn, Connection&, WireReader& reader) {
    Complete(conn, reader, "KEEPALIVE");
}

void SimCore::OnSetValue(ConnId conn, Connection&, WireReader& reader) {
    uint8_t flag = reader.U8();
    uint16_t code = reader.U16();
    std::string text = reader.Str();
    if (!Complete(conn, reader, "SETVALUE"))
        return;
    m_host.Log("value of " + Name(conn) + ": flag " + std::to_string(flag) + ", code " +
               std::to_string(code) + ", " + LogQuoted(text));
}

void SimCore::OnQueryLocations(ConnId conn, Connection&, WireReader& reader) {
    std::string first = reader.Str();
    std::string second = reader.Str();
    uint32_t mode = reader.U32();
    if (!Complete(conn, reader, "QLOCATIONS"))
        return;
    m_host.Log("locations asked by " + Name(conn) + ": " + LogQuoted(first) + ", " +
               LogQuoted(second) + ", mode " + std::to_string(mode));
}

void SimCore::SetAuthScript(uint32_t owner, SimAuthScript script, const std::string& text) {
    m_scripts[owner] = Script{script, text, 0};
}

void SimCore::SetAuthDelay(uint32_t owner, uint64_t delayMs) {
    m_scripts[owner] = Script{SimAuthScript::kOk, std::string(), delayMs};
}

size_t SimCore::Pause(const std::string& roomName, uint32_t flag) {
    SimRoom* room = m_rooms.Find(roomName);
    if (!room)
        return 0;
    for (const SimMembership& member : room->members)
        SendFrame(member.conn, WireWriter(kPaused).Str(member.spelling).U32(flag).Frame(),
                  "PAUSED " + LogQuoted(member.spelling) + " " + std::to_string(flag));
    return room->members.size();
}

size_t SimCore::PushClientState(uint32_t owner, uint32_t code) {
    size_t told = 0;
    for (const auto& entry : m_connections) {
        if (entry.second.kind != Kind::kAuth || entry.second.owner != owner)
            continue;
        SendFrame(entry.first, WireWriter(kClientState).U32(code).Frame(),
                  "CLIENTSTATE " + std::to_string(code));
        ++told;
    }
    return told;
}

size_t SimCore::DropOwner(uint32_t owner) {
    std::vector<ConnId> chosen;
    for (const auto& entry : m_connections) {
        if (entry.second.kind == Kind::kChat && entry.second.owner == owner)
            chosen.push_back(entry.first);
    }
    for (ConnId conn : chosen)
        Drop(conn, "dropped by the admin");
    return chosen.size();
}

uint64_t SimCore::HandedToOwner(uint32_t owner) const {
    uint64_t handed = 0;
    for (const auto& entry : m_connections) {
        if (entry.second.kind == Kind::kChat && entry.second.owner == owner)
            handed += m_host.Handed(entry.first);
    }
    return handed;
}

bool SimCore::LastStats(uint32_t owner, std::string& line) const {
    auto it = m_stats.find(owner);
    if (it == m_stats.end())
        return false;
    line = it->second;
    return true;
}

} // namespace kivsim
