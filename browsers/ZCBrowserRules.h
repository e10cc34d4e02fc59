// How the program tells a browser's frame window and finds its address-bar edit: rules over
// window classes, visibility and the order of child windows, walked through a view of the window
// tree (the live windows in the program, a made-up tree in tests). Class names are compared
// exactly, case included; "begins with" compares that many first characters.
#pragma once

#include "ZCAddressBarTable.h"

#include <cstdint>
#include <string>

// What the rules read of a window. Handles come from the tree itself; 0 is no window.
class ZIWindowTree {
public:
    virtual std::string ClassOf(ZCWindowId window) const = 0;
    // The child on top of the z-order, and the next one below a child.
    virtual ZCWindowId FirstChild(ZCWindowId window) const = 0;
    virtual ZCWindowId NextSibling(ZCWindowId window) const = 0;
    virtual bool IsVisible(ZCWindowId window) const = 0;
    virtual bool HasMenu(ZCWindowId window) const = 0;
    virtual bool HasThickFrame(ZCWindowId window) const = 0;

protected:
    ~ZIWindowTree() = default;
};

// The frame classes of the Explorer family, which a request of kind ZC_FIND_EXPLORER_ONLY
// accepts alone.
bool IsExplorerFrameClass(const std::string& className);
constexpr int ZC_FIND_ANY_CLASS = 0;
constexpr int ZC_FIND_EXPLORER_ONLY = 1;

// Whether the window looks like a browser's frame by its class and children: never a hidden
// frame, a dialog or a folder window; yes with an address bar in a Netscape bar or a visible
// dialog bar; otherwise yes only for the Explorer classes.
bool IsBrowserFrameClass(const ZIWindowTree& tree, ZCWindowId window);

// The address-bar edit of a browser window, for a request of the kind: 0 for a window without
// a menu or a thick frame, of a class the kind does not accept, with a folder view, without an
// address bar, or with both the bar and the status bar hidden.
ZCWindowId SearchAddressBarEdit(const ZIWindowTree& tree, ZCWindowId browser, int kind);

// Whether a module path holds the file name (given in lower case), without regard to case.
bool ImagePathHolds(const std::string& path, const char* image);
// A module path of a browser process: it holds "netscape.exe", "iexplore.exe" or
// "explorer.exe", without regard to case.
bool IsBrowserImagePath(const std::string& path);
