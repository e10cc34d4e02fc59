// A change of the system colours reaches the frame's buttons: their pressed borders take the
// new shadow and highlight. The colours are the whole
// desktop's, so this runs on the desktop, one test at a time, and puts them back.
#include "ZCFrameLayoutSupport.h"

#include <vector>

using namespace frametest;

namespace {

// The system's button shadow and highlight for the scope, then the ones from before.
class ButtonColours {
public:
    ButtonColours(COLORREF shadow, COLORREF highlight)
        : m_before{GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)} {
        const COLORREF colours[] = {shadow, highlight};
        m_set = SetSysColors(2, kElements, colours) != FALSE;
    }
    ~ButtonColours() {
        if (m_set)
            SetSysColors(2, kElements, m_before);
    }
    ButtonColours(const ButtonColours&) = delete;
    ButtonColours& operator=(const ButtonColours&) = delete;
    bool Set() const { return m_set; }

private:
    static constexpr INT kElements[2] = {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    COLORREF m_before[2];
    bool m_set = false;
};
constexpr INT ButtonColours::kElements[2];

// The button as it paints itself, pressed or not: its top-left and bottom-right pixels.
struct Corners {
    COLORREF topLeft, bottomRight;
};

Corners CornersOf(HWND button, bool pressed) {
    RECT client = ClientOf(button);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    SendMessageA(button, BM_SETSTATE, pressed, 0);
    SendMessageA(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SendMessageA(button, BM_SETSTATE, FALSE, 0);
    Corners corners = {GetPixel(dc, 0, 0), GetPixel(dc, client.right - 1, client.bottom - 1)};
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return corners;
}

class FrameSystemColours : public FrameFixture {};

TEST_F(FrameSystemColours, TheFramesButtonsTakeTheNewColours) {
    HWND browser = BrowserWithFrame();
    HWND f = Frame(browser)->Handle();
    const std::vector<UINT> buttons = {ZC_ID_TOGGLE_LIST,  ZC_ID_SHOW_DOMAIN, ZC_ID_SHOW_SITE,
                                       ZC_ID_TOGGLE_CHAT,  ZC_ID_LOCK_ROOM,   ZC_ID_TEXT_COLOR,
                                       ZC_ID_HYPERLINK,    ZC_ID_BACK_COLOR,  ZC_ID_BEEP,
                                       ZC_ID_CHAT_SETTINGS};
    auto check = [&](COLORREF shadow, COLORREF highlight) {
        for (UINT id : buttons) {
            SCOPED_TRACE(id);
            HWND button = GetDlgItem(f, static_cast<int>(id));
            ASSERT_TRUE(button);
            const Corners pressed = CornersOf(button, true);
            EXPECT_EQ(pressed.topLeft, shadow);
            EXPECT_EQ(pressed.bottomRight, highlight);
        }
    };
    check(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    {
        ButtonColours changed(0x123456, 0x654321);
        ASSERT_TRUE(changed.Set());
        check(0x123456, 0x654321);
    }
    check(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

} // namespace
