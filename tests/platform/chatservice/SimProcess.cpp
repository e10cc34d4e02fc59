#include "SimProcess.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kivsim {

namespace {

constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kStopTimeoutMs = 10000;

std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}

bool ReadPort(const std::string& path, uint16_t& port) {
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return false;
    unsigned value = 0;
    bool ok = std::fscanf(file, "%u", &value) == 1 && value > 0 && value < 65536;
    std::fclose(file);
    port = static_cast<uint16_t>(value);
    return ok;
}

} // namespace

std::string ProgramFolder() {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length < sizeof path ? length : 0);
    size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

SimProcess::SimProcess(const std::string& logFile, uint16_t port, const std::string& options)
    : m_logFile(logFile) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char name[64];
    static LONG counter = 0;
    std::snprintf(name, sizeof name, "kivsim_%lu_%ld.port", GetCurrentProcessId(),
                  InterlockedIncrement(&counter));
    m_portFile = std::string(temp) + name;
    DeleteFileA(m_portFile.c_str());

    std::string program = ProgramFolder() + "kivchatsim.exe";
    std::string command =
        Quote(program) + " --port " + std::to_string(port) + " --port-file " + Quote(m_portFile);
    if (!logFile.empty())
        command += " --log " + Quote(logFile);
    if (!options.empty())
        command += " " + options;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::vector<char> line(command.begin(), command.end());
    line.push_back(0);
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &m_process))
        return;
    DWORD deadline = GetTickCount() + kStartTimeoutMs;
    while (!ReadPort(m_portFile, m_port)) {
        if (WaitForSingleObject(m_process.hProcess, 20) == WAIT_OBJECT_0 ||
            static_cast<int>(deadline - GetTickCount()) <= 0)
            return;
    }
    if (!m_admin.Connect(m_port))
        m_port = 0;
}

SimProcess::~SimProcess() {
    Stop();
    CloseHandles();
    DeleteFileA(m_portFile.c_str());
}

std::string SimProcess::Log() const {
    std::ifstream file(m_logFile, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool SimProcess::Running() const {
    return m_process.hProcess && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
}

std::vector<std::string> SimProcess::Admin(const std::string& line, unsigned timeoutMs) {
    return m_admin.Command(line, timeoutMs);
}

bool SimProcess::HandedOn(unsigned timeoutMs) {
    const DWORD deadline = GetTickCount() + timeoutMs;
    for (;;) {
        if (Admin("unsent") == std::vector<std::string>{"0"})
            return true;
        if (static_cast<int>(deadline - GetTickCount()) <= 0)
            return false;
        Sleep(10);
    }
}

bool SimProcess::Crash() {
    if (!Running())
        return false;
    // Not TerminateProcess: Wine may keep a killed process's sockets, its port among them, open
    // for minutes, so the service would be seen gone late and could not come back on its port.
    if (m_admin.IsOpen())
        Admin("crash", kStopTimeoutMs);
    m_admin.Close();
    const bool ended = WaitForSingleObject(m_process.hProcess, kStopTimeoutMs) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(m_process.hProcess, 1);
    CloseHandles();
    return ended;
}

void SimProcess::CloseHandles() {
    if (m_process.hProcess)
        CloseHandle(m_process.hProcess);
    if (m_process.hThread)
        CloseHandle(m_process.hThread);
    m_process = {};
}

bool SimProcess::Stop() {
    if (!Running())
        return false;
    if (m_admin.IsOpen())
        Admin("quit", kStopTimeoutMs);
    m_admin.Close();
    if (WaitForSingleObject(m_process.hProcess, kStopTimeoutMs) == WAIT_OBJECT_0)
        return true;
    TerminateProcess(m_process.hProcess, 1);
    WaitForSingleObject(m_process.hProcess, kStopTimeoutMs);
    return false;
}

} // namespace kivsim
