// What the tabbed dialog does with the keyboard focus and what it shows on the screen: these
// need the foreground and a display no other window covers, so they run with the desktop to
// themselves.
#include "DialogFrameworkHosts.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dlgtest;

namespace {

bool FocusInside(HWND window) {
    HWND focus = GetFocus();
    return focus && (focus == window || IsChild(window, focus));
}

TEST(DialogFocus, TheNewPageGetsTheFocusAndTheShownOneKeepsIt) {
    InitControls();
    TwoPageDialog dialog(nullptr);
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    HWND window = dialog.Handle();
    ShowWindow(window, SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] {
        SetForegroundWindow(window);
        return GetForegroundWindow() == window;
    }));

    dialog.SelectPage(1);
    EXPECT_TRUE(PumpUntil([&] { return FocusInside(dialog.Page(1)->Handle()); }))
        << "focus in the page shown";

    HWND ok = dialog.GetDlgItem(IDOK);
    SetFocus(ok);
    ASSERT_EQ(GetFocus(), ok);
    dialog.SelectPage(1);
    Settle();
    EXPECT_EQ(GetFocus(), ok) << "selecting the page shown changes nothing";

    // The user's click on a tab.
    HWND tabs = dialog.GetDlgItem(IDC_TABS);
    SendMessageA(tabs, TCM_SETCURSEL, 0, 0);
    NMHDR change = {tabs, IDC_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(window, WM_NOTIFY, IDC_TABS, reinterpret_cast<LPARAM>(&change));
    EXPECT_TRUE(PumpUntil([&] { return FocusInside(dialog.Page(0)->Handle()); }));
    dialog.DestroyWindow();
}

// The screen's pixels of the window's rectangle.
std::vector<COLORREF> ScreenPixels(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    HDC screen = GetDC(nullptr);
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(GetPixel(screen, x, y));
    ReleaseDC(nullptr, screen);
    return pixels;
}

TEST(DialogLooks, TheTabStripNeverPaintsOverThePageShown) {
    InitControls();
    TwoPageDialog dialog(nullptr, 1);
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    SetWindowPos(dialog.Handle(), HWND_TOPMOST, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(dialog.Handle());
    Settle();
    HWND check = GetDlgItem(dialog.Page(1)->Handle(), IDC_PAGE_TWO_CHECK);
    std::vector<COLORREF> before = ScreenPixels(check);
    ASSERT_GT(std::count(before.begin(), before.end(), GetSysColor(COLOR_WINDOWTEXT)) +
                  std::count(before.begin(), before.end(), RGB(0, 0, 0)),
              0)
        << "the check box shows";

    // The strip alone is painted again, as when its tabs change their looks.
    HWND tabs = dialog.GetDlgItem(IDC_TABS);
    InvalidateRect(tabs, nullptr, TRUE);
    UpdateWindow(tabs);
    Settle();
    EXPECT_EQ(ScreenPixels(check), before) << "the page's controls are still there";
    dialog.DestroyWindow();
}

} // namespace
