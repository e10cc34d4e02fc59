#include "FwModule.h"

namespace fw {

namespace {
char g_anchor;
}

HINSTANCE FwModule::Instance() {
    static HINSTANCE module = [] {
        HMODULE found = nullptr;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           &g_anchor, &found);
        return found;
    }();
    return module;
}

HINSTANCE FwModule::Executable() {
    return GetModuleHandleA(nullptr);
}

HINSTANCE FwModule::FindResourceModule(LPCSTR name, LPCSTR type) {
    HINSTANCE own = Instance();
    if (FindResourceA(own, name, type))
        return own;
    HINSTANCE exe = Executable();
    if (exe != own && FindResourceA(exe, name, type))
        return exe;
    return nullptr;
}

std::string FwModule::LoadString(UINT id) {
    // A string table holds 16 strings per block; the block is found like any resource.
    LPCSTR block = MAKEINTRESOURCEA(id / 16 + 1);
    HINSTANCE module = FindResourceModule(block, MAKEINTRESOURCEA(6)); // RT_STRING
    if (!module)
        return std::string();
    // The resource itself, of any length (a string resource is UTF-16 and not terminated).
    const wchar_t* text = nullptr;
    int length = ::LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return std::string();
    int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_ACP, 0, text, length, &narrow[0], size, nullptr, nullptr);
    return narrow;
}

HMENU FwModule::LoadMenu(LPCSTR name) {
    HINSTANCE module = FindResourceModule(name, MAKEINTRESOURCEA(4)); // RT_MENU
    return module ? ::LoadMenuA(module, name) : nullptr;
}

HBITMAP FwModule::LoadBitmap(UINT id) {
    LPCSTR name = MAKEINTRESOURCEA(id);
    HINSTANCE module = FindResourceModule(name, MAKEINTRESOURCEA(2)); // RT_BITMAP
    return module ? ::LoadBitmapA(module, name) : nullptr;
}

HICON FwModule::LoadIcon(UINT id, int size) {
    LPCSTR name = MAKEINTRESOURCEA(id);
    HINSTANCE module = FindResourceModule(name, MAKEINTRESOURCEA(14)); // RT_GROUP_ICON
    if (!module)
        return nullptr;
    return static_cast<HICON>(
        LoadImageA(module, name, IMAGE_ICON, size, size, size ? 0 : LR_DEFAULTSIZE | LR_SHARED));
}

HCURSOR FwModule::LoadCursor(UINT id) {
    LPCSTR name = MAKEINTRESOURCEA(id);
    HINSTANCE module = FindResourceModule(name, MAKEINTRESOURCEA(12)); // RT_GROUP_CURSOR
    return module ? ::LoadCursorA(module, name) : nullptr;
}

HACCEL FwModule::LoadAccelerators(UINT id) {
    LPCSTR name = MAKEINTRESOURCEA(id);
    HINSTANCE module = FindResourceModule(name, MAKEINTRESOURCEA(9)); // RT_ACCELERATOR
    return module ? ::LoadAcceleratorsA(module, name) : nullptr;
}

const DLGTEMPLATE* FwModule::FindDialog(LPCSTR name, HINSTANCE* module) {
    HINSTANCE found = FindResourceModule(name, MAKEINTRESOURCEA(5)); // RT_DIALOG
    if (module)
        *module = found;
    if (!found)
        return nullptr;
    HRSRC resource = FindResourceA(found, name, MAKEINTRESOURCEA(5));
    HGLOBAL loaded = resource ? LoadResource(found, resource) : nullptr;
    return loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}

} // namespace fw
