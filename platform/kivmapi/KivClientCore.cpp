#include "KivClientCore.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

uint32_t LoadUInt32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t LoadUInt16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void AppendUInt16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void AppendUInt32(std::vector<uint8_t>& out, uint32_t v) {
    AppendUInt16(out, static_cast<uint16_t>(v));
    AppendUInt16(out, static_cast<uint16_t>(v >> 16));
}

void AppendCString(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

KivCallResult Done(bool ok, std::string log) {
    KivCallResult result;
    result.ok = ok;
    result.log = std::move(log) + (ok ? " -> 1" : " -> 0");
    return result;
}

} // namespace

std::string EscapeForLog(const char* text, size_t length) {
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\\')
            out += "\\\\";
        else if (c < 0x20 || c > 0x7E)
            out += Format("\\x%02X", c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

KivClientCore::KivClientCore(KivClientConfig config)
    : m_config(std::move(config)), m_contacts(m_config.contacts) {}

KivCallResult KivClientCore::GetVersion(uint32_t* version) const {
    if (m_config.noApi || !version)
        return Done(false, "GetVersion");
    *version = m_config.version;
    return Done(true, Format("GetVersion 0x%X", m_config.version));
}

KivCallResult KivClientCore::RegisterNotify(uint32_t what, uint32_t count, const uint8_t* ids) {
    std::string log = Format("RegisterNotify 0x%08X %u {", what, count);
    bool valid =
        !m_config.noApi && what == ZAPI_REGISTER_NOTIFY_WHAT && ids && count > 0 && count <= 16;
    bool want50 = false, want9 = false;
    for (uint32_t i = 0; valid && i < count; ++i) {
        log += Format(i ? ",%u" : "%u", ids[i]);
        if (ids[i] == ZAPI_NOTIFY_SERVICE_REPLY)
            want50 = true;
        else if (ids[i] == ZAPI_NOTIFY_CLIENT_STATE)
            want9 = true;
        else
            valid = false;
    }
    log += "}";
    if (valid) {
        m_registered50 = m_registered50 || want50;
        m_registered9 = m_registered9 || want9;
    }
    return Done(valid, log);
}

bool KivClientCore::IsRegistered(uint32_t id) const {
    return id == ZAPI_NOTIFY_SERVICE_REPLY  ? m_registered50
           : id == ZAPI_NOTIFY_CLIENT_STATE ? m_registered9
                                            : false;
}

KivCallResult KivClientCore::SetNotification(uint32_t id, bool set) const {
    bool ok =
        !m_config.noApi && (id == ZAPI_NOTIFY_SERVICE_REPLY || id == ZAPI_NOTIFY_CLIENT_STATE);
    return Done(ok, Format("SetUserNotificationFunc %u %s", id, set ? "set" : "cleared"));
}

KivCallResult KivClientCore::SendMessage(uint32_t number, const char* text) const {
    if (m_config.noApi || !text)
        return Done(false, Format("SendMessage %u", number));
    return Done(true, Format("SendMessage %u ", number) + EscapeForLog(text, std::strlen(text)));
}

bool KivClientCore::IsContact(uint32_t number) const {
    return std::find(m_contacts.begin(), m_contacts.end(), number) != m_contacts.end();
}

KivCallResult KivClientCore::Generic(uint32_t code, const uint8_t* input, size_t inputLength) {
    m_output.clear();
    if (!input)
        inputLength = 0;
    bool refused = m_config.noApi || std::find(m_config.failCodes.begin(), m_config.failCodes.end(),
                                               code) != m_config.failCodes.end();
    KivCallResult result;
    if (refused)
        result = Done(false, Format("Generic %u refused", code));
    else if (code == ZAPI_GET_OWNER_INFO)
        result = GenericOwnerInfo();
    else if (code == ZAPI_GET_OWNER_INTERESTS)
        result = GenericOwnerInterests();
    else if (code == ZAPI_IS_IN_CONTACTS || code == ZAPI_ADD_CONTACT || code == ZAPI_SHOW_USER_INFO)
        result = GenericNumber(code, input, inputLength);
    else if (code == ZAPI_OPEN_URL)
        result = GenericOpenUrl(input, inputLength);
    else if (code == ZAPI_MAIL_TO)
        result = GenericMailTo(input, inputLength);
    else if (code == ZAPI_SEND_SERVICE_PACKET)
        result = GenericServicePacket(input, inputLength);
    else
        result = Done(false, Format("Generic %u unknown", code));
    if (!result.ok) {
        m_output.clear();
        return result;
    }
    auto cut = m_config.cutOutput.find(code);
    if (cut != m_config.cutOutput.end() && cut->second < m_output.size())
        m_output.resize(cut->second);
    result.log += Format(" len=%u", static_cast<unsigned>(m_output.size()));
    return result;
}

KivCallResult KivClientCore::GenericOwnerInfo() {
    AppendUInt32(m_output, m_config.number);
    AppendUInt32(m_output, m_config.secondId);
    AppendCString(m_output, m_config.nickname);
    // The rest of the record carries nothing the program reads.
    for (int i = 0; i < 5; ++i)
        AppendCString(m_output, "");
    AppendUInt32(m_output, 0);
    AppendCString(m_output, "");
    AppendCString(m_output, "");
    AppendUInt32(m_output, 0);
    AppendCString(m_output, "");
    m_output.push_back(0);
    AppendUInt32(m_output, 0);
    AppendUInt32(m_output, 0);
    return Done(true, "Generic 4 GetOwnerInfo");
}

KivCallResult KivClientCore::GenericOwnerInterests() {
    for (const KivClientInterest& interest : m_config.interests) {
        AppendUInt16(m_output, interest.category);
        size_t length = std::min<size_t>(interest.text.size(), UINT16_MAX - 1);
        AppendUInt16(m_output, static_cast<uint16_t>(length + 1));
        AppendCString(m_output, interest.text.substr(0, length));
        AppendUInt16(m_output, 1);
        m_output.push_back(0);
    }
    return Done(true, "Generic 1508 GetOwnerInterests");
}

KivCallResult KivClientCore::GenericNumber(uint32_t code, const uint8_t* input,
                                           size_t inputLength) {
    const char* name = code == ZAPI_IS_IN_CONTACTS ? "IsInContacts"
                       : code == ZAPI_ADD_CONTACT  ? "AddContact"
                                                   : "ShowUserInfo";
    if (inputLength != 4)
        return Done(false, Format("Generic %u %s bad input len=%u", code, name,
                                  static_cast<unsigned>(inputLength)));
    uint32_t number = LoadUInt32(input);
    if (code == ZAPI_IS_IN_CONTACTS) {
        if (IsContact(number))
            AppendUInt32(m_output, number);
    } else if (code == ZAPI_ADD_CONTACT && !IsContact(number)) {
        m_contacts.push_back(number);
    }
    return Done(true, Format("Generic %u %s %u", code, name, number));
}

KivCallResult KivClientCore::GenericOpenUrl(const uint8_t* input, size_t inputLength) {
    // u16 length with the NUL, the address and its NUL, then the byte 1: nothing more, nothing
    // less.
    if (inputLength < 2)
        return Done(false, "Generic 1011 OpenUrl bad input");
    uint16_t length = LoadUInt16(input);
    if (length == 0 || inputLength != 2u + length + 1 || input[2 + length - 1] != 0 ||
        input[2 + length] != ZAPI_OPEN_URL_FLAG)
        return Done(false, "Generic 1011 OpenUrl bad input");
    const char* address = reinterpret_cast<const char*>(input + 2);
    return Done(true, "Generic 1011 OpenUrl " + EscapeForLog(address, std::strlen(address)));
}

KivCallResult KivClientCore::GenericMailTo(const uint8_t* input, size_t inputLength) {
    const void* nul = inputLength ? std::memchr(input, 0, inputLength) : nullptr;
    if (!nul)
        return Done(false, "Generic 1506 MailTo bad input");
    const char* address = reinterpret_cast<const char*>(input);
    return Done(true, "Generic 1506 MailTo " +
                          EscapeForLog(address, static_cast<const uint8_t*>(nul) - input));
}

KivCallResult KivClientCore::GenericServicePacket(const uint8_t* input, size_t inputLength) {
    const size_t header = sizeof(ZCServicePacketHeader);
    if (inputLength < header || inputLength > ZAPI_MAX_SERVICE_PACKET)
        return Done(false, Format("Generic 1100 ServicePacket bad length=%u",
                                  static_cast<unsigned>(inputLength)));
    uint32_t kind = LoadUInt32(input);
    uint16_t version = LoadUInt16(input + 4), headerSize = LoadUInt16(input + 6),
             flag = LoadUInt16(input + 8);
    std::string log = Format("Generic 1100 ServicePacket kind=%u flag=%u", kind, flag);
    if (kind != ZAPI_PACKET_AUTHORIZATION || version != ZAPI_PACKET_VERSION ||
        headerSize != ZAPI_PACKET_HEADER_SIZE || flag > 1)
        return Done(false, log + " bad header");
    // Flag 1 with nothing after the header is how a payload too long for the packet arrives;
    // otherwise the payload is u32 L and L bytes.
    size_t payload = inputLength - header;
    if (flag == 0 && payload != 0)
        return Done(false, log + " bytes after a header without payload");
    if (payload != 0 && (payload < 4 || LoadUInt32(input + header) != payload - 4))
        return Done(false, log + " payload length does not match");
    log += Format(" payload=%u", static_cast<unsigned>(payload ? payload - 4 : 0));
    if (m_refusedSends < m_config.failSends) {
        ++m_refusedSends;
        return Done(false, log + " refused");
    }
    KivCallResult result = Done(true, log);
    result.authorizeRequest.assign(input, input + inputLength);
    return result;
}
