// kivchatsim.exe: the chat-service simulator the stand-ins talk to.
//   kivchatsim [--port N] [--port-file FILE] [--log FILE] [--ticket-ttl SECONDS]
//              [--max-clients N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SimServer.h"

namespace {

bool ReadNumber(const char* text, unsigned long max, unsigned long& value) {
    char* end = nullptr;
    value = std::strtoul(text, &end, 10);
    return end && end != text && *end == 0 && value <= max;
}

int Usage() {
    std::fprintf(stderr, "usage: kivchatsim [--port N] [--port-file FILE] [--log FILE] "
                         "[--ticket-ttl SECONDS] [--max-clients N]\n");
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    kivsim::SimServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        unsigned long number = 0;
        if (!value)
            return Usage();
        if (std::strcmp(name, "--port") == 0 && ReadNumber(value, 65535, number))
            options.port = static_cast<uint16_t>(number);
        else if (std::strcmp(name, "--ticket-ttl") == 0 && ReadNumber(value, 86400, number))
            options.ticketLifetimeMs = static_cast<uint64_t>(number) * 1000;
        else if (std::strcmp(name, "--max-clients") == 0 && ReadNumber(value, 10000, number) &&
                 number > 0)
            options.maxClients = number;
        else if (std::strcmp(name, "--port-file") == 0)
            options.portFile = value;
        else if (std::strcmp(name, "--log") == 0)
            options.logFile = value;
        else
            return Usage();
        ++i;
    }
    kivsim::SimServer server(options);
    return server.Run();
}
