#include "ZCSettingsFile.h"

#include "BCException.h"
#include "BCFileStream.h"
#include "BCPreferenceSchema.h"
#include "BCPreferenceStore.h"
#include "BCPropertyTypes.h"
#include "BCPropertyPath.h"
#include "BCPropertyValue.h"
#include "ZCProgramConstants.h"
#include "ZCText.h"

#include <cstdio>
#include <sys/stat.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Puts the written file in the place of the old one in one step.
bool ReplaceFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
    return MoveFileExA(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

bool SizeIs(const std::string& path, uint32_t size) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && static_cast<uint64_t>(info.st_size) == size;
}

struct SoundFile {
    const char* event;
    const char* file;
};

// The first-run sound files, in the order they are set.
const SoundFile kFirstRunSounds[] = {
    {"ChatBeep", "Tolv_ChatBeep.wav"},      {"ConnectSite", "Tolv_Start.wav"},
    {"EnteringSite", "Tolv_Many.wav"},      {"GetChat", "Tolv_RcvChat.wav"},
    {"HotPlace", "Tolv_HotPlaces.wav"},     {"Info", "Tolv_Info.wav"},
    {"Minimize", "Tolv_Close.wav"},         {"SendChat", "Tolv_SendChat.wav"},
    {"SendGetPrivate", "Tolv_TolvMsg.wav"}, {"Maximize", "Tolv_Open.wav"},
};

const char* const kFirstRunSwitchesAfterCount[] = {
    "SoundEnableHotPlace",       "SoundEnableInfo",     "SoundEnableMinimize",
    "SoundEnableMaximize",       "SoundEnableGetChat",  "SoundEnableSendChat",
    "SoundEnableSendGetPrivate", "SoundEnableChatBeep",
};

// The identity settings and their saved copies, in the order they are copied.
const char* const kIdentityPairs[][2] = {
    {"StartStatus", "PrefsStartStatus"},
    {"Description", "PrefsDescription"},
    {"NickName", "PrefsNickName"},
    {"LoginWithKivNumber", "PrefsLoginWithKivNumber"},
    {"DontShowWhereWent", "PrefsDontShowWhereWent"},
};

} // namespace

std::string SettingsFileName(const std::string& installFolder, uint32_t ownerNumber) {
    return installFolder + "\\tav" + std::to_string(static_cast<int32_t>(ownerNumber)) + ".dat";
}

bool LoadStore(BCPreferenceStore& store, const std::string& path) {
    try {
        BCFileStream file;
        file.Open(path.c_str(), BCSM_READ);
        store.Serialize(file, BCSM_READ);
        return true;
    } catch (...) {
        return false;
    }
}

bool SaveStore(BCPreferenceStore& store, const std::string& path) {
    const std::string temporary = path + ".new";
    try {
        uint32_t written = 0;
        {
            BCFileStream file;
            file.Open(temporary.c_str(), BCSM_WRITE);
            store.Serialize(file, BCSM_WRITE);
            written = file.GetPosition();
        }
        // A write that failed only when the file was closed shows in its size.
        if (!SizeIs(temporary, written) || !ReplaceFile(temporary, path)) {
            std::remove(temporary.c_str());
            return false;
        }
    } catch (...) {
        std::remove(temporary.c_str());
        return false;
    }
    store.GetCollection().SetModified(false);
    return true;
}

void ApplyFirstRunDefaults(BCPropertyContainer& settings, const std::string& installFolder,
                           const std::string& nickname, const ZCOwnerInterests* interests) {
    settings.GetOwnProperty("SoundEnableConnectSite")->SetBool(1);
    settings.GetOwnProperty("SoundEnableEnteringSite")->SetBool(1);
    settings.GetOwnProperty("SoundEnteringSiteNumber")->SetInt(10);
    for (const char* name : kFirstRunSwitchesAfterCount)
        settings.GetOwnProperty(name)->SetBool(1);
    for (const SoundFile& sound : kFirstRunSounds) {
        std::string path = std::string("Sound[0].") + sound.event;
        FindPropertyByPath(settings, path.c_str())
            ->SetStdString(installFolder + "\\Sounds\\" + sound.file);
    }
    settings.GetOwnProperty("NickName")->SetStdString(nickname);
    if (interests)
        ApplyOwnerInterests(settings, *interests, ZCInterestTexts::kTrimmed);
}

void ApplyOwnerInterests(BCPropertyContainer& settings, const ZCOwnerInterests& interests,
                         ZCInterestTexts texts) {
    BCPropertyValue* textValues = settings.GetOwnProperty("InterestText");
    BCPropertyValue* categories = settings.GetOwnProperty("InterestCategory");
    for (int i = 0; i < ZAPI_OWNER_INTEREST_COUNT; ++i) {
        const std::string& text = interests.slots[i].text;
        textValues->GetElement(i)->SetStdString(
            texts == ZCInterestTexts::kTrimmed ? TrimBlanks(text) : text);
        categories->GetElement(i)->SetShort(static_cast<int16_t>(interests.slots[i].category));
    }
}

void ApplyOwnerIdentity(BCPropertyContainer& settings, const ZCOwnerInfo& owner,
                        const ZCOwnerInterests& interests) {
    settings.GetOwnProperty("NickName")->SetStdString(owner.nickname);
    ApplyOwnerInterests(settings, interests, ZCInterestTexts::kTrimmed);
}

void ReadInstallDir(const std::string& installFolder) {
    BCSetInstallFolderText(installFolder.c_str());
    TheSoundSchema().InitDefaults();
}

void SetDefaultSchemeName(BCPropertyContainer& settings) {
    ThePreferenceSchema().InitDefaults();
    FindPropertyByPath(settings, "Sound[0].SchemeName")->SetString(kZCCaption);
}

void CopyPrefsBackup(BCPropertyContainer& settings, bool toCopies) {
    // Through the typed setters, so that a change marks the settings modified.
    auto assign = [](BCPropertyValue* to, BCPropertyValue* from) {
        switch (from->GetType()) {
        case BCPT_STRING:
            to->SetString(from->GetString());
            break;
        case BCPT_SHORT:
            to->SetShort(from->GetShort());
            break;
        case BCPT_UCHAR:
            to->SetUChar(from->GetUChar());
            break;
        default:
            to->SetInt(from->GetInt());
            break;
        }
    };
    auto copy = [&](BCPropertyValue* working, BCPropertyValue* saved) {
        if (toCopies)
            assign(saved, working);
        else
            assign(working, saved);
    };
    for (const auto& pair : kIdentityPairs)
        copy(settings.GetOwnProperty(pair[0]), settings.GetOwnProperty(pair[1]));
    for (int i = 0; i < 4; ++i) {
        auto element = [&](const char* name) {
            return settings.GetOwnProperty(name)->GetElement(i);
        };
        copy(element("InterestCategory"), element("PrefsInterestCategory"));
        copy(element("InterestText"), element("PrefsInterestText"));
    }
}
