#include "KivClientConfig.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

uint32_t ParseNumber(const std::string& text, uint32_t fallback) {
    size_t start = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (start == std::string::npos)
        return fallback;
    std::string digits = text.substr(start, end - start + 1);
    if (digits[0] == '-' || digits[0] == '+')
        return fallback;
    char* rest = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(digits.c_str(), &rest, 0);
    if (errno != 0 || *rest != '\0' || value > UINT32_MAX)
        return fallback;
    return static_cast<uint32_t>(value);
}

namespace {

template <class Each> void ForEachEntry(const std::string& text, Each each) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        each(text.substr(start, comma - start));
        start = comma + 1;
    }
}

constexpr uint32_t kNotANumber = UINT32_MAX;

} // namespace

std::vector<uint32_t> ParseNumberList(const std::string& text) {
    std::vector<uint32_t> numbers;
    ForEachEntry(text, [&](const std::string& entry) {
        uint32_t number = ParseNumber(entry, kNotANumber);
        if (number != kNotANumber)
            numbers.push_back(number);
    });
    return numbers;
}

std::map<uint32_t, size_t> ParseCutList(const std::string& text) {
    std::map<uint32_t, size_t> cuts;
    ForEachEntry(text, [&](const std::string& entry) {
        size_t colon = entry.find(':');
        if (colon == std::string::npos)
            return;
        uint32_t code = ParseNumber(entry.substr(0, colon), kNotANumber);
        uint32_t length = ParseNumber(entry.substr(colon + 1), kNotANumber);
        if (code != kNotANumber && length != kNotANumber)
            cuts[code] = length;
    });
    return cuts;
}

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trimmed(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return std::string();
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

std::string Unquoted(const std::string& value) {
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

std::string ValueKey(const std::string& section, const std::string& key) {
    return Lower(section) + "\n" + Lower(key);
}

} // namespace

KivIniText::KivIniText(const std::string& text) {
    std::string section;
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (!line.empty() && line[0] == '[') {
            size_t close = line.rfind(']');
            if (close != std::string::npos)
                section = Trimmed(line.substr(1, close - 1));
            continue;
        }
        size_t equals = line.find('=');
        std::string key = Trimmed(line.substr(0, equals));
        if (key.empty())
            continue;
        std::string value = equals == std::string::npos
                                ? std::string()
                                : Unquoted(Trimmed(line.substr(equals + 1)));
        m_values.emplace(ValueKey(section, key), value);
    }
}

std::string KivIniText::Text(const char* section, const char* key,
                             const std::string& fallback) const {
    auto found = m_values.find(ValueKey(section, key));
    return found == m_values.end() ? fallback : found->second;
}

uint32_t KivIniText::Number(const char* section, const char* key, uint32_t fallback) const {
    return ParseNumber(Text(section, key, ""), fallback);
}

KivClientConfig ParseKivClientConfig(const std::string& iniText) {
    const KivIniText ini(iniText);
    KivClientConfig c;
    c.version = ini.Number("Client", "Version", c.version);
    c.noApi = ini.Number("Client", "NoApi", 0) != 0;
    c.failSends = ini.Number("Client", "FailSends", 0);
    c.failCodes = ParseNumberList(ini.Text("Client", "FailCodes", ""));
    c.cutOutput = ParseCutList(ini.Text("Client", "CutOutput", ""));
    c.logPath = ini.Text("Client", "Log", "");
    c.number = ini.Number("Owner", "Number", c.number);
    c.secondId = ini.Number("Owner", "SecondId", c.secondId);
    c.nickname = ini.Text("Owner", "NickName", c.nickname);
    for (int i = 0; i < ZAPI_OWNER_INTEREST_COUNT; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "Cat%d", i);
        uint32_t category = ini.Number("Interests", key, 0);
        c.interests[i].category = category <= UINT16_MAX ? static_cast<uint16_t>(category) : 0;
        std::snprintf(key, sizeof key, "Text%d", i);
        c.interests[i].text = ini.Text("Interests", key, "");
    }
    c.contacts = ParseNumberList(ini.Text("Contacts", "List", ""));
    c.serviceHost = ini.Text("Service", "Host", c.serviceHost);
    uint32_t port = ini.Number("Service", "Port", c.servicePort);
    if (port > 0 && port <= UINT16_MAX)
        c.servicePort = static_cast<uint16_t>(port);
    return c;
}
