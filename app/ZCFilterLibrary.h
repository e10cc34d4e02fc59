// The outside filter library "SKivHook", which reports the browsers' windows to the hub. Loaded
// by full path from the program's own folder, never from wherever the search would find one.
#pragma once

#include <windows.h>

class ZCFilterLibrary {
public:
    ZCFilterLibrary() = default;
    ~ZCFilterLibrary();
    ZCFilterLibrary(const ZCFilterLibrary&) = delete;
    ZCFilterLibrary& operator=(const ZCFilterLibrary&) = delete;

    // InstallFilter(0, 1) at start, (0, 0) at the end; nothing without the library. The filter
    // is removed only when it was installed, and at the latest when this object goes, before
    // the library is freed.
    void Install(bool on);
    bool Installed() const { return m_installed; }

private:
    typedef int(WINAPI* InstallFilterProc)(int, int);
    HMODULE m_module = nullptr;
    InstallFilterProc m_install = nullptr;
    bool m_installed = false;
};
