#include "ZCCommandLine.h"

#include <cstddef>

namespace {

// ASCII only: the line's other characters are left as they are.
std::string LowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

bool HasSettingsSwitch(const std::string& commandLine) {
    return commandLine.find("settings") != std::string::npos;
}

bool HasPreferencesRequest(const std::string& commandLine) {
    return commandLine.find("/settings") != std::string::npos;
}

std::string GetCommandLineUrl(const std::string& commandLine) {
    const std::string line = LowerCase(commandLine);
    // Each prefix is looked for over the whole line before the next is tried.
    for (const char* prefix : {"http://", "ftp://", "https://"}) {
        size_t start = line.find(prefix);
        if (start == std::string::npos)
            continue;
        size_t end = start;
        while (end < line.size() && !IsBlank(line[end]))
            ++end;
        return line.substr(start, end - start);
    }
    return std::string();
}
