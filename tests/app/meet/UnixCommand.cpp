// kivtolv_unix_command.exe: starts the Unix command given on its command line, for tests that
// run something beside Wine (a program in a second prefix). Wine starts such a command by
// itself and hands back no process to wait on; starting it from a process of its own keeps
// whatever Wine does to the starting process away from the test. Exit code 0 when it started.
#include <windows.h>

#include <string>

int main() {
    std::string line = GetCommandLineA();
    // Past the program's own name, quoted or not.
    size_t at = line[0] == '"' ? line.find('"', 1) : line.find(' ');
    at = at == std::string::npos ? line.size() : line.find_first_not_of(' ', at + 1);
    if (at == std::string::npos || at >= line.size())
        return 2;
    std::string command = line.substr(at);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    return CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)
               ? 0
               : 1;
}
