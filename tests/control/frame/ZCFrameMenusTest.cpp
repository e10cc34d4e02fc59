// The input's colour menus, tracked at the cursor: the colour chosen becomes the setting of
// the typed text or its background, the rest of the input's looks kept, the size always 12.
// They track menus and take the keyboard: they run on the desktop, one at a time.
#include "ZCInputTestSupport.h"

#include "BCPropertyValue.h"
#include "TrayTestSupport.h"

using namespace frametest;

namespace {

class ColorMenus : public InputFixture {
protected:
    // Presses the button; the driver sees the menu, looks at it and picks the item (0: none).
    // Pixels of the first two items' swatches: just outside where a thin frame would be, and
    // just inside it.
    struct Swatches {
        COLORREF blackOutside = CLR_INVALID;
        COLORREF maroonOutside = CLR_INVALID;
        COLORREF maroonInside = CLR_INVALID;
    };
    kivtest::ShownMenu Choose(ZCChatFrame& frame, UINT button, UINT pick,
                              Swatches* swatches = nullptr) {
        kivtest::ShownMenu shown;
        const bool found = kivtest::DriveModal(
            &kivtest::FindPopupMenuWindow,
            [&](HWND menuWindow) {
                HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
                shown = kivtest::ReadMenu(menu);
                if (swatches) {
                    RECT black = {}, maroon = {};
                    GetMenuItemRect(nullptr, menu, 0, &black);
                    GetMenuItemRect(nullptr, menu, 1, &maroon);
                    HDC screen = GetDC(nullptr);
                    swatches->blackOutside = GetPixel(screen, black.left + 3, black.top + 8);
                    swatches->maroonOutside = GetPixel(screen, maroon.left + 3, maroon.top + 8);
                    swatches->maroonInside = GetPixel(screen, maroon.left + 6, maroon.top + 8);
                    ReleaseDC(nullptr, screen);
                }
                if (pick == 0) {
                    kivtest::PostKey(menuWindow, VK_ESCAPE);
                    return;
                }
                for (UINT i = 0; i < pick; ++i)
                    kivtest::PostKey(menuWindow, VK_DOWN);
                kivtest::PostKey(menuWindow, VK_RETURN);
            },
            [&] { Click(frame, button); },
            [](HWND menuWindow) { kivtest::PostKey(menuWindow, VK_ESCAPE); });
        EXPECT_TRUE(found) << "the colour menu showed";
        return shown;
    }
};

TEST_F(ColorMenus, TheColourChosenBecomesTheInputsSetting) {
    Set("QelFontSize", 9);
    store.GetCollection().GetOwnProperty("QelFonttextColor")->SetUInt(0x00FF00);
    ZCChatFrame& frame = NewFrame();

    Swatches swatches;
    kivtest::ShownMenu shown = Choose(frame, ZC_ID_TEXT_COLOR, 1, &swatches);
    ASSERT_EQ(shown.ids.size(), 16u);
    for (UINT i = 0; i < 16; ++i)
        EXPECT_EQ(shown.ids[i], i + 1);
    // Black is checked: its swatch has the thick frame, the others the thin one.
    EXPECT_EQ(swatches.blackOutside, RGB(0, 0, 0));
    EXPECT_NE(swatches.maroonOutside, RGB(0, 0, 0));
    EXPECT_EQ(swatches.maroonInside, RGB(0x80, 0, 0));
    EXPECT_EQ(Setting("QelFonttextColor"), 0u) << "Black";
    EXPECT_EQ(Setting("QelFontSize"), 12u);
    EXPECT_EQ(Setting("QelFonttextBkColor"), 0xFFFFFFu) << "kept from the input";

    Choose(frame, ZC_ID_BACK_COLOR, 10); // Red
    EXPECT_EQ(Setting("QelFonttextBkColor"), 0x0000FFu);
    EXPECT_EQ(Setting("QelFonttextColor"), 0u) << "kept from the input";
    QELFONTSTATE font = {};
    frame.InputView()->GetFontState(&font);
    EXPECT_EQ(font.backColor, 0x0000FFu) << "the input takes it at once";

    // Nothing chosen: nothing changes.
    Choose(frame, ZC_ID_TEXT_COLOR, 0);
    EXPECT_EQ(Setting("QelFonttextColor"), 0u);
    EXPECT_EQ(Setting("QelFonttextBkColor"), 0x0000FFu);
}

} // namespace
