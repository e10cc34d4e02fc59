#include "ZCChatFrame.h"

#include "ZCDispatcherLink.h"
#include "ZCInputRes.h"
#include "ZCMessageCodes.h"
#include "ZCMessageFactory.h"

// The public line: what the user typed into the input goes to the displayed room as a 'Cm'
// message; the main program hands it to the chat service for the frame's current room. The
// typed line's checks come before (ZCChatFrameInput.cpp).

bool ZCChatFrame::SendPublicLine(const std::string& text) {
    BCRefPtr<ZCChatMessage> message = ZCMessageFactory::CreateTextMessage(ZMSG_CHAT, text);
    if (!message || !m_input || !m_input->IsWindow())
        return false;
    if (!SendRoomMessage(m_browser, message)) {
        // The service did not take it: what was typed stays in the input, and the user hears
        // that it was not said.
        ShowMessage(IDS_NOT_CONNECTED, ZCBoxIcon::Stop);
        return false;
    }
    // Emptying the input forgets its font: it is put back for the next line.
    QELFONTSTATE font = {};
    m_input->GetFontState(&font);
    m_input->ClearBuffer(true);
    m_input->SetFontState(&font);
    return true;
}
