#include "ZCFrameRooms.h"

#include "ZCDispatcherProtocol.h"
#include "ZCRoomTimer.h"
#include "ZCSessionStatistics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int g_windowsAsked = 0;
bool Exists(ZCWindowId) {
    ++g_windowsAsked;
    return true;
}
bool Gone(ZCWindowId) {
    ++g_windowsAsked;
    return false;
}

TEST(ZCFrameRooms, AFramesRoomsFollowItsSiteRoom) {
    ZCFrameRecord frame;
    SetFrameRooms(frame, "http://WWW.ex.com/a/b");
    EXPECT_EQ(frame.siteRoom, "http://WWW.ex.com/a/b");
    EXPECT_EQ(frame.domainRoom, "domain::http://WWW.ex.com");
    EXPECT_EQ(FrameRoom(frame, ZX_SITE_ROOM), frame.siteRoom);
    EXPECT_EQ(FrameRoom(frame, ZX_DOMAIN_ROOM), frame.domainRoom);

    SetFrameRooms(frame, "");
    EXPECT_TRUE(frame.siteRoom.empty());
    EXPECT_TRUE(frame.domainRoom.empty());

    // A domain room of a long host would be longer than the engine takes: kept as it knows it.
    SetFrameRooms(frame, "http://" + std::string(248, 'h'));
    EXPECT_EQ(frame.siteRoom.size(), ZC_MAX_ENGINE_TEXT);
    EXPECT_EQ(frame.domainRoom, ("domain::http://" + std::string(248, 'h')).substr(0, 255));
}

TEST(ZCFrameRooms, AFrameIsInTheRoomOfTheNamesKind) {
    ZCFrameRecord frame;
    SetFrameRooms(frame, "http://ex.com/a");
    struct Case {
        const char* name;
        bool exists;
        const char* room;
        bool in;
    } cases[] = {
        {"its site room", true, "http://ex.com/a", true},
        {"its site room in another case", true, "HTTP://EX.COM/A", true},
        {"its domain room", true, "domain::http://ex.com", true},
        {"another page", true, "http://ex.com/b", false},
        {"its site name is not a domain room", true, "domain::http://ex.com/a", false},
        {"its domain name is not a site room", true, "http://ex.com", false},
        {"the browser is gone", false, "http://ex.com/a", false},
        {"no room", true, "", false},
    };
    for (const Case& c : cases) {
        g_windowsAsked = 0;
        const bool named = c.in || !c.exists;
        EXPECT_EQ(FrameInRoom(frame, c.room, c.exists ? &Exists : &Gone), c.in) << c.name;
        // Every engine report asks about every frame: the window system only for a frame whose
        // room has the report's name.
        EXPECT_EQ(g_windowsAsked, named ? 1 : 0) << c.name;
    }

    ZCFrameRecord none;
    EXPECT_FALSE(FrameInRoom(none, "", &Exists)) << "a frame without rooms is in none";
}

TEST(ZCFrameRooms, ReenterForms) {
    struct Case {
        intptr_t form;
        bool number;
        uint32_t kind;
        bool leave;
    } cases[] = {
        {-1, true, ZX_DOMAIN_ROOM, false},
        {0, true, ZX_SITE_ROOM, false},
        {1, true, ZX_SITE_ROOM, true},
        {2, true, ZX_DOMAIN_ROOM, true},
        {3, false, 0, false},
        {0x10000, false, 0, false},
    };
    for (const Case& c : cases) {
        ZCReenterForm form;
        EXPECT_EQ(ReadReenterForm(c.form, form), c.number) << c.form;
        if (c.number) {
            EXPECT_EQ(form.kind, c.kind) << c.form;
            EXPECT_EQ(form.leave, c.leave) << c.form;
        }
    }
}

TEST(ZCFrameRooms, MostFramesCountsChattableFramesAndRecordsPlusOne) {
    ZCFrameTable frames;
    EXPECT_EQ(MostFrames(0, frames), 1u);
    ZCFrameRecord chattable, special;
    special.notChattable = true;
    frames.Add(chattable);
    frames.Add(special);
    EXPECT_EQ(MostFrames(0, frames), 3u);
    EXPECT_EQ(MostFrames(7, frames), 7u);
}

TEST(ZCRoomTimer, LeavingAddsTheTimeToItsKind) {
    ZCSessionStatistics statistics;
    ZCRoomTimer timer;
    timer.Start("http://ex.com/a", 1000);
    timer.Start("domain::http://ex.com", 1500);
    timer.Start("http://ex.com/a", 4000);
    EXPECT_FALSE(timer.Stop("HTTP://EX.COM/A", 9000, statistics)) << "names match exactly";
    EXPECT_TRUE(timer.Stop("http://ex.com/a", 3000, statistics));
    EXPECT_EQ(statistics.siteTime, 2000u) << "the first entry of the name";
    EXPECT_TRUE(timer.Stop("domain::http://ex.com", 2500, statistics));
    EXPECT_EQ(statistics.domainTime, 1000u);
    EXPECT_EQ(timer.Count(), 1u);

    // A tick count that wrapped between entering and leaving.
    timer.Start("http://wrap", 0xFFFFFF00u);
    EXPECT_TRUE(timer.Stop("http://wrap", 0x100, statistics));
    EXPECT_EQ(statistics.siteTime, 2000u + 0x200u);
    EXPECT_FALSE(timer.Stop("http://wrap", 0x200, statistics));
}

} // namespace
