#include "ZCChatMessage.h"

#include "BCException.h"

bool ZCChatMessage::Write(ZIOutputStream& stream) const {
    stream.Write2(GetType());
    return true;
}

bool ZCTextMessage::Read(ZIInputStream& stream) {
    ReadMessageText(stream, m_text);
    return true;
}

bool ZCTextMessage::Write(ZIOutputStream& stream) const {
    ZCChatMessage::Write(stream);
    WriteMessageText(stream, m_text);
    return true;
}

void ReadMessageText(ZIInputStream& stream, std::string& text) {
    uint16_t length = 0;
    stream.Read2(&length);
    // Read into a copy: a text cut short by the end of the stream leaves the old one.
    std::string bytes(length, '\0');
    if (length)
        stream.Read(&bytes[0], length);
    text = std::move(bytes);
}

void WriteMessageText(ZIOutputStream& stream, const std::string& text) {
    // A longer text would go out with a wrapped length and corrupt what follows it.
    if (text.size() > ZMSG_MAX_TEXT)
        throw BCException(BCE_STREAM);
    stream.Write2(static_cast<uint16_t>(text.size()));
    if (!text.empty())
        stream.Write(text.data(), static_cast<uint32_t>(text.size()));
}

const std::string& ZCMessageText(const ZCChatMessage* message) {
    static const std::string kNone;
    const auto* text = dynamic_cast<const ZCTextMessage*>(message);
    return text ? text->GetText() : kNone;
}
