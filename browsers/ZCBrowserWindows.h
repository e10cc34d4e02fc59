// Recognising the user's browser windows by their window classes and their program, and the
// address-bar edit inside a browser's frame window.
#pragma once

#include "ZCAddressBarTable.h"
#include "ZCBrowserRules.h"
#include "ZCProcessModules.h"

#include <windows.h>

#include <string>

// The live windows, of any process on the desktop. Reading them sends no message, so a hung
// browser cannot hold the reader up.
class ZCLiveWindowTree : public ZIWindowTree {
public:
    static HWND ToWindow(ZCWindowId id) { return reinterpret_cast<HWND>(id); }
    static ZCWindowId ToId(HWND window) { return reinterpret_cast<ZCWindowId>(window); }

    std::string ClassOf(ZCWindowId window) const override;
    ZCWindowId FirstChild(ZCWindowId window) const override;
    ZCWindowId NextSibling(ZCWindowId window) const override;
    bool IsVisible(ZCWindowId window) const override;
    bool HasMenu(ZCWindowId window) const override;
    bool HasThickFrame(ZCWindowId window) const override;
};

// The first top-level browser window (a thick frame, a system menu and a menu bar, of a browser
// program, with a browser's classes), or null.
HWND IsBrowserOpen();
// Whether the window's program is a browser ("netscape.exe", "iexplore.exe" or "explorer.exe")
// and the window looks like one of its frames; no when the process cannot be opened. The
// program's modules are read from the source this system offers, or the one given.
bool IsBrowserProcess(HWND window);
bool IsBrowserProcess(HWND window, ZCModuleSource source);
bool IsBrowserFrameClass(HWND window);

// The address-bar edit of the browser window for a request of the kind (ZC_FIND_*), or null.
HWND SearchAddressBarEdit(HWND browser, int kind);

// The handler side of ZM_FIND_ADDRESS_BAR: registers the browser with its edit and posts the
// hub ZM_READ_FRAME_ADDRESS (edit, browser). The browser, or null when it is registered
// already, is not a browser the kind accepts, has no address bar to follow, or the table is
// full.
HWND FindAddressBarEdit(ZCAddressBarTable& table, HWND browser, int kind, HWND hub);
