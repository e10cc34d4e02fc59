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

    // InstallFilter(0, 1) at start, (0, 0) at the end; nothing without the library.
    void Install(bool on);

private:
    typedef int(WINAPI* InstallFilterProc)(int, int);
    HMODULE m_module = nullptr;
    InstallFilterProc m_install = nullptr;
};
