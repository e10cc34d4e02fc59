#include "ZCSoundBursts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SoundBursts, ABurstStartsOnceAndAQuietMomentStartsAgain) {
    const uint32_t burst = ZCSoundBursts::kBurstMs;
    const struct {
        const char* file;
        uint32_t at;
        bool starts;
    } cases[] = {
        {"get.wav", 5000, true},               // the first line of a burst sounds
        {"get.wav", 5000, false},              // the lines of its burst do not
        {"get.wav", 5000 + burst - 1, false},  // nor the last one of it
        {"beep.wav", 5010, true},              // another sound has a burst of its own
        {"get.wav", 5000 + burst, true},       // a moment after the start, it sounds again
        {"get.wav", 5000 + burst + 10, false}, // counted from that start
        {"beep.wav", 5010 + burst, true},
        {"get.wav", 0xFFFFFFF0u, true},  // the tick just before it wraps
        {"get.wav", 0x00000010u, false}, // and just after
        {"get.wav", burst, true},
    };
    ZCSoundBursts bursts;
    for (const auto& c : cases)
        EXPECT_EQ(bursts.Starts(c.file, c.at), c.starts) << c.file << " at " << c.at;
}

} // namespace
