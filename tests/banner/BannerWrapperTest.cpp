// The banner's host with the banner control stand-in registered, and with class ids that nothing
// serves: made by class id or from a template, driven by DISPID, its click handed on.
#include "BannerTestRes.h"
#include "CKivHttpControl.h"
#include "FwPump.h"
#include "FwTestSupport.h"
#include "KivBannerHosts.h"
#include "KivBannerRegistration.h"

#include <gtest/gtest.h>

#include <ole2.h>

#include <stdexcept>

using fwtest::PumpUntil;

namespace {

// {5A1E0C57-0000-4D1A-9E7B-3C2D1E0F0A11}, as the unserved template names it.
constexpr CLSID kUnserved = {
    0x5A1E0C57, 0x0000, 0x4D1A, {0x9E, 0x7B, 0x3C, 0x2D, 0x1E, 0x0F, 0x0A, 0x11}};

class BannerWrapper : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ASSERT_TRUE(kivbannertest::BannerRegistered()) << "the fixture registers the banner";
    }
    void TearDown() override {
        EXPECT_FALSE(fw::FwPump::HasPending()) << "an exception got out";
        EXPECT_TRUE(PumpUntil(&kivbannertest::BannerModuleIdle)) << "no banner is left alive";
        OleUninitialize();
    }
};

// A template dialog, not shown, with the plain dialog procedure.
HWND TemplateDialog(int id) {
    return CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), nullptr,
                              &kivbannertest::PlainDialogProc, 0);
}

void Click(HWND banner) {
    SendMessageA(banner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(banner, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

TEST_F(BannerWrapper, MadeByClassIdItIsDrivenByDispid) {
    kivbannertest::Parent parent;
    CKivHttpControl banner;
    ASSERT_TRUE(banner.Create(WS_CHILD, RECT{4, 6, 92, 37}, parent.Handle(), 5007));
    EXPECT_TRUE(banner.IsCreated());
    HWND window = banner.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetDlgItem(parent.Handle(), 5007), window);
    EXPECT_FALSE(IsWindowVisible(window)) << "hidden without WS_VISIBLE";
    RECT rect = kivbannertest::RectIn(window, parent.Handle());
    EXPECT_EQ(rect.left, 4);
    EXPECT_EQ(rect.bottom - rect.top, 31);

    struct Flag {
        DISPID id;
        bool value;
    } flags[] = {{KIVBANNER_DISPID_CLICKABLE, true},
                 {KIVBANNER_DISPID_BORDER, false},
                 {KIVBANNER_DISPID_FLAG5, false},
                 {KIVBANNER_DISPID_FLAG6, false},
                 {KIVBANNER_DISPID_FLAG7, false}};
    for (const Flag& f : flags) {
        banner.PutFlag(f.id, !f.value);
        EXPECT_EQ(banner.GetFlag(f.id), !f.value) << f.id;
        banner.PutFlag(f.id, f.value);
        EXPECT_EQ(banner.GetFlag(f.id), f.value) << f.id;
    }
    banner.PutText(KIVBANNER_DISPID_CAPTION, "Kiv");
    EXPECT_EQ(banner.GetText(KIVBANNER_DISPID_CAPTION), "Kiv");
    banner.PutText(KIVBANNER_DISPID_LINK_ADDRESS, "http://link.test/");
    EXPECT_EQ(banner.GetText(KIVBANNER_DISPID_LINK_ADDRESS), "http://link.test/");
    banner.PutText(KIVBANNER_DISPID_LINK_ADDRESS, "");
    // Each kind only through its own accessors.
    banner.PutFlag(KIVBANNER_DISPID_CAPTION, true);
    EXPECT_EQ(banner.GetText(KIVBANNER_DISPID_CAPTION), "Kiv");
    EXPECT_EQ(banner.GetText(KIVBANNER_DISPID_CLICKABLE), "");
    EXPECT_FALSE(banner.GetFlag(KIVBANNER_DISPID_SHOW_URL));

    EXPECT_TRUE(banner.ShowUrl("http://banner.test/a"));
    EXPECT_EQ(kivbannertest::WindowText(window), "http://banner.test/a");
    EXPECT_FALSE(banner.ShowUrl(""));
    EXPECT_TRUE(banner.PrefetchUrl("http://banner.test/b"));

    std::vector<std::string> clicks;
    banner.SetClickHandler([&](const std::string& address) { clicks.push_back(address); });
    banner.PutFlag(KIVBANNER_DISPID_CLICKABLE, false);
    Click(window);
    EXPECT_TRUE(clicks.empty()) << "the control fires nothing while not clickable";
    banner.PutFlag(KIVBANNER_DISPID_CLICKABLE, true);
    banner.ShowUrl("http://banner.test/c");
    Click(window);
    EXPECT_EQ(clicks, (std::vector<std::string>{"http://banner.test/c"}));

    // A handler that throws does not take the banner or its host down.
    banner.SetClickHandler([](const std::string&) { throw std::runtime_error("no browser"); });
    Click(window);
    EXPECT_TRUE(IsWindow(window));
    banner.Destroy();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(banner.IsCreated());
}

TEST_F(BannerWrapper, FromATemplateItTakesThePlaceholdersPlace) {
    struct Case {
        const char* what;
        int dialog;
        bool visible;
    } cases[] = {
        {"the placeholder names the banner's class", IDD_BANNER, true},
        {"the placeholder names no class", IDD_BANNER_UNNAMED, false},
    };
    for (const Case& c : cases) {
        HWND dialog = TemplateDialog(c.dialog);
        ASSERT_NE(dialog, nullptr) << c.what;
        HWND placeholder = GetDlgItem(dialog, IDC_BANNER);
        RECT expected = kivbannertest::RectIn(placeholder, dialog);
        CKivHttpControl banner;
        ASSERT_TRUE(banner.CreateFromTemplate(dialog, IDC_BANNER)) << c.what;
        EXPECT_FALSE(IsWindow(placeholder)) << c.what;
        EXPECT_EQ(GetDlgItem(dialog, IDC_BANNER), banner.Window()) << c.what;
        RECT rect = kivbannertest::RectIn(banner.Window(), dialog);
        EXPECT_TRUE(EqualRect(&rect, &expected)) << c.what;
        EXPECT_EQ((GetWindowLongA(banner.Window(), GWL_STYLE) & WS_VISIBLE) != 0, c.visible)
            << c.what;
        if (c.dialog == IDD_BANNER) {
            EXPECT_EQ(GetWindow(GetDlgItem(dialog, 1079), GW_HWNDNEXT), banner.Window())
                << "in the placeholder's place in the tab order";
        }
        EXPECT_TRUE(banner.ShowUrl("http://banner.test/t")) << c.what;
        // The dialog goes first, as a dialog's window goes before the objects of its members.
        DestroyWindow(dialog);
        banner.Destroy();
    }
}

TEST_F(BannerWrapper, WithoutTheControlTheHostWorksOnWithoutABanner) {
    kivbannertest::Parent parent;
    CKivHttpControl byClassId(kUnserved);
    EXPECT_FALSE(
        byClassId.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 88, 31}, parent.Handle(), 5007));
    EXPECT_FALSE(byClassId.IsCreated());
    EXPECT_EQ(byClassId.Window(), nullptr);
    EXPECT_EQ(GetDlgItem(parent.Handle(), 5007), nullptr);

    HWND dialog = TemplateDialog(IDD_BANNER_UNSERVED);
    ASSERT_NE(dialog, nullptr);
    HWND placeholder = GetDlgItem(dialog, IDC_BANNER);
    CKivHttpControl fromTemplate;
    EXPECT_FALSE(fromTemplate.CreateFromTemplate(dialog, IDC_BANNER));
    EXPECT_EQ(GetDlgItem(dialog, IDC_BANNER), placeholder)
        << "the placeholder stays for the layout";
    EXPECT_FALSE(IsWindowVisible(placeholder)) << "and shows nothing";
    EXPECT_FALSE(fromTemplate.CreateFromTemplate(dialog, 4242)) << "no such control";

    for (CKivHttpControl* banner : {&byClassId, &fromTemplate}) {
        EXPECT_FALSE(banner->ShowUrl("http://banner.test/"));
        EXPECT_FALSE(banner->GetFlag(KIVBANNER_DISPID_CLICKABLE));
        banner->PutFlag(KIVBANNER_DISPID_CLICKABLE, true);
        banner->PutText(KIVBANNER_DISPID_CAPTION, "x");
        EXPECT_EQ(banner->GetText(KIVBANNER_DISPID_CAPTION), "");
        banner->Destroy();
    }
    DestroyWindow(dialog);
}

} // namespace
