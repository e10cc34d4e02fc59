#include "ZCSoundChoice.h"

#include "BCException.h"
#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"

const char* const ZC_SOUND_EVENTS[ZC_SOUND_EVENT_COUNT] = {
    "ConnectSite", "EnteringSite", "HotPlace", "Info",           "Minimize",
    "Maximize",    "GetChat",      "SendChat", "SendGetPrivate", "ChatBeep"};

namespace {

bool KnownEvent(const std::string& event) {
    for (const char* known : ZC_SOUND_EVENTS) {
        if (event == known)
            return true;
    }
    return false;
}

} // namespace

std::string ChooseEventSound(BCPropertyContainer& settings, const std::string& event) {
    // The name comes from a frame's message: only the ten events are looked up.
    if (!KnownEvent(event))
        return std::string();
    try {
        if (!settings.GetOwnProperty("EnableAllSounds")->GetBool() ||
            !settings.GetOwnProperty(("SoundEnable" + event).c_str())->GetBool())
            return std::string();
        BCPropertyValue* schemes = settings.GetOwnProperty("Sound");
        const int32_t selected = settings.GetOwnProperty("SelectedSoundScheme")->GetInt();
        // Looking at an element past the end would add one: a missing scheme plays nothing.
        if (selected < 0 || selected >= schemes->GetCount())
            return std::string();
        const char* path =
            schemes->GetElement(selected)->GetSubProperty(event.c_str())->GetString();
        return path ? path : "";
    } catch (const BCException&) {
        return std::string();
    }
}
