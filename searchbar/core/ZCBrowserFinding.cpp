#include "ZCBrowserFinding.h"

#include <cstdlib>

namespace {

constexpr char kExplorerClass[] = "IEFrame";
constexpr char kHiddenFrameClass[] = "aHiddenFrameClass";
constexpr char kEditClass[] = "Edit";
constexpr char kNetscapeImage[] = "netscape.exe";
const char* const kExplorerImages[] = {"explorer.exe", "iexplore.exe"};

// Another program's windows can come and go while they are walked: no walk goes further than
// this, however the tree changes under it.
constexpr int kMaxWalk = 16384;
constexpr int kMaxAncestors = 256;

bool HoldsAnyImage(const std::vector<std::string>& modules, const char* const* images,
                   size_t count) {
    for (const std::string& path : modules) {
        for (size_t i = 0; i < count; ++i) {
            if (ImagePathHolds(path, images[i]))
                return true;
        }
    }
    return false;
}

// The deepest first descendant of the window (the window itself when it has no child).
ZCWindowId DeepestFirst(const ZIBrowserDesktop& desktop, ZCWindowId window, int& budget) {
    for (ZCWindowId child; budget > 0 && (child = desktop.FirstChild(window)) != 0; --budget)
        window = child;
    return window;
}

bool AcceptedInPass(const ZIBrowserDesktop& desktop, ZCWindowId window, int32_t kind,
                    bool admitShellWindows) {
    return kind == kZCBrowserKindNetscape
               ? IsNetscapeFrame(desktop, window)
               : IsExplorerFrame(desktop, window, false, admitShellWindows);
}

ZCWindowId SearchPass(const ZIBrowserDesktop& desktop, const std::vector<ZCWindowId>& windows,
                      int32_t kind, bool admitShellWindows, ZCWindowId skip) {
    for (ZCWindowId window : windows) {
        if (window != skip && AcceptedInPass(desktop, window, kind, admitShellWindows))
            return window;
    }
    return 0;
}

} // namespace

bool HasBrowserFrameShape(const ZIBrowserDesktop& desktop, ZCWindowId window) {
    return window && !desktop.ParentOf(window) && desktop.HasSysMenu(window) &&
           desktop.HasMenu(window);
}

bool IsNetscapeFrame(const ZIBrowserDesktop& desktop, ZCWindowId window) {
    if (!HasBrowserFrameShape(desktop, window))
        return false;
    for (const std::string& path : desktop.ModulesOf(window)) {
        if (ImagePathHolds(path, kNetscapeImage) && desktop.ClassIconIsFirstIconOf(window, path))
            return true;
    }
    return false;
}

bool IsExplorerFrame(const ZIBrowserDesktop& desktop, ZCWindowId window, bool thickFrameOptional,
                     bool admitShellWindows) {
    if (!HasBrowserFrameShape(desktop, window) ||
        (!thickFrameOptional && !desktop.HasThickFrame(window)))
        return false;
    const std::string name = desktop.ClassOf(window);
    if (name == kExplorerClass)
        return true;
    return admitShellWindows && IsExplorerFrameClass(name) &&
           ShellVersionBrowses(desktop.ShellVersion()) &&
           HoldsAnyImage(desktop.ModulesOf(window), kExplorerImages,
                         sizeof kExplorerImages / sizeof kExplorerImages[0]);
}

bool IsBrowserFrame(const ZIBrowserDesktop& desktop, ZCWindowId window, bool thickFrameOptional) {
    return IsNetscapeFrame(desktop, window) ||
           IsExplorerFrame(desktop, window, thickFrameOptional, true);
}

// "4.7" and later, compared as text in their first three characters; a major version of two
// digits is later whatever its first character.
bool ShellVersionBrowses(const std::string& version) {
    char* end = nullptr;
    const long major = std::strtol(version.c_str(), &end, 10);
    if (end == version.c_str())
        return false;
    if (end - version.c_str() > 1)
        return major > 4;
    return version.compare(0, 3, "4.7") >= 0;
}

ZCFoundBrowser FindBrowserFrame(const ZIBrowserDesktop& desktop, int32_t preferredKind,
                                ZCWindowId skip) {
    const std::vector<ZCWindowId> windows = desktop.TopLevelWindows();
    const int32_t preferred =
        preferredKind == kZCBrowserKindNetscape ? kZCBrowserKindNetscape : kZCBrowserKindExplorer;
    const int32_t other =
        preferred == kZCBrowserKindNetscape ? kZCBrowserKindExplorer : kZCBrowserKindNetscape;
    const struct {
        int32_t kind;
        bool admitShellWindows;
    } passes[] = {{preferred, false}, {other, false}, {kZCBrowserKindExplorer, true}};
    for (const auto& pass : passes) {
        if (ZCWindowId found =
                SearchPass(desktop, windows, pass.kind, pass.admitShellWindows, skip))
            return ZCFoundBrowser{found, pass.kind};
    }
    return ZCFoundBrowser{0, preferred};
}

bool IsInsideWebSearchWindow(const ZIBrowserDesktop& desktop, ZCWindowId window) {
    ZCWindowId ancestor = window ? desktop.ParentOf(window) : 0;
    for (int steps = 0; ancestor && steps < kMaxAncestors; ++steps) {
        if (desktop.TitleOf(ancestor) == kZCWebSearchBarTitle)
            return true;
        ancestor = desktop.ParentOf(ancestor);
    }
    return false;
}

ZCWindowId FindBrowserAddressEdit(const ZIBrowserDesktop& desktop, ZCWindowId browser) {
    if (!browser || desktop.ClassOf(browser) == kHiddenFrameClass)
        return 0;
    ZCWindowId found = 0;
    int budget = kMaxWalk;
    ZCWindowId window = DeepestFirst(desktop, browser, budget);
    while (window && window != browser && budget-- > 0) {
        if (desktop.ClassOf(window) == kEditClass && !IsInsideWebSearchWindow(desktop, window))
            found = window;
        const ZCWindowId next = desktop.NextSibling(window);
        window = next ? DeepestFirst(desktop, next, budget) : desktop.ParentOf(window);
    }
    return found;
}
