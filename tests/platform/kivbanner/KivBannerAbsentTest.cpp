// Runs after every test that needs the banner registered: its hosts work on without it, and
// unregistering leaves nothing of it behind.
#include "KivBannerHosts.h"
#include "KivBannerRegistration.h"

#include "FwComRegistry.h"

#include <gtest/gtest.h>

using namespace kivbannertest;

namespace {

// {C8F2A997-E44F-41C5-941C-2524190ED0A5}, the banner's type library.
constexpr GUID kBannerLibid = {
    0xC8F2A997, 0xE44F, 0x41C5, {0x94, 0x1C, 0x25, 0x24, 0x19, 0x0E, 0xD0, 0xA5}};

TEST(KivBannerAbsent, HostsWorkOnWithoutItAndNothingIsLeft) {
    fwtest::OleScope ole;
    ASSERT_TRUE(RegisterBanner());
    ASSERT_TRUE(BannerRegistered());
    {
        BannerAbsent absent;
        EXPECT_FALSE(BannerRegistered());
        Parent parent;
        RecordingSite frameBanner;
        EXPECT_EQ(frameBanner.Create(CLSID_KivHttpControl, RECT{0, 0, 88, 31}, parent.Handle(),
                                     kFrameBannerId),
                  REGDB_E_CLASSNOTREG);
        EXPECT_EQ(frameBanner.Window(), nullptr);
        EXPECT_EQ(GetDlgItem(parent.Handle(), kFrameBannerId), nullptr);
        EXPECT_EQ(frameBanner.SiteReferences(), 0);
        EXPECT_FALSE(frameBanner.Caller().CallBool(
            KIVBANNER_DISPID_SHOW_URL,
            {fw::FwVariant(std::string("http://b.test/")), fw::FwVariant(0L), fw::FwVariant(0L)}))
            << "calls on a missing banner fail quietly";

        HWND dialog = CreateHostDialog();
        ASSERT_NE(dialog, nullptr);
        RecordingSite dialogBanner;
        EXPECT_EQ(
            dialogBanner.CreateInPlaceOf(CLSID_KivHttpControl, GetDlgItem(dialog, kPlaceholderId)),
            REGDB_E_CLASSNOTREG);
        EXPECT_TRUE(IsWindow(GetDlgItem(dialog, IDCANCEL))) << "the dialog goes on without it";
        DestroyWindow(dialog);
    }
    EXPECT_TRUE(BannerRegistered()) << "registered again, as it was before";

    ASSERT_TRUE(UnregisterBanner());
    const std::string keys[] = {
        "CLSID\\" + fw::FwGuidText(CLSID_KivHttpControl),
        "TypeLib\\" + fw::FwGuidText(kBannerLibid),
    };
    for (const std::string& key : keys)
        EXPECT_FALSE(fwtest::KeyExists(key)) << key;
}

} // namespace
