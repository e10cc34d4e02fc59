// TavDialog.dll in a program without stand-ins of its templates: the Preferences come from the
// module's own template; until the module carries the Vuv Irevud one, that dialog answers as one
// that cannot be created.
#include "TavDialogHost.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogModuleWithoutStandIns, ThePreferencesComeFromTheModulesOwnTemplate) {
    kivtest::TavDialogHost host;
    ASSERT_TRUE(host.Ready());
    IPropertySet* settings = host.NewSettings();
    HWND window =
        host.Module().CreatePreferences(host.NotifyWindow(), settings, host.NewNotify(1), 0);
    settings->Release();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(host.CanUnload(), 0);
    DestroyWindow(window);
    EXPECT_EQ(host.NotifyLog(), (std::vector<std::string>{"1 PrefsClosed 2", "1 deleted"}));
    EXPECT_EQ(host.CanUnload(), 1);
}

TEST(DialogModuleWithoutStandIns, VuvIrevudWithoutItsTemplateCannotBeMade) {
    kivtest::TavDialogHost host;
    ASSERT_TRUE(host.Ready());
    EXPECT_EQ(host.Module().CreateHotPlaces(host.NotifyWindow()), nullptr);
    EXPECT_TRUE(host.HostLog().empty()) << "no Vuv Irevud window was there to close";
    EXPECT_EQ(host.CanUnload(), 1) << "no object left behind";
}

} // namespace
