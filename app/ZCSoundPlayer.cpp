#include "ZCSoundPlayer.h"

#include <windows.h>
#include <mmsystem.h>

void ZCSystemSoundPlayer::Play(const std::string& file) {
    PlaySoundA(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC);
}
