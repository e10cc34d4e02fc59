// The main program's automatic away as the frame keeps it: an invisible own user never goes
// away, and a room lost while away keeps the status from before the away for the return.
#include "ZCFrameTestSupport.h"

using namespace frametest;

namespace {

class FrameAway : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        browser = BrowserWithFrame();
        frame = Frame(browser);
        ASSERT_NE(frame, nullptr);
        EnterRoom(browser, kSite, "http://a.b/");
        own = frame->RoomList(kSite)->GetOwnUser();
        ASSERT_TRUE(own);
    }
    // The own user's status as the main program reports it.
    void OwnStatus(uint8_t status) {
        Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE,
             zctest::Record(1, "Me", kOwnNumber).Status(status));
        ASSERT_EQ(own->GetStatus(), status);
    }
    uint32_t Remembered() const { return frame->RoomList(kSite)->GetRememberedStatus(); }

    HWND browser = nullptr;
    ZCChatFrame* frame = nullptr;
    BCRefPtr<ZCChatUser> own;
};

TEST_F(FrameAway, AnInvisibleOwnUserIsRememberedButNeverGoesAway) {
    OwnStatus(ZSTATUS_INVISIBLE);
    EXPECT_EQ(Execute(browser, ZX_AWAY_BEGIN), long(ZSTATUS_NONE)) << "nothing to restore";
    EXPECT_EQ(Remembered(), static_cast<uint32_t>(ZSTATUS_INVISIBLE));
    EXPECT_EQ(Execute(browser, ZX_AWAY_END), long(ZSTATUS_NONE));

    // Away is not in effect: a disconnection remembers the status the user has by then.
    EXPECT_EQ(Execute(browser, ZX_AWAY_BEGIN), long(ZSTATUS_NONE));
    OwnStatus(ZSTATUS_OCCUPIED);
    Execute(browser, ZX_ROOM_DISCONNECTED);
    EXPECT_EQ(Remembered(), static_cast<uint32_t>(ZSTATUS_OCCUPIED));
    EXPECT_EQ(own->GetStatus(), static_cast<uint32_t>(ZSTATUS_OFFLINE));
}

TEST_F(FrameAway, ARoomLostWhileAwayComesBackWithTheStatusFromBeforeTheAway) {
    OwnStatus(ZSTATUS_FREE_FOR_GAMES);
    EXPECT_EQ(Execute(browser, ZX_AWAY_BEGIN), long(ZSTATUS_FREE_FOR_GAMES));
    // The main program shows the user away meanwhile.
    OwnStatus(ZSTATUS_AWAY);

    Execute(browser, ZX_ROOM_DISCONNECTED);
    EXPECT_EQ(Remembered(), static_cast<uint32_t>(ZSTATUS_FREE_FOR_GAMES)) << "kept";
    EXPECT_EQ(own->GetStatus(), static_cast<uint32_t>(ZSTATUS_OFFLINE));
    EXPECT_EQ(frame->ShownStatus(kSite), static_cast<uint32_t>(ZSTATUS_OFFLINE));
    EXPECT_EQ(Execute(browser, ZX_AWAY_END), long(ZSTATUS_NONE)) << "not connected";

    // Connecting again brings the remembered status back, and the room joined again answers
    // it at the next away's end.
    Execute(browser, ZX_ROOM_STATE, 1);
    EXPECT_EQ(own->GetStatus(), static_cast<uint32_t>(ZSTATUS_FREE_FOR_GAMES));
    EXPECT_EQ(frame->ShownStatus(kSite), static_cast<uint32_t>(ZSTATUS_CONNECTING));
    ASSERT_EQ(Execute(browser, ZX_ROOM_JOINED, 0), 1);
    EXPECT_EQ(Execute(browser, ZX_AWAY_BEGIN), long(ZSTATUS_FREE_FOR_GAMES));
    Execute(browser, ZX_ROOM_DISCONNECTED);
    Execute(browser, ZX_ROOM_STATE, 1);
    ASSERT_EQ(Execute(browser, ZX_ROOM_JOINED, 0), 1);
    EXPECT_EQ(Execute(browser, ZX_AWAY_END), long(ZSTATUS_FREE_FOR_GAMES));
}

} // namespace
