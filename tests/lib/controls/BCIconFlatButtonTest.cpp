#include "BCIconFlatButton.h"
#include "BCWindowConstants.h"
#include "FwGdi.h"
#include "LibWinTestRes.h"
#include "LibWinTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace libwintest;

namespace {

constexpr UINT kButtonId = 100;
constexpr int kCx = 12, kCy = 8; // the centre of a 24 x 16 image

template <class Button = BCIconFlatButton>
std::unique_ptr<Button> MakeButton(Host& host, UINT bitmap = IDB_FLAT_STRIP, BOOL focusRect = FALSE,
                                   int x = 20) {
    auto button = std::make_unique<Button>();
    EXPECT_TRUE(button->Create("", WS_VISIBLE | BS_OWNERDRAW, RECT{x, 20, x + 24, 36},
                               host.Handle(), kButtonId));
    EXPECT_TRUE(button->LoadImages(bitmap, 24, kBCMaskColor, focusRect));
    button->Invalidate();
    UpdateWindow(button->Handle());
    return button;
}

void Send(BCIconFlatButton& button, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    SendMessageA(button.Handle(), message, wParam, lParam);
}

class FlatButton : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(MoveCursorAway()); }
    Host host;
};

TEST_F(FlatButton, EachLookComesFromItsImageOfTheStrip) {
    struct Case {
        const char* name;
        std::function<void(BCIconFlatButton&)> action;
        COLORREF expected;
    } cases[] = {
        {"normal", [](BCIconFlatButton&) {}, kRed},
        {"selected by the program", [](BCIconFlatButton& b) { Send(b, BM_SETSTATE, TRUE); },
         kGreen},
        {"pressed by the mouse",
         [](BCIconFlatButton& b) { Send(b, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(kCx, kCy)); },
         kBlue},
        {"pressed and dragged out",
         [](BCIconFlatButton& b) {
             Send(b, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(kCx, kCy));
             Send(b, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(60, 40));
         },
         kGreen},
        {"dragged out and back",
         [](BCIconFlatButton& b) {
             Send(b, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(kCx, kCy));
             Send(b, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(60, 40));
             Send(b, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(kCx, kCy));
         },
         kBlue},
        {"checked", [](BCIconFlatButton& b) { b.SetChecked(TRUE); }, kBlue},
        {"checked and selected",
         [](BCIconFlatButton& b) {
             b.SetChecked(TRUE);
             Send(b, BM_SETSTATE, TRUE);
         },
         kBlue},
        {"disabled", [](BCIconFlatButton& b) { b.EnableWindow(false); }, kYellow},
        {"disabled and checked",
         [](BCIconFlatButton& b) {
             b.SetChecked(TRUE);
             b.EnableWindow(false);
         },
         kYellow},
    };
    for (const Case& c : cases) {
        auto button = MakeButton(host);
        ASSERT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, kRed)) << c.name << ": first face";
        c.action(*button);
        EXPECT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, c.expected))
            << c.name << ": shows " << Hex(Pixel(button->Handle(), kCx, kCy));
        if (GetCapture() == button->Handle())
            ReleaseCapture();
    }
}

TEST_F(FlatButton, ExplicitHotAndDownImagesReplaceTheNextOnes) {
    fw::FwImageList list;
    ASSERT_TRUE(list.Create(24, 16, ILC_COLORDDB | ILC_MASK, 6, 1));
    HBITMAP strip = static_cast<HBITMAP>(LoadImageA(
        GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_FLAT_STRIP), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_TRUE(strip);
    list.AddMasked(strip, kBCMaskColor);
    DeleteObject(strip);
    BCIconFlatButton button;
    ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, RECT{20, 20, 44, 36}, host.Handle(),
                              kButtonId));
    button.SetImageListStates(nullptr, list.Handle(), 0, 4, 5, 24, kBCMaskColor);
    button.Invalidate();
    ASSERT_TRUE(PixelBecomes(button.Handle(), kCx, kCy, kRed));
    Send(button, BM_SETSTATE, TRUE);
    EXPECT_TRUE(PixelBecomes(button.Handle(), kCx, kCy, kCyan)) << "hot is image 4";
    Send(button, BM_SETSTATE, FALSE);
    Send(button, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(kCx, kCy));
    EXPECT_TRUE(PixelBecomes(button.Handle(), kCx, kCy, kOrange)) << "down is image 5";
    Send(button, WM_LBUTTONUP, 0, ClientPoint(kCx, kCy));
    button.EnableWindow(false);
    EXPECT_TRUE(PixelBecomes(button.Handle(), kCx, kCy, kYellow)) << "disabled stays base + 3";
}

TEST_F(FlatButton, HoverLookFollowsTheCursorIn) {
    struct Case {
        const char* name;
        std::function<void(BCIconFlatButton&)> setup;
        COLORREF resting;
        COLORREF hovered;
        bool hovers;
    } cases[] = {
        {"plain", [](BCIconFlatButton&) {}, kRed, kGreen, true},
        {"checked", [](BCIconFlatButton& b) { b.SetChecked(TRUE); }, kBlue, kBlue, true},
        {"disabled", [](BCIconFlatButton& b) { b.EnableWindow(false); }, kYellow, kYellow, false},
    };
    for (const Case& c : cases) {
        auto button = MakeButton(host);
        c.setup(*button);
        ASSERT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, c.resting)) << c.name;
        ASSERT_TRUE(MoveCursor(button->Handle(), kCx, kCy)) << c.name;
        Send(*button, WM_MOUSEMOVE, 0, ClientPoint(kCx, kCy));
        EXPECT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, c.hovered)) << c.name;
        EXPECT_EQ(button->IsHoverShown(), c.hovers) << c.name;
        ASSERT_TRUE(MoveCursorAway());
        EXPECT_TRUE(PumpUntil([&] { return !button->IsHoverShown(); })) << c.name;
        EXPECT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, c.resting)) << c.name;
    }
}

TEST_F(FlatButton, OnlyItsOwnTimerRestoresTheFace) {
    auto button = MakeButton(host);
    ASSERT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, kRed));
    // A mark on the face shows whether a tick painted over it.
    auto mark = [&] {
        fw::FwClientDC dc(button->Handle());
        dc.FillSolidRect(RECT{0, 0, 24, 16}, RGB(1, 2, 3));
    };
    ASSERT_TRUE(PaintsDone());
    mark();
    Send(*button, WM_TIMER, 7);
    ASSERT_TRUE(PaintsDone());
    EXPECT_EQ(Pixel(button->Handle(), kCx, kCy), RGB(1, 2, 3)) << "a timer of another id";
    Send(*button, WM_TIMER, BCT_HOVER);
    EXPECT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, kRed)) << "the hover poll";
}

TEST_F(FlatButton, ClickWithoutMovingKeepsTheHoverLookComing) {
    auto button = MakeButton(host);
    ASSERT_TRUE(MoveCursor(button->Handle(), kCx, kCy));
    Send(*button, WM_MOUSEMOVE, 0, ClientPoint(kCx, kCy));
    ASSERT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, kGreen));
    Send(*button, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(kCx, kCy));
    Send(*button, WM_LBUTTONUP, 0, ClientPoint(kCx, kCy));
    ASSERT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, kRed)) << "the repaint after the click";
    EXPECT_EQ(host.clicks, std::vector<UINT>{kButtonId});
    Send(*button, WM_MOUSEMOVE, 0, ClientPoint(kCx + 1, kCy));
    EXPECT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, kGreen)) << "the next move";
}

TEST_F(FlatButton, LostCaptureEndsThePress) {
    auto button = MakeButton(host);
    Send(*button, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(kCx, kCy));
    ASSERT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, kBlue));
    ASSERT_EQ(GetCapture(), button->Handle());
    SetCapture(host.Handle()); // a window popping up takes the mouse
    ReleaseCapture();
    EXPECT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, kRed)) << "no longer pressed";
    ASSERT_TRUE(MoveCursor(button->Handle(), kCx, kCy));
    Send(*button, WM_MOUSEMOVE, 0, ClientPoint(kCx, kCy));
    EXPECT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, kGreen)) << "hover works again";
    EXPECT_TRUE(host.clicks.empty());
}

TEST_F(FlatButton, FocusFrameShowsOverAnOpaqueImage) {
    auto button = MakeButton(host, IDB_FLAT_SOLID, TRUE);
    ASSERT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, kRed));
    EXPECT_EQ(Pixel(button->Handle(), 0, 5), kRed) << "no frame without the focus";
    ASSERT_TRUE(TakeForeground(host.Handle()));
    SetFocus(button->Handle());
    ASSERT_TRUE(PumpUntil([&] { return Pixel(button->Handle(), 0, 5) != kRed; }))
        << "the frame on the left edge";
    EXPECT_EQ(Pixel(button->Handle(), kCx, kCy), kRed) << "the image inside the frame";
}

TEST_F(FlatButton, WithoutImagesItDrawsOnlyItsBackground) {
    BCIconFlatButton button;
    ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, RECT{20, 20, 44, 36}, host.Handle(),
                              kButtonId));
    button.SetBkColor(RGB(10, 20, 30));
    ASSERT_TRUE(PixelBecomes(button.Handle(), kCx, kCy, RGB(10, 20, 30)));
    ASSERT_TRUE(MoveCursor(button.Handle(), kCx, kCy));
    Send(button, WM_MOUSEMOVE, 0, ClientPoint(kCx, kCy));
    Send(button, WM_TIMER, BCT_HOVER);
    Send(button, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(kCx, kCy));
    Send(button, WM_LBUTTONUP, 0, ClientPoint(kCx, kCy));
    EXPECT_TRUE(PixelBecomes(button.Handle(), kCx, kCy, RGB(10, 20, 30)));
}

TEST_F(FlatButton, TooltipAsksTheParentForItsText) {
    auto button = MakeButton(host);
    EXPECT_FALSE(button->ToolTipWindow()) << "made by the first hover, not with the button";
    ASSERT_TRUE(MoveCursor(button->Handle(), kCx, kCy));
    Send(*button, WM_MOUSEMOVE, 0, ClientPoint(kCx, kCy));
    ASSERT_TRUE(button->ToolTipWindow());
    char className[64] = {};
    GetClassNameA(button->ToolTipWindow(), className, sizeof className);
    EXPECT_STREQ(className, TOOLTIPS_CLASSA);
    ASSERT_TRUE(PumpUntil([&] { return !host.tipAsked.empty(); }))
        << "TTN_NEEDTEXT reached the parent";
    EXPECT_EQ(host.tipAsked.front(), reinterpret_cast<UINT_PTR>(button->Handle()));
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(button->ToolTipWindow()); }));
    HWND tip = button->ToolTipWindow();
    button.reset();
    EXPECT_FALSE(IsWindow(tip)) << "the tooltip goes with its button";
}

TEST_F(FlatButton, SharedPaletteOutlivesTheButton) {
    LOGPALETTE palette = {0x300, 1, {{1, 2, 3, 0}}};
    HPALETTE shared = CreatePalette(&palette);
    ASSERT_TRUE(shared);
    {
        BCIconFlatButton button;
        ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, RECT{20, 20, 44, 36},
                                  host.Handle(), kButtonId));
        EXPECT_EQ(SendMessageA(button.Handle(), WM_QUERYNEWPALETTE, 0, 0), 0)
            << "no palette: the default answer";
        button.SetImageList(&shared, nullptr, 0, 24, kBCMaskColor);
        // What realizing it does shows only on a display of 256 colours (BCPaletteTest.cpp).
        SendMessageA(button.Handle(), WM_QUERYNEWPALETTE, 0, 0);
    }
    EXPECT_EQ(GetObjectType(shared), static_cast<DWORD>(OBJ_PAL)) << "the list owner's palette";
    DeleteObject(shared);
}

class FocusButton : public FlatButton {};

TEST_F(FocusButton, KeepsTheHoverLookWhileFocused) {
    auto button = MakeButton<BCFocusIconButton>(host);
    auto other = MakeButton<BCFocusIconButton>(host, IDB_FLAT_STRIP, FALSE, 80);
    ASSERT_TRUE(TakeForeground(host.Handle()));
    ASSERT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, kRed));
    SetFocus(button->Handle());
    EXPECT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, kGreen)) << "focused, cursor away";
    ASSERT_TRUE(MoveCursor(button->Handle(), kCx, kCy));
    Send(*button, WM_MOUSEMOVE, 0, ClientPoint(kCx, kCy));
    ASSERT_TRUE(MoveCursorAway());
    Send(*button, WM_TIMER, BCT_HOVER);
    button->Invalidate();
    UpdateWindow(button->Handle());
    EXPECT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, kGreen)) << "after the cursor left";
    SetFocus(other->Handle());
    // The button redraws its focus change while it loses the focus, not later.
    EXPECT_EQ(Pixel(button->Handle(), kCx, kCy), kRed) << "as the focus moves away";
    EXPECT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, kRed)) << "after the focus moved away";
    EXPECT_FALSE(button->HasFocus());
    button->SetChecked(TRUE);
    SetFocus(button->Handle());
    EXPECT_TRUE(PixelBecomes(button->Handle(), kCx, kCy, kBlue)) << "checked and focused";
}

} // namespace
