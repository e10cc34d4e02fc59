#include "ZCWarningDialog.h"

#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"
#include "FwModule.h"
#include "ZCDispatcherProtocol.h"
#include "ZCInfoBox.h"
#include "ZCNotes.h"
#include "kivtolv_res.h"

#include <algorithm>

ZCWarningDialog::ZCWarningDialog(const ZCNoteContext& context, UINT stringId, bool send,
                                 uint32_t number, HWND notify, const std::string& text)
    : FwDialog(IDD_WARNING_NOTE), m_context(context), m_stringId(stringId), m_send(send),
      m_number(number), m_notify(notify), m_text(text) {
    SetAutoDelete(true);
}

bool ZCWarningDialog::Open() {
    if (!CreateModeless(nullptr)) {
        delete this;
        return false;
    }
    ShowWindow(SW_SHOW);
    return true;
}

BOOL ZCWarningDialog::OnInitDialog() {
    m_window = Handle();
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (m_send) {
        ::ShowWindow(GetDlgItem(IDOK), SW_HIDE);
    } else {
        ::ShowWindow(GetDlgItem(IDC_NOTE_SEND), SW_HIDE);
        ::ShowWindow(GetDlgItem(IDC_NOTE_CANCEL), SW_HIDE);
    }
    if (m_stringId) {
        SetDlgItemTextA(Handle(), IDC_NOTICE_TEXT, fw::FwModule::LoadString(m_stringId).c_str());
    } else {
        SetDlgItemTextA(Handle(), IDC_NOTICE_TEXT, m_text.c_str());
        ::ShowWindow(GetDlgItem(IDC_NOTE_DONT_SHOW), SW_HIDE);
    }
    CentreOnDesktop(Handle());
    if (m_context.openNotes)
        m_context.openNotes->push_back(Handle());
    return TRUE;
}

void ZCWarningDialog::Answer() {
    const char* setting = ZCNoteSetting(m_stringId);
    if (setting && m_context.settings &&
        IsDlgButtonChecked(Handle(), IDC_NOTE_DONT_SHOW) == BST_CHECKED)
        m_context.settings->GetOwnProperty(setting)->SetBool(0);
    DestroyWindow();
}

void ZCWarningDialog::OnOK() {
    Answer();
}

bool ZCWarningDialog::OnCommand(UINT id, UINT code, HWND control) {
    if (!fw::FwCommandCodeMatches(fw::kFwClicked, code, control))
        return FwDialog::OnCommand(id, code, control);
    if (id == IDC_NOTE_CANCEL) {
        Answer();
        return true;
    }
    if (id == IDC_NOTE_SEND) {
        // Without the warn flag: the message window opens this time.
        if (m_notify)
            ::SendMessageA(m_notify, ZM_SEND_CLIENT_MESSAGE, 0, m_number);
        Answer();
        return true;
    }
    // OK and Escape: FwDialog sends them to OnOK and OnCancel (which destroys the note).
    return FwDialog::OnCommand(id, code, control);
}

void ZCWarningDialog::PostNcDestroy() {
    bool quitting = m_context.quitting && *m_context.quitting;
    if (m_context.openNotes && !quitting) {
        std::vector<HWND>& notes = *m_context.openNotes;
        notes.erase(std::remove(notes.begin(), notes.end(), m_window), notes.end());
    }
    FwDialog::PostNcDestroy();
}
