// Clicks on a room list's rows with the mouse where the click is: a left click opens the row's
// menu (or the User Menu Selection dialog) once no double click can follow, a double click opens
// none, and the right button opens what the settings say. The list takes the focus on a click.
#include "ZCListProbe.h"

#include "ZCMessageCodes.h"

using namespace listprobe;

namespace {

class ListClicks : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        SetForegroundWindow(parent.Handle());
        row = RowRect(RowOf(kBobId));
        at = {row.left + 30, (row.top + row.bottom) / 2};
        PointCursor(true);
    }
    void TearDown() override {
        ReleaseCapture();
        ListFixture::TearDown();
    }
    void PointCursor(bool onBob) {
        POINT screen = onBob ? at : POINT{at.x, RowRect(2).bottom + 40};
        ClientToScreen(list->Handle(), &screen);
        SetCursorPos(screen.x, screen.y);
    }
    void Send(UINT message) {
        SendMessageA(list->Handle(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                     MAKELPARAM(at.x, at.y));
    }
    // Until the list's timers have ticked n times more.
    bool Ticks(int n) {
        int flips = 0;
        bool phase = list->GetBlinkPhase();
        return fwtest::PumpUntil(
            [&] {
                if (list->GetBlinkPhase() != phase) {
                    phase = !phase;
                    ++flips;
                }
                return flips >= n;
            },
            5000);
    }

    RECT row = {};
    POINT at = {};
};

TEST_F(ListClicks, ALeftClickOpensWhatTheSettingsSayOnceTheClickTimerRan) {
    struct Case {
        const char* name;
        bool leftOpensMenu, showChooseDialog, cursorOnRow, popupOpen;
        std::vector<std::string> opened;
    } cases[] = {
        {"the menu", true, true, true, false, {"menu 1 cursor"}},
        {"the menu, no dialog", true, false, true, false, {"menu 1 cursor"}},
        {"the dialog, right preselected", false, true, true, false, {"selection right"}},
        {"neither", false, false, true, false, {}},
        {"cursor gone from the row", true, true, false, false, {}},
        {"a popup of the frame open", true, true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set("LeftButtonOpensMenu", c.leftOpensMenu);
        Set("ShowChooseButtonDialog", c.showChooseDialog);
        frame.popupOpen = c.popupOpen;
        list->opened.clear();
        PointCursor(true);
        Send(WM_LBUTTONDOWN);
        Send(WM_LBUTTONUP);
        EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), RowOf(kBobId));
        EXPECT_NE(list->GetClickTime(), 0u) << "the click waits";
        EXPECT_TRUE(list->opened.empty()) << "not at once";
        PointCursor(c.cursorOnRow);
        EXPECT_TRUE(fwtest::PumpUntil([&] { return list->GetClickTime() == 0; }, 5000));
        EXPECT_EQ(list->opened, c.opened);
    }
}

TEST_F(ListClicks, ADoubleClickOpensNoMenuAndAttendsToTheUser) {
    Set("LeftButtonOpensMenu", true);
    Add(zctest::Record(kBobId, "bob", 300).Interest(0, 105, "golf").Count(1));
    BCRefPtr<ZCChatUser> bob = User(kBobId);
    bob->AddReceivedMessage(zctest::Envelope(ZMSG_CHAT_OPEN, bob.Get()), false);
    list->ShowHoverInfo({row.left + 83 + 87 + 5, at.y});
    ASSERT_TRUE(list->GetUserHoverPopup()->IsVisible());
    Send(WM_LBUTTONDOWN);
    EXPECT_FALSE(list->GetUserHoverPopup()->IsVisible()) << "a press hides the popup";
    Send(WM_LBUTTONUP);
    Send(WM_LBUTTONDBLCLK);
    Send(WM_LBUTTONUP);
    EXPECT_EQ(list->GetClickTime(), 0u);
    EXPECT_EQ(bob->GetPendingCount(), 0);
    EXPECT_TRUE(Ticks(2));
    EXPECT_TRUE(list->opened.empty());
}

TEST_F(ListClicks, TheRightButtonOpensTheMenuOrAsksWhichButtonShould) {
    struct Case {
        bool leftOpensMenu, showChooseDialog;
        std::vector<std::string> opened;
    } cases[] = {
        {false, true, {"menu 1 cursor"}},
        {false, false, {"menu 1 cursor"}},
        {true, true, {"selection left"}},
        {true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.leftOpensMenu) + std::to_string(c.showChooseDialog));
        Set("LeftButtonOpensMenu", c.leftOpensMenu);
        Set("ShowChooseButtonDialog", c.showChooseDialog);
        list->opened.clear();
        ListView_SetItemState(list->Handle(), -1, 0, LVIS_SELECTED);
        // The list view follows the press until the button comes up.
        PostMessageA(list->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        SendMessageA(list->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), RowOf(kBobId))
            << "the press selects the row";
        EXPECT_EQ(list->opened, c.opened);
    }
}

} // namespace
