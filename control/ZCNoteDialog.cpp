#include "ZCNoteDialog.h"

#include "BCPropertyValue.h"
#include "BCTextUtil.h"
#include "ZCControlModule.h"
#include "ZCNumberDialogs.h"
#include "ZCUserDialogRes.h"
#include "ZCUserDialogRules.h"

namespace {

BCPropertyValue* NoteSetting(uint32_t textId) {
    const char* name = ZCNoteSetting(textId);
    return name && ZCControlModule::IsLent() ? ZCControlModule::Setting(name) : nullptr;
}

} // namespace

ZCNoteDialog::ZCNoteDialog(uint32_t textId, HWND frameWindow, HWND parent)
    : fw::FwDialog(IDD_NOTE, parent), m_textId(textId), m_frameWindow(frameWindow) {}

int ZCNoteDialog::ShouldShow() const {
    BCPropertyValue* setting = NoteSetting(m_textId);
    return setting && setting->GetBool() ? 1 : 0;
}

BOOL ZCNoteDialog::OnInitDialog() {
    BOOL result = fw::FwDialog::OnInitDialog();
    SetDlgItemTextA(Handle(), IDC_NOTE_TEXT, LoadResourceString(m_textId).c_str());
    ZCSetFrameInnerDialog(m_frameWindow, Handle(), true);
    return result;
}

void ZCNoteDialog::OnOK() {
    BCPropertyValue* setting = NoteSetting(m_textId);
    if (setting && IsDlgButtonChecked(Handle(), IDC_NOTE_DONT_SHOW) == BST_CHECKED)
        setting->SetBool(0);
    EndDialog(IDOK);
}

void ZCNoteDialog::OnDestroy() {
    ZCSetFrameInnerDialog(m_frameWindow, Handle(), false);
    fw::FwDialog::OnDestroy();
}

bool ZCShowNote(uint32_t textId, HWND frameWindow, HWND parent) {
    ZCNoteDialog note(textId, frameWindow, parent);
    if (!note.ShouldShow())
        return false;
    note.DoModal();
    return true;
}
