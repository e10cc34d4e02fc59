// The banner hosted by the framework's container, as the chat frame and the Vuv Irevud dialog
// host it. The banner is registered by the CTest fixture.
#include "KivBannerHosts.h"

#include "FwComRegistry.h"
#include "FwTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using fw::FwVariant;
using namespace kivbannertest;

namespace {

constexpr char kFrameAddress[] = "http://banners.test/cgi-bin/qel/tolvbanner.pl5?file=1&id=105";
constexpr char kDialogAddress[] = "http://banners.test/cgi-bin/qel/tolvbanner.pl5?file=2&id=0";

const RECT kFrameRect = {10, 20, 10 + 88, 20 + 31};

// A press and a release at the client point, as the mouse sends them.
void ClickAt(HWND window, int x, int y) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

bool ShowUrl(const RecordingSite& site, const std::string& address) {
    return site.Caller().CallBool(KIVBANNER_DISPID_SHOW_URL,
                                  {FwVariant(address), FwVariant(0L), FwVariant(0L)});
}

class KivBannerHosting : public ::testing::Test {
protected:
    fwtest::OleScope ole;
    Parent parent;
};

TEST_F(KivBannerHosting, RegisteredAsAnApartmentControl) {
    std::string key = "CLSID\\" + fw::FwGuidText(CLSID_KivHttpControl);
    std::string server = fwtest::KeyValue(key + "\\InprocServer32");
    EXPECT_NE(server.find("KivBanner.dll"), std::string::npos) << server;
    EXPECT_EQ(fwtest::KeyValue(key + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_TRUE(fwtest::KeyExists(key + "\\Control"));
}

// The frame's creation: a hidden child 5007 of 88 x 31, then the frame's puts; every property
// reads back what was put.
TEST_F(KivBannerHosting, PropertiesReadBackWhatWasPut) {
    RecordingSite site;
    ASSERT_EQ(
        site.Create(CLSID_KivHttpControl, kFrameRect, parent.Handle(), kFrameBannerId, WS_CHILD),
        S_OK);
    HWND banner = site.Window();
    EXPECT_EQ(GetDlgItem(parent.Handle(), kFrameBannerId), banner);
    EXPECT_FALSE(IsWindowVisible(banner));
    RECT rect = RectIn(banner, parent.Handle());
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right - rect.left, 88);
    EXPECT_EQ(rect.bottom - rect.top, 31);

    const fw::FwDispatchCaller& caller = site.Caller();
    struct Case {
        long id;
        FwVariant initial;
        FwVariant put;
    } cases[] = {
        {KIVBANNER_DISPID_CLICKABLE, FwVariant(true), FwVariant(true)},
        {KIVBANNER_DISPID_BORDER, FwVariant(true), FwVariant(false)},
        {KIVBANNER_DISPID_FLAG5, FwVariant(true), FwVariant(false)},
        {KIVBANNER_DISPID_FLAG6, FwVariant(true), FwVariant(false)},
        {KIVBANNER_DISPID_FLAG7, FwVariant(true), FwVariant(false)},
        {KIVBANNER_DISPID_CLICKABLE, FwVariant(true), FwVariant(false)},
        {KIVBANNER_DISPID_LINK_ADDRESS, FwVariant(std::string()),
         FwVariant(std::string("http://banners.test/go"))},
        {KIVBANNER_DISPID_CAPTION, FwVariant(std::string()), FwVariant(std::string("Visit"))},
    };
    for (const Case& c : cases) {
        FwVariant value;
        ASSERT_EQ(caller.Get(c.id, value.Out()), S_OK) << c.id;
        EXPECT_EQ(value.Type(), c.initial.Type()) << c.id;
        EXPECT_EQ(value.ToString(), c.initial.ToString()) << c.id;
        EXPECT_EQ(caller.Put(c.id, c.put), S_OK) << c.id;
        ASSERT_EQ(caller.Get(c.id, value.Out()), S_OK) << c.id;
        EXPECT_EQ(value.ToString(), c.put.ToString()) << c.id;
    }
    EXPECT_EQ(caller.Put(KIVBANNER_DISPID_SHOW_URL, FwVariant(true)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(caller.Get(10, FwVariant().Out()), DISP_E_MEMBERNOTFOUND);
    EXPECT_TRUE(
        caller.CallBool(KIVBANNER_DISPID_PREFETCH_URL,
                        {FwVariant(std::string(kFrameAddress)), FwVariant(0L), FwVariant(0L)}));
    EXPECT_EQ(WindowText(banner), "") << "a prefetched address is not shown";
}

TEST_F(KivBannerHosting, ShowUrlSetsTheWindowText) {
    RecordingSite site;
    ASSERT_EQ(site.Create(CLSID_KivHttpControl, kFrameRect, parent.Handle(), kFrameBannerId), S_OK);
    struct Case {
        const char* name;
        std::string address;
        bool result;
    } cases[] = {
        {"frame banner", kFrameAddress, true},
        {"dialog banner", kDialogAddress, true},
        {"empty: nothing shown", "", false},
        {"long address", "http://banners.test/?q=" + std::string(3000, 'a'), true},
        {"quotes and a line break", "http://banners.test/\"a\"\r\nb", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShowUrl(site, c.address), c.result) << c.name;
        EXPECT_EQ(WindowText(site.Window()), c.address) << c.name;
    }
    // The window draws: the banner's face is white inside its frame.
    ShowUrl(site, kFrameAddress);
    ShowWindow(parent.Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(site.Window());
    HDC dc = GetDC(site.Window());
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x80, 0x80, 0x80)) << "bordered by default";
    ReleaseDC(site.Window(), dc);
}

TEST_F(KivBannerHosting, ClickFiresEvent2WithTheAddress) {
    struct Case {
        const char* name;
        std::string shown;
        bool clickable;
        std::string link;
        POINT release;
        bool moveFirst; // the mouse moves with the button up between press and release
        std::string event;
    } cases[] = {
        {"click on the shown address", kFrameAddress, true, "", {40, 15}, false, kFrameAddress},
        {"link in place of the address",
         kFrameAddress,
         true,
         "http://banners.test/go",
         {40, 15},
         false,
         "http://banners.test/go"},
        {"nothing shown", "", true, "", {40, 15}, false, ""},
        {"not clickable", kFrameAddress, false, "", {40, 15}, false, ""},
        {"released outside", kFrameAddress, true, "", {200, 15}, false, ""},
        {"press lost on the way", kFrameAddress, true, "", {40, 15}, true, ""},
    };
    for (const Case& c : cases) {
        RecordingSite site;
        ASSERT_EQ(site.Create(CLSID_KivHttpControl, kFrameRect, parent.Handle(), kFrameBannerId),
                  S_OK)
            << c.name;
        ShowUrl(site, c.shown);
        site.Caller().Put(KIVBANNER_DISPID_CLICKABLE, FwVariant(c.clickable));
        site.Caller().Put(KIVBANNER_DISPID_LINK_ADDRESS, FwVariant(c.link));
        HWND banner = site.Window();
        SendMessageA(banner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        if (c.moveFirst)
            SendMessageA(banner, WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
        SendMessageA(banner, WM_LBUTTONUP, 0, MAKELPARAM(c.release.x, c.release.y));
        if (c.event.empty()) {
            EXPECT_TRUE(site.events.empty()) << c.name;
        } else {
            ASSERT_EQ(site.events.size(), 1u) << c.name;
            EXPECT_EQ(site.events[0].first, KIVBANNER_EVENT_CLICKED) << c.name;
            EXPECT_EQ(site.events[0].second, c.event) << c.name;
        }
    }
}

// A dialog's placeholder becomes the banner, which the dialog then sizes to 468 x 60.
TEST_F(KivBannerHosting, DialogPlaceholderBecomesTheBanner) {
    HWND dialog = CreateHostDialog();
    ASSERT_NE(dialog, nullptr);
    HWND placeholder = GetDlgItem(dialog, kPlaceholderId);
    RECT where = RectIn(placeholder, dialog);
    RecordingSite site;
    ASSERT_EQ(site.CreateInPlaceOf(CLSID_KivHttpControl, placeholder), S_OK);
    HWND banner = GetDlgItem(dialog, kPlaceholderId);
    EXPECT_EQ(banner, site.Window());
    RECT placed = RectIn(banner, dialog);
    EXPECT_TRUE(EqualRect(&where, &placed));
    EXPECT_TRUE(GetWindowLongA(banner, GWL_STYLE) & WS_VISIBLE);
    SetWindowPos(banner, nullptr, where.left, where.top, 468, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(banner, &client);
    EXPECT_EQ(client.right, 468);
    EXPECT_EQ(client.bottom, 60);

    EXPECT_TRUE(ShowUrl(site, kDialogAddress));
    ClickAt(banner, 400, 50);
    ASSERT_EQ(site.events.size(), 1u);
    EXPECT_EQ(site.events[0].second, kDialogAddress);
    site.Destroy();
    DestroyWindow(dialog);
    EXPECT_TRUE(BannerModuleIdle());
}

// However the host ends, the banner's window and objects go with it.
TEST_F(KivBannerHosting, GoesWithItsHost) {
    enum class End { SiteDestroyed, WindowFirst, ParentFirst };
    struct Case {
        const char* name;
        End end;
    } cases[] = {
        {"the site destroys it", End::SiteDestroyed},
        {"the host destroys its window first", End::WindowFirst},
        {"the parent goes first", End::ParentFirst},
    };
    for (const Case& c : cases) {
        Parent host;
        RecordingSite site;
        ASSERT_EQ(site.Create(CLSID_KivHttpControl, kFrameRect, host.Handle(), kFrameBannerId),
                  S_OK)
            << c.name;
        HWND banner = site.Window();
        char className[64] = "";
        GetClassNameA(banner, className, sizeof className);
        HMODULE module = GetModuleHandleA("KivBanner.dll");
        EXPECT_FALSE(BannerModuleIdle()) << c.name;
        if (c.end == End::WindowFirst)
            DestroyWindow(banner);
        if (c.end == End::ParentFirst)
            host.DestroyWindow();
        site.Destroy();
        EXPECT_FALSE(IsWindow(banner)) << c.name;
        EXPECT_EQ(site.SiteReferences(), 0) << c.name;
        EXPECT_TRUE(BannerModuleIdle()) << c.name;
        WNDCLASSA info;
        EXPECT_FALSE(GetClassInfoA(module, className, &info))
            << c.name << ": the window class goes with the last banner";
    }
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(KivBannerHosting, LogRecordsPutsCallsAndEvents) {
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof folder, folder);
    std::string log =
        std::string(folder) + "kivbanner-" + std::to_string(GetCurrentProcessId()) + ".log";
    DeleteFileA(log.c_str());
    SetEnvironmentVariableA("KIVBANNER_LOG", log.c_str());
    RecordingSite site;
    ASSERT_EQ(site.Create(CLSID_KivHttpControl, kFrameRect, parent.Handle(), kFrameBannerId), S_OK);
    char id[16];
    std::snprintf(id, sizeof id, "%08lX ",
                  static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(site.Window())));
    const fw::FwDispatchCaller& banner = site.Caller();
    banner.Put(KIVBANNER_DISPID_CLICKABLE, FwVariant(true));
    for (long flag = KIVBANNER_DISPID_BORDER; flag <= KIVBANNER_DISPID_FLAG7; ++flag)
        banner.Put(flag, FwVariant(false));
    banner.Put(KIVBANNER_DISPID_CAPTION, FwVariant(std::string("Say \"hi\"\n")));
    ShowUrl(site, kFrameAddress);
    banner.CallBool(KIVBANNER_DISPID_PREFETCH_URL,
                    {FwVariant(std::string()), FwVariant(3L), FwVariant(-1L)});
    ClickAt(site.Window(), 5, 5);
    site.Destroy();
    SetEnvironmentVariableA("KIVBANNER_LOG", nullptr);

    std::string p = id;
    std::vector<std::string> expected = {
        p + "Created 88x31",
        p + "Put 1 TRUE",
        p + "Put 4 FALSE",
        p + "Put 5 FALSE",
        p + "Put 6 FALSE",
        p + "Put 7 FALSE",
        p + "Put 3 \"Say \\\"hi\\\"\\n\"",
        p + "ShowUrl \"" + kFrameAddress + "\" 0 0 -> TRUE",
        p + "PrefetchUrl \"\" 3 -1 -> FALSE",
        p + "Event 2 \"" + kFrameAddress + "\"",
        p + "Closed",
    };
    EXPECT_EQ(ReadLines(log), expected);
    DeleteFileA(log.c_str());
}

} // namespace
