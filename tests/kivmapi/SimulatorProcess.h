// The chat-service simulator run for one test: kivchatsim.exe from the test's own folder on a
// free port, with an admin connection to script it. Stopped (and waited for) when destroyed.
#pragma once

#include "ChatServiceSocket.h"
#include "Polling.h"

#include <windows.h>

#include <cstdint>
#include <string>

class SimulatorProcess {
public:
    SimulatorProcess();
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    // False when the program did not start or publish its port in time.
    bool Ok() const { return m_port != 0 && m_admin.IsOpen(); }
    uint16_t Port() const { return m_port; }
    // One admin command; the answer lines without the closing ".".
    std::string Admin(const std::string& command);
    std::string Log() const;

private:
    PROCESS_INFORMATION m_process = {};
    std::string m_portFile, m_logFile;
    uint16_t m_port = 0;
    kivsim::ChatServiceSocket m_admin;
};
