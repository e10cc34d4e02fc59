#include "ZCUserDialogTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace userdlgtest;

constexpr uint32_t kDaveId = 9;

class Hover : public UserDialogFixture {
protected:
    void SetUp() override {
        UserDialogFixture::SetUp();
        description = std::string(120, 'w') + " end";
        Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE,
             zctest::Record(kDaveId, "d&ve %s", 555)
                 .Description(description)
                 .Interest(0, 105, "golf")
                 .Interest(1, 350, "unnamed")
                 .Interest(3, 299, "&%n")
                 .Count(4));
        MoveWindow(SiteList().Handle(), 0, 0, 800, 300, FALSE);
        popup = SiteList().GetUserHoverPopup();
        ASSERT_TRUE(popup);
    }
    RECT Row(uint32_t id) {
        int32_t row = SiteList().FindItemByData(User(id).Get());
        RECT rect = {};
        rect.left = LVIR_BOUNDS;
        SendMessageA(SiteList().Handle(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // A point of the user's row: x from the row's left edge.
    POINT At(uint32_t id, int x) {
        RECT row = Row(id);
        return {row.left + x, (row.top + row.bottom) / 2};
    }
    static int Slot(int slot) { return 83 + 87 + 1 + 17 * slot + 5; }
    std::string Text() const { return popup->GetText(); }
    bool Visible() const { return popup->IsVisible(); }
    std::string Name(int16_t category) const { return SiteList().InterestName(category); }

    std::string description;
    ZCUserHoverPopup* popup = nullptr;
};

TEST_F(Hover, EachPartOfARowShowsWhatItHolds) {
    SiteList().ShowHoverInfo(At(kDaveId, Slot(0)));
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Text(), Name(105) + " - golf");
    EXPECT_TRUE(popup->IsAtCursor());

    SiteList().ShowHoverInfo(At(kDaveId, Slot(1)));
    EXPECT_FALSE(Visible()) << "category 350 has an icon but no popup";
    SiteList().ShowHoverInfo(At(kDaveId, Slot(3)));
    EXPECT_EQ(Text(), Name(299) + " - &%n") << "the user's text as it came";

    SiteList().ShowHoverInfo(At(kDaveId, 10));
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Text(), "d&ve %s (Kiv#555) :\n \nPublic Message:\n" + description +
                          "\n \nInterests:\n" + Name(105) + " - golf\n" + Name(299) + " - &%n");

    SiteList().ShowHoverInfo(At(kBobId, 10));
    EXPECT_EQ(Text(), "bob :") << "no number, no public message, no interests: one line";

    SiteList().ShowHoverInfo(At(kDaveId, 100));
    EXPECT_FALSE(Visible()) << "the number column shows nothing";
}

TEST_F(Hover, APublicMessageShowsOverItsCellOnlyWhenItIsCut) {
    SiteList().ShowHoverInfo(At(kCarolId, 300));
    EXPECT_FALSE(Visible()) << "\"hi all\" fits";

    SiteList().ShowHoverInfo(At(kDaveId, 300));
    ASSERT_TRUE(Visible());
    EXPECT_EQ(Text(), description);
    EXPECT_FALSE(popup->IsAtCursor());
    POINT cell = {Row(kDaveId).left + 83 + 87 + 71, Row(kDaveId).top};
    ClientToScreen(SiteList().Handle(), &cell);
    RECT placed = popup->GetWindowRect();
    EXPECT_EQ(placed.left, std::max<LONG>(cell.x - 1, 0));
    EXPECT_EQ(placed.top, cell.y - 1);

    SendMessageA(SiteList().Handle(), WM_TIMER, ZC_TIMER_HIDE, 0);
    EXPECT_FALSE(Visible()) << "3.5 s at most";
    EXPECT_EQ(SiteList().GetHoverState(), 0);
}

TEST_F(Hover, TheNicknameWaitsMenusStopItAndLeavingTheApplicationHidesIt) {
    SiteList().ShowHoverInfo(At(kDaveId, Slot(0)));
    ASSERT_TRUE(Visible());
    SendMessageA(SiteList().Handle(), WM_MOUSEMOVE, 0,
                 MAKELPARAM(At(kDaveId, 12).x, At(kDaveId, 12).y));
    EXPECT_FALSE(Visible()) << "over the nickname the details wait";

    SiteList().SetHoverState(-1);
    SiteList().ShowHoverInfo(At(kDaveId, Slot(0)));
    EXPECT_FALSE(Visible()) << "nothing while a menu runs";
    SiteList().SetHoverState(1);

    SiteList().ShowHoverInfo(At(kDaveId, Slot(0)));
    ASSERT_TRUE(Visible());
    SendMessageA(popup->Handle(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(popup->ShownRow(), -1);
    ReleaseCapture();
}

TEST_F(Hover, AnotherProgramAsksARowForWhatItsClicksWillDo) {
    const UINT action = RegisterWindowMessageA(ZC_USER_ACTION_MESSAGE);
    const LPARAM row = SiteList().FindItemByData(User(kDaveId).Get());
    EXPECT_EQ(SendMessageA(SiteList().Handle(), action, ZC_USER_ACTION_HOVER, row), 1);
    EXPECT_EQ(Text().substr(0, 18), "d&ve %s (Kiv#555) ");
    EXPECT_EQ(SendMessageA(SiteList().Handle(), action, ZC_USER_ACTION_HOVER, 99), 0);
    EXPECT_EQ(SendMessageA(SiteList().Handle(), action, 77, row), 0) << "no such action";
    ReleaseCapture();
}

} // namespace
