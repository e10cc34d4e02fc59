// The flat button on a display of 256 colours, where a palette is realized into the system
// palette: asked for a new palette, the button realizes its own in the foreground. Run on such a
// display of its own (tools/run_on_palette_display.sh); on a true-colour display nothing would
// tell realizing from not realizing.
#include "BCIconFlatButton.h"
#include "BCWindowConstants.h"
#include "LibWinTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace libwintest;

namespace {

constexpr UINT kButtonId = 100;

bool DisplayHasPalette() {
    HDC screen = GetDC(nullptr);
    const bool palette = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0;
    ReleaseDC(nullptr, screen);
    return palette;
}

bool InSystemPalette(const PALETTEENTRY& colour) {
    HDC screen = GetDC(nullptr);
    std::vector<PALETTEENTRY> entries(256);
    const UINT count = GetSystemPaletteEntries(screen, 0, 256, entries.data());
    ReleaseDC(nullptr, screen);
    for (UINT i = 0; i < count; ++i) {
        if (entries[i].peRed == colour.peRed && entries[i].peGreen == colour.peGreen &&
            entries[i].peBlue == colour.peBlue)
            return true;
    }
    return false;
}

// A palette of colours that no program has asked for.
struct ThreeColours {
    WORD version = 0x300;
    WORD count = 3;
    PALETTEENTRY entries[3] = {{1, 2, 3, 0}, {201, 11, 77, 0}, {5, 250, 9, 0}};
};

TEST(FlatButtonPalette, AskedForANewPaletteTheButtonRealizesItsOwnInTheForeground) {
    ASSERT_TRUE(DisplayHasPalette()) << "this test runs on a display of 256 colours";
    Host host;
    ThreeColours colours;
    HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&colours));
    ASSERT_TRUE(palette);
    for (const PALETTEENTRY& colour : colours.entries)
        ASSERT_FALSE(InSystemPalette(colour)) << int(colour.peRed) << " already taken";
    {
        BCIconFlatButton button;
        ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, RECT{20, 20, 44, 36},
                                  host.Handle(), kButtonId));
        EXPECT_EQ(SendMessageA(button.Handle(), WM_QUERYNEWPALETTE, 0, 0), 0)
            << "no palette: the default answer";
        button.SetImageList(&palette, nullptr, 0, 24, kBCMaskColor);
        EXPECT_EQ(SendMessageA(button.Handle(), WM_QUERYNEWPALETTE, 0, 0), 3)
            << "each colour takes an entry of the system palette";
        for (const PALETTEENTRY& colour : colours.entries)
            EXPECT_TRUE(InSystemPalette(colour)) << int(colour.peRed);
        EXPECT_EQ(SendMessageA(button.Handle(), WM_QUERYNEWPALETTE, 0, 0), 0)
            << "realized already: nothing more to map";
    }
    DeleteObject(palette);
}

} // namespace
