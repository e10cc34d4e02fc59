// The rooms' connection state as the main program sets it and asks for it.
#include "BCPropertyValue.h"
#include "ZCChatFrame.h"
#include "ZCControlFixture.h"

using namespace tolvtest;

namespace {

class FrameRooms : public ZCControlFixture {};

constexpr uint32_t kSite = ZX_SITE_ROOM;
constexpr uint32_t kDomain = ZX_DOMAIN_ROOM;

TEST_F(FrameRooms, JoiningConnectingAndLeavingAsTheMainProgramAsks) {
    HWND browser = BrowserWithFrame();
    const struct {
        uint32_t code;
        uint32_t room;
        int32_t parameter;
        long answer;
    } steps[] = {
        {ZX_IS_ROOM_JOINED, kSite, 0, 0},
        {ZX_ROOM_JOINED, kSite, -1, 2},
        {ZX_ROOM_CONNECTING, kSite, 0, 0},
        {ZX_ROOM_JOINED, kSite, 0, 1},
        {ZX_ROOM_JOINED, kSite, -1, 0},
        {ZX_ROOM_JOINED, kSite, 0, 0},
        {ZX_IS_ROOM_JOINED, kSite, 0, 1},
        {ZX_IS_ROOM_JOINED, kDomain, 0, 0},
        {ZX_ROOM_JOINED, kDomain, 5, 1},
        {ZX_IS_ROOM_JOINED, kDomain, 0, 1},
        {ZX_ROOM_RECONNECTING, kSite, 0, 1},
        {ZX_IS_ROOM_JOINED, kSite, 0, 0},
        {ZX_IS_ROOM_JOINED, kDomain, 0, 1},
        {ZX_ROOM_DISCONNECTED, kDomain, 0, 0},
        {ZX_IS_ROOM_JOINED, kDomain, 0, 0},
        {ZX_IS_ROOM_JOINED, kSite, -1, 0},
        {ZX_NEW_PAGE, kSite, 0, 1},
        {ZX_AWAY_BEGIN, kSite, 0, ZSTATUS_NONE},
        {ZX_AWAY_END, kDomain, 0, ZSTATUS_NONE},
    };
    int index = 0;
    for (const auto& step : steps) {
        EXPECT_EQ(Execute(browser, ZXRoomCode(step.code, step.room), step.parameter), step.answer)
            << "step " << index << ": " << step.code + step.room << "/" << step.parameter;
        ++index;
    }
}

TEST_F(FrameRooms, AJoinEndsTheConnectingAndADisconnectEndsBoth) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    Execute(browser, ZX_ROOM_CONNECTING, 0);
    EXPECT_TRUE(frame.IsRoomConnecting(kSite));
    EXPECT_FALSE(frame.IsRoomConnecting(kDomain));
    Execute(browser, ZX_ROOM_CONNECTING, 1);
    EXPECT_TRUE(frame.IsRoomConnecting(kSite)) << "a delayed connect is not a join";
    Execute(browser, ZX_ROOM_JOINED, 0);
    EXPECT_FALSE(frame.IsRoomConnecting(kSite));
    EXPECT_TRUE(frame.IsRoomConnected(kSite));

    Execute(browser, ZXRoomCode(ZX_ROOM_CONNECTING, kDomain), 0);
    Execute(browser, ZXRoomCode(ZX_ROOM_DISCONNECTED, kDomain));
    EXPECT_FALSE(frame.IsRoomConnecting(kDomain));
    Execute(browser, ZX_ROOM_CONNECTING, 0);
    Execute(browser, ZX_NEW_PAGE, 0);
    EXPECT_FALSE(frame.IsRoomConnecting(kSite));
}

TEST_F(FrameRooms, AReconnectTellsWhetherOthersMaySeeWhereTheUserWent) {
    store.GetCollection().GetOwnProperty("DontShowWhereWent")->SetBool(1);
    HWND browser = BrowserWithFrame();
    EXPECT_EQ(Execute(browser, ZX_ROOM_RECONNECTING, 1), 0);
    EXPECT_EQ(Execute(browser, ZXRoomCode(ZX_ROOM_RECONNECTING, kDomain), 0), 0);
}

} // namespace
