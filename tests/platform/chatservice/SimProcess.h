// Test side of the simulator: starts kivchatsim.exe (from the test's own folder) on a free port,
// speaks admin lines to it, and ends it when done, by its process handle. The log file stays the
// caller's: it outlives the simulator.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ChatServiceSocket.h"

namespace kivsim {

class SimProcess {
public:
    // logFile: where the simulator logs (empty: its stderr); port: the one to listen on (0: a
    // free one); options: more of the command line. Its admin link is one of its connections.
    explicit SimProcess(const std::string& logFile = std::string(), uint16_t port = 0,
                        const std::string& options = std::string());
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // 0 when the simulator did not come up.
    uint16_t Port() const { return m_port; }
    // One admin command; the answer lines without the closing "."; empty on a lost connection.
    std::vector<std::string> Admin(const std::string& line, unsigned timeoutMs = 20000);
    // Says "quit" and waits for the end; true when it ended by itself.
    bool Stop();
    // Has the simulator fail, the way a service that crashes goes: its connections are reset
    // without a word, and it ends at once. True when it ended.
    bool Crash();
    // Waits until the simulator has handed everything it queued to its sockets, so that what a
    // crash drops is only what the peers had not read; false at the time-out.
    bool HandedOn(unsigned timeoutMs = 10000);
    bool Running() const;
    // What the simulator has logged so far to the log file it was given.
    std::string Log() const;

private:
    void CloseHandles();

    PROCESS_INFORMATION m_process = {};
    uint16_t m_port = 0;
    std::string m_portFile;
    std::string m_logFile;
    SimAdminLink m_admin;
};

// The folder of the running test program, with a trailing backslash.
std::string ProgramFolder();

} // namespace kivsim
