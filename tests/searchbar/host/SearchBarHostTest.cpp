// The search bar in its host stand-in, as the messaging client meets it: registered by class id,
// started with Init in either mode, driven through its dispatch methods and the commands of its
// menus, and closed; the windows, registry values, tray icon and filter library it leaves.
#include "SearchBarHostFixture.h"
#include "ZCSearchBarPlacement.h"
#include "ZCWebSearchProtocol.h"

#include <gtest/gtest.h>

#include <oleauto.h>

#include <string>
#include <vector>

using namespace kivtest;

namespace {

using Lines = std::vector<std::string>;

DWORD Style(HWND window) {
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

RECT WindowRect(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

bool Equal(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

class SearchBarHostTest : public ::testing::Test {
protected:
    void SetUp() override { lists.Write(kSearchList); }

    // Starts a host for the owner and calls Init; the bar must start.
    void StartBar(SearchHost& host, const std::string& options) {
        ASSERT_TRUE(host.Start(options));
        std::string init;
        ASSERT_TRUE(host.Call("init", "Init -> ", &init));
        ASSERT_EQ(init, "Init -> 1");
    }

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

TEST_F(SearchBarHostTest, AFloatingBarStartsAndLeavesNothingRegisteredWhenItCloses) {
    OwnerRegistry owner(5101);
    SearchHost host;
    StartBar(host, "--owner 5101");
    HWND bar = host.Bar();
    EXPECT_EQ(Style(bar) & (WS_POPUP | WS_CHILD | WS_THICKFRAME | WS_BORDER),
              static_cast<DWORD>(WS_POPUP | WS_THICKFRAME | WS_BORDER));
    EXPECT_TRUE(GetWindowLongA(bar, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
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
    EXPECT_EQ(position, static_cast<DWORD>(rect.left | rect.top << 16));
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

} // namespace
