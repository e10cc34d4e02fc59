#include "CrossModule.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <new>
#include <string>
#include <typeinfo>

namespace {

TEST(Kivcprt, StringsMadeInOneModuleGrowAndDieInAnother)
{
    std::string* made = MakeModuleString("made in the module");
    for (int i = 0; i < 200; ++i)
        *made += " and grown here";
    EXPECT_EQ(made->size(), 18u + 200u * 15u);
    delete made;

    std::string mine(50, 'a');
    AppendInModule(mine, std::string(1000, 'b').c_str()); // reallocated over there
    EXPECT_EQ(mine.size(), 1050u);
    std::string* theirs = new std::string(std::string(300, 'c'));
    FreeModuleString(theirs);
}

TEST(Kivcprt, ExceptionsCrossModulesBothWays)
{
    try {
        ThrowRuntimeErrorFromModule("from the module");
        FAIL() << "nothing thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "from the module");
    }
    try {
        ThrowOutOfRangeFromModule();
        FAIL() << "nothing thrown";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(typeid(e), typeid(std::out_of_range));
    }
    EXPECT_EQ(CatchInModule([] { throw std::length_error("from the program"); }),
              "logic_error: from the program");
    EXPECT_EQ(CatchInModule([] { throw std::bad_alloc(); }), "exception: std::bad_alloc");
    EXPECT_EQ(CatchInModule([] {}), "nothing");
}

TEST(Kivcprt, NoStockRuntimeLibraryIsLoaded)
{
    EXPECT_TRUE(GetModuleHandleA("Kivcprt.dll"));
    for (const char* stock : {"libstdc++-6.dll", "libgcc_s_dw2-1.dll", "libwinpthread-1.dll"})
        EXPECT_FALSE(GetModuleHandleA(stock)) << stock;
}

} // namespace
