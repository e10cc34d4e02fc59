// Which file an event sound plays: the settings' switches and the selected sound scheme.
#pragma once

#include <string>

class BCPropertyContainer;

// The events that have a sound, as the frames and the program name them.
constexpr int ZC_SOUND_EVENT_COUNT = 10;
extern const char* const ZC_SOUND_EVENTS[ZC_SOUND_EVENT_COUNT];

// The file the event plays; empty when it plays nothing: every sound is off ("EnableAllSounds"
// 0), the event's own switch ("SoundEnable" + event) is off, the event is not one of the ten, or
// the selected scheme or its value for the event does not exist.
std::string ChooseEventSound(BCPropertyContainer& settings, const std::string& event);
