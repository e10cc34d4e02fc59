#include "ZCPrivateChatText.h"

#include "ZCChatLineHtml.h"
#include "ZCShownName.h"

namespace ZCPrivateChatText {

namespace {

constexpr char kGoneHead[] = "<html><body bgcolor=\"#ffffff\"><font face=\"arial\" size=\"-1\" "
                             "color=\"#808080\"><b><i>";
constexpr char kGoneTail[] = "</a></b></i></font></html>";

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
    std::string caption = Format(withFormat, {ZCShownNickname(nickname)});
    if (!anonymous)
        caption += Format(numberFormat, {std::to_string(number)});
    return caption;
}

std::string GoneLine(const std::string& format, const std::string& nickname,
                     const std::string& room) {
    std::string text = Format(format, {ZCChatLineHtml::EscapeText(ZCShownNickname(nickname)),
                                       ZCChatLineHtml::EscapeText(ZCShownText(room))});
    const std::string lineBreak = "<BR>";
    if (text.compare(0, lineBreak.size(), lineBreak) == 0)
        text.erase(0, lineBreak.size());
    return lineBreak + kGoneHead + text + kGoneTail;
}

bool NamesARoom(const std::string& goneTo) {
    return goneTo.find_first_not_of(' ') != std::string::npos;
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
