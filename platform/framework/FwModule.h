// The module this copy of the framework is linked into, and resource lookup that tries that
// module first and then the program's executable.
#pragma once

#include <windows.h>

#include <string>

namespace fw {

class FwModule {
public:
    // The executable or library that holds this code.
    static HINSTANCE Instance();
    // The program's executable.
    static HINSTANCE Executable();

    // The module that holds the resource (own module first, then the executable), or null.
    static HINSTANCE FindResourceModule(LPCSTR name, LPCSTR type);

    static std::string LoadString(UINT id);
    static HMENU LoadMenu(LPCSTR name);
    static HMENU LoadMenu(UINT id) { return LoadMenu(MAKEINTRESOURCEA(id)); }
    static HBITMAP LoadBitmap(UINT id);
    static HICON LoadIcon(UINT id, int size = 0);
    static HCURSOR LoadCursor(UINT id);
    static HACCEL LoadAccelerators(UINT id);
    // The dialog template and the module it was found in; null when neither module has it.
    static const DLGTEMPLATE* FindDialog(LPCSTR name, HINSTANCE* module);
};

} // namespace fw
