#include "ZCNumberDialogs.h"

#include "BCTextUtil.h"
#include "ZCDispatcherLink.h"
#include "ZCDispatcherProtocol.h"
#include "ZCMessageCodes.h"
#include "ZCInputRes.h"
#include "ZCMessageFactory.h"
#include "ZCUserDialogRes.h"

ZCNumberDialog::ZCNumberDialog(UINT templateId, HWND frameWindow, HWND browser,
                               const BCRefPtr<ZCChatUser>& peer, HWND parent)
    : fw::FwDialog(templateId, parent), m_frameWindow(frameWindow), m_browser(browser),
      m_peer(peer) {}

BOOL ZCNumberDialog::OnInitDialog() {
    if (ParentWindow() && ParentWindow() == m_frameWindow) {
        ZCSetFrameInnerDialog(m_frameWindow, Handle(), true);
        m_inner = true;
    }
    return fw::FwDialog::OnInitDialog();
}

void ZCNumberDialog::OnDestroy() {
    if (m_inner)
        ZCSetFrameInnerDialog(m_frameWindow, Handle(), false);
    m_inner = false;
    fw::FwDialog::OnDestroy();
}

BCRefPtr<ZCMessageEnvelope> ZCNumberDialog::SendToPeer(uint16_t code,
                                                       const std::string& text) const {
    BCRefPtr<ZCChatMessage> message = ZCMessageFactory::CreateTextMessage(code, text);
    if (!message || !m_peer)
        return BCRefPtr<ZCMessageEnvelope>();
    return SendUserMessage(m_browser, m_peer.Get(), m_peer->GetId(), message,
                           ZCD_SELECT_CURRENT_ROOM);
}

void ZCNumberDialog::GrantNumber() const {
    SendToDispatcher(ZM_GRANT_NUMBER, m_peer->GetId(), reinterpret_cast<LPARAM>(m_browser));
    m_peer->SetNumberGranted(true);
}

bool ZCNumberDialog::ReadReason(int editId, std::string& reason) const {
    reason = fw::FwWindow(GetDlgItem(editId)).GetText();
    if (reason.size() <= ZC_MAX_REASON)
        return true;
    ShowBox(IDS_MESSAGE_TOO_LONG, MB_OK | MB_ICONHAND);
    return false;
}

int ZCNumberDialog::ShowBox(UINT stringId, UINT style) const {
    return MessageBoxA(Handle(), LoadResourceString(stringId).c_str(), "Kiv Tolv", style);
}

ZCRequestNumberDialog::ZCRequestNumberDialog(HWND frameWindow, HWND browser,
                                             const BCRefPtr<ZCChatUser>& peer, HWND parent,
                                             bool topmost)
    : ZCNumberDialog(IDD_REQUEST_NUMBER, frameWindow, browser, peer, parent), m_topmost(topmost) {}

BOOL ZCRequestNumberDialog::OnInitDialog() {
    BOOL result = ZCNumberDialog::OnInitDialog();
    SendDlgItemMessageA(Handle(), IDC_NR_REASON_IN, EM_LIMITTEXT, ZC_REASON_EDIT_LIMIT, 0);
    if (m_topmost)
        SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return result;
}

void ZCRequestNumberDialog::OnOK() {
    std::string reason;
    if (!ReadReason(IDC_NR_REASON_IN, reason))
        return;
    // The request goes out once; what the peer answers comes as its own event.
    SendToPeer(ZMSG_NUMBER_REQUEST, reason);
    EndDialog(IDOK);
}

ZCNumberRequestDialog::ZCNumberRequestDialog(HWND frameWindow, HWND browser,
                                             const BCRefPtr<ZCChatUser>& peer,
                                             const BCRefPtr<ZCMessageEnvelope>& received,
                                             HWND parent)
    : ZCNumberDialog(IDD_NUMBER_REQUEST, frameWindow, browser, peer, parent), m_received(received) {
}

BOOL ZCNumberRequestDialog::OnInitDialog() {
    BOOL result = ZCNumberDialog::OnInitDialog();
    const ZCChatMessage* message = m_received ? m_received->GetMessage() : nullptr;
    m_code = message ? message->GetType() : 0;
    if (m_code == ZMSG_NUMBER_SENT) {
        SetDlgItemTextA(Handle(), IDOK, "OK");
        SetText(LoadResourceString(IDS_NUMBER_SENT_CAPTION));
        SetDlgItemTextA(Handle(), IDC_NR_GROUP, LoadResourceString(IDS_NUMBER_SENT_GROUP).c_str());
        SetDlgItemTextA(Handle(), IDC_NR_TEXT, LoadResourceString(IDS_NUMBER_SENT_TEXT).c_str());
        ::ShowWindow(GetDlgItem(IDCANCEL), SW_HIDE);
        ::ShowWindow(GetDlgItem(IDC_NR_DECLINE), SW_HIDE);
    }
    // The peer's text is shown, never run: a read-only edit.
    SetDlgItemTextA(Handle(), IDC_NR_REASON_SHOWN, ZCMessageText(message).c_str());
    return result;
}

void ZCNumberRequestDialog::OnOK() {
    if (m_code != ZMSG_NUMBER_SENT && m_peer) {
        // The number is granted before the peer hears that it was.
        GrantNumber();
        SendToPeer(ZMSG_NUMBER_ACCEPTED, std::string());
    }
    EndDialog(IDOK);
}

bool ZCNumberRequestDialog::OnCommand(UINT id, UINT code, HWND control) {
    if (id == IDC_NR_DECLINE && code == BN_CLICKED) {
        if (m_code != ZMSG_NUMBER_SENT)
            SendToPeer(ZMSG_NUMBER_DECLINED, std::string());
        EndDialog(IDCANCEL);
        return true;
    }
    return ZCNumberDialog::OnCommand(id, code, control);
}

ZCSendNumberDialog::ZCSendNumberDialog(HWND frameWindow, HWND browser,
                                       const BCRefPtr<ZCChatUser>& peer, HWND parent)
    : ZCNumberDialog(IDD_SEND_NUMBER, frameWindow, browser, peer, parent) {}

BOOL ZCSendNumberDialog::OnInitDialog() {
    BOOL result = ZCNumberDialog::OnInitDialog();
    SendDlgItemMessageA(Handle(), IDC_NR_REASON_SEND, EM_LIMITTEXT, ZC_REASON_EDIT_LIMIT, 0);
    return result;
}

void ZCSendNumberDialog::OnOK() {
    std::string reason;
    if (!ReadReason(IDC_NR_REASON_SEND, reason))
        return;
    if (reason.empty() &&
        ShowBox(IDS_SEND_WITHOUT_REASON, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDCANCEL)
        return;
    // A number whose message did not go out is not granted either.
    if (SendToPeer(ZMSG_NUMBER_SENT, reason) && m_peer)
        GrantNumber();
    EndDialog(IDOK);
}

int RunRequestNumberDialog(HWND frameWindow, HWND browser, const BCRefPtr<ZCChatUser>& peer,
                           HWND parent, bool topmost) {
    ZCRequestNumberDialog dialog(frameWindow, browser, peer, parent, topmost);
    return static_cast<int>(dialog.DoModal());
}

int RunNumberRequestDialog(HWND frameWindow, HWND browser, const BCRefPtr<ZCChatUser>& peer,
                           const BCRefPtr<ZCMessageEnvelope>& received, HWND parent) {
    ZCNumberRequestDialog dialog(frameWindow, browser, peer, received, parent);
    return static_cast<int>(dialog.DoModal());
}

int RunSendNumberDialog(HWND frameWindow, HWND browser, const BCRefPtr<ZCChatUser>& peer,
                        HWND parent) {
    ZCSendNumberDialog dialog(frameWindow, browser, peer, parent);
    return static_cast<int>(dialog.DoModal());
}
