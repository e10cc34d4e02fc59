// The exports of TavDialog.dll: the platform's default calling convention, undecorated names. The
// main program binds the first three; the fourth is for the module's tests.
#include "ZCDialogModule.h"
#include "ZCSoundPreview.h"

extern "C" {

__declspec(dllexport) ZIDialogModule* __cdecl KivModuleGetEntryPoint() {
    return ZCDialogModule::GetEntryPoint();
}

__declspec(dllexport) int32_t __cdecl KivModuleRemoveEntryPoint() {
    return ZCDialogModule::RemoveEntryPoint();
}

__declspec(dllexport) int32_t __cdecl KivModuleCanUnload() {
    return ZCDialogModule::CanUnload();
}

// For tests of the module: where the Sound page's "Preview" plays.
__declspec(dllexport) void __cdecl KivModuleSetSoundPreview(ZKivSoundPreview player) {
    ZCSetSoundPreview(player);
}

} // extern "C"
