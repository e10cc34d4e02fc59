// Chat messages: a code and, for every code but the beep, one text. Reference-counted, shared by
// the frames and the private chat threads through BCRefPtr.
#pragma once

#include "BCRefPtr.h"
#include "ZCMessageCodes.h"
#include "ZIStream.h"

#include <string>

class ZCChatMessage : public BCRefCounted {
public:
    virtual uint16_t GetType() const = 0;
    // The payload (the code has been read already); throws BCException when the stream ends
    // inside it.
    virtual bool Read(ZIInputStream& stream) = 0;
    // The code, then the payload; throws BCException when the payload cannot be written.
    virtual bool Write(ZIOutputStream& stream) const;
};

class ZCBeepMessage : public ZCChatMessage {
public:
    uint16_t GetType() const override { return ZMSG_BEEP; }
    bool Read(ZIInputStream&) override { return true; }
};

// The messages with one text. The text is bytes as the sender wrote them; it need not be
// terminated and may hold any byte.
class ZCTextMessage : public ZCChatMessage {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

    bool Read(ZIInputStream& stream) override;
    bool Write(ZIOutputStream& stream) const override;

private:
    std::string m_text;
};

template <uint16_t Code> class ZCCodedTextMessage : public ZCTextMessage {
public:
    static constexpr uint16_t kCode = Code;
    uint16_t GetType() const override { return Code; }
};

using ZCChatLineMessage = ZCCodedTextMessage<ZMSG_CHAT>;
using ZCWhisperMessage = ZCCodedTextMessage<ZMSG_WHISPER>;
using ZCChatOpenMessage = ZCCodedTextMessage<ZMSG_CHAT_OPEN>;
using ZCChatClosedMessage = ZCCodedTextMessage<ZMSG_CHAT_CLOSED>;
using ZCNumberRequestMessage = ZCCodedTextMessage<ZMSG_NUMBER_REQUEST>;
using ZCNumberDataRequestMessage = ZCCodedTextMessage<ZMSG_NUMBER_DATA_REQUEST>;
using ZCNumberSentMessage = ZCCodedTextMessage<ZMSG_NUMBER_SENT>;
using ZCNumberDeclinedMessage = ZCCodedTextMessage<ZMSG_NUMBER_DECLINED>;
using ZCNumberAcceptedMessage = ZCCodedTextMessage<ZMSG_NUMBER_ACCEPTED>;

// The text payload: u16 byte length, then the bytes, no terminator. Reading throws BCException
// when the bytes are not all there; writing throws when the text is longer than ZMSG_MAX_TEXT.
void ReadMessageText(ZIInputStream& stream, std::string& text);
void WriteMessageText(ZIOutputStream& stream, const std::string& text);

// The message's text, or an empty text for a message without one (or none at all).
const std::string& ZCMessageText(const ZCChatMessage* message);
