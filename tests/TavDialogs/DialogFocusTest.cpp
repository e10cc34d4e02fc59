// What the tabbed dialog does with the keyboard focus: it needs the foreground, so it runs with
// the desktop to itself.
#include "DialogFrameworkHosts.h"

#include <gtest/gtest.h>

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

} // namespace
