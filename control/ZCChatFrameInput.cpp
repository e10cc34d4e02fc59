#include "ZCChatFrame.h"

#include "BCWindowConstants.h"
#include "ZCControlModule.h"
#include "ZCControlRes.h"
#include "ZCDispatcherLink.h"
#include "ZCInputRes.h"
#include "ZCMessageFactory.h"
#include "ZCSharedImages.h"

// The chat input: the typed line and the beep, each refused in a fixed order when the room
// on display cannot take it, and the send button that shows whether there is text to send.
// A refusal shows its box and leaves the input as it was.

namespace {

// The longest line, counted over the input's whole HTML: its markup and entities too.
constexpr size_t kMaxTypedLine = 500;
// The send button's looks in the shared list 1514.
constexpr int kSendTextBase = 14;
constexpr int kSendTextAlternate = 17;
constexpr int kSendEmpty = 18;
constexpr int kSendImageWidth = 58;

} // namespace

void ZCChatFrame::OnInputEnter() {
    SendTypedLine(false);
}

void ZCChatFrame::SendChatText() {
    SendTypedLine(true);
}

// Not connected comes first, so that a room both lost and paused says only that.
UINT ZCChatFrame::RoomRefusal(uint32_t room) const {
    const ZCRoomUserList* list = RoomList(room);
    if (!list || !list->IsConnected())
        return IDS_NOT_CONNECTED;
    if (OwnStatus(room) == ZSTATUS_INVISIBLE)
        return IDS_INVISIBLE_STATUS;
    if (list->IsPaused())
        return IDS_ROOM_PAUSED;
    return 0;
}

void ZCChatFrame::SendTypedLine(bool fromButton) {
    if (!m_input || !m_input->IsWindow())
        return;
    const uint32_t room = DisplayedRoom();
    const std::string text = m_input->GetBuffer();
    if (ZCQelWindow::IsBufferEmpty(text)) {
        if (fromButton)
            FocusInput();
        return;
    }
    if (text.size() > kMaxTypedLine) {
        ShowMessage(IDS_MESSAGE_TOO_LONG, ZCBoxIcon::Stop);
        return;
    }
    if (UINT refusal = RoomRefusal(room)) {
        ShowMessage(refusal, ZCBoxIcon::Stop);
        if (refusal == IDS_INVISIBLE_STATUS || (refusal == IDS_ROOM_PAUSED && fromButton))
            FocusInput();
        return;
    }
    // The meter shows its own box for a line that comes too soon.
    if (!RateMeter(room).Charge(true))
        return;
    if (SendPublicLine(text) && fromButton) {
        if (HWND typing = ::GetWindow(m_input->Handle(), GW_CHILD))
            ::SetFocus(typing);
    }
    OnInputKeyUp(0);
}

void ZCChatFrame::OnSendBeep() {
    const uint32_t room = DisplayedRoom();
    if (UINT refusal = RoomRefusal(room)) {
        ShowMessage(refusal, ZCBoxIcon::Stop);
        if (refusal == IDS_INVISIBLE_STATUS)
            FocusInput();
        return;
    }
    if (ZCControlModule::SettingBool("ShowBeepNote", true))
        ShowNote(IDS_NOTE_BEEPS);
    // A beep weighs three lines; only the last charge may refuse it.
    ZCRateMeter& meter = RateMeter(room);
    meter.Charge(false);
    meter.Charge(false);
    if (!meter.Charge(true))
        return;
    BCRefPtr<ZCChatMessage> beep = ZCMessageFactory::CreateMessage(ZMSG_BEEP);
    if (beep && !SendRoomMessage(m_browser, beep))
        ShowMessage(IDS_NOT_CONNECTED, ZCBoxIcon::Stop);
}

void ZCChatFrame::FocusInput() {
    if (m_input && m_input->IsWindow())
        m_input->PostMessage(WM_SETFOCUS);
}

void ZCChatFrame::OnInputKeyUp(UINT virtualKey) {
    if (virtualKey == 'G' && (GetKeyState(VK_CONTROL) & 0x8000))
        OnSendBeep();
    UpdateSendButton();
}

// While typing, every key-up flips between two looks of the button.
void ZCChatFrame::UpdateSendButton() {
    if (!m_send.IsWindow() || !m_input || !m_input->IsWindow())
        return;
    HWND typing = ::GetWindow(m_input->Handle(), GW_CHILD);
    const bool hasText = typing && ::GetWindowTextLengthA(typing) != 0;
    HIMAGELIST images = ZCSharedImages::List(IDB_HANDLE_TAB_FACES_TB);
    if (!hasText) {
        m_send.SetImageListStates(&m_palette, images, kSendEmpty, kSendEmpty, kSendEmpty,
                                  kSendImageWidth, kBCMaskColor);
        m_sendHasTextLook = false;
    } else if (!m_sendHasTextLook) {
        m_send.SetImageListStates(&m_palette, images, kSendTextBase, kSendTextBase + 1,
                                  kSendTextBase + 2, kSendImageWidth, kBCMaskColor);
        m_sendHasTextLook = true;
    } else {
        m_send.SetImageListStates(&m_palette, images, kSendTextAlternate, kSendTextAlternate,
                                  kSendTextAlternate, kSendImageWidth, kBCMaskColor);
        m_sendHasTextLook = false;
    }
    m_send.Invalidate();
}
