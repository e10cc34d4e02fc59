#include "ZCPrivateChatText.h"

#include "ZCChatLineHtml.h"
#include "ZCChatLink.h"

#include <cctype>

namespace ZCPrivateChatText {

namespace {

constexpr char kGoneHead[] = "<html><body bgcolor=\"#ffffff\"><font face=\"arial\" size=\"-1\" "
                             "color=\"#808080\"><b><i>";
constexpr char kGoneTail[] = "</a></b></i></font></html>";
constexpr uint32_t kLargestValue = 0x7FFFFFFE;
constexpr uint32_t kFirstNumber = 1001;
constexpr size_t kValueChars = 10;

std::string Lower(const std::string& text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool StartsWith(const std::string& text, const char* start) {
    return text.compare(0, std::char_traits<char>::length(start), start) == 0;
}

// At most ten characters from the link's value, blanks trimmed, taken whole as a number from
// least to kLargestValue; 0 for anything else.
uint32_t WholeNumber(const std::string& text, uint32_t least) {
    std::string value = text.substr(0, kValueChars);
    size_t first = value.find_first_not_of(" \t");
    if (first == std::string::npos)
        return 0;
    value = value.substr(first, value.find_last_not_of(" \t") - first + 1);
    uint64_t number = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + static_cast<uint64_t>(c - '0');
    }
    return number >= least && number <= kLargestValue ? static_cast<uint32_t>(number) : 0;
}

} // namespace

std::string Format(const std::string& format, const std::vector<std::string>& arguments) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        char kind = format[i + 1];
        if (kind == '%') {
            out += '%';
            ++i;
        } else if (kind == 's' || kind == 'u') {
            if (next < arguments.size())
                out += arguments[next];
            ++next;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string Caption(const std::string& withFormat, const std::string& numberFormat,
                    const std::string& nickname, bool anonymous, uint32_t number) {
    std::string caption = Format(withFormat, {nickname});
    if (!anonymous)
        caption += Format(numberFormat, {std::to_string(number)});
    return caption;
}

std::string GoneLine(const std::string& format, const std::string& nickname,
                     const std::string& room) {
    std::string text =
        Format(format, {ZCChatLineHtml::EscapeText(nickname), ZCChatLineHtml::EscapeText(room)});
    return kGoneHead + text + kGoneTail;
}

bool NamesARoom(const std::string& goneTo) {
    return goneTo.find_first_not_of(' ') != std::string::npos;
}

Link ReadLink(const std::string& linkText) {
    size_t feed = linkText.find('\n');
    const std::string text = feed == std::string::npos ? linkText : linkText.substr(feed + 1);
    const std::string lower = Lower(text);
    Link link;
    link.target = text;
    if (StartsWith(lower, "id#")) {
        link.kind = Link::User;
        link.id = WholeNumber(text.substr(3), 1);
        return link;
    }
    if (StartsWith(lower, "kiv#")) {
        link.kind = Link::User;
        link.number = WholeNumber(text.substr(4), kFirstNumber);
        return link;
    }
    if (ZCHasControlCharacter(linkText)) {
        link.kind = Link::None;
        link.target.clear();
        return link;
    }
    size_t at = text.find('@'), dot = text.find('.');
    if (at != std::string::npos && dot != std::string::npos && at < dot) {
        link.kind = Link::Mail;
        if (StartsWith(lower, "mailto:"))
            link.target = text.substr(7);
    }
    return link;
}

std::string UserLinkTip(const std::string& linkText) {
    const std::string lower = Lower(linkText);
    if (StartsWith(lower, "kiv#"))
        return "Kiv xxx \n" + linkText;
    if (StartsWith(lower, "id#"))
        return "ID zzz " + linkText;
    return linkText;
}

Placement UnpackPlacement(uint32_t position, uint32_t size) {
    Placement placement;
    placement.x = static_cast<int>(position & 0xFFFF);
    placement.y = static_cast<int>(position >> 16);
    placement.width = static_cast<int>(size & 0xFFFF);
    placement.height = static_cast<int>(size >> 16);
    return placement;
}

uint32_t PackPosition(int left, int top) {
    return (static_cast<uint32_t>(top) << 16) | (static_cast<uint32_t>(left) & 0xFFFF);
}

uint32_t PackSize(int width, int height) {
    return (static_cast<uint32_t>(height) << 16) | (static_cast<uint32_t>(width) & 0xFFFF);
}

} // namespace ZCPrivateChatText
