#include "ZCConnectionClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ZCInputState At(int x, int y) {
    ZCInputState input;
    input.x = x;
    input.y = y;
    return input;
}

// What happened at which tick (1 = the first second).
struct Event {
    int tick;
    std::string what;
    bool operator==(const Event& other) const { return tick == other.tick && what == other.what; }
};

std::ostream& operator<<(std::ostream& out, const Event& event) {
    return out << event.tick << ":" << event.what;
}

// Runs the clock online for the ticks with the input the script gives for each tick.
std::vector<Event> RunIdle(const ZCIdleSettings& settings, bool frames, int ticks,
                           const std::function<ZCInputState(int tick)>& input) {
    ZCConnectionClock clock;
    std::vector<Event> events;
    for (int tick = 1; tick <= ticks; ++tick) {
        ZCTickActions actions = clock.Tick(
            true, frames, settings, [&] { return input(tick); }, 0, 0);
        if (actions.goAway)
            events.push_back({tick, "away"});
        if (actions.comeBack)
            events.push_back({tick, "back"});
        if (actions.autoLogout)
            events.push_back({tick, "logout"});
    }
    return events;
}

ZCIdleSettings Away(uint32_t minutes) {
    ZCIdleSettings settings;
    settings.useAutoAway = true;
    settings.autoAwayMinutes = minutes;
    return settings;
}

ZCIdleSettings Logout(uint32_t minutes) {
    ZCIdleSettings settings;
    settings.useAutoLogout = true;
    settings.autoLogoutMinutes = minutes;
    return settings;
}

struct IdleCase {
    const char* name;
    ZCIdleSettings settings;
    bool frames;
    int ticks;
    std::function<ZCInputState(int)> input;
    std::vector<Event> events;
};

TEST(ZCConnectionClock, AwayAndBack) {
    auto still = [](int) { return At(5, 5); };
    // The user moves the cursor at second 75.
    auto movesAt75 = [](int tick) { return tick < 75 ? At(5, 5) : At(6, 5); };
    const IdleCase cases[] = {
        // The first check takes the input; the first one that finds it unchanged sets away.
        {"AutoAwayTime 0", Away(0), true, 30, still, {{20, "away"}}},
        {"AutoAwayTime 1", Away(1), true, 80, still, {{70, "away"}}},
        // While away the input is read every second.
        {"back at the first change", Away(1), true, 80, movesAt75, {{70, "away"}, {75, "back"}}},
        {"no frame: never idle", Away(0), false, 100, still, {}},
        {"switched off", ZCIdleSettings(), true, 100, still, {}},
        {"auto logout after its minutes", Logout(1), true, 200, still, {{70, "logout"}}},
        {"away and later logged out",
         [] {
             ZCIdleSettings s = Away(1);
             s.useAutoLogout = true;
             s.autoLogoutMinutes = 2;
             return s;
         }(),
         true,
         200,
         still,
         {{70, "away"}, {130, "logout"}}},
    };
    for (const IdleCase& c : cases)
        EXPECT_EQ(RunIdle(c.settings, c.frames, c.ticks, c.input), c.events) << c.name;
}

TEST(ZCConnectionClock, KeepAliveAfterTenMinutesOnline) {
    ZCConnectionClock clock;
    std::vector<int> keepAlives;
    for (int tick = 1; tick <= 1300; ++tick) {
        if (clock.Tick(true, false, ZCIdleSettings(), nullptr, 0, 0).keepAlive)
            keepAlives.push_back(tick);
    }
    EXPECT_EQ(keepAlives, (std::vector<int>{601, 1202}));
}

TEST(ZCConnectionClock, ARequestIsLostAfterSixtySecondsOnlyWhileNotOnline) {
    ZCConnectionClock clock;
    const uint32_t sent = 100000;
    EXPECT_FALSE(
        clock.Tick(false, false, ZCIdleSettings(), nullptr, sent + 60000, sent).requestLost);
    EXPECT_TRUE(
        clock.Tick(false, false, ZCIdleSettings(), nullptr, sent + 60001, sent).requestLost);
    EXPECT_FALSE(clock.Tick(true, false, ZCIdleSettings(), nullptr, sent + 90000, sent).requestLost)
        << "online";
    EXPECT_FALSE(clock.Tick(false, false, ZCIdleSettings(), nullptr, sent + 90000, 0).requestLost)
        << "no request pending";
}

TEST(ZCConnectionClock, TheScreenSaverIsCheckedEvery58Seconds) {
    ZCConnectionClock clock;
    std::vector<int> checks;
    for (int tick = 1; tick <= 120; ++tick) {
        if (clock.Tick(tick % 2 == 0, false, ZCIdleSettings(), nullptr, 0, 0).checkScreenSaver)
            checks.push_back(tick);
    }
    EXPECT_EQ(checks, (std::vector<int>{59, 118}));
}

TEST(ZCConnectionClock, WithoutAFrameTheIdleCheckEndsTheTickEarly) {
    ZCConnectionClock clock;
    std::vector<int> checks;
    for (int tick = 1; tick <= 120; ++tick) {
        if (clock.Tick(true, false, Away(5), nullptr, 0, 0).checkScreenSaver)
            checks.push_back(tick);
    }
    // Every tenth tick ends at the idle check, before the screen saver is counted.
    EXPECT_EQ(checks, (std::vector<int>{65}));
}

} // namespace
