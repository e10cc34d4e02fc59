#include "ZCLoginPage.h"

#include "BCIdentityText.h"
#include "FwModule.h"
#include "ZCAutoLaunchValue.h"
#include "ZCPreferencesRes.h"
#include "ZCPresetDialog.h"
#include "ZCPropertyRef.h"

#include <algorithm>

namespace {

constexpr int kPresetCount = 20;
// The entry after the presets: the user's own public message.
constexpr int kUserDefined = kPresetCount;
constexpr char kUserDefinedLabel[] = "User Defined";
constexpr int kNicknameChars = 32;
const char* const kStatuses[] = {"Online", "Invisible", "Away", "Occupied", "Free For Games"};

std::string WithoutBlanksAtTheEnds(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

ZCLoginPage::ZCLoginPage(IPropertySet* settings, HWND parent)
    : ZCPrefsPage(settings, IDD_PREFS_LOGIN, parent) {}

void ZCLoginPage::DoDataExchange(fw::FwExchange& exchange) {
    ZCPrefsPage::DoDataExchange(exchange);
    exchange.Bind(IDC_LOGIN_PAGE_STATUS, m_status);
    exchange.Bind(IDC_LOGIN_PAGE_PRESETS, m_presets);
}

BOOL ZCLoginPage::OnInitDialog() {
    // The lists are filled before the first Load, which selects in them.
    BOOL result = ZCResizableDialog::OnInitDialog();
    ::SendDlgItemMessageA(Handle(), IDC_LOGIN_PAGE_NICKNAME, EM_LIMITTEXT, kNicknameChars, 0);
    for (const char* status : kStatuses)
        m_status.AddString(status);
    for (int i = 0; i < kPresetCount; ++i)
        m_presets.AddString(
            ZCPropertyRef(Settings(), "DescriptionPresetName").Element(i).GetString());
    LoadPage();
    return result;
}

std::string ZCLoginPage::PresetMessage(int index) {
    if (index == kUserDefined)
        return ZCPropertyRef(Settings(), "Description").GetString();
    return ZCPropertyRef(Settings(), "DescriptionPreset").Element(index).GetString();
}

int ZCLoginPage::Load() {
    const bool withNumber = ZCPropertyRef(Settings(), "LoginWithKivNumber").GetInt() != 0;
    SetChecked(IDC_LOGIN_PAGE_WITH_NUMBER, withNumber);
    SetChecked(IDC_LOGIN_PAGE_ANONYMOUS, !withNumber);
    ::SetDlgItemTextA(Handle(), IDC_LOGIN_PAGE_NICKNAME,
                      ZCPropertyRef(Settings(), "NickName").GetString().c_str());
    // A value that cannot be read leaves the switch as it was.
    ReadAutoLaunchValue(m_autoLaunch);
    SetChecked(IDC_LOGIN_PAGE_AUTO_LAUNCH, m_autoLaunch);
    SetChecked(IDC_LOGIN_PAGE_AUTO_LOGIN,
               ZCPropertyRef(Settings(), "ShowLoginDialog").GetInt() == 0);

    const std::string description = ZCPropertyRef(Settings(), "Description").GetString();
    int preset = 0;
    while (preset < kPresetCount && PresetMessage(preset) != description)
        ++preset;
    // Once: a page loaded again keeps the one entry it has.
    if (preset == kUserDefined && m_presets.GetCount() == kPresetCount)
        m_presets.AddString(kUserDefinedLabel);
    m_presets.SetCurSel(preset);
    ::SetDlgItemTextA(Handle(), IDC_LOGIN_PAGE_MESSAGE, PresetMessage(preset).c_str());

    m_status.SetCurSel(ZCPropertyRef(Settings(), "StartStatus").GetInt());
    ::SetDlgItemTextA(Handle(), IDC_LOGIN_PAGE_START_PAGE,
                      ZCPropertyRef(Settings(), "DefaultSite").GetString().c_str());
    // Last: filling the fields above reports them as edits.
    m_changed = false;
    return 1;
}

int ZCLoginPage::Save() {
    if (!m_changed)
        return 1;
    ZCPropertyRef(Settings(), "LoginWithKivNumber").SetInt(IsChecked(IDC_LOGIN_PAGE_WITH_NUMBER));
    const std::string nickname =
        FilterNickname(WithoutBlanksAtTheEnds(ItemText(IDC_LOGIN_PAGE_NICKNAME)));
    if (nickname.empty()) {
        ::MessageBoxA(Handle(), fw::FwModule::LoadString(IDS_TYPE_A_NICKNAME).c_str(), "Error",
                      MB_OK | MB_ICONERROR);
        ::SetFocus(GetDlgItem(IDC_LOGIN_PAGE_NICKNAME));
        return 0;
    }
    ZCPropertyRef(Settings(), "NickName").SetString(DoubleAmpersands(nickname).c_str());
    ZCPropertyRef(Settings(), "Description")
        .SetString(DoubleAmpersands(ItemText(IDC_LOGIN_PAGE_MESSAGE)).c_str());
    ZCPropertyRef(Settings(), "DefaultSite").SetString(ItemText(IDC_LOGIN_PAGE_START_PAGE).c_str());
    m_autoLaunch = IsChecked(IDC_LOGIN_PAGE_AUTO_LAUNCH);
    WriteAutoLaunchValue(m_autoLaunch);
    ZCPropertyRef(Settings(), "AutoLaunch").SetInt(m_autoLaunch);
    ZCPropertyRef(Settings(), "ShowLoginDialog").SetByte(!IsChecked(IDC_LOGIN_PAGE_AUTO_LOGIN));
    m_changed = false;
    ZCPropertyRef(Settings(), "DescriptionPresetNum").SetInt(m_presets.GetCurSel());
    ZCPropertyRef(Settings(), "StartStatus").SetInt(m_status.GetCurSel());
    return 1;
}

void ZCLoginPage::OnChanged(UINT) {
    m_changed = true;
}

// The nickname and the start page take no control characters: they are taken out as they are
// typed or pasted, with a beep, and the caret keeps its distance from the end of the text.
void ZCLoginPage::OnFieldUpdate(UINT id) {
    if (m_filtering)
        return;
    HWND edit = GetDlgItem(static_cast<int>(id));
    std::string text = fw::FwWindow(edit).GetText();
    DWORD start = 0, end = 0;
    ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    const size_t fromEnd = text.size() - std::min<size_t>(end, text.size());
    if (!StripControlChars(text))
        return;
    m_filtering = true;
    ::SetWindowTextA(edit, text.c_str());
    m_filtering = false;
    const DWORD caret = static_cast<DWORD>(text.size() - std::min(fromEnd, text.size()));
    ::SendMessageA(edit, EM_SETSEL, caret, caret);
    ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    ::MessageBeep(0xFFFFFFFF);
}

void ZCLoginPage::OnPresetChosen(UINT) {
    ::SetDlgItemTextA(Handle(), IDC_LOGIN_PAGE_MESSAGE,
                      PresetMessage(m_presets.GetCurSel()).c_str());
    m_changed = true;
}

// A preset edited with Save is stored at once: Cancel of the Preferences keeps it.
void ZCLoginPage::OnEditPreset(UINT) {
    const int index = m_presets.GetCurSel();
    if (index < 0 || index > kUserDefined)
        return;
    const std::string label =
        index == kUserDefined
            ? std::string(kUserDefinedLabel)
            : ZCPropertyRef(Settings(), "DescriptionPresetName").Element(index).GetString();
    ZCPresetDialog dialog(ItemText(IDC_LOGIN_PAGE_MESSAGE), label, index, Handle());
    if (dialog.DoModal() != IDOK)
        return;
    m_changed = true;
    if (index < kPresetCount) {
        ZCPropertyRef(Settings(), "DescriptionPreset")
            .Element(index)
            .SetString(dialog.Message().c_str());
        ZCPropertyRef(Settings(), "DescriptionPresetName")
            .Element(index)
            .SetString(dialog.Label().c_str());
    }
    ::SetDlgItemTextA(Handle(), IDC_LOGIN_PAGE_MESSAGE, dialog.Message().c_str());
    m_presets.SendMessage(CB_DELETESTRING, static_cast<WPARAM>(index));
    m_presets.SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index),
                          reinterpret_cast<LPARAM>(dialog.Label().c_str()));
    m_presets.SetCurSel(index);
}

bool ZCLoginPage::OnCommand(UINT id, UINT code, HWND control) {
    static const fw::FwCommand<ZCLoginPage> kCommands[] = {
        {IDC_LOGIN_PAGE_WITH_NUMBER, IDC_LOGIN_PAGE_WITH_NUMBER, &ZCLoginPage::OnChanged},
        {IDC_LOGIN_PAGE_ANONYMOUS, IDC_LOGIN_PAGE_ANONYMOUS, &ZCLoginPage::OnChanged},
        {IDC_LOGIN_PAGE_AUTO_LOGIN, IDC_LOGIN_PAGE_AUTO_LOGIN, &ZCLoginPage::OnChanged},
        {IDC_LOGIN_PAGE_AUTO_LAUNCH, IDC_LOGIN_PAGE_AUTO_LAUNCH, &ZCLoginPage::OnChanged},
        {IDC_LOGIN_PAGE_STATUS, IDC_LOGIN_PAGE_STATUS, &ZCLoginPage::OnChanged, CBN_SELCHANGE},
        {IDC_LOGIN_PAGE_NICKNAME, IDC_LOGIN_PAGE_NICKNAME, &ZCLoginPage::OnChanged, EN_CHANGE},
        {IDC_LOGIN_PAGE_START_PAGE, IDC_LOGIN_PAGE_START_PAGE, &ZCLoginPage::OnChanged, EN_CHANGE},
        {IDC_LOGIN_PAGE_NICKNAME, IDC_LOGIN_PAGE_NICKNAME, &ZCLoginPage::OnFieldUpdate, EN_UPDATE},
        {IDC_LOGIN_PAGE_START_PAGE, IDC_LOGIN_PAGE_START_PAGE, &ZCLoginPage::OnFieldUpdate,
         EN_UPDATE},
        {IDC_LOGIN_PAGE_PRESETS, IDC_LOGIN_PAGE_PRESETS, &ZCLoginPage::OnPresetChosen,
         CBN_SELCHANGE},
        {IDC_LOGIN_PAGE_EDIT_PRESET, IDC_LOGIN_PAGE_EDIT_PRESET, &ZCLoginPage::OnEditPreset},
    };
    return fw::FwRouteCommand(this, kCommands, id, code, control) ||
           ZCPrefsPage::OnCommand(id, code, control);
}
