#include "ZCChatHistoryView.h"

#include "ZCChatLineHtml.h"
#include "ZCMessageEnvelope.h"
#include "ZCShownName.h"

bool ZCChatHistoryView::IsShown(const ZCMessageEnvelope& envelope) {
    const ZCChatMessage* message = envelope.GetMessage();
    if (!message)
        return false;
    switch (message->GetType()) {
    case ZMSG_CHAT_OPEN:
    case ZMSG_CHAT_CLOSED:
    case ZMSG_NUMBER_DATA_REQUEST:
    case ZMSG_NUMBER_SENT:
    case ZMSG_NUMBER_ACCEPTED:
        return false;
    }
    return true;
}

void ZCChatHistoryView::AddChatLine(const ZCMessageEnvelope& envelope, bool breakFirst,
                                    const std::string& peerNick) {
    if (!IsShown(envelope))
        return;
    const ZCChatMessage* message = envelope.GetMessage();
    std::string time = ZCChatLineHtml::HistoryTimeStamp(ZCChatLineHtml::LocalNow());
    const std::string& text = ZCMessageText(message);
    std::string head;
    FilterHtmlTags(head, text, envelope.GetKind(), GetWindowBkColor());
    // One append: the view begins a line only with the break that begins one, so that nothing
    // of the text (its breaks break the line) begins a line of its own.
    AddTextAtEnd((breakFirst ? "<BR>" : "") + head +
                     ZCChatLineHtml::EscapeText(ZCShownNickname(peerNick)) + " : <!-- " + time +
                     " --></FONT></BODY></HTML>" + text,
                 1);
}

void ZCChatHistoryView::FilterHtmlTags(std::string& head, const std::string& text, uint32_t kind,
                                       COLORREF viewBack) {
    head = ZCChatLineHtml::FilterHtmlTags(text, kind == ZENV_RECEIVED,
                                          ZCChatLineHtml::SwapRedBlue(viewBack));
}
