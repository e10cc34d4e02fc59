#include "ZCChatLink.h"

#include "ZCMailAddress.h"

#include <cctype>

namespace {

constexpr uint32_t kLargestNumber = 0x7FFFFFFE;
constexpr uint32_t kSmallestMessagingNumber = 1001;
constexpr size_t kNumberDigits = 10;
const char kMailPrefix[] = "mailto:";

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The number written from that character on: at most ten characters, blanks before and
// blanks and line ends after it dropped, digits only; 0 when it is none or lies outside.
uint32_t NumberAt(const std::string& text, size_t at, uint32_t smallest) {
    if (at >= text.size())
        return 0;
    std::string field = text.substr(at, kNumberDigits);
    size_t first = field.find_first_not_of(' ');
    size_t last = field.find_last_not_of(" \r\n");
    if (first == std::string::npos || last == std::string::npos || last < first)
        return 0;
    field = field.substr(first, last - first + 1);
    uint64_t value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value >= smallest && value <= kLargestNumber ? static_cast<uint32_t>(value) : 0;
}

} // namespace

bool ZCHasControlCharacter(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

std::string ZCChatLinkText(const std::string& recordText) {
    size_t lineFeed = recordText.find('\n');
    return lineFeed == std::string::npos ? recordText : recordText.substr(lineFeed + 1);
}

ZCChatLinkTarget ZCClassifyChatLink(const std::string& recordText, ZCMailCase mailCase) {
    ZCChatLinkTarget target;
    const std::string text = ZCChatLinkText(recordText);
    const std::string lower = Lower(text);
    if (StartsWith(lower, "kiv#") || StartsWith(lower, "id#")) {
        // "id#" is followed by a room id at once; "kiv#" one character later by a number.
        target.userId = NumberAt(text, 3, 1);
        if (!target.userId)
            target.number = NumberAt(text, 4, kSmallestMessagingNumber);
        if (target.userId || target.number)
            target.kind = ZCChatLinkKind::User;
        return target;
    }
    if (ZCHasControlCharacter(recordText))
        return target;
    size_t at = lower.find('@');
    size_t dot = lower.find('.');
    // Only a mail address goes to the client's mail: a share, a file or a script with an '@'
    // before its first '.' is an address, and so is a browser's address with a user name.
    if (at != std::string::npos && dot != std::string::npos && at < dot && IsMailAddress(text)) {
        target.kind = ZCChatLinkKind::Mail;
        const std::string& address = mailCase == ZCMailCase::Lowered ? lower : text;
        target.text =
            StartsWith(lower, kMailPrefix) ? address.substr(sizeof kMailPrefix - 1) : address;
        return target;
    }
    target.kind = ZCChatLinkKind::Address;
    target.text = text;
    return target;
}

std::string ZCUserLinkTipText(const std::string& recordText) {
    const std::string lower = Lower(recordText);
    if (StartsWith(lower, "kiv#"))
        return "Kiv xxx \n" + recordText;
    if (StartsWith(lower, "id#"))
        return "ID zzz " + recordText;
    return std::string();
}
