// The dialog framework on real dialogs under Wine: a tabbed, resizable dialog with two pages,
// modal and modeless.
#include "DialogFrameworkHosts.h"

#include "FwPump.h"

#include <gtest/gtest.h>

using namespace dlgtest;

namespace {

class DialogFramework : public ::testing::Test {
protected:
    void SetUp() override { InitControls(); }
    void TearDown() override { EXPECT_FALSE(fw::FwPump::HasPending()) << "an exception got out"; }
    Owner owner;
};

bool HasStyle(HWND window, DWORD style) {
    return (GetWindowLongA(window, GWL_STYLE) & style) == style;
}

// The window right after the tab strip in the Z-order, then the next, and so on.
std::vector<HWND> BehindTabStrip(HWND dialog, size_t count) {
    std::vector<HWND> windows;
    for (HWND w = GetWindow(GetDlgItem(dialog, IDC_TABS), GW_HWNDNEXT); w && windows.size() < count;
         w = GetWindow(w, GW_HWNDNEXT))
        windows.push_back(w);
    return windows;
}

TEST_F(DialogFramework, LaysOutThePagesAndShowsTheOneAsked) {
    struct Case {
        int first;
        int shown;
    } cases[] = {{0, 0}, {1, 1}, {9, 1}, {-1, 1}, {0x10000, 0}, {0x10001, 1}};
    for (const Case& c : cases) {
        HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
        TwoPageDialog dialog(owner.Handle(), c.first);
        dialog.imagesBeforeLayout = images;
        ASSERT_TRUE(dialog.CreateModeless(owner.Handle())) << c.first;
        HWND window = dialog.Handle();
        EXPECT_EQ(dialog.ShownPage(), c.shown) << c.first;
        EXPECT_EQ(dialog.TabStrip().GetCurSel(), c.shown) << c.first;
        EXPECT_EQ(dialog.TabStrip().GetItemCount(), 2) << c.first;
        EXPECT_EQ(dialog.TabStrip().GetImageList(), nullptr) << c.first << ": taken off";

        RECT area = RectInParent(GetDlgItem(window, IDC_TABS));
        SendMessageA(GetDlgItem(window, IDC_TABS), TCM_ADJUSTRECT, FALSE,
                     reinterpret_cast<LPARAM>(&area));
        std::vector<HWND> behind = BehindTabStrip(window, 2);
        for (int i = 0; i < 2; ++i) {
            HWND page = dialog.Page(i)->Handle();
            EXPECT_EQ(HasStyle(page, WS_VISIBLE), i == c.shown) << c.first << " page " << i;
            RECT rect = RectInParent(page);
            EXPECT_EQ(rect.left, area.left + 1) << c.first << " page " << i;
            EXPECT_EQ(rect.top, area.top) << c.first << " page " << i;
            EXPECT_EQ(rect.right, area.right) << c.first << " page " << i;
            EXPECT_EQ(rect.bottom, area.bottom) << c.first << " page " << i;
            EXPECT_NE(std::find(behind.begin(), behind.end(), page), behind.end())
                << c.first << " page " << i << " directly behind the tab strip";
        }
        dialog.DestroyWindow();
        ImageList_Destroy(images);
    }
}

TEST_F(DialogFramework, TabChangesSwitchThePages) {
    TwoPageDialog dialog(owner.Handle());
    ASSERT_TRUE(dialog.CreateModeless(owner.Handle()));
    HWND tabs = dialog.GetDlgItem(IDC_TABS);
    HWND pages[2] = {dialog.Page(0)->Handle(), dialog.Page(1)->Handle()};

    auto select = [&](int index) {
        SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
        NMHDR change = {tabs, IDC_TABS, static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageA(dialog.Handle(), WM_NOTIFY, IDC_TABS, reinterpret_cast<LPARAM>(&change));
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        int shown;
    } steps[] = {
        {"tab 1 clicked", [&] { select(1); }, 1},
        {"tab 0 clicked", [&] { select(0); }, 0},
        {"selecting the shown page again", [&] { dialog.SelectPage(0); }, 0},
        {"an index past the pages", [&] { dialog.SelectPage(2); }, 0},
        {"a negative index", [&] { dialog.SelectPage(-1); }, 0},
        {"selected from the program", [&] { dialog.SelectPage(1); }, 1},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(dialog.ShownPage(), step.shown) << step.what;
        EXPECT_EQ(dialog.TabStrip().GetCurSel(), step.shown) << step.what;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(HasStyle(pages[i], WS_VISIBLE), i == step.shown)
                << step.what << " page " << i;
    }
    dialog.DestroyWindow();
}

TEST_F(DialogFramework, ResizingKeepsTheAnchorsAndTheTemplateSizeIsTheLeast) {
    TwoPageDialog dialog(owner.Handle());
    ASSERT_TRUE(dialog.CreateModeless(owner.Handle()));
    HWND window = dialog.Handle();
    HWND page = dialog.Page(0)->Handle();
    HWND corner = GetDlgItem(page, IDC_PAGE_ONE_CORNER);
    RECT before = dialog.GetWindowRect();
    RECT ok = RectInParent(GetDlgItem(window, IDOK));
    RECT tabs = RectInParent(GetDlgItem(window, IDC_TABS));
    RECT pageRect = RectInParent(page);
    RECT cornerRect = RectInParent(corner);
    RECT edit = RectInParent(GetDlgItem(page, IDC_PAGE_ONE_EDIT));

    const int dx = 60, dy = 40;
    SetWindowPos(window, nullptr, 0, 0, before.right - before.left + dx,
                 before.bottom - before.top + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT movedOk = RectInParent(GetDlgItem(window, IDOK));
    EXPECT_EQ(movedOk.left, ok.left + dx) << "the button follows the bottom right corner";
    EXPECT_EQ(movedOk.top, ok.top + dy);
    EXPECT_EQ(movedOk.right - movedOk.left, ok.right - ok.left);
    RECT grownTabs = RectInParent(GetDlgItem(window, IDC_TABS));
    EXPECT_EQ(grownTabs.left, tabs.left) << "the tab strip grows with the dialog";
    EXPECT_EQ(grownTabs.right, tabs.right + dx);
    EXPECT_EQ(grownTabs.bottom, tabs.bottom + dy);
    RECT grownPage = RectInParent(page);
    EXPECT_EQ(grownPage.left, pageRect.left) << "the pages follow the tab strip";
    EXPECT_EQ(grownPage.right, pageRect.right + dx);
    EXPECT_EQ(grownPage.bottom, pageRect.bottom + dy);
    RECT movedCorner = RectInParent(corner);
    EXPECT_EQ(movedCorner.left, cornerRect.left + dx) << "a page keeps its own anchors";
    EXPECT_EQ(movedCorner.top, cornerRect.top + dy);
    RECT keptEdit = RectInParent(GetDlgItem(page, IDC_PAGE_ONE_EDIT));
    EXPECT_EQ(keptEdit.left, edit.left) << "an unmanaged control stays";
    EXPECT_EQ(keptEdit.right, edit.right);

    // Minimizing moves nothing.
    SendMessageA(window, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
    EXPECT_EQ(RectInParent(GetDlgItem(window, IDOK)).left, movedOk.left);

    MINMAXINFO limits = {};
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, before.right - before.left);
    EXPECT_EQ(limits.ptMinTrackSize.y, before.bottom - before.top);
    dialog.DestroyWindow();
}

TEST_F(DialogFramework, HelpRequestsEndAtTheSelectedPage) {
    TwoPageDialog dialog(owner.Handle(), 1);
    ASSERT_TRUE(dialog.CreateModeless(owner.Handle()));
    HELPINFO help = {sizeof help, HELPINFO_WINDOW, IDOK, dialog.GetDlgItem(IDOK), 0, {0, 0}};
    EXPECT_EQ(SendMessageA(dialog.Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&help)), TRUE);
    EXPECT_EQ(dialog.Recorder(1)->helpRequests, 1) << "handed to the page of the selected tab";
    EXPECT_EQ(dialog.Recorder(0)->helpRequests, 0);

    // A control of the page asks by default through its parent: the page, which keeps it.
    HWND edit = GetDlgItem(dialog.Page(1)->Handle(), IDC_PAGE_TWO_EDIT);
    help.hItemHandle = edit;
    help.iCtrlId = IDC_PAGE_TWO_EDIT;
    SendMessageA(edit, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
    EXPECT_EQ(dialog.Recorder(1)->helpRequests, 2) << "once, not round again";
    EXPECT_EQ(Text(dialog.Handle()), "Tabbed") << "the dialog still answers";
    dialog.DestroyWindow();
}

TEST_F(DialogFramework, RunsThePageProtocolInOrder) {
    struct Case {
        const char* name;
        int changes[2];
        int saves[2];
        int checked;
        int shownAfterCheck;
        int saved;
        const char* calls;
    } cases[] = {
        {"both changed", {1, 1}, {1, 1}, 1, 0, -1, "HasChanges 0,HasChanges 1,Save 0,Save 1"},
        {"neither changed", {-1, -1}, {1, 1}, -1, 0, -1, "HasChanges 0,HasChanges 1,Save 0,Save 1"},
        {"the second changed",
         {-1, 1},
         {1, 1},
         1,
         0,
         -1,
         "HasChanges 0,HasChanges 1,Save 0,Save 1"},
        {"the second in error",
         {1, 0},
         {1, 1},
         0,
         1,
         -1,
         "HasChanges 0,HasChanges 1,Save 0,Save 1"},
        {"the first in error", {0, 1}, {1, 1}, 0, 0, -1, "HasChanges 0,Save 0,Save 1"},
        {"the first refuses", {1, 1}, {0, 1}, 1, 0, 0, "HasChanges 0,HasChanges 1,Save 0"},
        {"the second refuses", {1, 1}, {1, 0}, 1, 0, 1, "HasChanges 0,HasChanges 1,Save 0,Save 1"},
    };
    for (const Case& c : cases) {
        TwoPageDialog dialog(owner.Handle());
        ASSERT_TRUE(dialog.CreateModeless(owner.Handle())) << c.name;
        EXPECT_EQ((dialog.calls == Calls{"Load 0", "Load 1"}), true) << c.name << ": loaded";
        dialog.calls.clear();
        for (int i = 0; i < 2; ++i) {
            dialog.Recorder(i)->changes = c.changes[i];
            dialog.Recorder(i)->saves = c.saves[i];
        }
        EXPECT_EQ(dialog.CheckChanges(), c.checked) << c.name;
        EXPECT_EQ(dialog.ShownPage(), c.shownAfterCheck) << c.name;
        EXPECT_EQ(dialog.SaveAllPages(), c.saved) << c.name;
        std::string calls;
        for (const std::string& call : dialog.calls)
            calls += (calls.empty() ? "" : ",") + call;
        EXPECT_EQ(calls, c.calls) << c.name;
        dialog.DestroyWindow();
    }

    TwoPageDialog dialog(owner.Handle());
    ASSERT_TRUE(dialog.CreateModeless(owner.Handle()));
    dialog.calls.clear();
    dialog.LoadAllPages();
    dialog.NotifyAllPages(3, 0);
    EXPECT_EQ(dialog.NotifyPage(1, 7), 0);
    EXPECT_EQ(dialog.NotifyPage(2, 8), 0) << "no such page";
    EXPECT_EQ(dialog.calls, (Calls{"Load 0", "Load 1", "Notify 3 0", "Notify 3 1", "Find 7 1"}));
    EXPECT_EQ(dialog.ShownPage(), 1) << "the notified page is shown";

    EXPECT_TRUE(dialog.CanClose());
    dialog.Recorder(0)->canClose = false;
    EXPECT_FALSE(dialog.CanClose());
    dialog.EnableAllPages(false);
    EXPECT_FALSE(IsWindowEnabled(dialog.Page(0)->Handle()));
    EXPECT_FALSE(IsWindowEnabled(dialog.Page(1)->Handle()));
    dialog.DestroyWindow();
}

TEST_F(DialogFramework, ModelessDialogsCloseAndDeleteThemselvesOnce) {
    struct Case {
        const char* how;
        std::function<void(TwoPageDialog&)> close;
    } cases[] = {
        {"close box",
         [](TwoPageDialog& d) { SendMessageA(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Cancel button",
         [](TwoPageDialog& d) { SendMessageA(d.Handle(), WM_COMMAND, IDCANCEL, 0); }},
        {"Cancel reaching a page",
         [](TwoPageDialog& d) { SendMessageA(d.Page(0)->Handle(), WM_COMMAND, IDCANCEL, 0); }},
        {"window destroyed", [](TwoPageDialog& d) { DestroyWindow(d.Handle()); }},
    };
    for (const Case& c : cases) {
        int deletions = 0;
        auto* dialog = new TwoPageDialog(nullptr);
        dialog->deletions = &deletions;
        ASSERT_TRUE(dialog->Create()) << c.how;
        HWND window = dialog->Handle();
        EXPECT_EQ(GetParent(window), nullptr) << c.how << ": no owner";
        EXPECT_TRUE(HasStyle(window, WS_MINIMIZEBOX)) << c.how << ": modeless keeps it";
        // OK reaching a page does nothing.
        SendMessageA(dialog->Page(0)->Handle(), WM_COMMAND, IDOK, 0);
        Settle();
        ASSERT_TRUE(IsWindow(window)) << c.how;
        c.close(*dialog);
        EXPECT_TRUE(PumpUntil([&] { return deletions > 0; })) << c.how;
        Settle();
        EXPECT_EQ(deletions, 1) << c.how;
        EXPECT_FALSE(IsWindow(window)) << c.how;
    }

    // A dialog whose window cannot be made stays its caller's.
    int deletions = 0;
    auto* missing = new TwoPageDialog(nullptr, 0, 9999);
    missing->deletions = &deletions;
    EXPECT_FALSE(missing->Create());
    Settle();
    EXPECT_EQ(deletions, 0);
    delete missing;
    EXPECT_EQ(deletions, 1);
}

TEST_F(DialogFramework, ModalDialogsLoseTheMinimizeBoxAndEndWithZero) {
    struct Case {
        const char* how;
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {"close box", WM_SYSCOMMAND, SC_CLOSE},
        {"Cancel button", WM_COMMAND, IDCANCEL},
        {"Cancel reaching a page", WM_COMMAND, IDCANCEL},
        {"WM_CLOSE", WM_CLOSE, 0},
    };
    for (const Case& c : cases) {
        int deletions = 0;
        bool minimizeBox = true;
        bool sizeGreyed = true;
        bool toPage = std::string(c.how).find("page") != std::string::npos;
        {
            TwoPageDialog dialog(owner.Handle());
            dialog.deletions = &deletions;
            dialog.atInit = [&](TwoPageDialog& d) {
                minimizeBox = HasStyle(d.Handle(), WS_MINIMIZEBOX);
                HMENU menu = GetSystemMenu(d.Handle(), FALSE);
                SendMessageA(d.Handle(), WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
                sizeGreyed = (GetMenuState(menu, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED) != 0;
                PostMessageA(toPage ? d.Page(0)->Handle() : d.Handle(), c.message, c.wParam, 0);
            };
            EXPECT_EQ(dialog.DoModal(), 0) << c.how;
            EXPECT_EQ(deletions, 0) << c.how << ": the caller's";
        }
        EXPECT_FALSE(minimizeBox) << c.how;
        EXPECT_FALSE(sizeGreyed) << c.how << ": no modal frame, so sizing stays";
        EXPECT_EQ(deletions, 1) << c.how;
    }
}

// A modal dialog with the modal frame offers neither Size nor Maximize in its system menu.
TEST_F(DialogFramework, ModalFrameGreysSizeAndMaximize) {
    class Plain : public ZCTopDialog {
    public:
        explicit Plain(HWND parent)
            : ZCTopDialog(nullptr, IDD_MODAL_FRAME, nullptr, nullptr, parent) {}
        UINT size = 0, maximize = 0, move = 0;

    protected:
        BOOL OnInitDialog() override {
            ZCTopDialog::OnInitDialog();
            HMENU menu = GetSystemMenu(Handle(), FALSE);
            SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(menu));
            size = GetMenuState(menu, SC_SIZE, MF_BYCOMMAND);
            maximize = GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND);
            move = GetMenuState(menu, SC_MOVE, MF_BYCOMMAND);
            PostMessage(WM_CLOSE);
            return TRUE;
        }
    } dialog(owner.Handle());
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_TRUE(dialog.size & MF_GRAYED);
    EXPECT_TRUE(dialog.maximize & MF_GRAYED);
    EXPECT_FALSE(dialog.move & MF_GRAYED);
}

TEST_F(DialogFramework, AnExceptionStaysInsideTheDialog) {
    TwoPageDialog dialog(owner.Handle());
    dialog.onOK = [](TwoPageDialog& d) { d.SaveAllPages(); };
    ASSERT_TRUE(dialog.CreateModeless(owner.Handle()));
    dialog.Recorder(0)->throwOnSave = true;
    dialog.calls.clear();
    EXPECT_EQ(SendMessageA(dialog.Handle(), WM_COMMAND, IDOK, 0), 0);
    EXPECT_EQ(dialog.calls, (Calls{"Save 0"})) << "the pages after the failure are not saved";
    EXPECT_TRUE(dialog.IsWindow()) << "the dialog stays";
    EXPECT_FALSE(fw::FwPump::HasPending()) << "nothing is left for a loop to throw";
    dialog.DestroyWindow();

    // A page whose window cannot be made fails the initialisation that adds it, and the
    // dialog still owns it.
    TwoPageDialog missing(owner.Handle());
    missing.pageTemplates[1] = 9999;
    ASSERT_TRUE(missing.CreateModeless(owner.Handle()));
    EXPECT_TRUE(missing.failedInInit);
    EXPECT_EQ(missing.PageCount(), 2);
    EXPECT_EQ(missing.Page(1)->Handle(), nullptr);
    missing.DestroyWindow();
}

} // namespace
