#include "ZCSoundPage.h"

#include "ZCNumberField.h"
#include "ZCPreferencesRes.h"
#include "ZCPropertyRef.h"
#include "ZCSoundFolder.h"
#include "ZCSoundPreview.h"

#include <commdlg.h>

struct ZCSoundEvent {
    const char* name; // the member of a scheme
    const char* setting;
    int check;
    int browse;
    int preview;
};

namespace {

const ZCNumberField kUsers(IDC_SOUND_USERS, IDC_SOUND_USERS_SPIN, 1, 40);
constexpr char kSchemes[] = "Sound";
constexpr int kEnteringSiteCheck = 1013;
constexpr char kClientPathKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Kiv.exe";

// In the order Save writes their switches.
const ZCSoundEvent kEvents[] = {
    {"ConnectSite", "SoundEnableConnectSite", 1012, 1038, 1040},
    {"EnteringSite", "SoundEnableEnteringSite", kEnteringSiteCheck, 1045, 1046},
    {"HotPlace", "SoundEnableHotPlace", 1014, 1041, 1042},
    {"Info", "SoundEnableInfo", 1015, 1048, 1047},
    {"Minimize", "SoundEnableMinimize", 1016, 1043, 1044},
    {"GetChat", "SoundEnableGetChat", 1034, 1035, 1037},
    {"SendChat", "SoundEnableSendChat", 1022, 1023, 1024},
    {"SendGetPrivate", "SoundEnableSendGetPrivate", 1025, 1026, 1027},
    {"ChatBeep", "SoundEnableChatBeep", 1028, 1029, 1030},
    {"Maximize", "SoundEnableMaximize", 1031, 1032, 1033},
};

// The event one of its controls belongs to.
const ZCSoundEvent* EventOf(UINT id) {
    for (const ZCSoundEvent& event : kEvents) {
        if (static_cast<int>(id) == event.check || static_cast<int>(id) == event.browse ||
            static_cast<int>(id) == event.preview)
            return &event;
    }
    return nullptr;
}

// The messaging client's sounds folder; empty when the registry does not say where it is.
std::string SoundFolder() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kClientPathKey, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return std::string();
    char path[MAX_PATH] = "";
    DWORD type = 0;
    DWORD size = sizeof path;
    const LONG read =
        RegQueryValueExA(key, "Path", nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_SZ)
        return std::string();
    return SoundFolderFromClientPath(path, size);
}

} // namespace

ZCSoundPage::ZCSoundPage(IPropertySet* settings, HWND parent)
    : ZCPrefsPage(settings, IDD_PREFS_SOUND, parent) {}

void ZCSoundPage::DoDataExchange(fw::FwExchange& exchange) {
    ZCPrefsPage::DoDataExchange(exchange);
    exchange.Bind(IDC_SOUND_SCHEMES, m_schemes);
}

bool ZCSoundPage::SchemeStored() {
    return m_scheme >= 0 && m_scheme < ZCPropertyRef(Settings(), kSchemes).GetCount();
}

std::string ZCSoundPage::EventFile(const ZCSoundEvent& event) {
    // A scheme that is not there holds no file: looking for it would be refused.
    if (!SchemeStored())
        return std::string();
    return ZCPropertyRef(Settings(), kSchemes).Element(m_scheme).Member(event.name).GetString();
}

void ZCSoundPage::UpdateEvent(const ZCSoundEvent& event) {
    m_changed = true;
    const bool on = IsChecked(event.check);
    // A file chosen for a scheme that is not there would have nowhere to go.
    EnableItem(event.browse, on && SchemeStored());
    EnableItem(event.preview, on && !EventFile(event).empty());
    if (event.check == kEnteringSiteCheck)
        kUsers.Enable(Handle(), on);
}

int ZCSoundPage::Load() {
    m_schemes.ResetContent();
    const ZCPropertyRef schemes(Settings(), kSchemes);
    const int count = schemes.GetCount();
    for (int i = 0; i < count; ++i)
        m_schemes.AddString(schemes.Element(i).Member("SchemeName").GetString());
    if (count == 0) {
        // The first scheme, with every event's file as the defaults give it.
        schemes.InsertElement(0);
        schemes.Element(0).Member("SchemeName").SetString("Kiv Tolv");
        ZCPropertyRef(Settings(), "SoundEnableConnectSite").SetByte(1);
    }
    m_scheme = ZCPropertyRef(Settings(), "SelectedSoundScheme").GetInt();
    m_schemes.SetCurSel(m_scheme);
    for (const ZCSoundEvent& event : kEvents)
        SetChecked(event.check, ZCPropertyRef(Settings(), event.setting).GetInt() != 0);
    SetChecked(IDC_SOUND_ENABLE_ALL, ZCPropertyRef(Settings(), "EnableAllSounds").GetInt() != 0);
    for (const ZCSoundEvent& event : kEvents)
        UpdateEvent(event);
    kUsers.Show(Handle(), ZCPropertyRef(Settings(), "SoundEnteringSiteNumber").GetInt());
    m_changed = false;
    return 1;
}

int ZCSoundPage::Save() {
    if (!m_changed)
        return 1;
    int32_t users = 0;
    if (!kUsers.Value(Handle(), IsChecked(kEnteringSiteCheck), &users))
        return 0;
    for (const ZCSoundEvent& event : kEvents)
        ZCPropertyRef(Settings(), event.setting).SetInt(IsChecked(event.check));
    ZCPropertyRef(Settings(), "EnableAllSounds").SetInt(IsChecked(IDC_SOUND_ENABLE_ALL));
    ZCPropertyRef(Settings(), "SoundEnteringSiteNumber").SetInt(users);
    m_changed = false;
    return 1;
}

void ZCSoundPage::OnChanged(UINT) {
    m_changed = true;
}

void ZCSoundPage::OnEventSwitch(UINT id) {
    UpdateEvent(*EventOf(id));
}

// The file is the scheme's at once, whatever becomes of the Preferences.
void ZCSoundPage::OnBrowse(UINT id) {
    const ZCSoundEvent& event = *EventOf(id);
    if (!SchemeStored())
        return;
    const std::string folder = SoundFolder();
    char file[MAX_PATH] = "";
    OPENFILENAMEA open = {};
    open.lStructSize = sizeof open;
    open.hwndOwner = Handle();
    open.lpstrFilter = "Sounds (*.wav)\0*.wav\0";
    open.lpstrFile = file;
    open.nMaxFile = sizeof file;
    open.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    open.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameA(&open))
        return;
    ZCPropertyRef(Settings(), kSchemes).Element(m_scheme).Member(event.name).SetString(file);
    EnableItem(event.preview, file[0] != '\0');
}

void ZCSoundPage::OnPreview(UINT id) {
    ZCPlaySoundPreview(EventFile(*EventOf(id)));
}

bool ZCSoundPage::OnNotify(NMHDR* header, LRESULT& result) {
    return kUsers.OnNotify(Handle(), header, result, m_changed) ||
           ZCPrefsPage::OnNotify(header, result);
}

bool ZCSoundPage::OnCommand(UINT id, UINT code, HWND control) {
    static const fw::FwCommand<ZCSoundPage> kCommands[] = {
        {IDC_SOUND_ENABLE_ALL, IDC_SOUND_ENABLE_ALL, &ZCSoundPage::OnChanged},
        {IDC_SOUND_USERS, IDC_SOUND_USERS, &ZCSoundPage::OnChanged, EN_CHANGE},
    };
    if (fw::FwRouteCommand(this, kCommands, id, code, control))
        return true;
    const ZCSoundEvent* event = EventOf(id);
    if (event && fw::FwCommandCodeMatches(fw::kFwClicked, code, control)) {
        if (static_cast<int>(id) == event->check)
            OnEventSwitch(id);
        else if (static_cast<int>(id) == event->browse)
            OnBrowse(id);
        else
            OnPreview(id);
        return true;
    }
    return ZCPrefsPage::OnCommand(id, code, control);
}
