#include "ZCAdvancedPage.h"

#include "ZCNumberField.h"
#include "ZCPreferencesRes.h"
#include "ZCPropertyRef.h"

namespace {

const ZCNumberField kLogoutTime(IDC_ADVANCED_LOGOUT_TIME, IDC_ADVANCED_LOGOUT_SPIN, 1, 100);
const ZCNumberField kAwayTime(IDC_ADVANCED_AWAY_TIME, IDC_ADVANCED_AWAY_SPIN, 1, 100);

// Each shortcut's switch and key field, by hot-key id from 1.
struct Shortcut {
    int box;
    int field;
};
const Shortcut kShortcuts[ZC_HOT_KEY_COUNT] = {
    {1003, 1001}, {1006, 1034}, {1004, 1002}, {1013, 1008}, {1012, 1033}, {1005, 1010},
    {1011, 1014}, {1016, 1017}, {1018, 1019}, {1020, 1021}, {1025, 1026}, {1028, 1029},
};
// The order Save writes the switches in.
constexpr int kSwitchOrder[ZC_HOT_KEY_COUNT] = {4, 3, 2, 1, 5, 6, 7, 8, 9, 10, 11, 12};

const ZCHotKeySetting& SettingOf(int id) {
    return ZC_HOT_KEY_SETTINGS[id - 1];
}

} // namespace

ZCAdvancedPage::ZCAdvancedPage(IPropertySet* settings, HWND parent)
    : ZCPrefsPage(settings, IDD_PREFS_ADVANCED, parent) {}

void ZCAdvancedPage::DoDataExchange(fw::FwExchange& exchange) {
    ZCPrefsPage::DoDataExchange(exchange);
    for (size_t i = 0; i < m_keys.size(); ++i)
        exchange.Bind(kShortcuts[i].field, m_keys[i]);
}

void ZCAdvancedPage::UpdateEnabling() {
    kAwayTime.Enable(Handle(), IsChecked(IDC_ADVANCED_AWAY_SWITCH));
    kLogoutTime.Enable(Handle(), IsChecked(IDC_ADVANCED_LOGOUT_SWITCH));
    for (const Shortcut& shortcut : kShortcuts)
        EnableItem(shortcut.field, IsChecked(shortcut.box));
}

int ZCAdvancedPage::Load() {
    for (int id = 1; id <= static_cast<int>(ZC_HOT_KEY_COUNT); ++id)
        SetChecked(kShortcuts[id - 1].box,
                   ZCPropertyRef(Settings(), SettingOf(id).enabled).GetInt());
    kLogoutTime.Show(Handle(), ZCPropertyRef(Settings(), "AutoLogoutTime").GetInt());
    kAwayTime.Show(Handle(), ZCPropertyRef(Settings(), "AutoAwayTime").GetInt());
    SetChecked(IDC_ADVANCED_AWAY_SWITCH, ZCPropertyRef(Settings(), "UseAutoAwayTime").GetInt());
    SetChecked(IDC_ADVANCED_LOGOUT_SWITCH, ZCPropertyRef(Settings(), "UseAutoLogoutTime").GetInt());
    UpdateEnabling();
    for (int id = 1; id <= static_cast<int>(ZC_HOT_KEY_COUNT); ++id)
        m_keys[static_cast<size_t>(id - 1)].SetHotKey(
            static_cast<uint32_t>(ZCPropertyRef(Settings(), SettingOf(id).key).GetInt()));
    m_changed = false;
    return 1;
}

int ZCAdvancedPage::Save() {
    for (int id : kSwitchOrder)
        ZCPropertyRef(Settings(), SettingOf(id).enabled).SetInt(IsChecked(kShortcuts[id - 1].box));
    // A field keeps its key while its switch is off: the switch alone decides what is registered.
    for (int id = 1; id <= static_cast<int>(ZC_HOT_KEY_COUNT); ++id)
        ZCPropertyRef(Settings(), SettingOf(id).key)
            .SetInt(static_cast<int32_t>(m_keys[static_cast<size_t>(id - 1)].HotKey()));
    int32_t logout = 0;
    int32_t away = 0;
    if (!kLogoutTime.Value(Handle(), IsChecked(IDC_ADVANCED_LOGOUT_SWITCH), &logout) ||
        !kAwayTime.Value(Handle(), IsChecked(IDC_ADVANCED_AWAY_SWITCH), &away))
        return 0;
    ZCPropertyRef(Settings(), "AutoLogoutTime").SetInt(logout);
    ZCPropertyRef(Settings(), "AutoAwayTime").SetInt(away);
    ZCPropertyRef(Settings(), "UseAutoAwayTime").SetInt(IsChecked(IDC_ADVANCED_AWAY_SWITCH));
    ZCPropertyRef(Settings(), "UseAutoLogoutTime").SetInt(IsChecked(IDC_ADVANCED_LOGOUT_SWITCH));
    UpdateEnabling();
    m_changed = false;
    return 1;
}

void ZCAdvancedPage::OnChanged(UINT) {
    m_changed = true;
}

void ZCAdvancedPage::OnSwitch(UINT) {
    m_changed = true;
    UpdateEnabling();
}

bool ZCAdvancedPage::OnNotify(NMHDR* header, LRESULT& result) {
    return kLogoutTime.OnNotify(Handle(), header, result, m_changed) ||
           kAwayTime.OnNotify(Handle(), header, result, m_changed) ||
           ZCPrefsPage::OnNotify(header, result);
}

bool ZCAdvancedPage::OnCommand(UINT id, UINT code, HWND control) {
    using Page = ZCAdvancedPage;
    static const fw::FwCommand<Page> kCommands[] = {
        {IDC_ADVANCED_LOGOUT_SWITCH, IDC_ADVANCED_LOGOUT_SWITCH, &Page::OnSwitch},
        {IDC_ADVANCED_AWAY_SWITCH, IDC_ADVANCED_AWAY_SWITCH, &Page::OnSwitch},
        {IDC_ADVANCED_LOGOUT_TIME, IDC_ADVANCED_LOGOUT_TIME, &Page::OnChanged, EN_CHANGE},
        {IDC_ADVANCED_AWAY_TIME, IDC_ADVANCED_AWAY_TIME, &Page::OnChanged, EN_CHANGE},
    };
    if (fw::FwRouteCommand(this, kCommands, id, code, control))
        return true;
    for (const Shortcut& shortcut : kShortcuts) {
        if (shortcut.box == static_cast<int>(id) &&
            fw::FwCommandCodeMatches(fw::kFwClicked, code, control)) {
            OnSwitch(id);
            return true;
        }
    }
    return ZCPrefsPage::OnCommand(id, code, control);
}
