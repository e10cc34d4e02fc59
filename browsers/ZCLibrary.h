// Libraries the program binds by name at run time: its own, loaded by full path from the
// program's folder, and the system's, from the system folder; never from wherever the search
// would find a file of that name.
#pragma once

#include <windows.h>

#include <string>

// The folder of the running program, without a trailing backslash.
std::string ProgramFolder();
HMODULE LoadProgramLibrary(const char* fileName);
HMODULE LoadSystemLibrary(const char* fileName);

// The export of that name as a function of the given type, or null.
template <class Proc> Proc BindProc(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}
