#include "KivClientConfig.h"

#include <windows.h>

#include <cstdio>

namespace {

std::string ReadText(const char* path, const char* section, const char* key,
                     const std::string& fallback) {
    char value[1024];
    GetPrivateProfileStringA(section, key, fallback.c_str(), value, sizeof value, path);
    return value;
}

uint32_t ReadNumber(const char* path, const char* section, const char* key, uint32_t fallback) {
    return ParseNumber(ReadText(path, section, key, ""), fallback);
}

} // namespace

KivClientConfig LoadKivClientConfig(const char* path) {
    KivClientConfig c;
    c.version = ReadNumber(path, "Client", "Version", c.version);
    c.noApi = ReadNumber(path, "Client", "NoApi", 0) != 0;
    c.failSends = ReadNumber(path, "Client", "FailSends", 0);
    c.failCodes = ParseNumberList(ReadText(path, "Client", "FailCodes", ""));
    c.cutOutput = ParseCutList(ReadText(path, "Client", "CutOutput", ""));
    c.logPath = ReadText(path, "Client", "Log", "");
    c.number = ReadNumber(path, "Owner", "Number", c.number);
    c.secondId = ReadNumber(path, "Owner", "SecondId", c.secondId);
    c.nickname = ReadText(path, "Owner", "NickName", c.nickname);
    for (int i = 0; i < ZAPI_OWNER_INTEREST_COUNT; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "Cat%d", i);
        uint32_t category = ReadNumber(path, "Interests", key, 0);
        c.interests[i].category = category <= UINT16_MAX ? static_cast<uint16_t>(category) : 0;
        std::snprintf(key, sizeof key, "Text%d", i);
        c.interests[i].text = ReadText(path, "Interests", key, "");
    }
    c.contacts = ParseNumberList(ReadText(path, "Contacts", "List", ""));
    c.serviceHost = ReadText(path, "Service", "Host", c.serviceHost);
    uint32_t port = ReadNumber(path, "Service", "Port", c.servicePort);
    char env[16];
    DWORD envLength = GetEnvironmentVariableA("KIVSIM_PORT", env, sizeof env);
    if (envLength > 0 && envLength < sizeof env)
        port = ParseNumber(env, port);
    if (port > 0 && port <= UINT16_MAX)
        c.servicePort = static_cast<uint16_t>(port);
    return c;
}
