#include "ZCPrivacyPage.h"

#include "ZCNumberField.h"
#include "ZCPreferencesRes.h"
#include "ZCPropertyRef.h"
#include "ZCSpecialUrlListDialog.h"

namespace {

const ZCNumberField kWait(IDC_PRIVACY_WAIT, IDC_PRIVACY_WAIT_SPIN, 1, 120);
const char* const kStatuses[] = {"Online", "Invisible", "Away", "Occupied", "Free For Games"};
constexpr char kSpecialUrls[] = "SpecialUrlsList";

} // namespace

ZCPrivacyPage::ZCPrivacyPage(IPropertySet* settings, HWND parent)
    : ZCPrefsPage(settings, IDD_PREFS_PRIVACY, parent) {}

void ZCPrivacyPage::DoDataExchange(fw::FwExchange& exchange) {
    ZCPrefsPage::DoDataExchange(exchange);
    exchange.Bind(IDC_PRIVACY_STATUS, m_status);
}

BOOL ZCPrivacyPage::OnInitDialog() {
    // The status list is filled before the first Load, which selects in it.
    BOOL result = ZCResizableDialog::OnInitDialog();
    for (const char* status : kStatuses)
        m_status.AddString(status);
    LoadPage();
    return result;
}

int ZCPrivacyPage::Load() {
    SetChecked(IDC_PRIVACY_SHOW_WHERE_WENT,
               ZCPropertyRef(Settings(), "DontShowWhereWent").GetInt() == 0);
    SetChecked(IDC_PRIVACY_SET_STATUS, ZCPropertyRef(Settings(), "SetNewChatRoomMode").GetInt());
    m_status.SetCurSel(ZCPropertyRef(Settings(), "NewChatRoomMode").GetInt());
    SetChecked(IDC_PRIVACY_WAIT_SWITCH,
               ZCPropertyRef(Settings(), "SetWaitBeforeConnectNewURL").GetInt());
    SetChecked(IDC_PRIVACY_FILTER_PASSWORD,
               ZCPropertyRef(Settings(), "FilterUrlPassword").GetInt());
    SetChecked(IDC_PRIVACY_IGNORE_LISTED, ZCPropertyRef(Settings(), "IgnoreSpecialUrls").GetInt());
    const bool fullUrl = ZCPropertyRef(Settings(), "UseFullUrl").GetInt() != 0;
    SetChecked(IDC_PRIVACY_FULL_URL, fullUrl);
    SetChecked(IDC_PRIVACY_CUT_QUERY, !fullUrl);

    m_specialUrls.clear();
    const ZCPropertyRef list(Settings(), kSpecialUrls);
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i)
        m_specialUrls.push_back(list.Element(i).GetString());

    kWait.Show(Handle(), ZCPropertyRef(Settings(), "WaitBeforeConnectNewURL").GetInt());
    UpdateEnabling();
    m_changed = false;
    return 1;
}

int ZCPrivacyPage::Save() {
    if (!m_changed)
        return 1;
    int32_t wait = 0;
    if (!kWait.Value(Handle(), IsChecked(IDC_PRIVACY_WAIT_SWITCH), &wait))
        return 0;
    ZCPropertyRef(Settings(), "DontShowWhereWent").SetByte(!IsChecked(IDC_PRIVACY_SHOW_WHERE_WENT));
    ZCPropertyRef(Settings(), "SetNewChatRoomMode").SetInt(IsChecked(IDC_PRIVACY_SET_STATUS));
    ZCPropertyRef(Settings(), "SetWaitBeforeConnectNewURL")
        .SetInt(IsChecked(IDC_PRIVACY_WAIT_SWITCH));
    ZCPropertyRef(Settings(), "UseFullUrl").SetInt(IsChecked(IDC_PRIVACY_FULL_URL));
    ZCPropertyRef(Settings(), "FilterUrlPassword").SetInt(IsChecked(IDC_PRIVACY_FILTER_PASSWORD));
    ZCPropertyRef(Settings(), "IgnoreSpecialUrls").SetInt(IsChecked(IDC_PRIVACY_IGNORE_LISTED));
    ZCPropertyRef(Settings(), "WaitBeforeConnectNewURL").SetInt(wait);
    ZCPropertyRef(Settings(), "NewChatRoomMode").SetInt(m_status.GetCurSel());

    // Each entry over the stored one, new ones at the end, and what is left over removed.
    const ZCPropertyRef list(Settings(), kSpecialUrls);
    const int entries = static_cast<int>(m_specialUrls.size());
    for (int k = 0; k < entries; ++k) {
        if (k >= list.GetCount())
            list.InsertElement(k);
        list.Element(k).SetString(m_specialUrls[static_cast<size_t>(k)].c_str());
    }
    for (int stored = list.GetCount(); stored > entries; --stored)
        list.RemoveElement(stored - 1);
    m_changed = false;
    return 1;
}

void ZCPrivacyPage::UpdateEnabling() {
    kWait.Enable(Handle(), IsChecked(IDC_PRIVACY_WAIT_SWITCH));
    EnableItem(IDC_PRIVACY_STATUS, IsChecked(IDC_PRIVACY_SET_STATUS));
    EnableItem(IDC_PRIVACY_EDIT_LIST, IsChecked(IDC_PRIVACY_IGNORE_LISTED));
}

void ZCPrivacyPage::OnChanged(UINT) {
    m_changed = true;
}

void ZCPrivacyPage::OnSwitch(UINT) {
    m_changed = true;
    UpdateEnabling();
}

void ZCPrivacyPage::OnEditList(UINT) {
    ZCSpecialUrlListDialog dialog(m_specialUrls, Handle());
    if (dialog.DoModal() == 1)
        m_changed = true;
}

bool ZCPrivacyPage::OnNotify(NMHDR* header, LRESULT& result) {
    return kWait.OnNotify(Handle(), header, result, m_changed) ||
           ZCPrefsPage::OnNotify(header, result);
}

bool ZCPrivacyPage::OnCommand(UINT id, UINT code, HWND control) {
    using Page = ZCPrivacyPage;
    static const fw::FwCommand<Page> kCommands[] = {
        {IDC_PRIVACY_SHOW_WHERE_WENT, IDC_PRIVACY_SHOW_WHERE_WENT, &Page::OnChanged},
        {IDC_PRIVACY_FULL_URL, IDC_PRIVACY_CUT_QUERY, &Page::OnChanged},
        {IDC_PRIVACY_FILTER_PASSWORD, IDC_PRIVACY_FILTER_PASSWORD, &Page::OnChanged},
        {IDC_PRIVACY_WAIT, IDC_PRIVACY_WAIT, &Page::OnChanged, EN_CHANGE},
        {IDC_PRIVACY_STATUS, IDC_PRIVACY_STATUS, &Page::OnChanged, CBN_SELCHANGE},
        {IDC_PRIVACY_WAIT_SWITCH, IDC_PRIVACY_WAIT_SWITCH, &Page::OnSwitch},
        {IDC_PRIVACY_SET_STATUS, IDC_PRIVACY_SET_STATUS, &Page::OnSwitch},
        {IDC_PRIVACY_IGNORE_LISTED, IDC_PRIVACY_IGNORE_LISTED, &Page::OnSwitch},
        {IDC_PRIVACY_EDIT_LIST, IDC_PRIVACY_EDIT_LIST, &Page::OnEditList},
    };
    return fw::FwRouteCommand(this, kCommands, id, code, control) ||
           ZCPrefsPage::OnCommand(id, code, control);
}
