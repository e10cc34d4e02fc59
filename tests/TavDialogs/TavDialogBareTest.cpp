// TavDialog.dll in a program without stand-ins of its templates: until the module carries its
// own, the Preferences answer as a dialog that cannot be created.
#include "TavDialogHost.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogModuleWithoutTemplates, EveryDialogAnswersAsOneThatCannotBeMade) {
    kivtest::TavDialogHost host;
    ASSERT_TRUE(host.Ready());
    IPropertySet* settings = host.NewSettings();
    ZIPrefsNotify* notify = host.NewNotify(1);
    EXPECT_EQ(host.Module().CreatePreferences(host.NotifyWindow(), settings, notify, 0), nullptr);
    EXPECT_TRUE(host.NotifyLog().empty()) << "the notification object stays the caller's";
    notify->DeletingDestructor(ZC_DELETE_MEMORY);
    EXPECT_EQ(host.Module().DoModalPreferences(host.NotifyWindow(), settings, -1), -1);
    EXPECT_EQ(host.CanUnload(), 1) << "no object left behind";
    settings->Release();
}

} // namespace
