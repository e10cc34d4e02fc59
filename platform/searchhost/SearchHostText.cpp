#include "SearchHostText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

bool ParseNumber(const std::string& text, long& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return *end == '\0';
}

bool ParseRect(const std::string& text, SearchHostOptions& options) {
    int values[4];
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        size_t comma = text.find(',', start);
        if ((i < 3) != (comma != std::string::npos))
            return false;
        long value = 0;
        if (!ParseNumber(text.substr(start, comma - start), value))
            return false;
        values[i] = static_cast<int>(value);
        start = comma + 1;
    }
    options.left = values[0];
    options.top = values[1];
    options.right = values[2];
    options.bottom = values[3];
    return true;
}

} // namespace

bool ParseSearchHostOptions(const std::vector<std::string>& args, SearchHostOptions& options) {
    bool rectGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        long number = 0;
        if (arg == "--embedded") {
            options.embedded = true;
        } else if (arg == "--init") {
            options.init = true;
        } else if (arg == "--owner" && hasValue && ParseNumber(args[i + 1], number)) {
            options.owner = static_cast<int32_t>(number);
            ++i;
        } else if (arg == "--kind" && hasValue && ParseNumber(args[i + 1], number)) {
            options.browserKind = static_cast<int32_t>(number);
            ++i;
        } else if (arg == "--close-after" && hasValue && ParseNumber(args[i + 1], number) &&
                   number >= 0) {
            options.closeAfter = static_cast<int>(number);
            ++i;
        } else if (arg == "--log" && hasValue) {
            options.logPath = args[++i];
        } else if (arg == "--rect" && hasValue && ParseRect(args[i + 1], options)) {
            rectGiven = true;
            ++i;
        } else {
            return false;
        }
    }
    if (options.embedded && !rectGiven) {
        options.left = 0;
        options.top = 40;
        options.right = 600;
        options.bottom = 76;
    }
    return true;
}

std::vector<std::string> SplitCommand(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos)
            return parts;
        start = bar + 1;
    }
}

std::string HandleText(const void* handle) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(handle)));
    return text;
}

std::string QuoteText(const char* text) {
    if (!text)
        return "(null)";
    std::string quoted = "\"";
    for (const char* c = text; *c; ++c) {
        unsigned char byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == '"' || byte == '\\' || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += *c;
        }
    }
    return quoted + "\"";
}

std::string EncodeQueryText(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

std::string SearchAddress(const std::string& url, const std::string& text) {
    const std::string query = EncodeQueryText(text);
    const size_t slot = url.find("%s");
    if (slot != std::string::npos)
        return url.substr(0, slot) + query + url.substr(slot + 2);
    return url + (url.find('?') == std::string::npos ? "?q=" : "&q=") + query;
}

void OrderToolsByGroup(std::vector<SearchHostTool>& tools) {
    for (size_t i = 0; i + 1 < tools.size(); ++i) {
        for (size_t j = i + 1; j < tools.size(); ++j) {
            if (tools[j].group < tools[i].group)
                std::swap(tools[i], tools[j]);
        }
    }
}

SearchHostRecentList::SearchHostRecentList(std::vector<std::string> texts)
    : m_texts(std::move(texts)) {
    for (const std::string& text : m_texts)
        m_items.Add(text.c_str());
}
