#include "KivClientConfig.h"

#include <windows.h>

namespace {

// The file's first bytes, up to limit; empty when it cannot be read. One read: the profile
// functions open the file again for every key.
std::string ReadFileStart(const char* path, DWORD limit) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string text(limit, '\0');
    DWORD read = 0;
    if (!ReadFile(file, &text[0], limit, &read, nullptr))
        read = 0;
    CloseHandle(file);
    text.resize(read);
    return text;
}

} // namespace

KivClientConfig LoadKivClientConfig(const char* path) {
    KivClientConfig c = ParseKivClientConfig(ReadFileStart(path, 64 * 1024));
    char env[16];
    DWORD envLength = GetEnvironmentVariableA("KIVSIM_PORT", env, sizeof env);
    if (envLength > 0 && envLength < sizeof env) {
        uint32_t port = ParseNumber(env, c.servicePort);
        if (port > 0 && port <= UINT16_MAX)
            c.servicePort = static_cast<uint16_t>(port);
    }
    return c;
}
