// How the bar tells a browser's frame window among the windows of the desktop, which browser it
// takes, and where that browser's address-bar edit is: rules over a view of the desktop (the
// live one in the bar, a made-up one in tests). Window-free.
#pragma once

#include "ZCBrowserKind.h"
#include "ZCBrowserRules.h"

#include <string>
#include <vector>

// The bar's window title: an ancestor with it marks a window as the bar's own.
constexpr char kZCWebSearchBarTitle[] = "Kiv WebSearch";

// What the rules read of the desktop, besides the window tree.
class ZIBrowserDesktop : public ZIWindowTree {
public:
    // The parent (for a top-level window: 0, or its owner when it is a pop-up).
    virtual ZCWindowId ParentOf(ZCWindowId window) const = 0;
    // The title, at most 255 characters.
    virtual std::string TitleOf(ZCWindowId window) const = 0;
    virtual bool HasSysMenu(ZCWindowId window) const = 0;
    // The top-level windows, from the top of the z-order.
    virtual std::vector<ZCWindowId> TopLevelWindows() const = 0;
    // The module files of the window's process as this system lists them (the first module on
    // the NT family, every module otherwise); none when they cannot be read.
    virtual std::vector<std::string> ModulesOf(ZCWindowId window) const = 0;
    // Whether the window's class icon is the first icon of the file.
    virtual bool ClassIconIsFirstIconOf(ZCWindowId window, const std::string& file) const = 0;
    // The file version of the system's Explorer as "a.b.c.d"; empty without one.
    virtual std::string ShellVersion() const = 0;

protected:
    ~ZIBrowserDesktop() = default;
};

// A top-level window with a system menu and a menu bar: what every browser frame is.
bool HasBrowserFrameShape(const ZIBrowserDesktop& desktop, ZCWindowId window);
// A frame of a process that has "netscape.exe" loaded, with that file's first icon as its
// class icon.
bool IsNetscapeFrame(const ZIBrowserDesktop& desktop, ZCWindowId window);
// An Explorer frame: with a sizing frame unless it is optional, of class "IEFrame"; or, where
// shell windows are admitted, an Explorer shell window ("CabinetWClass", "ExploreWClass") of a
// process that has "explorer.exe" or "iexplore.exe" loaded, on a system whose Explorer is 4.7 or
// later.
bool IsExplorerFrame(const ZIBrowserDesktop& desktop, ZCWindowId window, bool thickFrameOptional,
                     bool admitShellWindows);
// A frame of either kind as every caller but the search passes asks: Explorer shell windows
// admitted.
bool IsBrowserFrame(const ZIBrowserDesktop& desktop, ZCWindowId window, bool thickFrameOptional);
// Whether an Explorer of that version opens shell windows that browse.
bool ShellVersionBrowses(const std::string& version);

struct ZCFoundBrowser {
    ZCWindowId window = 0;
    int32_t kind = kZCBrowserKindExplorer;
};
// The first browser frame other than skip, in three passes over the top-level windows: the
// preferred kind, the other kind, then Explorer frames with shell windows admitted.
ZCFoundBrowser FindBrowserFrame(const ZIBrowserDesktop& desktop, int32_t preferredKind,
                                ZCWindowId skip);

// Whether an ancestor of the window is titled "Kiv WebSearch": the bar's own windows.
bool IsInsideWebSearchWindow(const ZIBrowserDesktop& desktop, ZCWindowId window);
// The address-bar edit of the browser: of its descendants, walked children before their
// parent from the top of the z-order, the last "Edit" that is not the bar's own; 0 for none
// and for a hidden frame.
ZCWindowId FindBrowserAddressEdit(const ZIBrowserDesktop& desktop, ZCWindowId browser);
