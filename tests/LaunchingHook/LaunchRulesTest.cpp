// The launch hook's rules on names, settings and its table of served windows.
#include "LaunchRules.h"
#include "LaunchedWindowTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(LaunchRules, ModeFromTheImageName) {
    const struct {
        const char* image;
        ProcessMode mode;
    } cases[] = {
        {"C:\\Program Files\\Netscape\\NETSCAPE.EXE", ProcessMode::Netscape},
        {"Z:\\build\\bin\\browsers\\iexplore.exe", ProcessMode::Explorer},
        {"C:\\WINDOWS\\Explorer.EXE", ProcessMode::Explorer},
        {"C:\\tools\\netscape.exe.bak", ProcessMode::Netscape}, // a name that contains it
        {"C:\\tools\\iexplore.ex", ProcessMode::None},
        {"C:\\tools\\kivtolv.exe", ProcessMode::None},
        {"", ProcessMode::None},
        {nullptr, ProcessMode::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image ? c.image : "(null)");
        EXPECT_EQ(ModeFromImageName(c.image), c.mode);
    }
}

TEST(LaunchRules, AutoLaunchOnlyAsYes) {
    const struct {
        const char* value;
        bool on;
    } cases[] = {
        {"Yes", true}, {"yes", true},   {"YES", true},    {"yEs", true},
        {"No", false}, {"", false},     {"Yes ", false},  {" Yes", false},
        {"Ye", false}, {"Yess", false}, {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(null)");
        EXPECT_EQ(IsAutoLaunchOn(c.value), c.on);
    }
}

TEST(LaunchRules, RegistryTextEndsInsideItsBuffer) {
    char buffer[8];
    std::memcpy(buffer, "Yes\0xxxx", 8);
    EXPECT_TRUE(TerminateRegistryText(buffer, sizeof buffer, 4));
    EXPECT_STREQ(buffer, "Yes");

    std::memcpy(buffer, "Yesxxxxx", 8); // stored without its end
    EXPECT_TRUE(TerminateRegistryText(buffer, sizeof buffer, 3));
    EXPECT_STREQ(buffer, "Yes");

    std::memcpy(buffer, "12345678", 8); // fills the buffer, no room for the end
    EXPECT_FALSE(TerminateRegistryText(buffer, sizeof buffer, 8));

    std::memcpy(buffer, "1234567\0", 8);
    EXPECT_TRUE(TerminateRegistryText(buffer, sizeof buffer, 8));
    EXPECT_STREQ(buffer, "1234567");

    EXPECT_FALSE(TerminateRegistryText(buffer, sizeof buffer, 9)) << "more read than held";
    EXPECT_TRUE(TerminateRegistryText(buffer, sizeof buffer, 0));
    EXPECT_STREQ(buffer, "");
}

TEST(LaunchRules, ProgramPathIsRefusedWhenItDoesNotFit) {
    char path[32];
    EXPECT_TRUE(FormatProgramPath("C:\\Kiv", path, sizeof path));
    EXPECT_STREQ(path, "C:\\Kiv\\kivtolv.exe");

    // "\kivtolv.exe" is 12 characters: a folder of 19 fills 31 characters and the end.
    const std::string fits(19, 'f');
    EXPECT_TRUE(FormatProgramPath(fits.c_str(), path, sizeof path));
    EXPECT_EQ(std::string(path), fits + "\\kivtolv.exe");

    const std::string tooLong(20, 'f');
    EXPECT_FALSE(FormatProgramPath(tooLong.c_str(), path, sizeof path));
    EXPECT_STREQ(path, "") << "nothing cut is left behind";
    EXPECT_FALSE(FormatProgramPath(nullptr, path, sizeof path));
}

TEST(LaunchedWindowTable, RecordsFreesAndReplacesTheFirstWhenFull) {
    int windows[12];
    LaunchedWindowTable table;
    for (int i = 0; i < LaunchedWindowTable::kSize; ++i)
        table.Record(&windows[i]);
    for (int i = 0; i < LaunchedWindowTable::kSize; ++i)
        EXPECT_EQ(table.At(i), &windows[i]) << "entry " << i;

    table.Record(&windows[10]); // full: entry 0 is replaced
    EXPECT_EQ(table.At(0), &windows[10]);
    EXPECT_FALSE(table.Contains(&windows[0]));
    EXPECT_TRUE(table.Contains(&windows[1]));

    table.Free(&windows[4]); // a freed entry is the first free one
    EXPECT_FALSE(table.Contains(&windows[4]));
    table.Record(&windows[11]);
    EXPECT_EQ(table.At(4), &windows[11]);
}

TEST(LaunchedWindowTable, RecordOnceKeepsOneEntry) {
    int a, b;
    LaunchedWindowTable table;
    table.RecordOnce(&a);
    table.RecordOnce(&a);
    table.RecordOnce(&b);
    EXPECT_EQ(table.At(0), &a);
    EXPECT_EQ(table.At(1), &b);
    EXPECT_EQ(table.At(2), nullptr);
    table.RecordOnce(nullptr); // a null window is never recorded
    EXPECT_EQ(table.At(2), nullptr);
    EXPECT_FALSE(table.Contains(nullptr));
    EXPECT_EQ(table.At(-1), nullptr);
    EXPECT_EQ(table.At(LaunchedWindowTable::kSize), nullptr);
}

} // namespace
