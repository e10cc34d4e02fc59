// The status strip's images and animation, and the status chosen from its menu applied to the
// frame: what the strip shows, what the main program is told and what the rooms forget.
#include "ZCStaticsTestSupport.h"

#include "ZCStatusChangeMenu.h"
#include "ZCStatusIndicator.h"
#include "ZCSharedImages.h"
#include "ZCStaticsRes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace staticstest;
using frametest::kDomain;
using frametest::kSite;
using tolvtest::HubMessage;
using User = zctest::Record;

namespace {

class StatusIndicator : public StaticsFixture {
protected:
    // A frame whose own user is in both rooms (the given room on display), with Bob in each.
    ZCChatFrame& FrameInRooms(uint32_t displayed) {
        browser = BrowserWithFrame();
        ZCChatFrame& frame = *Frame(browser);
        EnterRoom(browser, kSite, "http://a.b/");
        EnterRoom(browser, kDomain, "domain::a.b");
        for (uint32_t room : {kSite, kDomain})
            Info(browser, ZXRoomCode(ZX_USER_INFO, room), ZCD_USER_INFO_UPDATE, kBob);
        if (displayed == kDomain)
            frame.ShowDomainRoom();
        hub.Clear();
        return frame;
    }
    static BCRefPtr<ZCChatUser> Own(ZCChatFrame& frame, uint32_t room) {
        return frame.RoomList(room)->GetOwnUser();
    }
    std::vector<HubMessage> Told(UINT message) const { return hub.Received(message); }

    const User kBob{7, "Bob", 12345};
    HWND browser = nullptr;
};

TEST_F(StatusIndicator, AnimatesThroughItsRangeAndStartsAgainAtItsFirstImage) {
    ZCStatusIndicator indicator;
    EXPECT_EQ(indicator.SetRange(4, 1), 0u) << "one image is a still one";
    EXPECT_EQ(indicator.SetRange(13, 8), ZCStatusIndicator::kFrameMs);
    EXPECT_EQ(indicator.CurrentFrame(), 13);
    std::vector<int> frames;
    for (int i = 0; i < 9; ++i)
        frames.push_back(indicator.NextFrame());
    EXPECT_EQ(frames, (std::vector<int>{14, 15, 16, 17, 18, 19, 20, 13, 14}));

    // The frame's strip draws from the indicator's images: 16 pixels wide, Connecting's eight
    // among them.
    ZCChatFrame& frame = *Frame(BrowserWithFrame());
    HIMAGELIST images = frame.StatusIndicator().LoadImages();
    ASSERT_TRUE(images);
    int width = 0, height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(images, &width, &height));
    EXPECT_EQ(width, 16);
    EXPECT_GE(ImageList_GetImageCount(images), 21);
    EXPECT_EQ(frame.StatusIndicator().LoadImages(), images) << "loaded once, kept";
}

// The strip's picture cell as the window shows it, painted anew.
std::vector<COLORREF> StripCell(HWND strip) {
    RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    std::vector<COLORREF> cell;
    HDC dc = GetDC(strip);
    for (int y = 1; y < 17; ++y)
        for (int x = 1; x < 17; ++x)
            cell.push_back(GetPixel(dc, x, y));
    ReleaseDC(strip, dc);
    return cell;
}

TEST_F(StatusIndicator, EveryFramesStripDrawsFromTheOneSharedListWhichOutlivesAClosedFrame) {
    HWND first = BrowserWithFrame(1);
    HWND second = BrowserWithFrame(2);
    ZCChatFrame& kept = *Frame(second);
    HIMAGELIST shared = ZCSharedImages::List(IDB_STATUS_STRIP);
    ASSERT_TRUE(shared);
    EXPECT_EQ(Frame(first)->StatusIndicator().LoadImages(), shared);
    EXPECT_EQ(kept.StatusIndicator().LoadImages(), shared);

    kept.SetConnectionStatus(ZSTATUS_ONLINE, kSite, true); // a still picture
    HWND strip = kept.GetDlgItem(ZC_ID_STATUS_STRIP);
    const std::vector<COLORREF> before = StripCell(strip);
    EXPECT_GE(std::set<COLORREF>(before.begin(), before.end()).size(), 3u) << "a picture drawn";

    ASSERT_TRUE(DeleteFrame(first));
    EXPECT_EQ(ZCSharedImages::List(IDB_STATUS_STRIP), shared) << "kept for the other frame";
    EXPECT_EQ(ImageList_GetImageCount(shared), 21) << "not destroyed with the closed frame";
    EXPECT_EQ(StripCell(strip), before) << "the other frame's strip draws as before";

    DestroyControl();
    EXPECT_FALSE(ZCSharedImages::IsLoaded());
    EXPECT_EQ(ZCSharedImages::List(IDB_STATUS_STRIP), nullptr) << "freed with the last control";
}

TEST_F(StatusIndicator, ChoosingAStatusTellsTheMainProgramWhatItMeansForTheDisplayedRoom) {
    const struct {
        const char* name;
        uint32_t displayed;
        uint32_t before; // the own user's status first (ZSTATUS_NONE: left as it is)
        uint32_t chosen;
        UINT message; // what the hub is told, 0 for nothing
        WPARAM wParam;
        uint32_t ownAfter;
        uint32_t shownAfter;
    } cases[] = {
        {"the same status", kSite, ZSTATUS_ONLINE, ZSTATUS_ONLINE, 0, 0, ZSTATUS_ONLINE,
         ZSTATUS_ONLINE},
        {"away in the site room", kSite, ZSTATUS_ONLINE, ZSTATUS_AWAY, ZM_SET_STATUS, ZSTATUS_AWAY,
         ZSTATUS_ONLINE, ZSTATUS_AWAY},
        {"occupied in the domain room", kDomain, ZSTATUS_AWAY, ZSTATUS_OCCUPIED, ZM_SET_STATUS,
         1 << 16 | ZSTATUS_OCCUPIED, ZSTATUS_AWAY, ZSTATUS_OCCUPIED},
        {"offline in the site room", kSite, ZSTATUS_ONLINE, ZSTATUS_OFFLINE, ZM_LEAVE_FRAME_ROOMS,
         ZC_LEAVE_OFFLINE, ZSTATUS_OFFLINE, ZSTATUS_OFFLINE},
        {"offline in the domain room", kDomain, ZSTATUS_FREE_FOR_GAMES, ZSTATUS_OFFLINE,
         ZM_LEAVE_FRAME_ROOMS, ZC_LEAVE_WHOLE_DOMAIN, ZSTATUS_OFFLINE, ZSTATUS_OFFLINE},
        {"back from offline", kSite, ZSTATUS_OFFLINE, ZSTATUS_INVISIBLE, ZM_READ_FRAME_ADDRESS,
         static_cast<WPARAM>(-1), ZSTATUS_INVISIBLE, ZSTATUS_CONNECTING},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZCChatFrame& frame = FrameInRooms(c.displayed);
        Own(frame, c.displayed)->SetStatus(c.before);
        bool returningWhileAsked = false;
        hub.handler = [&](const HubMessage& message) {
            if (message.message == ZM_READ_FRAME_ADDRESS)
                returningWhileAsked = frame.IsReturningOnline();
            return 1;
        };
        const uint32_t shownBefore = frame.ShownStatus(c.displayed);
        frame.StatusIndicator().ApplyStatus(c.chosen);
        hub.handler = nullptr;

        for (UINT message : {ZM_SET_STATUS, ZM_LEAVE_FRAME_ROOMS, ZM_READ_FRAME_ADDRESS}) {
            const std::vector<HubMessage> told = Told(message);
            if (message != c.message) {
                EXPECT_TRUE(told.empty()) << std::hex << message;
                continue;
            }
            ASSERT_EQ(told.size(), 1u) << std::hex << message;
            EXPECT_EQ(told[0].wParam, c.wParam);
            EXPECT_EQ(told[0].lParam, reinterpret_cast<LPARAM>(browser));
        }
        EXPECT_EQ(Own(frame, c.displayed)->GetStatus(), c.ownAfter);
        EXPECT_EQ(frame.ShownStatus(c.displayed),
                  c.shownAfter == ZSTATUS_NONE ? shownBefore : c.shownAfter);
        EXPECT_EQ(returningWhileAsked, c.message == ZM_READ_FRAME_ADDRESS);
        EXPECT_FALSE(frame.IsReturningOnline());
        DeleteFrame(browser);
    }
}

TEST_F(StatusIndicator, AUserWithoutANumberSeesTheSecondSetOfImages) {
    Set("LoginWithKivNumber", 0);
    ZCChatFrame& frame = FrameInRooms(kSite);
    ASSERT_TRUE(Own(frame, kSite)->IsAnonymous());
    frame.StatusIndicator().ApplyStatus(ZSTATUS_AWAY);
    EXPECT_EQ(frame.ShownStatus(kSite), ZSTATUS_AWAY + ZCStatusIndicator::kAnonymousImageOffset);
    ASSERT_EQ(Told(ZM_SET_STATUS).size(), 1u);
    EXPECT_EQ(Told(ZM_SET_STATUS)[0].wParam, static_cast<WPARAM>(ZSTATUS_AWAY));
}

TEST_F(StatusIndicator, EveryOwnStatusChangeForgetsWhoWasGrantedTheNumber) {
    for (uint32_t chosen : {ZSTATUS_AWAY, ZSTATUS_OFFLINE}) {
        ZCChatFrame& frame = FrameInRooms(kSite);
        std::vector<BCRefPtr<ZCChatUser>> bobs;
        for (uint32_t room : {kSite, kDomain}) {
            bobs.push_back(frame.RoomList(room)->FindUserById(kBob.bytes.id));
            ASSERT_TRUE(bobs.back());
            bobs.back()->SetNumberGranted(true);
        }
        frame.StatusIndicator().ApplyStatus(ZSTATUS_ONLINE);
        EXPECT_TRUE(bobs[0]->IsNumberGranted()) << "no change, nothing forgotten";
        frame.StatusIndicator().ApplyStatus(chosen);
        for (const auto& bob : bobs)
            EXPECT_FALSE(bob->IsNumberGranted()) << chosen;
        DeleteFrame(browser);
    }
}

TEST_F(StatusIndicator, TheClickOffersTheStatusesOrInAPausedRoomOnlyOffline) {
    Set("LoginWithKivNumber", 0);
    ZCChatFrame& frame = FrameInRooms(kSite);
    std::vector<UINT> offered;
    UINT choice = 0;
    frame.StatusIndicator().SetMenuTracker([&](ZCStatusChangeMenu& menu, POINT) {
        offered.clear();
        for (int i = 0; i < menu.Menu().Count(); ++i)
            offered.push_back(GetMenuItemID(menu.Handle(), i));
        return choice;
    });
    // The strip's click opens the menu; nothing chosen changes nothing.
    HWND strip = frame.GetDlgItem(ZC_ID_STATUS_STRIP);
    ASSERT_TRUE(strip);
    SendMessageA(strip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(strip, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(offered, (std::vector<UINT>{7430, 7431, 7432, 7433, 7434, 7435}));
    EXPECT_TRUE(hub.Messages().empty());
    choice = 7433;
    frame.StatusIndicator().OnClick();
    ASSERT_EQ(Told(ZM_SET_STATUS).size(), 1u);
    EXPECT_EQ(Told(ZM_SET_STATUS)[0].wParam, static_cast<WPARAM>(ZSTATUS_OCCUPIED));

    frame.RoomList(kSite)->SetPaused(true);
    choice = 0;
    frame.StatusIndicator().OnClick();
    EXPECT_EQ(offered, (std::vector<UINT>{7435}));
}

} // namespace
