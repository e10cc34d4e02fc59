#include "ZCScreenSaver.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

bool Active() {
    BOOL active = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    return active != FALSE;
}

TEST(ScreenSaver, IsSwitchedOffOnlyWhenOnAndBackOnAtTheEnd) {
    bool before = Active();
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, SPIF_SENDCHANGE);
    EXPECT_TRUE(SwitchScreenSaverOff()) << "it was on";
    EXPECT_FALSE(Active());
    EXPECT_FALSE(SwitchScreenSaverOff()) << "it is off now";
    SwitchScreenSaverOn();
    EXPECT_TRUE(Active());
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, before, nullptr, SPIF_SENDCHANGE);
}

} // namespace
