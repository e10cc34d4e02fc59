#include "ZCSettingsFile.h"

#include "BCPreferenceSchema.h"
#include "BCPreferenceStore.h"
#include "BCPropertyPath.h"
#include "BCPropertyValue.h"
#include "ZCSoundChoice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#ifdef _WIN32
#include <direct.h>
#include <windows.h>
#define MakeFolder(path) _mkdir(path)
#define RemoveFolder(path) _rmdir(path)
#else
#include <unistd.h>
#define MakeFolder(path) mkdir(path, 0700)
#define RemoveFolder(path) rmdir(path)
#endif

namespace {

std::string TempPath(const char* name) {
#ifdef _WIN32
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + name + std::to_string(GetCurrentProcessId());
#else
    return std::string("/tmp/") + name + std::to_string(getpid());
#endif
}

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Text(BCPropertyContainer& settings, const char* path) {
    const char* text = FindPropertyByPath(settings, path)->GetString();
    return text ? text : "";
}

TEST(ZCSettingsFile, EachOwnerHasAFileOfTheirOwn) {
    EXPECT_EQ(SettingsFileName("C:\\P", 1234), "C:\\P\\tav1234.dat");
    EXPECT_EQ(SettingsFileName("C:\\P", 1235), "C:\\P\\tav1235.dat");
}

TEST(ZCSettingsFile, ASavedStoreLoadsAgain) {
    std::string path = TempPath("kivsettings");
    {
        BCPreferenceStore store;
        store.GetCollection().GetOwnProperty("NickName")->SetString("saved");
        store.GetCollection().GetOwnProperty("TextMagnify")->SetInt(133);
        ASSERT_TRUE(SaveStore(store, path));
        EXPECT_FALSE(store.GetCollection().IsModified()) << "a save clears the modified flag";
    }
    BCPreferenceStore loaded;
    ASSERT_TRUE(LoadStore(loaded, path));
    EXPECT_EQ(Text(loaded.GetCollection(), "NickName"), "saved");
    EXPECT_EQ(loaded.GetCollection().GetOwnProperty("TextMagnify")->GetInt(), 133);
    std::remove(path.c_str());
}

TEST(ZCSettingsFile, AMissingOrTruncatedFileDoesNotLoad) {
    std::string path = TempPath("kivsettings-cut");
    BCPreferenceStore store;
    std::remove(path.c_str());
    EXPECT_FALSE(LoadStore(store, path)) << "missing";
    store.GetCollection().GetOwnProperty("NickName")->SetString("whole");
    ASSERT_TRUE(SaveStore(store, path));
    std::string bytes = ReadAll(path);
    for (size_t cut : {size_t(0), size_t(3), bytes.size() / 2, bytes.size() - 1}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<long>(cut));
        BCPreferenceStore loaded;
        EXPECT_FALSE(LoadStore(loaded, path)) << "cut to " << cut << " of " << bytes.size();
    }
    std::remove(path.c_str());
}

TEST(ZCSettingsFile, AFailedSaveLosesNothing) {
    std::string path = TempPath("kivsettings-keep");
    BCPreferenceStore store;
    store.GetCollection().GetOwnProperty("NickName")->SetString("first");
    ASSERT_TRUE(SaveStore(store, path));
    std::string before = ReadAll(path);

    // The temporary file cannot be made: a folder stands in its place.
    std::string temporary = path + ".new";
    ASSERT_EQ(MakeFolder(temporary.c_str()), 0);
    store.GetCollection().GetOwnProperty("NickName")->SetString("second");
    EXPECT_FALSE(SaveStore(store, path));
    EXPECT_EQ(ReadAll(path), before) << "the previous file is whole";
    EXPECT_TRUE(store.GetCollection().IsModified()) << "the changes are still unsaved";
    RemoveFolder(temporary.c_str());

    EXPECT_TRUE(SaveStore(store, path));
    BCPreferenceStore loaded;
    ASSERT_TRUE(LoadStore(loaded, path));
    EXPECT_EQ(Text(loaded.GetCollection(), "NickName"), "second");
    std::remove(path.c_str());
}

TEST(ZCSettingsFile, FirstRunDefaults) {
    BCPreferenceStore store;
    BCPropertyContainer& settings = store.GetCollection();
    settings.GetOwnProperty("SoundEnableGetChat")->SetBool(0);
    settings.GetOwnProperty("SoundEnteringSiteNumber")->SetInt(3);
    ZCOwnerInterests interests;
    interests.slots[0] = {103, "  cars  "};
    interests.slots[3] = {0, ""};
    ApplyFirstRunDefaults(settings, "C:\\P", "alice", &interests);
    EXPECT_EQ(settings.GetOwnProperty("SoundEnableGetChat")->GetBool(), 1);
    EXPECT_EQ(settings.GetOwnProperty("SoundEnteringSiteNumber")->GetInt(), 10);
    struct {
        const char* event;
        const char* file;
    } sounds[] = {{"ChatBeep", "Tolv_ChatBeep.wav"},      {"ConnectSite", "Tolv_Start.wav"},
                  {"EnteringSite", "Tolv_Many.wav"},      {"GetChat", "Tolv_RcvChat.wav"},
                  {"HotPlace", "Tolv_HotPlaces.wav"},     {"Info", "Tolv_Info.wav"},
                  {"Minimize", "Tolv_Close.wav"},         {"SendChat", "Tolv_SendChat.wav"},
                  {"SendGetPrivate", "Tolv_TolvMsg.wav"}, {"Maximize", "Tolv_Open.wav"}};
    for (const auto& sound : sounds) {
        std::string path = std::string("Sound[0].") + sound.event;
        EXPECT_EQ(Text(settings, path.c_str()), std::string("C:\\P\\Sounds\\") + sound.file)
            << sound.event;
    }
    EXPECT_EQ(Text(settings, "NickName"), "alice");
    EXPECT_EQ(Text(settings, "InterestText[0]"), "cars");
    EXPECT_EQ(FindPropertyByPath(settings, "InterestCategory[0]")->GetShort(), 103);

    // Without an answer of the client the interests stay as they are.
    FindPropertyByPath(settings, "InterestText[1]")->SetString("mine");
    ApplyFirstRunDefaults(settings, "C:\\P", "bob", nullptr);
    EXPECT_EQ(Text(settings, "InterestText[1]"), "mine");
    EXPECT_EQ(Text(settings, "NickName"), "bob");
}

// The install folder text and the sound schema's default files belong to the process: a test
// that sets them puts back what it found, or a later test would meet its files.
class ProcessSoundDefaults {
public:
    ProcessSoundDefaults() : m_folder(BCGetInstallFolderText()) {
        for (const char* event : ZC_SOUND_EVENTS) {
            const char* file = TheSoundSchema().FindOwnProperty(event)->GetString();
            m_files.push_back(file ? std::optional<std::string>(file) : std::nullopt);
        }
    }
    ~ProcessSoundDefaults() {
        BCSetInstallFolderText(m_folder.c_str());
        for (size_t i = 0; i < m_files.size(); ++i)
            TheSoundSchema()
                .FindOwnProperty(ZC_SOUND_EVENTS[i])
                ->SetString(m_files[i] ? m_files[i]->c_str() : nullptr);
    }
    ProcessSoundDefaults(const ProcessSoundDefaults&) = delete;
    ProcessSoundDefaults& operator=(const ProcessSoundDefaults&) = delete;

private:
    std::string m_folder;
    std::vector<std::optional<std::string>> m_files;
};

TEST(ZCSettingsFile, TheSoundDefaultsSwitchEverySoundOn) {
    ProcessSoundDefaults kept;
    BCPreferenceStore store;
    BCPropertyContainer& settings = store.GetCollection();
    for (const char* name : {"SoundEnableGetChat", "SoundEnableChatBeep", "SoundEnableInfo"})
        settings.GetOwnProperty(name)->SetBool(0);
    ReadInstallDir("C:\\Install");
    for (const char* name : {"SoundEnableGetChat", "SoundEnableChatBeep", "SoundEnableInfo"})
        EXPECT_EQ(settings.GetOwnProperty(name)->GetBool(), 1) << name;
}

TEST(ZCSettingsFile, TheDefaultSchemeIsNamedAfterTheProgram) {
    BCPreferenceStore store;
    SetDefaultSchemeName(store.GetCollection());
    EXPECT_EQ(Text(store.GetCollection(), "Sound[0].SchemeName"), "Kiv Tolv");
}

TEST(ZCSettingsFile, IdentityCopiesGoBothWays) {
    BCPreferenceStore store;
    BCPropertyContainer& settings = store.GetCollection();
    settings.GetOwnProperty("NickName")->SetString("working");
    settings.GetOwnProperty("StartStatus")->SetInt(2);
    settings.GetOwnProperty("DontShowWhereWent")->SetBool(1);
    FindPropertyByPath(settings, "InterestCategory[3]")->SetShort(104);
    FindPropertyByPath(settings, "InterestText[3]")->SetString("x");
    CopyPrefsBackup(settings, true);
    EXPECT_EQ(Text(settings, "PrefsNickName"), "working");
    EXPECT_EQ(settings.GetOwnProperty("PrefsStartStatus")->GetInt(), 2);
    EXPECT_EQ(settings.GetOwnProperty("PrefsDontShowWhereWent")->GetBool(), 1);
    EXPECT_EQ(FindPropertyByPath(settings, "PrefsInterestCategory[3]")->GetShort(), 104);
    EXPECT_EQ(Text(settings, "PrefsInterestText[3]"), "x");

    settings.GetOwnProperty("NickName")->SetString("changed");
    FindPropertyByPath(settings, "InterestText[3]")->SetString("y");
    CopyPrefsBackup(settings, false);
    EXPECT_EQ(Text(settings, "NickName"), "working");
    EXPECT_EQ(Text(settings, "InterestText[3]"), "x");
}

} // namespace
