#include "BCInterBitmap.h"
#include "BCWindowConstants.h"
#include "LibWinTestRes.h"
#include "LibWinTestSupport.h"

#include <gtest/gtest.h>

using namespace libwintest;

namespace {

constexpr UINT kInterId = 600;

// The colour of interest icon k, as the image generator makes it.
COLORREF IconColour(int k) {
    int n = k + 20;
    return RGB((n * 53) % 200 + 30, (n * 97) % 200 + 40, (n * 29) % 120);
}

struct Edit {
    int calls = 0;
    uint16_t codeSeen = 0;
    std::string nameSeen, keywordsSeen;
    HWND captureSeen = nullptr;
    static int Replace(uint16_t* code, std::string& name, std::string& keywords, void* context) {
        Edit* self = static_cast<Edit*>(context);
        ++self->calls;
        self->captureSeen = GetCapture();
        self->codeSeen = *code;
        self->nameSeen = name;
        self->keywordsSeen = keywords;
        *code = 110;
        name = "Edited";
        keywords = std::string(300, 'k');
        return 1;
    }
};

class InterBitmap : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MoveCursorAway());
        ASSERT_TRUE(TakeForeground(host.Handle()));
    }
    void Make(BCInterBitmap& inter) {
        // 80 pixels high: rows of 20.
        ASSERT_TRUE(inter.Create(RECT{20, 20, 320, 100}, host.Handle(), kInterId));
        inter.m_imageList.Attach(LoadStrip(IDB_INTEREST_ICONS, 16));
        const char* names[] = {"Music", "Gone", "Sport", "Out"};
        const char* keywords[] = {"jazz, blues", "x", nullptr, "y"};
        const uint16_t codes[] = {100, 0, 150, 180};
        inter.SetItems(names, keywords, codes, &Edit::Replace);
        ASSERT_TRUE(PaintsDone());
    }
    bool RowPlain(BCInterBitmap& inter, int row) {
        Snapshot shot(inter.Handle());
        for (int y = row * 20; y < row * 20 + 20; ++y)
            for (int x = 0; x < shot.Width(); ++x)
                if (shot.At(x, y) != GetSysColor(COLOR_BTNFACE))
                    return false;
        return true;
    }
    Host host;
    Edit edit;
};

TEST_F(InterBitmap, DrawsOnlyRowsOfKnownCategories) {
    BCInterBitmap inter(FALSE, &edit);
    Make(inter);
    Snapshot shot(inter.Handle());
    EXPECT_EQ(shot.At(9, 9), IconColour(0)) << "row 0, code 100";
    EXPECT_EQ(shot.At(9, 49), IconColour(50)) << "row 2, code 150";
    EXPECT_TRUE(RowPlain(inter, 1)) << "code 0: not even the colon";
    EXPECT_TRUE(RowPlain(inter, 3)) << "code 180";
    EXPECT_FALSE(RowPlain(inter, 0));
}

TEST_F(InterBitmap, RowsAreHitWhereTheyArePainted) {
    BCInterBitmap inter(FALSE, &edit);
    Make(inter);
    struct Case {
        POINT point;
        int row;
    } cases[] = {{{5, 0}, 0},  {{5, 19}, 0},  {{5, 20}, 1},  {{5, 59}, 2},
                 {{5, 79}, 3}, {{5, 80}, -1}, {{-1, 5}, -1}, {{300, 5}, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(inter.HitTest(c.point), c.row) << c.point.x << "," << c.point.y;
}

TEST_F(InterBitmap, ClickSelectsDeleteClearsDoubleClickEdits) {
    BCInterBitmap inter(FALSE, &edit);
    Make(inter);
    SendMessageA(inter.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(100, 50));
    EXPECT_EQ(inter.GetSelectedRow(), 2);
    EXPECT_EQ(GetFocus(), inter.Handle()) << "the click takes the focus";
    EXPECT_TRUE(PixelBecomes(inter.Handle(), 295, 45, GetSysColor(COLOR_BTNHIGHLIGHT)));

    SendMessageA(GetFocus(), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(inter.GetCode(2), 0);
    EXPECT_EQ(inter.GetName(2), "");
    ASSERT_TRUE(PaintsDone());
    EXPECT_NE(Pixel(inter.Handle(), 9, 49), IconColour(50)) << "the row's icon is gone";

    SendMessageA(inter.Handle(), WM_MOUSEMOVE, 0, ClientPoint(100, 10));
    ASSERT_EQ(GetCapture(), inter.Handle()) << "hovering row 0";
    SendMessageA(inter.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, ClientPoint(100, 10));
    EXPECT_EQ(edit.calls, 1);
    EXPECT_EQ(edit.captureSeen, nullptr) << "the callback's dialog gets the mouse";
    EXPECT_EQ(edit.codeSeen, 100);
    EXPECT_EQ(edit.nameSeen, "") << "the callback starts from an empty name";
    EXPECT_EQ(edit.keywordsSeen, "jazz, blues");
    EXPECT_EQ(inter.GetCode(0), 110);
    EXPECT_EQ(inter.GetName(0), "Edited");
    EXPECT_EQ(inter.GetKeywords(0).size(), 255u) << "cut to its field";
    EXPECT_TRUE(PixelBecomes(inter.Handle(), 9, 9, IconColour(10)));

    SetFocus(host.Handle());
    EXPECT_EQ(inter.GetSelectedRow(), -1) << "losing the focus clears the selection";
}

TEST_F(InterBitmap, ReadOnlyIgnoresClicksAndKeys) {
    BCInterBitmap inter(TRUE, &edit);
    Make(inter);
    SendMessageA(inter.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(100, 50));
    EXPECT_EQ(inter.GetSelectedRow(), -1);
    SendMessageA(inter.Handle(), WM_KEYDOWN, VK_DELETE, 0);
    SendMessageA(inter.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, ClientPoint(100, 10));
    EXPECT_EQ(inter.GetCode(2), 150);
    EXPECT_EQ(inter.GetCode(0), 100);
    EXPECT_EQ(edit.calls, 0);
}

TEST_F(InterBitmap, HoverFrameFollowsTheRowUnderTheMouse) {
    BCInterBitmap inter(FALSE, &edit);
    Make(inter);
    SendMessageA(inter.Handle(), WM_MOUSEMOVE, 0, ClientPoint(100, 30));
    ASSERT_TRUE(inter.IsHoverFrameDrawn());
    RECT frame = inter.HoverFrame();
    EXPECT_EQ(frame.left, 2);
    EXPECT_EQ(frame.top, 20);
    EXPECT_EQ(frame.right, 298);
    EXPECT_EQ(frame.bottom, 40);
    EXPECT_EQ(GetCapture(), inter.Handle()) << "to learn when the mouse leaves";
    EXPECT_EQ(Pixel(inter.Handle(), 150, 20), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Pixel(inter.Handle(), 150, 39), GetSysColor(COLOR_BTNSHADOW));
    SendMessageA(inter.Handle(), WM_MOUSEMOVE, 0, ClientPoint(100, 200));
    EXPECT_FALSE(inter.IsHoverFrameDrawn());
    EXPECT_NE(GetCapture(), inter.Handle());
    EXPECT_EQ(Pixel(inter.Handle(), 150, 20), GetSysColor(COLOR_BTNFACE)) << "erased";
}

} // namespace
