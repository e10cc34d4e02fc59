// What the stand-in of the messaging client is told to be: its identity, interests and contacts,
// and the settings that make it fail. Read from kivclient.ini.
#pragma once

#include "KivMapi.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct KivClientInterest {
    uint16_t category = 0; // a code of the "interest" list (100 + index), 0 = none
    std::string text;
};

struct KivClientConfig {
    // [Client]
    uint32_t version = ZAPI_MIN_VERSION;
    bool noApi = false;                   // every call fails
    uint32_t failSends = 0;               // the first n service packets are refused
    std::vector<uint32_t> failCodes;      // generic codes that fail
    std::map<uint32_t, size_t> cutOutput; // generic code -> bytes of its output kept
    std::string logPath;
    // [Owner]
    uint32_t number = 1001;
    uint32_t secondId = 0;
    std::string nickname = "kivuser";
    // [Interests]
    KivClientInterest interests[ZAPI_OWNER_INTEREST_COUNT];
    // [Contacts]
    std::vector<uint32_t> contacts;
    // [Service]: the chat-service simulator that answers authorization requests.
    std::string serviceHost = "127.0.0.1";
    uint16_t servicePort = 7411;
};

// "1002, 1003": the numbers of a comma-separated list; entries that are not numbers are skipped.
std::vector<uint32_t> ParseNumberList(const std::string& text);
// "1508:7, 4:0": code:length pairs; malformed entries are skipped.
std::map<uint32_t, size_t> ParseCutList(const std::string& text);
// A decimal or 0x-prefixed number; fallback when the text is not one.
uint32_t ParseNumber(const std::string& text, uint32_t fallback);

// The keys of a kivclient.ini text, found as the system's profile functions find them: section
// and key names without regard to case, blanks around names and values left out, a value in a
// pair of matching quotes without them, the first of a repeated key.
class KivIniText {
public:
    explicit KivIniText(const std::string& text);
    // The value, or fallback when the section has no such key.
    std::string Text(const char* section, const char* key, const std::string& fallback) const;
    uint32_t Number(const char* section, const char* key, uint32_t fallback) const;

private:
    // "section\nkey" in lower case -> value.
    std::map<std::string, std::string> m_values;
};

// The configuration from the file's text; missing keys keep their defaults.
KivClientConfig ParseKivClientConfig(const std::string& iniText);

#ifdef _WIN32
// Reads the file once (the first 64 KiB); missing keys keep their defaults. KIVSIM_PORT in the
// environment names the service's port.
KivClientConfig LoadKivClientConfig(const char* iniPath);
#endif
