#include "EngineText.h"

#include <vector>

std::string EngineText::ToAnsi(const wchar_t* text) {
    if (!text)
        return std::string();
    size_t length = 0;
    while (length <= kMaxChars && text[length])
        ++length;
    if (length > kMaxChars)
        length = kMaxChars;
    if (length == 0)
        return std::string();
    int size = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0, nullptr,
                                   nullptr);
    if (size <= 0)
        return std::string();
    std::vector<char> bytes(static_cast<size_t>(size));
    WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), bytes.data(), size, nullptr,
                        nullptr);
    // A double-byte code page can make more bytes than characters; cut without splitting one.
    size_t keep = 0;
    while (keep < bytes.size()) {
        size_t step = IsDBCSLeadByte(static_cast<BYTE>(bytes[keep])) ? 2 : 1;
        if (keep + step > kMaxChars || keep + step > bytes.size())
            break;
        keep += step;
    }
    return std::string(bytes.data(), keep);
}

bool EngineText::ParseDotted(const std::string& text, uint32_t& address) {
    uint32_t value = 0;
    size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != '.')
                return false;
            ++at;
        }
        size_t start = at;
        uint32_t number = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 3)
            number = number * 10 + static_cast<uint32_t>(text[at++] - '0');
        if (at == start || number > 255)
            return false;
        value = (value << 8) | number;
    }
    if (at != text.size())
        return false;
    address = value;
    return true;
}
