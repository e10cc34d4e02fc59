// The program's finding of browser windows on the desktop: by window class and children, by the
// process's module files, and the address-bar edit inside a browser's frame window.
#pragma once

#include "ZCAddressBarTable.h"
#include "ZCProcessModules.h"

#include <windows.h>

// The first open browser frame window, or 0: a top-level window with a sizing frame, a system
// menu and a menu bar whose process is a browser and whose classes are a browser's.
HWND IsBrowserOpen();
// The same with the modules read from the given source (ModuleSourceOfThisSystem by default).
HWND IsBrowserOpen(ZCModuleSource source);
BOOL CALLBACK EnumBrowserWindowsProc(HWND window, LPARAM search);

// Whether the window's process runs a browser and the window has a browser frame's classes.
// No when the process cannot be opened.
bool IsBrowserProcess(HWND window, ZCModuleSource source);
bool IsBrowserFrameClass(HWND window);

// The address-bar edit of the browser window for a request of the kind (ZC_FIND_*), or 0.
HWND SearchAddressBarEdit(HWND browser, int kind);

// The handler side of ZM_FIND_ADDRESS_BAR: registers the browser with its edit and posts the
// hub ZM_READ_FRAME_ADDRESS (edit, browser). The browser, or 0 when it is registered already,
// is not a browser the kind accepts, has no address bar to follow, or the table is full.
HWND FindAddressBarEdit(ZCAddressBarTable& table, HWND browser, int kind, HWND hub);
