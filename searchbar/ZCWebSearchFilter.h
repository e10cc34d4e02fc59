// The outside filter library "KivHook.dll", which tells the bar's window about other programs'
// windows. Loaded by full path from the host program's folder, never from wherever the search
// would find a file of that name.
#pragma once

#include <windows.h>

class ZCWebSearchFilter {
public:
    ZCWebSearchFilter() = default;
    ~ZCWebSearchFilter() { Stop(); }
    ZCWebSearchFilter(const ZCWebSearchFilter&) = delete;
    ZCWebSearchFilter& operator=(const ZCWebSearchFilter&) = delete;

    // Loads the library and installs the filter (InstallFilter (0, 1)) when the library has
    // the export. False, with the system's error code, when the library cannot be loaded.
    bool Start(DWORD& error);
    // InstallFilter (0, 0) when it was installed, then frees the library.
    void Stop();
    bool Loaded() const { return m_module != nullptr; }

private:
    typedef int(WINAPI* InstallFilterProc)(int, int);
    HMODULE m_module = nullptr;
    InstallFilterProc m_install = nullptr;
    bool m_installed = false;
};
