#include "ZCSpecialUrlListDialog.h"

#include "BCStream.h"
#include "FwModule.h"
#include "ZCPreferencesRes.h"

#include <utility>

namespace {

// The longest text the settings store keeps: a longer address could never be saved.
constexpr int kMaxUrlChars = BC_MAX_STRING_LENGTH - 1;

} // namespace

ZCSpecialUrlListDialog::ZCSpecialUrlListDialog(std::vector<std::string>& urls, HWND parent)
    : ZCTopDialog(nullptr, IDD_SPECIAL_URLS, nullptr, nullptr, parent), m_urls(&urls) {}

void ZCSpecialUrlListDialog::DoDataExchange(fw::FwExchange& exchange) {
    ZCTopDialog::DoDataExchange(exchange);
    exchange.Bind(IDC_SPECIAL_URLS_LIST, m_list);
}

BOOL ZCSpecialUrlListDialog::OnInitDialog() {
    BOOL result = ZCTopDialog::OnInitDialog();
    for (const std::string& url : *m_urls)
        m_list.AddString(url);
    OnSelection(IDC_SPECIAL_URLS_LIST);
    return result;
}

std::string ZCSpecialUrlListDialog::Entry(int index) const {
    return m_list.GetText(index);
}

void ZCSpecialUrlListDialog::OnSelection(UINT) {
    const bool selected = m_list.GetCurSel() != LB_ERR;
    ::EnableWindow(GetDlgItem(IDC_SPECIAL_URLS_EDIT), selected);
    ::EnableWindow(GetDlgItem(IDC_SPECIAL_URLS_REMOVE), selected);
}

void ZCSpecialUrlListDialog::OnAdd(UINT) {
    ZCUrlDialog dialog(std::string(), Handle());
    if (dialog.DoModal() == IDOK)
        m_list.AddString(dialog.Text());
}

void ZCSpecialUrlListDialog::OnEdit(UINT) {
    const int index = m_list.GetCurSel();
    if (index == LB_ERR)
        return;
    ZCUrlDialog dialog(Entry(index), Handle());
    if (dialog.DoModal() != IDOK)
        return;
    m_list.DeleteString(index);
    m_list.InsertString(index, dialog.Text());
}

void ZCSpecialUrlListDialog::OnRemove(UINT) {
    const int index = m_list.GetCurSel();
    if (index != LB_ERR)
        m_list.DeleteString(index);
}

void ZCSpecialUrlListDialog::OnOK() {
    m_urls->clear();
    const int count = m_list.GetCount();
    for (int i = 0; i < count; ++i)
        m_urls->push_back(Entry(i));
    EndDialog(1);
}

bool ZCSpecialUrlListDialog::OnCommand(UINT id, UINT code, HWND control) {
    using Dialog = ZCSpecialUrlListDialog;
    static const fw::FwCommand<Dialog> kCommands[] = {
        {IDC_SPECIAL_URLS_LIST, IDC_SPECIAL_URLS_LIST, &Dialog::OnSelection, LBN_SELCHANGE},
        {IDC_SPECIAL_URLS_ADD, IDC_SPECIAL_URLS_ADD, &Dialog::OnAdd},
        {IDC_SPECIAL_URLS_EDIT, IDC_SPECIAL_URLS_EDIT, &Dialog::OnEdit},
        {IDC_SPECIAL_URLS_REMOVE, IDC_SPECIAL_URLS_REMOVE, &Dialog::OnRemove},
    };
    return fw::FwRouteCommand(this, kCommands, id, code, control) ||
           ZCTopDialog::OnCommand(id, code, control);
}

ZCUrlDialog::ZCUrlDialog(std::string text, HWND parent)
    : ZCGuarded<fw::FwDialog>(IDD_URL, parent), m_text(std::move(text)) {}

void ZCUrlDialog::DoDataExchange(fw::FwExchange& exchange) {
    exchange.Text(IDC_URL_TEXT, m_text, kMaxUrlChars);
}

void ZCUrlDialog::OnOK() {
    if (!UpdateData(true))
        return;
    if (m_text.empty()) {
        ::MessageBoxA(Handle(), fw::FwModule::LoadString(IDS_INVALID_URL).c_str(), "Error",
                      MB_OK | MB_ICONERROR);
        return;
    }
    EndDialog(IDOK);
}
