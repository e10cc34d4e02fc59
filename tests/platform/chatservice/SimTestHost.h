// An in-memory SimHost for driving the simulator core directly: frames and text each connection
// received, closes, log lines, a settable clock and a random source that can be made to fail.
#pragma once

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ChatServiceWire.h"
#include "SimCore.h"
#include "SimHost.h"
#include "ZCEngineReports.h"

namespace kivsim {

struct SimReport {
    std::string route;
    uint32_t kind = 0;
    uint32_t data = 0;
    std::vector<uint8_t> bytes;
    const ZCUserInfoRecord& Record() const {
        return *reinterpret_cast<const ZCUserInfoRecord*>(bytes.data());
    }
    // The text at the front of the data, up to its NUL.
    std::string Room() const {
        return std::string(reinterpret_cast<const char*>(bytes.data()),
                           strnlen(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
};

class SimTestHost : public SimHost {
public:
    void Send(ConnId conn, const SharedFrame& frame) override {
        m_received[conn].insert(m_received[conn].end(), frame->begin(), frame->end());
        m_sent[conn].push_back(frame);
    }
    using SimHost::Send;
    void Close(ConnId conn) override { closed.insert(conn); }
    void Log(const std::string& line) override { log.push_back(line); }
    uint64_t NowMs() override { return now; }
    double CounterMs() override { return counter; }
    bool Random(uint8_t* out, size_t length) override {
        if (randomFails)
            return false;
        for (size_t i = 0; i < length; ++i) {
            m_state ^= m_state << 13;
            m_state ^= m_state >> 7;
            m_state ^= m_state << 17;
            out[i] = static_cast<uint8_t>(m_state >> 24);
        }
        return true;
    }
    void Quit() override { quit = true; }
    void Crash() override { crashed = true; }

    // The frames a connection received since the last call, and the ones after a text part.
    std::vector<std::vector<uint8_t>> TakeFrames(ConnId conn) {
        FrameAssembler frames;
        std::vector<uint8_t>& bytes = m_received[conn];
        frames.Feed(bytes.data(), bytes.size());
        bytes.clear();
        std::vector<std::vector<uint8_t>> out;
        std::vector<uint8_t> body;
        while (frames.Next(body))
            out.push_back(body);
        return out;
    }
    // The REPORT frames among them; other frames are dropped.
    std::vector<SimReport> TakeReports(ConnId conn) {
        std::vector<SimReport> out;
        for (const auto& body : TakeFrames(conn)) {
            if (FrameTypeOf(body) != kReport)
                continue;
            WireReader reader = BodyReader(body);
            SimReport report;
            report.route = reader.Str();
            report.kind = reader.U32();
            report.data = reader.U32();
            report.bytes = reader.Blob(kMaxFrameBody);
            if (reader.Ok() && reader.AtEnd())
                out.push_back(report);
        }
        return out;
    }
    // The frames handed for a connection since the last call, as the objects they were.
    std::vector<SharedFrame> TakeSent(ConnId conn) {
        std::vector<SharedFrame> out;
        out.swap(m_sent[conn]);
        return out;
    }
    std::string TakeText(ConnId conn) {
        std::vector<uint8_t>& bytes = m_received[conn];
        std::string text(bytes.begin(), bytes.end());
        bytes.clear();
        return text;
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : log) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    uint64_t now = 1000;
    double counter = 0;
    bool randomFails = false;
    bool quit = false;
    bool crashed = false;
    std::set<ConnId> closed;
    std::vector<std::string> log;

private:
    std::map<ConnId, std::vector<uint8_t>> m_received;
    std::map<ConnId, std::vector<SharedFrame>> m_sent;
    uint64_t m_state = 0x9E3779B97F4A7C15ull;
};

// The core with helpers that speak for clients.
class SimDriver {
public:
    explicit SimDriver(uint64_t ticketLifetimeMs = SimCore::kTicketLifetimeMs)
        : core(host, 7411, ticketLifetimeMs) {}

    ConnId Open() {
        ConnId conn = m_next++;
        core.OnOpen(conn);
        return conn;
    }
    void Send(ConnId conn, const std::vector<uint8_t>& frame) {
        core.OnBytes(conn, frame.data(), frame.size());
    }
    void SendText(ConnId conn, const std::string& text) {
        core.OnBytes(conn, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    // An authorization connection of owner that said HELLO.
    ConnId OpenAuth(uint32_t owner) {
        ConnId conn = Open();
        Send(conn, MakeHelloAuth(owner));
        host.TakeFrames(conn);
        return conn;
    }
    // The reply bytes to an authorization request with this packet (empty when none came).
    std::vector<uint8_t> Authorize(ConnId auth, uint32_t owner,
                                   const std::vector<uint8_t>& packet) {
        Send(auth, MakeAuthRequest(owner, packet.data(), packet.size()));
        std::vector<uint8_t> reply;
        for (const auto& body : host.TakeFrames(auth)) {
            if (FrameTypeOf(body) == kAuthReply)
                ReadAuthReply(body, reply);
        }
        return reply;
    }
    std::vector<uint8_t> Ticket(uint32_t owner) {
        ConnId auth = OpenAuth(owner);
        std::vector<uint8_t> reply = Authorize(auth, owner, BarePacket());
        core.OnClosed(auth);
        if (reply.size() != kReplySuccessSize)
            return {};
        return std::vector<uint8_t>(reply.begin() + 9, reply.end());
    }
    static std::vector<uint8_t> BarePacket() { return {1, 0, 0, 0, 3, 0, 10, 0, 0, 0}; }
    static std::vector<uint8_t> HelloChat(const std::vector<uint8_t>& ticket) {
        return WireWriter(kHello).U8(kRoleChat).Raw(ticket.data(), ticket.size()).Frame();
    }
    // A chat connection of owner with the service granted.
    ConnId OpenChat(uint32_t owner) {
        std::vector<uint8_t> ticket = Ticket(owner);
        ConnId conn = Open();
        Send(conn, HelloChat(ticket));
        Send(conn, WireWriter(kService).Frame());
        host.TakeFrames(conn);
        return conn;
    }
    static Identity Ident(const std::string& nick, uint8_t anonymous = 0,
                          std::vector<int16_t> categories = {-1, -1, -1, -1}) {
        Identity ident;
        ident.nick = nick;
        ident.description = nick + "'s line";
        ident.anonymous = anonymous;
        for (int i = 0; i < kInterestSlots; ++i) {
            ident.interests[i].category = categories[i];
            ident.interests[i].text =
                categories[i] >= 0 ? nick + " likes " + std::to_string(i) : "";
        }
        return ident;
    }
    void Join(ConnId conn, const std::string& room, const Identity& ident) {
        Send(conn, WireWriter(kJoin).Str(room).Ident(ident).Frame());
    }
    SimTestHost host;
    SimCore core;

private:
    ConnId m_next = 1;
};

} // namespace kivsim
