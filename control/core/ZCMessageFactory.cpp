#include "ZCMessageFactory.h"

namespace {

struct FactoryNode {
    uint16_t code;
    ZCMessageFactoryFunction create;
    FactoryNode* next;
};

template <class T> ZCChatMessage* Make() {
    return new T();
}

// The list, with every code of this module registered the first time it is reached; the
// registration below reaches it at module start.
FactoryNode*& Head() {
    static FactoryNode* head = nullptr;
    static const bool registered = [] {
        static FactoryNode builtIns[] = {
            {ZMSG_BEEP, &Make<ZCBeepMessage>, nullptr},
            {ZMSG_WHISPER, &Make<ZCWhisperMessage>, nullptr},
            {ZMSG_CHAT, &Make<ZCChatLineMessage>, nullptr},
            {ZMSG_CHAT_OPEN, &Make<ZCChatOpenMessage>, nullptr},
            {ZMSG_CHAT_CLOSED, &Make<ZCChatClosedMessage>, nullptr},
            {ZMSG_NUMBER_REQUEST, &Make<ZCNumberRequestMessage>, nullptr},
            {ZMSG_NUMBER_DATA_REQUEST, &Make<ZCNumberDataRequestMessage>, nullptr},
            {ZMSG_NUMBER_SENT, &Make<ZCNumberSentMessage>, nullptr},
            {ZMSG_NUMBER_DECLINED, &Make<ZCNumberDeclinedMessage>, nullptr},
            {ZMSG_NUMBER_ACCEPTED, &Make<ZCNumberAcceptedMessage>, nullptr},
        };
        for (FactoryNode& node : builtIns) {
            node.next = head;
            head = &node;
        }
        return true;
    }();
    (void)registered;
    return head;
}

const bool g_registeredAtStart = (Head(), true);

} // namespace

void ZCMessageFactory::RegisterMessageType(uint16_t code, ZCMessageFactoryFunction create) {
    FactoryNode*& head = Head();
    // The nodes live as long as the process.
    head = new FactoryNode{code, create, head};
}

BCRefPtr<ZCChatMessage> ZCMessageFactory::CreateMessage(uint16_t code) {
    for (FactoryNode* node = Head(); node; node = node->next) {
        if (node->code == code)
            return BCRefPtr<ZCChatMessage>(node->create());
    }
    return BCRefPtr<ZCChatMessage>();
}

BCRefPtr<ZCChatMessage> ZCMessageFactory::CreateTextMessage(uint16_t code, std::string text) {
    BCRefPtr<ZCChatMessage> message = CreateMessage(code);
    auto* textMessage = dynamic_cast<ZCTextMessage*>(message.Get());
    if (!textMessage)
        return BCRefPtr<ZCChatMessage>();
    textMessage->SetText(std::move(text));
    return message;
}

BCRefPtr<ZCChatMessage> ZCMessageFactory::ReadMessage(ZIInputStream& stream) {
    uint16_t code = 0;
    stream.Read2(&code);
    BCRefPtr<ZCChatMessage> message = CreateMessage(code);
    if (message)
        message->Read(stream);
    return message;
}
