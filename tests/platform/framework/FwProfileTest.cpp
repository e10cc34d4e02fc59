#include "FwProfile.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(FwProfile, TextsGoUnderTheRootBySectionAndEntry) {
    EXPECT_EQ(fw::FwProfileRoot(), "Software\\kivfw_window_test") << "the executable's title";
    fw::FwSetProfileRoot("Software\\KivFwProfileTest");
    EXPECT_EQ(fw::FwGetProfileString("Settings", "Missing", "none"), "none");
    ASSERT_TRUE(fw::FwWriteProfileString("Settings", "Control", "83,87,"));
    ASSERT_TRUE(fw::FwWriteProfileString("Settings", "Control", "83,87,71,305,"));
    EXPECT_EQ(fw::FwGetProfileString("Settings", "Control"), "83,87,71,305,");

    char value[64] = {};
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\KivFwProfileTest\\Settings", 0,
                            KEY_QUERY_VALUE, &key),
              ERROR_SUCCESS);
    DWORD bytes = sizeof value;
    EXPECT_EQ(
        RegQueryValueExA(key, "Control", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &bytes),
        ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_STREQ(value, "83,87,71,305,");
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\KivFwProfileTest\\Settings");
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\KivFwProfileTest");
}

} // namespace
