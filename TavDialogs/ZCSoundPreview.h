// Where the Sound page's "Preview" plays a wave file: the system's player, asynchronously,
// unless a test of the module has put a player of its own in its place through the module's
// export KivModuleSetSoundPreview.
#pragma once

#include <string>

using ZKivSoundPreview = void(__cdecl*)(const char* file);
constexpr char kZCSetSoundPreviewName[] = "KivModuleSetSoundPreview";
// Null gives the system's player back.
using ZKivModuleSetSoundPreview = void(__cdecl*)(ZKivSoundPreview player);

void ZCSetSoundPreview(ZKivSoundPreview player);
void ZCPlaySoundPreview(const std::string& file);
