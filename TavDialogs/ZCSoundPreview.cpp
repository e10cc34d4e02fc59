#include "ZCSoundPreview.h"

#include <windows.h>
#include <mmsystem.h>

namespace {

ZKivSoundPreview g_player = nullptr;

} // namespace

void ZCSetSoundPreview(ZKivSoundPreview player) {
    g_player = player;
}

void ZCPlaySoundPreview(const std::string& file) {
    if (g_player) {
        g_player(file.c_str());
        return;
    }
    ::PlaySoundA(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC);
}
