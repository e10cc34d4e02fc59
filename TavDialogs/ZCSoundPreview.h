// Where the Sound page's "Preview" plays a wave file: the system's player, asynchronously,
// unless a test of the module has put a player of its own in its place through the module's
// export KivModuleSetSoundPreview.
#pragma once

#include "ZIDialogModule.h"

#include <string>

void ZCSetSoundPreview(ZKivSoundPreview player);
void ZCPlaySoundPreview(const std::string& file);
