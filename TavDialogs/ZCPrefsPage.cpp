#include "ZCPrefsPage.h"

ZCPrefsPage::ZCPrefsPage(IPropertySet* settings, UINT templateId, HWND parent)
    : ZCResizableDialog(settings, templateId, parent) {}

bool ZCPrefsPage::CreatePage(UINT templateId, HWND parent) {
    if (templateId)
        SetTemplate(templateId);
    return CreateChild(parent);
}

BOOL ZCPrefsPage::OnInitDialog() {
    BOOL result = ZCResizableDialog::OnInitDialog();
    LoadPage();
    return result;
}

void ZCPrefsPage::LoadPage() {
    m_loaded = false;
    Load();
    m_loaded = true;
}

int ZCPrefsPage::SavePage() {
    return m_loaded ? Save() : 1;
}

void ZCPrefsPage::SetChecked(int id, bool on) {
    ::CheckDlgButton(Handle(), id, on ? BST_CHECKED : BST_UNCHECKED);
}

bool ZCPrefsPage::IsChecked(int id) const {
    return ::IsDlgButtonChecked(Handle(), id) == BST_CHECKED;
}

void ZCPrefsPage::EnableItem(int id, bool on) {
    ::EnableWindow(GetDlgItem(id), on);
}

std::string ZCPrefsPage::ItemText(int id) const {
    return fw::FwWindow(GetDlgItem(id)).GetText();
}

void ZCPrefsPage::OnCancel() {
    ::PostMessageA(GetParent(), WM_CLOSE, 0, 0);
}

// The tabbed dialog hands its help requests to the page; the system's default would give a
// child's request to its parent, which would hand it back here without end. No page has help of
// its own, so the request ends here.
LRESULT ZCPrefsPage::OnHelp(WPARAM, LPARAM) {
    return TRUE;
}

bool ZCPrefsPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<ZCPrefsPage> kMessages[] = {
        {WM_HELP, &ZCPrefsPage::OnHelp},
    };
    return fw::FwRouteMessage(this, kMessages, message, wParam, lParam, result) ||
           ZCResizableDialog::OnMessage(message, wParam, lParam, result);
}
