#include "PropertyTestSchema.h"
#include "SettingsBytes.h"

#include "BCPreferenceSchema.h"
#include "BCPreferenceStore.h"
#include "BCPropertyPath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

enum Kind { Bool, UChar, Short, Int, UInt, String, StringVector, SetVector };

const char* const kNone = nullptr;

// One definition: key, type, default (number or text), member count, persistence.
struct Key {
    const char* name;
    Kind kind;
    int64_t number;
    const char* text;
    int count;
    bool persistent;
};

Key B(const char* name, int value) {
    return {name, Bool, value, nullptr, 1, true};
}
Key U8(const char* name, int value) {
    return {name, UChar, value, nullptr, 1, true};
}
Key S16(const char* name, int value, int count) {
    return {name, Short, value, nullptr, count, true};
}
Key I(const char* name, int64_t value) {
    return {name, Int, value, nullptr, 1, true};
}
Key U(const char* name, int64_t value) {
    return {name, UInt, value, nullptr, 1, true};
}
Key T(const char* name, const char* value, int count = 1, bool persistent = true) {
    return {name, String, 0, value, count, persistent};
}

// Transcribed from the settings tables, in their order of definition.
const std::vector<Key>& MainKeys() {
    static const std::vector<Key> keys = {
        B("UsePrefsWindowSettings", 0),
        I("StartStatus", 0),
        I("PrefsStartStatus", 0),
        I("lastActivatedPrefsTab", 0),
        B("EnterInsertReturn", 1),
        B("OverrideColor", 0),
        B("DisableGraphicsSmiles", 0),
        B("AlwaysViewTimestamp", 0),
        B("ViewInternetTime", 1),
        B("OpenBannerInSameWindow", 0),
        B("ViewUINOrID", 0),
        B("ShowSysMessage", 0),
        B("EnableAllSounds", 1),
        B("DisableTrafficIndicator", 0),
        B("DontShowWhereWent", 0),
        B("PrefsDontShowWhereWent", 0),
        B("SetNewChatRoomMode", 0),
        I("NewChatRoomMode", 0),
        B("SetNewMinUsersOpen", 1),
        I("NewMinUsersOpen", 10),
        B("SetWaitBeforeConnectNewURL", 0),
        I("WaitBeforeConnectNewURL", 1),
        I("AutoLogoutTime", 30),
        I("AutoAwayTime", 10),
        B("UseAutoAwayTime", 1),
        B("UseAutoLogoutTime", 1),
        B("AutoLaunch", 1),
        I("TextMagnify", 100),
        B("LoginWithKivNumber", 1),
        T("NickName", ""),
        T("Description", ""),
        B("PrefsLoginWithKivNumber", 1),
        T("PrefsNickName", ""),
        T("PrefsDescription", ""),
        T("DescriptionPreset", "", 20),
        T("DescriptionPresetName", "", 20, false),
        U8("DescriptionPresetNum", 0),
        B("ShowLoginDialog", 1),
        T("DefaultSite", "http://"),
        B("StartMinimized", 1),
        B("StartFloating", 0),
        B("StartShowUserList", 1),
        B("StartShowChat", 1),
        B("UseFullUrl", 1),
        B("FilterUrlPassword", 1),
        B("IgnoreSpecialUrls", 0),
        B("ScrollChatDown", 1),
        {"SpecialUrlsList", StringVector, 0, nullptr, 1, true},
        B("ActiveShortcutMinMaxChat", 1),
        B("ActiveShortcutMinMaxList", 1),
        B("ActiveShortcutOpenCloseChat", 1),
        B("ActiveShortcutOpenCloseList", 1),
        B("ActiveShortcutSwitchList", 1),
        B("ActiveShortcutSwitchChat", 1),
        B("ActiveShortcutShowHotPlaces", 1),
        B("ActiveShortcutMainMenu", 1),
        B("ActiveShortcutOwnerInfo", 1),
        B("ActiveShortcutFloatTolv", 1),
        B("ActiveShortcutPrefs", 1),
        B("ActiveShortcutDomain", 1),
        I("HotKeyActivateOpenCloseList", 0x4C0003),
        I("HotKeyActivateOpenCloseChat", 0x430003),
        I("HotKeyActivateMinMaxList", 0x4F0003),
        I("HotKeyActivateMinMaxChat", 0x4D0003),
        I("HotKeyActivateSwitchList", 0x530003),
        I("HotKeyActivateSwitchChat", 0x540003),
        I("HotKeyActivateShowHotPlaces", 0x480003),
        I("HotKeyActivateMainMenu", 0x410003),
        I("HotKeyActivateOwnerInfo", 0x490003),
        I("HotKeyActivateFloatTolv", 0x460003),
        I("HotKeyActivatePrefs", 0x500003),
        I("HotKeyActivateDomain", 0x440003),
        T("InterestText", kNone, 4),
        S16("InterestCategory", 0, 4),
        T("PrefsInterestText", kNone, 4),
        S16("PrefsInterestCategory", 0, 4),
        B("PublishInterest", 1),
        B("SoundEnableConnectSite", 1),
        B("SoundEnableEnteringSite", 1),
        I("SoundEnteringSiteNumber", 10),
        B("SoundEnableHotPlace", 1),
        B("SoundEnableInfo", 1),
        B("SoundEnableMinimize", 1),
        B("SoundEnableMaximize", 1),
        B("SoundEnableGetChat", 1),
        B("SoundEnableSendChat", 1),
        B("SoundEnableSendGetPrivate", 1),
        B("SoundEnableChatBeep", 1),
        {"Sound", SetVector, 0, nullptr, 1, true},
        I("SelectedSoundScheme", 0),
        I("QelFontSize", 12),
        U("QelFontStyle", 0),
        U("QelFonttextColor", 0x000000),
        U("QelFonttextBkColor", 0xFFFFFF),
        T("QelFonttypeFace", "Arial"),
        I("DockerSide", 0),
        U("DockerOffset", 600),
        I("BottomBar", 160),
        I("LeftBar", 102),
        I("LeftFloaterBar", 102),
        U("ShowBars", 3),
        T("KivTolvPath", kNone),
        B("IsFloating", 0),
        I("FloatLocation", 0x00320032),
        I("FloatDimension", 0x019001C2),
        B("IsFloatingNew", 0),
        I("FloatLocationNew", 0x00320032),
        I("FloatDimensionNew", 0x019001C2),
        I("BottomBarNew", 160),
        I("LeftBarNew", 102),
        I("LeftFloaterBarNew", 102),
        I("DockerSideNew", 0),
        U("DockerOffsetNew", 600),
        U("ShowBarsNew", 3),
        B("LookingAtDomain", 0),
        B("ShowLockNote", 1),
        B("ShowUnlockNote", 1),
        B("ShowLockedMoveNote", 1),
        B("ShowUserInfoChanged", 1),
        B("ShowIgnoreWhisperNote", 1),
        B("ShowIgnoreAllNote", 1),
        B("ShowReconnectWarning", 1),
        B("ShowStatusWarning", 1),
        B("ShowHotWarning", 1),
        B("ShowKivMsgWarning", 1),
        B("ShowIdentityWarning", 1),
        B("ShowDomainIdentityWarning", 1),
        B("ShowBeepNote", 1),
        B("LeftButtonOpensMenu", 1),
        B("ShowChooseButtonDialog", 1),
        B("ShowURLGoNotification", 1),
    };
    return keys;
}

const std::vector<Key>& WhisperKeys() {
    static const std::vector<Key> keys = {
        I("Whisper_QelFontSize", 12),
        U("Whisper_QelFontStyle", 0),
        U8("Whisper_QelFontCharSet", 0),
        U("Whisper_QelFontTextColor", 0x000000),
        U("Whisper_QelFontTextBkColor", 0xFFFFFF),
        T("Whisper_QelFontTypeFace", "Arial"),
        U("Whisper_WndSize", 0x00FA015E),
        U("Whisper_WndPos", 0),
        B("Whisper_WndOnTop", 1),
        U("Whisper_QelWindowBkColor", 0xFFFFFF),
        B("Whisper_SendCloseDialog", 0),
    };
    return keys;
}

const std::vector<Key>& SoundKeys() {
    static const std::vector<Key> keys = {
        T("ConnectSite", kNone), T("EnteringSite", kNone), T("HotPlace", kNone),
        T("Info", kNone),        T("Minimize", kNone),     T("Maximize", kNone),
        T("GetChat", kNone),     T("SendChat", kNone),     T("SendGetPrivate", kNone),
        T("ChatBeep", kNone),    T("SchemeName", kNone),
    };
    return keys;
}

int32_t TypeCode(Kind kind) {
    switch (kind) {
    case Bool:
    case UChar:
        return BCPT_UCHAR;
    case Short:
        return BCPT_SHORT;
    case Int:
        return BCPT_INT;
    case UInt:
        return BCPT_UINT;
    case String:
        return BCPT_STRING;
    default:
        return BCPT_VECTOR;
    }
}

std::string MemberName(const Key& key, int member) {
    return member == 0 ? key.name : key.name + std::to_string(member);
}

// Every key and member: type, default, persistence; set to its default it writes nothing, set
// to another value it writes one record with its type code (transient ones: none).
void CheckSchema(BCNamedPropertySet& schema, const std::vector<Key>& keys, int properties) {
    ClientVersionOne version;
    int expectedProperties = 0;
    std::vector<std::string> order;
    for (const Key& key : keys) {
        expectedProperties += key.count;
        for (int member = 0; member < key.count; ++member) {
            std::string name = MemberName(key, member);
            order.push_back(name);
            SCOPED_TRACE(name);
            BCPropertyValue* fallback = schema.FindOwnProperty(name.c_str());
            ASSERT_NE(fallback, nullptr);
            EXPECT_EQ(fallback->GetType(), TypeCode(key.kind));
            EXPECT_EQ(fallback->IsPersistent(), key.persistent);
            EXPECT_FALSE(fallback->HasRange());
            BCOwnedPropertySet set(&schema);
            BCPropertyValue& value = *set.GetOwnProperty(name.c_str());
            std::function<void()> change;
            switch (key.kind) {
            case Bool:
                EXPECT_EQ(value.GetInt(), key.number);
                value.SetBool(static_cast<uint8_t>(key.number));
                change = [&] { value.SetBool(key.number ? 0 : 1); };
                break;
            case UChar:
            case Short:
            case Int:
            case UInt:
                EXPECT_EQ(value.GetUInt(), static_cast<uint32_t>(key.number));
                value.SetUInt(static_cast<uint32_t>(key.number));
                change = [&] { value.SetUInt(static_cast<uint32_t>(key.number) + 1); };
                break;
            case String:
                if (key.text && std::strcmp(key.text, "http://") == 0) {
                    ASSERT_NE(value.GetString(), nullptr);
                    std::string site = value.GetString();
                    EXPECT_EQ(site.rfind("http://", 0), 0u) << site;
                    EXPECT_GT(site.size(), std::strlen("http:///clientrho/kivtolv/lounge.html"));
                    EXPECT_EQ(site.substr(site.size() - 30), "/clientrho/kivtolv/lounge.html");
                } else if (key.text) {
                    EXPECT_STREQ(value.GetString(), key.text);
                } else {
                    EXPECT_EQ(value.GetString(), nullptr);
                }
                value.SetString(value.GetString());
                change = [&] { value.SetString("changed"); };
                break;
            case StringVector:
            case SetVector:
                EXPECT_EQ(value.GetVector(), nullptr);
                change = [&] { value.GetElement(0); };
                break;
            }
            BCMemoryStream unchanged;
            set.Serialize(unchanged, BCSM_WRITE);
            EXPECT_EQ(Written(unchanged).size(), 6u);
            change();
            BCMemoryStream changed;
            set.Serialize(changed, BCSM_WRITE);
            Bytes bytes = Written(changed);
            if (!key.persistent) {
                EXPECT_EQ(bytes.size(), 6u);
                continue;
            }
            ASSERT_GT(bytes.size(), 6u + 3 + name.size());
            EXPECT_EQ(bytes[2], 1) << "one record";
            EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 8 + name.size()), name);
            EXPECT_EQ(bytes[8 + name.size() + 1], TypeCode(key.kind));
        }
    }
    EXPECT_EQ(expectedProperties, properties);
    EXPECT_EQ(static_cast<int>(schema.GetValues().size()), properties);
    std::vector<std::string> defined;
    for (BCPropertyDescriptor* descriptor : schema.GetDescriptors())
        defined.push_back(descriptor->GetName());
    EXPECT_EQ(defined, order) << "order of definition";
}

TEST(BCPreferenceSchema, EveryMainKey) {
    EXPECT_EQ(MainKeys().size(), 131u);
    CheckSchema(ThePreferenceSchema(), MainKeys(), 181);
    BCPropertyValue* sound = ThePreferenceSchema().FindOwnProperty("Sound");
    auto* descriptor = static_cast<BCVectorPropertyDescriptor*>(sound->GetDescriptor());
    EXPECT_EQ(descriptor->GetElementDescriptor()->GetType(), BCPT_PROPERTYSET);
    EXPECT_EQ(descriptor->GetElementDescriptor()->GetDefaultValue()->PeekPropertySet(),
              &TheSoundSchema());
    auto* urls = static_cast<BCVectorPropertyDescriptor*>(
        ThePreferenceSchema().FindOwnProperty("SpecialUrlsList")->GetDescriptor());
    EXPECT_EQ(urls->GetElementDescriptor()->GetType(), BCPT_STRING);
    EXPECT_EQ(urls->GetElementDescriptor()->GetDefaultValue()->GetString(), nullptr);
    EXPECT_EQ(ThePreferenceSchema().GetName(), nullptr);
    // The own-information schema is a second, separate main schema.
    EXPECT_NE(&TheOwnInfoSchema(), &ThePreferenceSchema());
    EXPECT_EQ(TheOwnInfoSchema().GetValues().size(), 181u);
}

TEST(BCPreferenceSchema, EveryWhisperKey) {
    CheckSchema(TheWhisperSchema(), WhisperKeys(), 11);
}

TEST(BCPreferenceSchema, EverySoundSchemeKey) {
    BCSoundSchema sound; // a fresh one: the module's may have had its defaults completed
    CheckSchema(sound, SoundKeys(), 11);
}

TEST(BCPreferenceSchema, NamesThatDoNotExist) {
    BCPreferenceStore store;
    const char* names[] = {
        "InterestText4",          "DescriptionPreset20",      "DescriptionPresetName20",
        "QelFontTextColor",       "Whisper_QelFonttextColor", "SoundEnableEnteringSiteNumber",
        "EnableAllSounds1",       "InterestCategory4",        "Whisper_QelFontCharSet",
        "lastActivatedPrefsTab1", "LastActivatedPrefsTab",    "SoundEnableAll"};
    for (const char* name : names) {
        EXPECT_EQ(ThrownBy([&] { store.GetCollection().GetOwnProperty(name); }).kind,
                  "DoesNotExist")
            << name;
    }
    BCPropertySet* whisper = store.LockWhisperSet();
    EXPECT_EQ(ThrownBy([&] { whisper->GetOwnProperty("QelFontSize"); }).kind, "DoesNotExist");
    store.UnlockWhisperSet(0);
}

TEST(BCPreferenceSchema, FreshValues) {
    BCPreferenceStore store;
    BCPropertySetCollection& c = store.GetCollection();
    EXPECT_EQ(c.GetOwnProperty("NewMinUsersOpen")->GetInt(), 10);
    EXPECT_EQ(c.GetOwnProperty("TextMagnify")->GetInt(), 100);
    EXPECT_STREQ(c.GetOwnProperty("QelFonttypeFace")->GetString(), "Arial");
    EXPECT_EQ(c.GetOwnProperty("HotKeyActivatePrefs")->GetInt(), 0x500003);
    EXPECT_EQ(c.GetOwnProperty("InterestText2")->GetString(), nullptr);
    EXPECT_STREQ(c.GetOwnProperty("NickName")->GetString(), "");
    BCPropertySet* whisper = store.LockWhisperSet();
    uint32_t size = whisper->GetOwnProperty("Whisper_WndSize")->GetUInt();
    store.UnlockWhisperSet(0);
    EXPECT_EQ(size & 0xFFFF, 350u);
    EXPECT_EQ(size >> 16, 250u);
    uint32_t dimension = c.GetOwnProperty("FloatDimension")->GetUInt();
    EXPECT_EQ(dimension & 0xFFFF, 450u);
    EXPECT_EQ(dimension >> 16, 400u);
}

TEST(BCPreferenceSchema, SoundDefaultsComeFromTheInstallFolder) {
    BCPreferenceStore store; // the module's store
    ASSERT_EQ(BCPreferenceStore::GetModuleStore(), &store);
    BCPropertySetCollection& c = store.GetCollection();
    c.GetOwnProperty("SoundEnableGetChat")->SetBool(0);
    c.GetOwnProperty("SoundEnableInfo")->SetBool(0);
    BCSoundSchema sound;
    for (const Key& key : SoundKeys())
        EXPECT_EQ(sound.FindOwnProperty(key.name)->GetString(), nullptr) << key.name;

    BCSetInstallFolderText("C:\\P");
    sound.InitDefaults();
    const char* expected[][2] = {
        {"ConnectSite", "C:\\P\\Sounds\\Tolv_Start.wav"},
        {"EnteringSite", "C:\\P\\Sounds\\Tolv_Many.wav"},
        {"HotPlace", "C:\\P\\Sounds\\Tolv_HotPlaces.wav"},
        {"Info", "C:\\P\\Sounds\\Tolv_Info.wav"},
        {"Minimize", "C:\\P\\Sounds\\Tolv_Close.wav"},
        {"Maximize", "C:\\P\\Sounds\\Tolv_Open.wav"},
        {"GetChat", "C:\\P\\Sounds\\Tolv_RcvChat.wav"},
        {"SendChat", "C:\\P\\Sounds\\Tolv_SendChat.wav"},
        {"SendGetPrivate", "C:\\P\\Sounds\\Tolv_TolvMsg.wav"},
        {"ChatBeep", "C:\\P\\Sounds\\Tolv_ChatBeep.wav"},
    };
    for (const auto& e : expected)
        EXPECT_STREQ(sound.FindOwnProperty(e[0])->GetString(), e[1]) << e[0];
    EXPECT_EQ(sound.FindOwnProperty("SchemeName")->GetString(), nullptr);
    // Every "SoundEnable..." setting is 1 again, whatever it held.
    EXPECT_EQ(c.GetOwnProperty("SoundEnableGetChat")->GetInt(), 1);
    EXPECT_EQ(c.GetOwnProperty("SoundEnableInfo")->GetInt(), 1);

    // Without a folder text, "KivTolvPath" takes its place.
    BCSetInstallFolderText("");
    c.GetOwnProperty("KivTolvPath")->SetString("D:\\K");
    sound.InitDefaults();
    EXPECT_STREQ(sound.FindOwnProperty("GetChat")->GetString(), "D:\\K\\Sounds\\Tolv_RcvChat.wav");

    // A scheme element of a store falls back to those defaults.
    BCPreferenceSchema prefs(&sound);
    BCOwnedPropertySet set(&prefs);
    EXPECT_STREQ(set.GetOwnProperty("Sound")->GetElement(0)->GetSubProperty("Info")->GetString(),
                 "D:\\K\\Sounds\\Tolv_Info.wav");
}

TEST(BCPreferenceSchema, SoundEnableSettingsAreOneAfterEveryStart) {
    Bytes file;
    {
        BCPreferenceStore before;
        before.GetCollection().GetOwnProperty("SoundEnableGetChat")->SetBool(0);
        BCMemoryStream stream;
        before.Serialize(stream, BCSM_WRITE);
        file = Written(stream);
    }
    BCPreferenceStore store;
    BCMemoryStream stream(file.data(), static_cast<uint32_t>(file.size()));
    store.Serialize(stream, BCSM_READ);
    EXPECT_EQ(store.GetCollection().GetOwnProperty("SoundEnableGetChat")->GetInt(), 0);
    BCSetInstallFolderText("C:\\P");
    BCSoundSchema sound;
    sound.InitDefaults();
    EXPECT_EQ(store.GetCollection().GetOwnProperty("SoundEnableGetChat")->GetInt(), 1);
    BCSetInstallFolderText("");
}

#ifndef _WIN32
// (On Windows the presets come from the registry: tested with the registry helpers.)
TEST(BCPreferenceSchema, PresetsAreEmptyWithoutAnInstallation) {
    BCSoundSchema sound;
    BCPreferenceSchema prefs(&sound);
    prefs.InitDefaults();
    EXPECT_STREQ(prefs.FindOwnProperty("DescriptionPreset5")->GetString(), "");
    EXPECT_STREQ(prefs.FindOwnProperty("DescriptionPresetName")->GetString(), "");
}
#endif

} // namespace
