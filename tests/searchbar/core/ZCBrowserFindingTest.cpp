// Which windows of a made-up desktop the bar takes for browsers, in which order it searches
// them, where their address bars are, and what the window events that the filter library
// reports do to the browser it follows.
#include "ZCBrowserFinding.h"
#include "ZCBrowserTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window of the made-up desktop; its process's modules and icon go with it.
struct Window {
    std::string className;
    std::vector<std::string> modules;
    ZCWindowId parent = 0;
    std::string title;
    bool sysMenu = true;
    bool menu = true;
    bool thickFrame = true;
    bool classIconIsFileIcon = true;
};

Window Frame(const std::string& className, const std::string& image) {
    return Window{className, {"C:\\Programs\\" + image}};
}

Window Child(const std::string& className, ZCWindowId parent, const std::string& title = "") {
    Window window{className, {}, parent, title};
    window.sysMenu = window.menu = window.thickFrame = false;
    return window;
}

// Windows get the handles 1, 2, ... in the order they are added; among children of one parent
// the first added is on top. A window marked gone answers nothing.
class FakeDesktop : public ZIBrowserDesktop {
public:
    ZCWindowId Add(const Window& window) {
        m_windows.push_back(window);
        m_gone.push_back(false);
        return m_windows.size();
    }
    Window& At(ZCWindowId id) { return m_windows.at(id - 1); }
    void Remove(ZCWindowId id) { m_gone.at(id - 1) = true; }
    std::string shellVersion = "6.1.7601.17567";

    std::string ClassOf(ZCWindowId w) const override { return Live(w) ? Get(w).className : ""; }
    ZCWindowId FirstChild(ZCWindowId w) const override { return NextWith(Live(w) ? w : 0, 0); }
    ZCWindowId NextSibling(ZCWindowId w) const override {
        return Live(w) && Get(w).parent ? NextWith(Get(w).parent, w) : 0;
    }
    bool IsVisible(ZCWindowId w) const override { return Live(w); }
    bool HasMenu(ZCWindowId w) const override { return Live(w) && Get(w).menu; }
    bool HasThickFrame(ZCWindowId w) const override { return Live(w) && Get(w).thickFrame; }
    ZCWindowId ParentOf(ZCWindowId w) const override { return Live(w) ? Get(w).parent : 0; }
    std::string TitleOf(ZCWindowId w) const override { return Live(w) ? Get(w).title : ""; }
    bool HasSysMenu(ZCWindowId w) const override { return Live(w) && Get(w).sysMenu; }
    std::vector<ZCWindowId> TopLevelWindows() const override {
        std::vector<ZCWindowId> windows;
        for (ZCWindowId w = 1; w <= m_windows.size(); ++w) {
            if (Live(w) && !Get(w).parent)
                windows.push_back(w);
        }
        return windows;
    }
    std::vector<std::string> ModulesOf(ZCWindowId w) const override {
        return Live(w) ? Get(w).modules : std::vector<std::string>();
    }
    bool ClassIconIsFirstIconOf(ZCWindowId w, const std::string& file) const override {
        ++iconChecks;
        return Live(w) && Get(w).classIconIsFileIcon && !file.empty();
    }
    std::string ShellVersion() const override { return shellVersion; }

    mutable int iconChecks = 0;

private:
    bool Live(ZCWindowId w) const { return w >= 1 && w <= m_windows.size() && !m_gone[w - 1]; }
    const Window& Get(ZCWindowId w) const { return m_windows[w - 1]; }
    // The first live child of the parent added after the window "after" (0: the first).
    ZCWindowId NextWith(ZCWindowId parent, ZCWindowId after) const {
        if (!parent)
            return 0;
        for (ZCWindowId w = after + 1; w <= m_windows.size(); ++w) {
            if (Live(w) && Get(w).parent == parent)
                return w;
        }
        return 0;
    }

    std::vector<Window> m_windows;
    std::vector<bool> m_gone;
};

TEST(ZCBrowserFinding, TellsTheFramesOfEachKindOfBrowser) {
    Window noThickFrame = Frame("IEFrame", "iexplore.exe");
    noThickFrame.thickFrame = false;
    Window noMenu = Frame("IEFrame", "iexplore.exe");
    noMenu.menu = false;
    Window noSysMenu = Frame("IEFrame", "iexplore.exe");
    noSysMenu.sysMenu = false;
    Window child = Frame("IEFrame", "iexplore.exe");
    child.parent = 1;
    Window otherIcon = Frame("NetscapeFrame", "netscape.exe");
    otherIcon.classIconIsFileIcon = false;
    // The tool-help functions list every module, in any case.
    Window netscapeAmongOthers = Frame("NetscapeFrame", "other.exe");
    netscapeAmongOthers.modules.push_back("C:\\NAVIGATOR\\NETSCAPE.EXE");
    const struct {
        const char* name;
        Window window;
        bool netscape, explorer, explorerOrShell, anyExplorerFrame;
    } cases[] = {
        {"Explorer", Frame("IEFrame", "iexplore.exe"), false, true, true, true},
        {"an Explorer frame of any program", Frame("IEFrame", "other.exe"), false, true, true,
         true},
        {"shell window", Frame("CabinetWClass", "explorer.exe"), false, false, true, true},
        {"explorer window of Explorer", Frame("ExploreWClass", "iexplore.exe"), false, false, true,
         true},
        {"shell window of another program", Frame("CabinetWClass", "other.exe"), false, false,
         false, false},
        {"without a sizing frame", noThickFrame, false, false, false, true},
        {"without a menu bar", noMenu, false, false, false, false},
        {"without a system menu", noSysMenu, false, false, false, false},
        {"a child window", child, false, false, false, false},
        {"Netscape", Frame("NetscapeFrame", "netscape.exe"), true, false, false, false},
        {"Netscape with another class icon", otherIcon, false, false, false, false},
        {"Netscape among the modules", netscapeAmongOthers, true, false, false, false},
        {"another program's frame", Frame("NetscapeFrame", "other.exe"), false, false, false,
         false},
    };
    for (const auto& c : cases) {
        FakeDesktop desktop;
        desktop.Add(Child("Parent", 0));
        const ZCWindowId w = desktop.Add(c.window);
        EXPECT_EQ(IsNetscapeFrame(desktop, w), c.netscape) << c.name;
        EXPECT_EQ(IsExplorerFrame(desktop, w, false, false), c.explorer) << c.name;
        EXPECT_EQ(IsExplorerFrame(desktop, w, false, true), c.explorerOrShell) << c.name;
        EXPECT_EQ(IsExplorerFrame(desktop, w, true, true), c.anyExplorerFrame) << c.name;
        desktop.Remove(w);
        EXPECT_FALSE(IsBrowserFrame(desktop, w, true)) << c.name << ", gone";
    }
}

TEST(ZCBrowserFinding, ShellWindowsBrowseFromExplorerFourPointSeven) {
    const struct {
        const char* version;
        bool browses;
    } cases[] = {
        {"4.72.3110.1", true},  {"4.71.1712.6", true},
        {"4.7", true},          {"4.00.950", false},
        {"3.51.1057.1", false}, {"6.1.7601.17567", true},
        {"10.0.19041.1", true}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShellVersionBrowses(c.version), c.browses) << c.version;

    FakeDesktop desktop;
    const ZCWindowId shell = desktop.Add(Frame("CabinetWClass", "explorer.exe"));
    desktop.shellVersion = "4.00.950";
    EXPECT_FALSE(IsExplorerFrame(desktop, shell, false, true));
}

TEST(ZCBrowserFinding, SearchesThePreferredKindThenTheOtherThenShellWindows) {
    FakeDesktop desktop;
    desktop.Add(Child("Plain", 0));
    const ZCWindowId shell = desktop.Add(Frame("CabinetWClass", "explorer.exe"));
    const ZCWindowId netscape = desktop.Add(Frame("NetscapeFrame", "netscape.exe"));
    const ZCWindowId explorer = desktop.Add(Frame("IEFrame", "iexplore.exe"));
    const struct {
        int32_t preferred;
        ZCWindowId skip;
        ZCWindowId found;
        int32_t kind;
    } cases[] = {
        {kZCBrowserKindExplorer, 0, explorer, kZCBrowserKindExplorer},
        {kZCBrowserKindNetscape, 0, netscape, kZCBrowserKindNetscape},
        {7, 0, explorer, kZCBrowserKindExplorer}, // any other kind asks for Explorer
        {kZCBrowserKindExplorer, explorer, netscape, kZCBrowserKindNetscape},
        {kZCBrowserKindNetscape, netscape, explorer, kZCBrowserKindExplorer},
    };
    for (const auto& c : cases) {
        const ZCFoundBrowser found = FindBrowserFrame(desktop, c.preferred, c.skip);
        EXPECT_EQ(found.window, c.found) << c.preferred << " skipping " << c.skip;
        EXPECT_EQ(found.kind, c.kind) << c.preferred << " skipping " << c.skip;
    }
    desktop.Remove(explorer);
    desktop.Remove(netscape);
    EXPECT_EQ(FindBrowserFrame(desktop, kZCBrowserKindNetscape, 0).window, shell)
        << "a shell window only in the last pass";
    desktop.shellVersion = "4.00.950";
    EXPECT_EQ(FindBrowserFrame(desktop, kZCBrowserKindExplorer, 0).window, 0u);
}

TEST(ZCBrowserFinding, TheAddressEditIsTheLastEditOfTheBrowserThatIsNotTheBars) {
    FakeDesktop desktop;
    const ZCWindowId browser = desktop.Add(Frame("IEFrame", "iexplore.exe"));
    const ZCWindowId worker = desktop.Add(Child("WorkerW", browser));
    const ZCWindowId rebar = desktop.Add(Child("ReBarWindow32", worker));
    const ZCWindowId combo = desktop.Add(Child("ComboBox", rebar));
    const ZCWindowId address = desktop.Add(Child("Edit", combo));
    const ZCWindowId page = desktop.Add(Child("Shell DocObject View", browser));
    const ZCWindowId pageEdit = desktop.Add(Child("Edit", page));
    // The bar inside the browser, last in the z-order: its field is never the address bar.
    const ZCWindowId bar = desktop.Add(Child("KivBar", browser, kZCWebSearchBarTitle));
    const ZCWindowId barCombo = desktop.Add(Child("ComboBox", bar));
    desktop.Add(Child("Edit", barCombo));

    EXPECT_EQ(FindBrowserAddressEdit(desktop, browser), pageEdit) << "the last one visited";
    desktop.Remove(pageEdit);
    EXPECT_EQ(FindBrowserAddressEdit(desktop, browser), address);
    desktop.Remove(address);
    EXPECT_EQ(FindBrowserAddressEdit(desktop, browser), 0u);
    EXPECT_EQ(FindBrowserAddressEdit(desktop, 0), 0u);

    FakeDesktop hidden;
    const ZCWindowId frame = hidden.Add(Frame("aHiddenFrameClass", "netscape.exe"));
    hidden.Add(Child("Edit", frame));
    EXPECT_EQ(FindBrowserAddressEdit(hidden, frame), 0u);
}

// The bar's side of the events: what it was asked to do, one line each.
class Site : public ZIBrowserTrackerSite {
public:
    explicit Site(FakeDesktop& desktop) : m_desktop(desktop) {}

    const ZIBrowserDesktop& Desktop() const override { return m_desktop; }
    bool PressedOnClose(ZCWindowId) override { return onClose; }
    bool IsMaximized(ZCWindowId w) override { return w == maximized; }
    bool BarShown() override { return shown; }
    ZCWindowId UndockAndMoveOn(ZCWindowId w) override {
        Log("MoveOn", w);
        return next;
    }
    void DockTo(ZCWindowId w) override { Log("DockTo", w); }
    void Follow(ZCWindowId w) override { Log("Follow", w); }
    void UpdateZOrder() override { log.push_back("ZOrder"); }
    void GiveWorkAreaBack(ZCWindowId w) override { Log("WorkAreaBack", w); }
    void PostDockTo(ZCWindowId w) override { Log("PostDockTo", w); }

    std::vector<std::string> log;
    bool onClose = false;
    bool shown = true;
    ZCWindowId maximized = 0;
    ZCWindowId next = 0;

private:
    void Log(const char* what, ZCWindowId w) { log.push_back(what + (" " + std::to_string(w))); }
    FakeDesktop& m_desktop;
};

using Log = std::vector<std::string>;

TEST(ZCBrowserTracker, WindowEventsMoveTheBarOnlyForBrowsers) {
    // Handles: 1 and 2 Explorer frames, 3 a shell window without a sizing frame yet, 4 a plain
    // window, 5 a Netscape frame; 99 no window at all.
    FakeDesktop desktop;
    const ZCWindowId first = desktop.Add(Frame("IEFrame", "iexplore.exe"));
    const ZCWindowId second = desktop.Add(Frame("IEFrame", "iexplore.exe"));
    Window shellWindow = Frame("CabinetWClass", "explorer.exe");
    shellWindow.thickFrame = false;
    const ZCWindowId shell = desktop.Add(shellWindow);
    const ZCWindowId plain = desktop.Add(Child("Plain", 0));
    const ZCWindowId netscape = desktop.Add(Frame("NetscapeFrame", "netscape.exe"));
    const ZCWindowId gone = 99;
    struct Event {
        uint32_t message;
        ZCWindowId window;
    };
    const struct {
        const char* name;
        ZCWindowId tracked; // before the events
        std::vector<Event> events;
        ZCWindowId result; // of the last event
        Log log;
        bool shown = true;
        bool onClose = false;
        ZCWindowId maximized = 0;
    } cases[] = {
        {"a browser opens", 0, {{kZCEventCreate, second}}, first, {"DockTo 1"}},
        {"a plain window opens", 0, {{kZCEventCreate, plain}}, 0, {}},
        {"a window that is gone", 0, {{kZCEventCreate, gone}, {kZCEventActivate, gone}}, 0, {}},
        {"the browser moves", first, {{kZCEventSize, first}}, first, {"Follow 1"}},
        {"another window moves", first, {{kZCEventSize, plain}}, first, {}},
        {"the browser closes", first, {{kZCEventDestroy, first}}, second, {"MoveOn 1"}},
        {"another browser closes", first, {{kZCEventDestroy, second}}, first, {}},
        {"another browser is activated",
         first,
         {{kZCEventActivate, second}},
         second,
         {"DockTo 2", "ZOrder", "Follow 2"}},
        {"the maximised browser is left",
         first,
         {{kZCEventActivate, second}},
         second,
         {"DockTo 2", "ZOrder", "Follow 2", "WorkAreaBack 1"},
         true,
         false,
         first},
        {"a click on a close button", first, {{kZCEventActivate, second}}, first, {}, true, true},
        {"a plain window is activated", first, {{kZCEventActivate, plain}}, first, {}},
        {"hidden: the browser moves", first, {{kZCEventSize, first}}, 0, {}, false},
        {"hidden: the browser closes", first, {{kZCEventDestroy, first}}, 0, {"MoveOn 1"}, false},
        {"a shell window becomes a browser",
         0,
         {{kZCEventStyleChanged, shell}, {kZCEventSize, shell}},
         0,
         {"PostDockTo 3"}},
        {"a style change of no Explorer window",
         0,
         {{kZCEventStyleChanged, netscape}, {kZCEventSize, shell}},
         0,
         {}},
        {"the browser's style changes",
         first,
         {{kZCEventStyleChanged, first}},
         second,
         {"MoveOn 1"}},
    };
    for (const auto& c : cases) {
        Site site(desktop);
        site.shown = c.shown;
        site.onClose = c.onClose;
        site.maximized = c.maximized;
        site.next = second;
        ZCBrowserTracker tracker(site, kZCBrowserKindExplorer);
        tracker.Track(c.tracked);
        ZCWindowId result = 0;
        for (const Event& event : c.events)
            result = tracker.OnWindowEvent(event.message, event.window);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(site.log, c.log) << c.name;
    }
}

TEST(ZCBrowserTracker, ABrowserThatLostItsFrameIsLeftForTheNext) {
    FakeDesktop desktop;
    const ZCWindowId first = desktop.Add(Frame("IEFrame", "iexplore.exe"));
    const ZCWindowId second = desktop.Add(Frame("IEFrame", "iexplore.exe"));
    Site site(desktop);
    site.next = second;
    ZCBrowserTracker tracker(site, kZCBrowserKindExplorer);
    EXPECT_EQ(tracker.FindBrowserWindow(0), first);
    EXPECT_EQ(tracker.FindBrowserWindow(0), first) << "the tracked one, without a search";
    desktop.At(first).menu = false;
    EXPECT_EQ(tracker.OnWindowEvent(kZCEventSize, first), second);
    EXPECT_EQ(site.log, (Log{"MoveOn 1", "Follow 2"}));
    EXPECT_EQ(tracker.FindBrowserWindow(second), 0u) << "nothing but the one to skip";
    EXPECT_EQ(tracker.Tracked(), 0u);
}

} // namespace
