// The simulator's admin connections: one text command per line, each answer ends with a line ".";
// a failed command answers "error <why>". Tests script the service with them and wait on it
// instead of sleeping. Lines sent while a wait blocks are answered after it, in order.
//   rooms                          "<members> <first spelling>" per room
//   members <room>                 "<uid> <owner> <status> <nick>" per member, in join order
//   auth <owner> ok|fail <text>|weird|silent   how the owner's next authorizations are answered
//   auth <owner> delay <ms>        each answered ok, ms (at most 120000) after it came
//   pause <room> 0|1               PAUSED to every member; "ok <members told>"
//   clientstate <owner> <code>     CLIENTSTATE to the owner's authorization connections; "ok <n>"
//   drop <owner>                   closes the owner's chat connections; "ok <n>"
//   stats <owner>                  "<L> <hex>" of the last statistics payload, or "none"
//   wait <room> <n> [ms] [at]      blocks until the room has exactly n members: "ok <n>", or
//                                  "timeout <count>" after ms (default 10000, at most 120000);
//                                  with "at", "ok <n>" is followed by "at <counter ms>", the
//                                  performance counter when the members were read, for timing
//   unsent                         "<bytes>" queued for the connections, not yet in their sockets
//   handed <owner>                 "<bytes>" handed to the sockets of the owner's chat connections
//   quit                           "ok", then the program ends
//   crash                          no answer: every connection is reset and the program ends
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "SimHost.h"

namespace kivsim {

class SimCore;

class SimAdminConsole {
public:
    static constexpr size_t kMaxLine = 1024;
    static constexpr size_t kMaxQueuedLines = 256; // lines sent ahead while a wait blocks
    static constexpr uint64_t kDefaultWaitMs = 10000;
    static constexpr uint64_t kMaxWaitMs = 120000;
    static constexpr uint64_t kMaxAuthDelayMs = 120000;

    SimAdminConsole(SimCore& core, SimHost& host) : m_core(core), m_host(host) {}
    void OnOpen(ConnId conn) { m_sessions[conn]; }
    // False when the connection must be closed (a line too long, too many lines ahead).
    bool OnText(ConnId conn, const uint8_t* bytes, size_t length);
    void OnClosed(ConnId conn) { m_sessions.erase(conn); }
    // Rooms changed, or time passed: answers the waits that are due.
    void OnChange();
    // Milliseconds until the next wait times out, -1 when none waits.
    int64_t NextTimeoutMs();

private:
    struct Session {
        std::string partial;
        std::deque<std::string> lines;
        bool waiting = false;
        std::string waitRoom;
        size_t waitCount = 0;
        bool waitAt = false;
        uint64_t deadline = 0;
    };
    using Command = std::vector<std::string> (SimAdminConsole::*)(ConnId, Session&,
                                                                  const std::vector<std::string>&);

    void RunLines(ConnId conn, Session& session);
    void Answer(ConnId conn, const std::vector<std::string>& lines);
    // Answers a wait when it is met or has timed out; true when it did.
    bool SettleWait(ConnId conn, Session& session);

    std::vector<std::string> Rooms(ConnId, Session&, const std::vector<std::string>& args);
    std::vector<std::string> Members(ConnId, Session&, const std::vector<std::string>& args);
    std::vector<std::string> Auth(ConnId, Session&, const std::vector<std::string>& args);
    std::vector<std::string> Pause(ConnId, Session&, const std::vector<std::string>& args);
    std::vector<std::string> ClientState(ConnId, Session&, const std::vector<std::string>& args);
    std::vector<std::string> Drop(ConnId, Session&, const std::vector<std::string>& args);
    std::vector<std::string> Stats(ConnId, Session&, const std::vector<std::string>& args);
    std::vector<std::string> Wait(ConnId, Session&, const std::vector<std::string>& args);
    std::vector<std::string> Unsent(ConnId, Session&, const std::vector<std::string>& args);
    std::vector<std::string> Handed(ConnId, Session&, const std::vector<std::string>& args);
    std::vector<std::string> Quit(ConnId, Session&, const std::vector<std::string>& args);
    std::vector<std::string> Crash(ConnId, Session&, const std::vector<std::string>& args);

    SimCore& m_core;
    SimHost& m_host;
    std::map<ConnId, Session> m_sessions;
    bool m_quitting = false;
};

} // namespace kivsim
