// The frame's answer to the palette query on a display of 256 colours, where realizing a palette
// maps its entries into the system palette: the control's shared palette realized on the frame.
// Run on such a display of its own (tools/run_on_palette_display.sh); on a true-colour display a
// realization maps nothing, and the answer is the default one's 0 either way.
#include "ZCFrameTestSupport.h"

#include "ZCSharedImages.h"

using namespace frametest;

namespace {

class FramePalette : public FrameFixture {};

TEST_F(FramePalette, ThePaletteQueryRealizesTheSharedPaletteOnTheFrame) {
    HDC screen = GetDC(nullptr);
    const bool displayPalette = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0;
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(displayPalette) << "this test runs on a display of 256 colours";
    HWND browser = BrowserWithFrame();
    HWND f = Frame(browser)->Handle();
    HPALETTE shared = ZCSharedImages::Palette();
    ASSERT_NE(shared, nullptr) << "the handle tab's faces carry the control's palette";
    const LRESULT entries = GetPaletteEntries(shared, 0, 0, nullptr);
    ASSERT_GT(entries, 0);
    // Loading the pictures realized it once; unrealized, its next realization maps every entry
    // again.
    ASSERT_TRUE(UnrealizeObject(shared));
    EXPECT_EQ(SendMessageA(f, WM_QUERYNEWPALETTE, 0, 0), entries) << "each entry mapped";
    EXPECT_EQ(SendMessageA(f, WM_QUERYNEWPALETTE, 0, 0), 0) << "realized already: nothing to map";
    EXPECT_EQ(ZCSharedImages::Palette(), shared) << "still the control's";
}

} // namespace
