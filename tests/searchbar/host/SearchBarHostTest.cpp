// The search bar in its host stand-in, as the messaging client meets it: registered by class id,
// started with Init in either mode, driven through its dispatch methods and the commands of its
// menus, and closed; the windows, registry values, tray icon and filter library it leaves.
#include "SearchBarHostFixture.h"
#include "ZCSearchBarPlacement.h"
#include "ZCWebSearchProtocol.h"

#include <gtest/gtest.h>

#include <ocidl.h>
#include <oleauto.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kivtest;

namespace {

using Lines = std::vector<std::string>;

DWORD Style(HWND window) {
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

class SearchBarHostTest : public ::testing::Test {
protected:
    void SetUp() override { lists.Write(kSearchList); }

    // Starts a host for the owner and calls Init; the bar must start.
    void StartBar(SearchHost& host, const std::string& options) { StartBarWith(host, options); }

    SearchListFile lists;
};

TEST_F(SearchBarHostTest, TheControlIsRegisteredWithItsTypeLibraryAndDispatchTable) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    const std::string clsid = "CLSID\\{19A34456-852D-11D2-88E8-00104B3E670E}";
    const struct {
        std::string key;
        const char* value; // null: the default value
        std::string data;
    } keys[] = {
        {clsid, nullptr, "KivWebSearch Control"},
        {clsid + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {clsid + "\\ProgID", nullptr, "KIVWEBSEARCH.KivWebSearchCtrl.1"},
        {clsid + "\\TypeLib", nullptr, "{EDDC2223-92A4-11D2-88F2-00104B3E670E}"},
        {"KIVWEBSEARCH.KivWebSearchCtrl.1\\CLSID", nullptr,
         "{19A34456-852D-11D2-88E8-00104B3E670E}"},
        {"CLSID\\{EDDC2226-92A4-11D2-88F2-00104B3E670E}\\ProgID", nullptr,
         "KIVWEBSEARCH.KivWebSearchPropPage.1"},
    };
    for (const auto& k : keys) {
        char data[MAX_PATH] = "";
        LONG size = sizeof data;
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, k.key.c_str(), 0, KEY_READ, &key), 0) << k.key;
        DWORD type = 0, bytes = sizeof data;
        EXPECT_EQ(
            RegQueryValueExA(key, k.value, nullptr, &type, reinterpret_cast<BYTE*>(data), &bytes),
            0)
            << k.key;
        RegCloseKey(key);
        (void)size;
        EXPECT_EQ(std::string(data), k.data) << k.key;
    }
    HKEY control = nullptr;
    EXPECT_EQ(
        RegOpenKeyExA(HKEY_CLASSES_ROOT, (clsid + "\\Control").c_str(), 0, KEY_READ, &control), 0);
    RegCloseKey(control);

    // The type library describes five methods; Stretch is served all the same.
    ITypeLib* library = nullptr;
    ASSERT_EQ(LoadRegTypeLib(LIBID_KIVWEBSEARCHLib, 1, 0, 0, &library), S_OK);
    ITypeInfo* info = nullptr;
    ASSERT_EQ(library->GetTypeInfoOfGuid(DIID__DKivWebSearch, &info), S_OK);
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->cFuncs, 5);
    info->ReleaseTypeAttr(attributes);
    info->Release();
    library->Release();

    IDispatch* bar = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_KivWebSearchCtrl, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&bar)),
              S_OK);
    const struct {
        const wchar_t* name;
        DISPID id;
    } names[] = {{L"Init", 1},        {L"SetRecentSearches", 2},   {L"OnUpdateSitesList", 3},
                 {L"IsMinimized", 4}, {L"RestoreFromMinimize", 5}, {L"Stretch", 6}};
    for (const auto& n : names) {
        LPOLESTR name = const_cast<LPOLESTR>(n.name);
        DISPID id = DISPID_UNKNOWN;
        EXPECT_EQ(bar->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
        EXPECT_EQ(id, n.id);
    }
    VARIANT args[2];
    VariantInit(&args[0]);
    VariantInit(&args[1]);
    args[0].vt = args[1].vt = VT_I4;
    args[0].lVal = 1;
    args[1].lVal = 600;
    DISPPARAMS params = {args, nullptr, 2, 0};
    EXPECT_EQ(bar->Invoke(kZCDispStretch, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                          nullptr, nullptr, nullptr),
              S_OK)
        << "a bar that is not in place ignores it";
    bar->Release();
    CoUninitialize();
}

// What a container that asks for the control's pages gets: dialog 200, with nothing to set.
TEST_F(SearchBarHostTest, ThePropertyPageShowsDialog200) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    IPropertyPage* page = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_KivWebSearchPropPage, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IPropertyPage, reinterpret_cast<void**>(&page)),
              S_OK);
    PROPPAGEINFO info = {};
    ASSERT_EQ(page->GetPageInfo(&info), S_OK);
    EXPECT_EQ(std::wstring(info.pszTitle), L"General");
    CoTaskMemFree(info.pszTitle);

    HWND sheet = CreateWindowExA(0, "STATIC", "sheet", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
    RECT rect = {0, 0, 300, 100};
    ASSERT_EQ(page->Activate(sheet, &rect, FALSE), S_OK);
    HWND dialog = GetWindow(sheet, GW_CHILD);
    ASSERT_NE(dialog, nullptr);
    RECT placed = WindowRect(dialog);
    MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_TRUE(Equal(placed, rect)) << Describe(placed);
    char text[128] = "";
    GetWindowTextA(FindWindowExA(dialog, nullptr, "Static", nullptr), text, sizeof text);
    EXPECT_STREQ(text, "The web search bar has no properties to set.");
    EXPECT_EQ(page->Show(SW_SHOW), S_OK);
    EXPECT_TRUE(GetWindowLongA(dialog, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);
    EXPECT_EQ(page->Deactivate(), S_OK);
    EXPECT_FALSE(IsWindow(dialog));
    DestroyWindow(sheet);
    page->Release();
    CoUninitialize();
}

TEST_F(SearchBarHostTest, AFloatingBarStartsAndLeavesNothingRegisteredWhenItCloses) {
    OwnerRegistry owner(5101);
    SearchHost host;
    StartBar(host, "--owner 5101");
    HWND bar = host.Bar();
    EXPECT_EQ(Style(bar) & (WS_POPUP | WS_CHILD | WS_THICKFRAME | WS_BORDER),
              static_cast<DWORD>(WS_POPUP | WS_THICKFRAME | WS_BORDER));
    EXPECT_TRUE(GetWindowLongA(bar, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetMenu(bar), nullptr) << "the host's id is no menu of the bar's own window";
    EXPECT_TRUE(IsWindowVisible(bar));
    const RECT rect = WindowRect(bar);
    EXPECT_EQ(rect.bottom - rect.top, 36);
    EXPECT_EQ(rect.right - rect.left, 458);
    EXPECT_NE(host.DispatcherWindow(), nullptr);
    EXPECT_FALSE(IsWindowVisible(host.DispatcherWindow()));
    EXPECT_TRUE(BarTrayIconShown(bar));
    EXPECT_TRUE(RegisteredAsAppBar(bar));
    EXPECT_EQ(host.FilterLines(), (Lines{"attach", "InstallFilter 0 1 -> 1"}));
    EXPECT_EQ(host.Text(host.Child(kGroupComboId)), "Alpha");
    EXPECT_FALSE(IsWindowVisible(host.Child(kToolComboId)));
    EXPECT_EQ(host.Text(host.Child(kFieldId)), "Alpha search") << "the tool's description";

    PostCommand(bar, kCloseCommand);
    EXPECT_EQ(host.WaitExit(), 0);
    EXPECT_TRUE(host.HasLine("WM_CLOSE"));
    EXPECT_TRUE(host.HasLine("Closed site-references=0"));
    EXPECT_EQ(host.DispatcherWindow(), nullptr);
    EXPECT_FALSE(BarTrayIconShown(bar));
    EXPECT_FALSE(RegisteredAsAppBar(bar));
    EXPECT_EQ(host.FilterLines(),
              (Lines{"attach", "InstallFilter 0 1 -> 1", "InstallFilter 0 0 -> 1", "detach"}));
    DWORD size = 0, position = 0, docked = 0;
    ASSERT_TRUE(owner.ReadDword("WebSearchSizeAndZOrder", size));
    ASSERT_TRUE(owner.ReadDword("WebSearchWindowPos", position));
    ASSERT_TRUE(owner.ReadDword("WebSearchDockedState", docked));
    EXPECT_EQ(size, 0x00FF0000u | 458) << "always on top, 458 wide";
    // The bar opens under the cursor, which other tests on the display may have left at an edge.
    EXPECT_EQ(position,
              static_cast<DWORD>(std::max<LONG>(rect.left, 0) | std::max<LONG>(rect.top, 0) << 16))
        << "negative coordinates are saved as 0";
    EXPECT_EQ(docked, 0x00FFFF00u) << "shown, docking above when enabled";
}

TEST_F(SearchBarHostTest, AnEmbeddedBarIsTheHostsChildAndAsksTheHostToCloseIt) {
    OwnerRegistry owner(5102);
    SearchHost host;
    StartBar(host, "--owner 5102 --embedded");
    HWND bar = host.Bar();
    EXPECT_EQ(Style(bar) & (WS_POPUP | WS_CHILD), static_cast<DWORD>(WS_CHILD));
    EXPECT_EQ(GetParent(bar), host.HostWindow());
    EXPECT_TRUE(IsWindowVisible(bar));
    RECT inHost = WindowRect(bar);
    MapWindowPoints(nullptr, host.HostWindow(), reinterpret_cast<POINT*>(&inHost), 2);
    EXPECT_TRUE(Equal(inHost, RECT{0, 40, 600, 76})) << Describe(inHost) << ": the host places it";
    EXPECT_EQ(host.DispatcherWindow(), nullptr);
    EXPECT_FALSE(BarTrayIconShown(bar));
    EXPECT_TRUE(host.FilterLines().empty()) << "an embedded bar loads no filter library";
    EXPECT_EQ(host.Text(host.Child(kGroupComboId)), "Alpha");

    std::string line;
    ASSERT_TRUE(host.Call("isminimized", "IsMinimized", &line));
    EXPECT_EQ(line, "IsMinimized -> 0");
    ASSERT_TRUE(host.Call("stretch|500|1", "Stretch"));
    RECT stretched = WindowRect(bar);
    MapWindowPoints(nullptr, host.HostWindow(), reinterpret_cast<POINT*>(&stretched), 2);
    EXPECT_TRUE(Equal(stretched, RECT{0, 0, 500, 36})) << Describe(stretched);
    ASSERT_TRUE(host.Call("stretch|550|0", "Stretch"));
    stretched = WindowRect(bar);
    MapWindowPoints(nullptr, host.HostWindow(), reinterpret_cast<POINT*>(&stretched), 2);
    EXPECT_TRUE(Equal(stretched, RECT{0, 5, 550, 41})) << Describe(stretched);

    // Presses on the switch-docking button, on the background and on the close button are the
    // host's to handle; the small buttons stand at the bar's right edge.
    RECT client = {};
    GetClientRect(bar, &client);
    const struct {
        POINT at;
        const char* forwarded;
    } presses[] = {
        {{client.right - 5, 3}, "ForwardEvent -1 -1 -1"},
        {{200, 30}, "ForwardEvent 1 200 30"},
        {{client.right - 5, 13}, "ForwardEvent -1 0 0"},
    };
    for (const auto& press : presses) {
        PostMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.at.x, press.at.y));
        ASSERT_TRUE(host.WaitLine("ForwardEvent ", &line)) << press.forwarded;
        EXPECT_EQ(line, press.forwarded);
    }
    EXPECT_EQ(host.WaitExit(), 0);
    EXPECT_TRUE(host.HasLine("Closed site-references=0"));
    DWORD size = 0;
    EXPECT_FALSE(owner.ReadDword("WebSearchSizeAndZOrder", size)) << "the host places it";
}

TEST_F(SearchBarHostTest, ABarThatCannotStartSaysWhyAndUndoesWhatItDid) {
    struct {
        const char* name;
        FilterLibrary filter;
        const char* list; // null: the fixture's
        const char* command;
        std::vector<ShownBox> boxes;
        const char* init;
        Lines filterLines;
    } cases[] = {
        {"no sink and no host window",
         FilterLibrary::kWithInstallFilter,
         nullptr,
         "init0",
         {},
         "Init -> 1",
         {}},
        {"no filter library",
         FilterLibrary::kMissing,
         nullptr,
         "init",
         {{nullptr, "", "126-KivHook.dll"}, {nullptr, "Error", "Can't load Hook DLL"}},
         "Init -> 0",
         {}},
        {"no search list",
         FilterLibrary::kWithInstallFilter,
         "[-websearch]\n",
         "init",
         {{nullptr, "", "Can not get search engines list"}},
         "Init -> 0",
         {"attach", "InstallFilter 0 1 -> 1", "InstallFilter 0 0 -> 1", "detach"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lists.Write(c.list ? c.list : kSearchList);
        OwnerRegistry owner(5103);
        SearchHost host;
        ASSERT_TRUE(host.Start("--owner 5103", c.filter));
        ASSERT_TRUE(host.Send(c.command));
        for (const ShownBox& expected : c.boxes) {
            ShownBox box;
            ASSERT_TRUE(WaitForMessageBox(host.Pid(), box)) << expected.text;
            EXPECT_EQ(box.caption, expected.caption);
            EXPECT_EQ(box.text, expected.text);
            EXPECT_TRUE(DismissMessageBox(box));
        }
        std::string init;
        ASSERT_TRUE(host.WaitLine("Init ", &init));
        EXPECT_EQ(init, c.init);
        EXPECT_EQ(host.WaitExit(), 0) << "the bar asked its host to close it";
        EXPECT_TRUE(host.HasLine("WM_CLOSE"));
        EXPECT_EQ(host.FilterLines(), c.filterLines);
        EXPECT_FALSE(BarTrayIconShown(host.Bar()));
        EXPECT_FALSE(RegisteredAsAppBar(host.Bar()));
        DWORD size = 0;
        EXPECT_FALSE(owner.ReadDword("WebSearchSizeAndZOrder", size)) << "it never stood";
    }
}

TEST_F(SearchBarHostTest, OneFloatingBarPerDesktopAndAFilterLibraryWithoutItsExport) {
    OwnerRegistry owner(5104);
    SearchHost first;
    ASSERT_TRUE(first.Start("--owner 5104", FilterLibrary::kWithoutExport));
    std::string init;
    ASSERT_TRUE(first.Call("init", "Init -> ", &init));
    EXPECT_EQ(init, "Init -> 1");
    EXPECT_EQ(first.FilterLines(), (Lines{"attach"})) << "a library without InstallFilter";

    SearchHost second;
    ASSERT_TRUE(second.Start("--owner 5104"));
    ASSERT_TRUE(second.Call("init", "Init -> ", &init));
    EXPECT_EQ(init, "Init -> 0");
    EXPECT_EQ(second.WaitExit(), 0);
    EXPECT_TRUE(second.FilterLines().empty()) << "the second bar stops before the library";
    EXPECT_NE(first.DispatcherWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(first.Bar()));

    PostCommand(first.Bar(), kCloseCommand);
    EXPECT_EQ(first.WaitExit(), 0);
    EXPECT_EQ(first.FilterLines(), (Lines{"attach", "detach"}));
}

TEST_F(SearchBarHostTest, TheSavedPlacementPlacesTheBarAndATrayBarWaitsOffTheScreen) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const DWORD wide = static_cast<DWORD>(screenWidth + 30);
    // Saved at (100, 200); shown is the third byte of the docked state, subject-only the
    // seventh nibble of the size.
    const struct {
        const char* name;
        DWORD size, docked;
        int width;
    } cases[] = {
        {"saved", 0x00FF0190, 0x00FFFF00, 400},
        {"wider than the screen", 0x00FF0000 | wide, 0x00FFFF00, (screenWidth + 30) * 2 / 3},
        {"in the tray", 0x00FF0190, 0x0000FF00, 400},
        {"subject only", 0x0FFF0190, 0x00FFFF00, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerRegistry owner(5105);
        owner.WriteDword("WebSearchSizeAndZOrder", c.size);
        owner.WriteDword("WebSearchWindowPos", 0x00C80064);
        owner.WriteDword("WebSearchDockedState", c.docked);
        const bool inTray = (c.docked & 0x00FF0000) == 0;
        const bool subjectOnly = (c.size & 0x0F000000) != 0;
        const RECT saved = {100, 200, 100 + c.width, 236};
        const RECT parked = {-100, -100, -100 + c.width, -64};
        SearchHost host;
        StartBar(host, "--owner 5105");
        const RECT rect = WindowRect(host.Bar());
        EXPECT_TRUE(Equal(rect, inTray ? parked : saved)) << Describe(rect);
        EXPECT_TRUE(IsWindowVisible(host.Bar()));
        EXPECT_EQ(IsWindowVisible(host.Child(kGroupComboId)) == FALSE, subjectOnly);
        EXPECT_EQ(host.ChildRect(kFieldId).left == 79, subjectOnly) << "the field after the toggle";
        std::string line;
        ASSERT_TRUE(host.Call("isminimized", "IsMinimized", &line));
        EXPECT_EQ(line, inTray ? "IsMinimized -> 1" : "IsMinimized -> 0");
        ASSERT_TRUE(host.Call("restore", "RestoreFromMinimize"));
        ASSERT_TRUE(host.Call("isminimized", "IsMinimized", &line));
        EXPECT_EQ(line, "IsMinimized -> 0");
        const RECT restored = WindowRect(host.Bar());
        EXPECT_TRUE(Equal(restored, saved)) << Describe(restored);
        PostCommand(host.Bar(), kCloseCommand);
        ASSERT_EQ(host.WaitExit(), 0);
        DWORD size = 0, docked = 0;
        ASSERT_TRUE(owner.ReadDword("WebSearchSizeAndZOrder", size));
        ASSERT_TRUE(owner.ReadDword("WebSearchDockedState", docked));
        EXPECT_EQ(size, (c.size & 0xFFFF0000) | static_cast<DWORD>(c.width));
        EXPECT_EQ(docked, 0x00FFFF00u) << "shown again";
    }
}

// Posted commands reach the bar before the host runs a command sent after them.
void Sync(SearchHost& host) {
    ASSERT_TRUE(host.Call("isminimized", "IsMinimized"));
}

int Width(const RECT& rect) {
    return rect.right - rect.left;
}

TEST_F(SearchBarHostTest, GroupsAndToolsFollowTheMenuCommandsAndTheChoiceIsKept) {
    OwnerRegistry owner(5106);
    {
        SearchHost host;
        StartBar(host, "--owner 5106");
        HWND bar = host.Bar();
        HWND forLabel = FindWindowExA(bar, nullptr, "Static", "For:");
        ASSERT_NE(forLabel, nullptr);
        const int fieldWidth = Width(host.ChildRect(kFieldId));
        const struct {
            const char* name;
            UINT command; // 0: none
            const char* group;
            const char* tool; // null: hidden
        } steps[] = {
            {"at the start", 0, "Alpha", nullptr},
            {"a group of several tools", CommandOf(kGamma), "Gamma", "Select Search Tool"},
            {"one of its tools", CommandOf(kGammaTwo), "Gamma", "Gamma Two"},
            {"a tool of another group", CommandOf(kDelta), "Gamma", "Gamma Two"},
            {"a caption", CommandOf(kTools), "Gamma", "Gamma Two"},
            {"past the list", CommandOf(kEps) + 1, "Gamma", "Gamma Two"},
            {"a stand-alone tool", CommandOf(kBeta), "Beta", nullptr},
            {"the group again", CommandOf(kGamma), "Gamma", "Gamma Two"},
            {"a group of one", CommandOf(kEps), "Eps", nullptr},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            if (step.command)
                PostCommand(bar, step.command);
            Sync(host);
            EXPECT_EQ(host.Text(host.Child(kGroupComboId)), step.group);
            HWND tool = host.Child(kToolComboId);
            EXPECT_EQ(IsWindowVisible(tool) != FALSE, step.tool != nullptr);
            if (step.tool) {
                EXPECT_EQ(host.Text(tool), step.tool);
            }
            // "For:" and the field follow the combos; the free bar keeps the field's width.
            RECT label = {};
            GetWindowRect(forLabel, &label);
            MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&label), 2);
            const RECT after = host.ChildRect(step.tool ? kToolComboId : kGroupComboId);
            EXPECT_EQ(label.left, after.right + 3);
            EXPECT_EQ(host.ChildRect(kFieldId).left, label.left + 25);
            EXPECT_EQ(Width(host.ChildRect(kFieldId)), fieldWidth);
        }
        PostCommand(bar, kCloseCommand);
        ASSERT_EQ(host.WaitExit(), 0);
    }
    EXPECT_EQ(owner.Selections(), (Lines{"Gamma=Gamma Two"}))
        << "groups of one tool are never written";

    const struct {
        const char* stored; // null: as the last run left it
        const char* tool;
    } runs[] = {{nullptr, "Gamma Two"}, {"Gamma Nine", "Select Search Tool"}};
    for (const auto& run : runs) {
        if (run.stored)
            owner.WriteSelection("Gamma", run.stored);
        SearchHost host;
        StartBar(host, "--owner 5106");
        PostCommand(host.Bar(), CommandOf(kGamma));
        Sync(host);
        EXPECT_EQ(host.Text(host.Child(kToolComboId)), run.tool);
    }
}

TEST_F(SearchBarHostTest, RecentSearchesAndAReloadedListKeepTheCurrentTool) {
    OwnerRegistry owner(5107);
    owner.WriteDword("WebSearchSizeAndZOrder", 0xF0FF01CA); // auto-submit
    owner.WriteSelection("Gamma", "Gamma One");
    SearchHost host;
    StartBar(host, "--owner 5107");
    HWND bar = host.Bar(), field = host.Child(kFieldId);
    ASSERT_TRUE(host.Call("recent|" + std::to_string(kGammaTwo) + "|cats|dogs|cats|birds",
                          "SetRecentSearches"));
    EXPECT_EQ(host.Text(host.Child(kGroupComboId)), "Gamma");
    EXPECT_EQ(host.Text(host.Child(kToolComboId)), "Gamma Two");
    EXPECT_EQ(host.Text(field), "cats");
    EXPECT_EQ(SendWithTimeout(field, CB_GETCOUNT, 0, 0), 3);

    // With a text and auto-submit, choosing a tool runs its search; the floating bar names no
    // edit without a browser.
    PostCommand(bar, CommandOf(kGammaOne));
    std::string line;
    ASSERT_TRUE(host.WaitLine("RunSearch ", &line));
    EXPECT_EQ(line, "RunSearch " + std::to_string(kGammaOne) + " \"cats\" 0 0x00000000");

    // A list handed in during the launch's ticker stops it: the ticker writes over it no more.
    ASSERT_TRUE(WaitUntil([&] { return host.Text(field) != "cats"; })) << "the ticker";
    ASSERT_TRUE(host.Call("recentnull|" + std::to_string(kAlpha), "SetRecentSearches"));
    EXPECT_EQ(host.Text(host.Child(kGroupComboId)), "Alpha");
    EXPECT_FALSE(IsWindowVisible(host.Child(kToolComboId)));
    EXPECT_EQ(SendWithTimeout(field, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(host.Text(field), "Alpha search") << "an empty field shows the tool's hint";
    Sleep(400); // a few of the ticker's ticks: none may come
    EXPECT_EQ(host.Text(field), "Alpha search");

    ASSERT_TRUE(host.Call("recent|" + std::to_string(kGammaTwo) + "|-", "SetRecentSearches"));
    const std::string list = kSearchList;
    lists.Write("[websearch]\n1|Aardvark|http://a.test/|http://a.test/|First now\n" +
                list.substr(list.find('\n') + 1));
    ASSERT_TRUE(host.Call("update", "OnUpdateSitesList"));
    EXPECT_EQ(host.Text(host.Child(kGroupComboId)), "Gamma");
    EXPECT_EQ(host.Text(host.Child(kToolComboId)), "Gamma Two") << "found again by its name";

    lists.Write("[-websearch]\n");
    ASSERT_TRUE(host.Send("update"));
    ShownBox box;
    ASSERT_TRUE(WaitForMessageBox(host.Pid(), box));
    EXPECT_EQ(box.text, "Can not get search engines list");
    EXPECT_TRUE(DismissMessageBox(box));
    EXPECT_EQ(host.WaitExit(), 0);
    EXPECT_EQ(owner.Selections(), (Lines{"Gamma=Gamma One"}))
        << "a bar without its list leaves what was stored";
}

TEST_F(SearchBarHostTest, TheAboutBoxOpensOnceAndGoesWithTheBar) {
    OwnerRegistry owner(5108);
    SearchHost host;
    StartBar(host, "--owner 5108");
    PostCommand(host.Bar(), kAboutCommand);
    HWND about = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        return (about = FindProcessWindow(host.Pid(), "#32770", "About Kiv Plix!")) != nullptr;
    }));
    HWND picture = GetDlgItem(about, 6);
    ASSERT_NE(picture, nullptr);
    RECT rect = {};
    GetWindowRect(picture, &rect);
    MapWindowPoints(nullptr, about, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_TRUE(Equal(rect, RECT{10, 10, 50, 50})) << Describe(rect);

    PostCommand(host.Bar(), kAboutCommand);
    Sync(host);
    int boxes = 0;
    for (HWND w = FindWindowA("#32770", "About Kiv Plix!"); w;
         w = FindWindowExA(nullptr, w, "#32770", "About Kiv Plix!"))
        ++boxes;
    EXPECT_EQ(boxes, 1);

    PostCommand(host.Bar(), kCloseCommand);
    EXPECT_EQ(host.WaitExit(), 0);
    EXPECT_TRUE(host.HasLine("Closed site-references=0"));
}

// The client may close and release the bar while its About box stands (here from a timer,
// which the box's loop runs): the box goes with the bar, and the bar outlives the handler that
// opened the box.
TEST_F(SearchBarHostTest, AHostThatClosesTheBarWhileItsAboutBoxStandsEndsCleanly) {
    OwnerRegistry owner(5110);
    SearchHost host;
    host.CheckFreedMemory();
    StartBar(host, "--owner 5110");
    PostCommand(host.Bar(), kAboutCommand);
    HWND about = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        return (about = FindProcessWindow(host.Pid(), "#32770", "About Kiv Plix!")) != nullptr;
    }));
    ASSERT_TRUE(host.Send("closein|50"));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
    EXPECT_EQ(host.WaitExit(), 0) << HostLog(host);
    EXPECT_TRUE(host.HasLine("Closed site-references=0")) << HostLog(host);
    EXPECT_TRUE(host.HasLine("Exit")) << HostLog(host);
    EXPECT_FALSE(host.HasLine("Heap damaged")) << "written to after it was freed";
}

// The client may also close and release the bar from its timer, and go on, while a call of its own
// waits in a message box of the bar's: the box goes with the bar, the bar outlives the call and
// shows no box after it was released, and nothing of it is written to once it is freed.
TEST_F(SearchBarHostTest, AHostThatClosesTheBarWhileACallOfItsShowsABoxEndsCleanly) {
    const struct {
        const char* name;
        FilterLibrary filter;
        const char* list;     // null: the fixture's
        const char* listThen; // if any, the bar starts first, then the list is this
        const char* call;
        const char* returned; // the host's line once the call has returned
        Lines answered;       // boxes answered before the one the host closes the bar under
        const char* closedUnder;
    } cases[] = {
        {"Init: the filter library's error",
         FilterLibrary::kMissing,
         nullptr,
         nullptr,
         "init",
         "Init -> ",
         {},
         "126-KivHook.dll"},
        {"Init: no filter library",
         FilterLibrary::kMissing,
         nullptr,
         nullptr,
         "init",
         "Init -> ",
         {"126-KivHook.dll"},
         "Can't load Hook DLL"},
        {"Init: no search list",
         FilterLibrary::kWithInstallFilter,
         "[-websearch]\n",
         nullptr,
         "init",
         "Init -> ",
         {},
         "Can not get search engines list"},
        {"OnUpdateSitesList: the search list gone",
         FilterLibrary::kWithInstallFilter,
         nullptr,
         "[-websearch]\n",
         "update",
         "OnUpdateSitesList",
         {},
         "Can not get search engines list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lists.Write(c.list ? c.list : kSearchList);
        OwnerRegistry owner(5111);
        SearchHost host;
        host.CheckFreedMemory();
        if (c.listThen) {
            ASSERT_NO_FATAL_FAILURE(StartBarWith(host, "--owner 5111"));
            lists.Write(c.listThen);
        } else {
            ASSERT_TRUE(host.Start("--owner 5111", c.filter));
        }
        ASSERT_TRUE(host.Send(c.call));
        for (const std::string& text : c.answered) {
            ShownBox box;
            ASSERT_TRUE(WaitForMessageBox(host.Pid(), box)) << text;
            EXPECT_EQ(box.text, text);
            EXPECT_TRUE(DismissMessageBox(box));
        }
        ShownBox box;
        ASSERT_TRUE(WaitForMessageBox(host.Pid(), box)) << c.closedUnder;
        EXPECT_EQ(box.text, c.closedUnder);
        ASSERT_TRUE(host.Send("releasein|50"));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }))
            << "the box goes with the bar";
        // The call shows its boxes before it returns; one shown after the release would stand
        // until answered.
        std::vector<std::string> later;
        EXPECT_TRUE(WaitUntil([&] {
            for (const ShownBox& shown : MessageBoxesOf(host.Pid())) {
                later.push_back(shown.text);
                AnswerMessageBox(shown);
            }
            return host.HasLine(c.returned);
        })) << HostLog(host);
        EXPECT_EQ(later, Lines{}) << "boxes shown after the bar was released";
        EXPECT_TRUE(host.HasLine("Releasing by the timer")) << HostLog(host);
        EXPECT_TRUE(host.HasLine("Closed site-references=0")) << HostLog(host);
        ASSERT_TRUE(host.Send("close"));
        EXPECT_EQ(host.WaitExit(), 0) << HostLog(host);
        EXPECT_TRUE(host.HasLine("Exit")) << HostLog(host);
        EXPECT_FALSE(host.HasLine("Heap damaged")) << "written to after it was freed";
    }
}

} // namespace
