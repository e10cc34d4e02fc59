// The messaging client's answers to the API calls, without any window or socket: the stand-in's
// exported functions hold one of these under a lock and do what it says.
#pragma once

#include "KivClientConfig.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct KivCallResult {
    bool ok = false;
    std::string log;                       // one line describing the call, its arguments and result
    std::vector<uint8_t> authorizeRequest; // a service packet to forward to the simulator
};

class KivClientCore {
public:
    explicit KivClientCore(KivClientConfig config);

    const KivClientConfig& Config() const { return m_config; }

    KivCallResult GetVersion(uint32_t* version) const;
    KivCallResult RegisterNotify(uint32_t what, uint32_t count, const uint8_t* ids);
    KivCallResult SetNotification(uint32_t id, bool set) const;
    KivCallResult SendMessage(uint32_t number, const char* text) const;
    // On success the output is Output(), valid until the next call.
    KivCallResult Generic(uint32_t code, const uint8_t* input, size_t inputLength);
    const std::vector<uint8_t>& Output() const { return m_output; }

    // Whether the program has asked for notification id (through RegisterNotify).
    bool IsRegistered(uint32_t id) const;

private:
    KivCallResult GenericOwnerInfo();
    KivCallResult GenericOwnerInterests();
    KivCallResult GenericNumber(uint32_t code, const uint8_t* input, size_t inputLength);
    KivCallResult GenericOpenUrl(const uint8_t* input, size_t inputLength);
    KivCallResult GenericMailTo(const uint8_t* input, size_t inputLength);
    KivCallResult GenericServicePacket(const uint8_t* input, size_t inputLength);
    bool IsContact(uint32_t number) const;

    KivClientConfig m_config;
    std::vector<uint32_t> m_contacts;
    uint32_t m_refusedSends = 0;
    bool m_registered50 = false;
    bool m_registered9 = false;
    std::vector<uint8_t> m_output;
};

// A text for a log line: control characters, backslashes and bytes above 0x7E escaped.
std::string EscapeForLog(const char* text, size_t length);
