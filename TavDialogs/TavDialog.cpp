// The exports of TavDialog.dll: the platform's default calling convention, undecorated names.
#include "ZCDialogModule.h"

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

} // extern "C"
