#include "BCPreferenceSchema.h"

#include "BCPreferenceStore.h"
#include "BCPropertySetCollection.h"
#include "BCPropertyValue.h"
#include "BCServiceHost.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

constexpr size_t kPresetBufferSize = 260;

const char kPresetTextPrefix[] = "DescriptionPreset";
const char kPresetLabelPrefix[] = "DescriptionPresetName";

std::mutex g_installFolderLock;
std::string g_installFolder;

// The member index that follows the key in a numbered member's name (member 0 has none).
int MemberIndex(const char* name, const char* key) {
    size_t keyLength = std::strlen(key);
    if (!name || std::strncmp(name, key, keyLength) != 0)
        return 0;
    return std::atoi(name + keyLength);
}

void DefaultPreset(BCPropertyValue& defaultValue, const char* key, const char* valuePrefix) {
    std::string valueName = valuePrefix + std::to_string(MemberIndex(defaultValue.GetName(), key));
    char text[kPresetBufferSize] = {};
    if (!BCReadDescriptionPreset(valueName.c_str(), text, sizeof text))
        text[0] = '\0';
    defaultValue.SetString(text);
}

// The base name of an event's wave file.
const char* SoundFileBase(const char* event) {
    static const struct {
        const char* event;
        const char* file;
    } renamed[] = {{"ConnectSite", "Start"}, {"EnteringSite", "Many"},
                   {"GetChat", "RcvChat"},   {"HotPlace", "HotPlaces"},
                   {"Minimize", "Close"},    {"SendGetPrivate", "TolvMsg"},
                   {"Maximize", "Open"}};
    for (const auto& entry : renamed) {
        if (std::strcmp(entry.event, event) == 0)
            return entry.file;
    }
    return event;
}

const char* const kSoundEvents[] = {"ConnectSite",    "EnteringSite", "HotPlace", "Info",
                                    "Minimize",       "Maximize",     "GetChat",  "SendChat",
                                    "SendGetPrivate", "ChatBeep"};

} // namespace

void BCSetInstallFolderText(const char* folder) {
    std::lock_guard<std::mutex> lock(g_installFolderLock);
    g_installFolder = folder ? folder : "";
}

std::string BCGetInstallFolderText() {
    std::lock_guard<std::mutex> lock(g_installFolderLock);
    return g_installFolder;
}

void DefaultPresetText(BCPropertyValue& defaultValue) {
    DefaultPreset(defaultValue, kPresetTextPrefix, "Descr Text ");
}

void DefaultPresetLabel(BCPropertyValue& defaultValue) {
    DefaultPreset(defaultValue, kPresetLabelPrefix, "Descr Label ");
}

void DefaultSoundPath(BCPropertyValue& defaultValue) {
    const char* event = defaultValue.GetName();
    BCPreferenceStore* store = BCPreferenceStore::GetModuleStore();
    if (store)
        store->GetCollection()
            .GetOwnProperty(("SoundEnable" + std::string(event)).c_str())
            ->SetBool(1);
    std::string folder = BCGetInstallFolderText();
    if (folder.empty() && store) {
        const char* configured = store->GetCollection().GetOwnProperty("KivTolvPath")->GetString();
        folder = configured ? configured : "";
    }
    defaultValue.SetStdString(folder + "\\Sounds\\Tolv_" + SoundFileBase(event) + ".wav");
}

BCSoundSchema::BCSoundSchema() {
    for (const char* event : kSoundEvents)
        DefineHookedString(event, nullptr, nullptr, nullptr, &DefaultSoundPath);
    DefineString("SchemeName", nullptr);
}

BCWhisperSchema::BCWhisperSchema() {
    DefineInt("Whisper_QelFontSize", 12);
    DefineUInt("Whisper_QelFontStyle", 0);
    DefineUChar("Whisper_QelFontCharSet", 0);
    DefineULong("Whisper_QelFontTextColor", 0x000000);
    DefineULong("Whisper_QelFontTextBkColor", 0xFFFFFF);
    DefineString("Whisper_QelFontTypeFace", "Arial");
    DefineULong("Whisper_WndSize", 0x00FA015E); // 350 x 250
    DefineULong("Whisper_WndPos", 0);
    DefineBool("Whisper_WndOnTop", 1);
    DefineULong("Whisper_QelWindowBkColor", 0xFFFFFF);
    DefineBool("Whisper_SendCloseDialog", 0);
}

BCPreferenceSchema::BCPreferenceSchema(BCPropertySet* soundSchema) {
    // Preferences window and chat display, identity and login, rooms: in order of definition.
    DefineBool("UsePrefsWindowSettings", 0);
    DefineInt("StartStatus", 0);
    DefineInt("PrefsStartStatus", 0);
    DefineInt("lastActivatedPrefsTab", 0);
    DefineBool("EnterInsertReturn", 1);
    DefineBool("OverrideColor", 0);
    DefineBool("DisableGraphicsSmiles", 0);
    DefineBool("AlwaysViewTimestamp", 0);
    DefineBool("ViewInternetTime", 1);
    DefineBool("OpenBannerInSameWindow", 0);
    DefineBool("ViewUINOrID", 0);
    DefineBool("ShowSysMessage", 0);
    DefineBool("EnableAllSounds", 1);
    DefineBool("DisableTrafficIndicator", 0);
    DefineBool("DontShowWhereWent", 0);
    DefineBool("PrefsDontShowWhereWent", 0);
    DefineBool("SetNewChatRoomMode", 0);
    DefineInt("NewChatRoomMode", 0);
    DefineBool("SetNewMinUsersOpen", 1);
    DefineInt("NewMinUsersOpen", 10);
    DefineBool("SetWaitBeforeConnectNewURL", 0);
    DefineInt("WaitBeforeConnectNewURL", 1);
    DefineInt("AutoLogoutTime", 30);
    DefineInt("AutoAwayTime", 10);
    DefineBool("UseAutoAwayTime", 1);
    DefineBool("UseAutoLogoutTime", 1);
    DefineBool("AutoLaunch", 1);
    DefineInt("TextMagnify", 100);
    DefineBool("LoginWithKivNumber", 1);
    DefineString("NickName", "");
    DefineString("Description", "");
    DefineBool("PrefsLoginWithKivNumber", 1);
    DefineString("PrefsNickName", "");
    DefineString("PrefsDescription", "");
    DefineHookedString("DescriptionPreset", "", nullptr, nullptr, &DefaultPresetText, 20);
    DefineTransientString("DescriptionPresetName", "", nullptr, nullptr, &DefaultPresetLabel, 20);
    DefineUChar("DescriptionPresetNum", 0);
    DefineBool("ShowLoginDialog", 1);
    DefineString("DefaultSite", "http://" KIV_SERVICE_HOST "/clientrho/kivtolv/lounge.html");
    DefineBool("StartMinimized", 1);
    DefineBool("StartFloating", 0);
    DefineBool("StartShowUserList", 1);
    DefineBool("StartShowChat", 1);
    DefineBool("UseFullUrl", 1);
    DefineBool("FilterUrlPassword", 1);
    DefineBool("IgnoreSpecialUrls", 0);
    DefineBool("ScrollChatDown", 1);
    DefineStringVector(true, "SpecialUrlsList", nullptr);

    // Hot keys: the enable flags, then the keys (virtual key high, modifiers low: 3 Ctrl+Alt).
    DefineBool("ActiveShortcutMinMaxChat", 1);
    DefineBool("ActiveShortcutMinMaxList", 1);
    DefineBool("ActiveShortcutOpenCloseChat", 1);
    DefineBool("ActiveShortcutOpenCloseList", 1);
    DefineBool("ActiveShortcutSwitchList", 1);
    DefineBool("ActiveShortcutSwitchChat", 1);
    DefineBool("ActiveShortcutShowHotPlaces", 1);
    DefineBool("ActiveShortcutMainMenu", 1);
    DefineBool("ActiveShortcutOwnerInfo", 1);
    DefineBool("ActiveShortcutFloatTolv", 1);
    DefineBool("ActiveShortcutPrefs", 1);
    DefineBool("ActiveShortcutDomain", 1);
    DefineLong("HotKeyActivateOpenCloseList", 0x4C0003);
    DefineLong("HotKeyActivateOpenCloseChat", 0x430003);
    DefineLong("HotKeyActivateMinMaxList", 0x4F0003);
    DefineLong("HotKeyActivateMinMaxChat", 0x4D0003);
    DefineLong("HotKeyActivateSwitchList", 0x530003);
    DefineLong("HotKeyActivateSwitchChat", 0x540003);
    DefineLong("HotKeyActivateShowHotPlaces", 0x480003);
    DefineLong("HotKeyActivateMainMenu", 0x410003);
    DefineLong("HotKeyActivateOwnerInfo", 0x490003);
    DefineLong("HotKeyActivateFloatTolv", 0x460003);
    DefineLong("HotKeyActivatePrefs", 0x500003);
    DefineLong("HotKeyActivateDomain", 0x440003);

    DefineString("InterestText", nullptr, 4);
    DefineShort("InterestCategory", 0, 4);
    DefineString("PrefsInterestText", nullptr, 4);
    DefineShort("PrefsInterestCategory", 0, 4);
    DefineBool("PublishInterest", 1);

    // Sounds ("EnableAllSounds" is defined above, once).
    DefineBool("SoundEnableConnectSite", 1);
    DefineBool("SoundEnableEnteringSite", 1);
    DefineInt("SoundEnteringSiteNumber", 10);
    DefineBool("SoundEnableHotPlace", 1);
    DefineBool("SoundEnableInfo", 1);
    DefineBool("SoundEnableMinimize", 1);
    DefineBool("SoundEnableMaximize", 1);
    DefineBool("SoundEnableGetChat", 1);
    DefineBool("SoundEnableSendChat", 1);
    DefineBool("SoundEnableSendGetPrivate", 1);
    DefineBool("SoundEnableChatBeep", 1);
    DefineSetVector(true, "Sound", soundSchema);
    DefineInt("SelectedSoundScheme", 0);

    DefineInt("QelFontSize", 12);
    DefineUInt("QelFontStyle", 0);
    DefineULong("QelFonttextColor", 0x000000);
    DefineULong("QelFonttextBkColor", 0xFFFFFF);
    DefineString("QelFonttypeFace", "Arial");

    // Frame layout: the saved keys, then their "New" twins.
    DefineInt("DockerSide", 0);
    DefineULong("DockerOffset", 600);
    DefineInt("BottomBar", 160);
    DefineInt("LeftBar", 102);
    DefineInt("LeftFloaterBar", 102);
    DefineUInt("ShowBars", 3);
    DefineString("KivTolvPath", nullptr);
    DefineBool("IsFloating", 0);
    DefineInt("FloatLocation", 0x00320032);  // x 50, y 50
    DefineInt("FloatDimension", 0x019001C2); // 450 x 400
    DefineBool("IsFloatingNew", 0);
    DefineInt("FloatLocationNew", 0x00320032);
    DefineInt("FloatDimensionNew", 0x019001C2);
    DefineInt("BottomBarNew", 160);
    DefineInt("LeftBarNew", 102);
    DefineInt("LeftFloaterBarNew", 102);
    DefineInt("DockerSideNew", 0);
    DefineULong("DockerOffsetNew", 600);
    DefineUInt("ShowBarsNew", 3);

    DefineBool("LookingAtDomain", 0);

    // Notices.
    DefineBool("ShowLockNote", 1);
    DefineBool("ShowUnlockNote", 1);
    DefineBool("ShowLockedMoveNote", 1);
    DefineBool("ShowUserInfoChanged", 1);
    DefineBool("ShowIgnoreWhisperNote", 1);
    DefineBool("ShowIgnoreAllNote", 1);
    DefineBool("ShowReconnectWarning", 1);
    DefineBool("ShowStatusWarning", 1);
    DefineBool("ShowHotWarning", 1);
    DefineBool("ShowKivMsgWarning", 1);
    DefineBool("ShowIdentityWarning", 1);
    DefineBool("ShowDomainIdentityWarning", 1);
    DefineBool("ShowBeepNote", 1);
    DefineBool("LeftButtonOpensMenu", 1);
    DefineBool("ShowChooseButtonDialog", 1);
    DefineBool("ShowURLGoNotification", 1);
}

BCSoundSchema& TheSoundSchema() {
    static BCSoundSchema schema;
    return schema;
}

BCWhisperSchema& TheWhisperSchema() {
    static BCWhisperSchema schema;
    return schema;
}

BCPreferenceSchema& ThePreferenceSchema() {
    static BCPreferenceSchema schema(&TheSoundSchema());
    return schema;
}

BCPreferenceSchema& TheOwnInfoSchema() {
    static BCPreferenceSchema schema(&TheSoundSchema());
    return schema;
}
