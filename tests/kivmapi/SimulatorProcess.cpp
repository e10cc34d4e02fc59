#include "SimulatorProcess.h"

#include <chrono>

namespace {

std::string OwnFolder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

} // namespace

SimulatorProcess::SimulatorProcess() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    static int counter = 0;
    std::string stem = std::string(temp) + "kivsim-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(++counter);
    m_portFile = stem + ".port";
    m_logFile = stem + ".log";
    DeleteFileA(m_portFile.c_str());
    std::string command = "\"" + OwnFolder() + "kivchatsim.exe\" --port 0 --port-file \"" +
                          m_portFile + "\" --log \"" + m_logFile + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &m_process))
        return;
    WaitUntil([&] {
        unsigned long port = std::strtoul(ReadWholeFile(m_portFile).c_str(), nullptr, 10);
        m_port = port > 0 && port <= 65535 ? static_cast<uint16_t>(port) : 0;
        return m_port != 0 || WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0;
    });
    if (m_port && m_admin.Connect(m_port))
        m_admin.SendRaw("ADMIN\n", 6);
}

SimulatorProcess::~SimulatorProcess() {
    if (m_admin.IsOpen())
        Admin("quit");
    m_admin.Close();
    if (m_process.hProcess) {
        if (WaitForSingleObject(m_process.hProcess, 5000) != WAIT_OBJECT_0)
            TerminateProcess(m_process.hProcess, 1);
        WaitForSingleObject(m_process.hProcess, 5000);
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
    }
    DeleteFileA(m_portFile.c_str());
    DeleteFileA(m_logFile.c_str());
}

std::string SimulatorProcess::Admin(const std::string& command) {
    std::string line = command + "\n";
    if (!m_admin.SendRaw(line.data(), line.size()))
        return "(no admin connection)";
    std::string answer;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (answer != ".\n" &&
           (answer.size() < 3 || answer.compare(answer.size() - 3, 3, "\n.\n"))) {
        if (std::chrono::steady_clock::now() > deadline ||
            m_admin.ReceiveRaw(answer, 1000) == kivsim::ChatServiceSocket::kClosed)
            return answer + "(no end)";
    }
    return answer.substr(0, answer.size() - 2);
}

std::string SimulatorProcess::Log() const {
    return ReadWholeFile(m_logFile);
}
