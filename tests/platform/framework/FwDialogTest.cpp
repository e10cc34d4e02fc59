#include "FwDialog.h"
#include "FwGdi.h"
#include "FwImageList.h"
#include "FwMenu.h"
#include "FwModule.h"
#include "FwPump.h"
#include "FwTestRes.h"
#include "FwTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using fw::FwDialog;
using fw::FwWindow;

namespace {

// A visible top-level window that records what a modal loop sends it.
class OwnerWindow : public FwWindow {
public:
    int idleCalls = 0;
    HWND idleDialog = nullptr;
    WPARAM idleKind = 0;
    FwDialog* endOnIdle = nullptr;
    bool enabledAtIdle = true;

    OwnerWindow() {
        CreateEx(0, RegisterAnonymousClass(0).c_str(), "owner", WS_POPUP | WS_VISIBLE,
                 RECT{0, 0, 100, 100}, nullptr, 0);
    }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message != WM_ENTERIDLE)
            return false;
        ++idleCalls;
        enabledAtIdle = IsWindowEnabled(Handle()) != FALSE;
        idleKind = wParam;
        idleDialog = reinterpret_cast<HWND>(lParam);
        if (endOnIdle)
            endOnIdle->EndDialog(0);
        result = 0;
        return true;
    }
};

enum class EndBy { Timer, OwnerIdle, InitDialog, Throw, Destroy };

class TimedDialog : public FwDialog {
public:
    TimedDialog(HWND owner, EndBy how) : FwDialog(IDD_EXCHANGE, owner), m_how(how) {}
    bool ownerEnabledDuringLoop = true;
    HWND window = nullptr;

protected:
    BOOL OnInitDialog() override {
        FwDialog::OnInitDialog();
        window = Handle();
        if (m_how == EndBy::InitDialog)
            EndDialog(3);
        else if (m_how != EndBy::OwnerIdle)
            SetTimer(1, 100);
        return TRUE;
    }
    void OnTimer(UINT_PTR) override {
        KillTimer(1);
        ownerEnabledDuringLoop = IsWindowEnabled(ParentWindow()) != FALSE;
        if (m_how == EndBy::Throw)
            throw std::runtime_error("timer failed");
        if (m_how == EndBy::Destroy) {
            DestroyWindow();
            return;
        }
        EndDialog(42);
    }

private:
    EndBy m_how;
};

TEST(FwDialogModal, ReturnsTheEndCodeAndDisablesTheOwnerMeanwhile) {
    struct Case {
        const char* name;
        EndBy how;
        INT_PTR code;
    } cases[] = {
        {"ended from a timer", EndBy::Timer, 42},
        {"ended by the owner at idle", EndBy::OwnerIdle, 0},
        {"ended during initialisation", EndBy::InitDialog, 3},
        {"window destroyed without ending", EndBy::Destroy, -1},
    };
    for (const Case& c : cases) {
        OwnerWindow owner;
        TimedDialog dialog(owner.Handle(), c.how);
        if (c.how == EndBy::OwnerIdle)
            owner.endOnIdle = &dialog;
        EXPECT_EQ(dialog.DoModal(), c.code) << c.name;
        EXPECT_TRUE(IsWindowEnabled(owner.Handle())) << c.name;
        EXPECT_EQ(dialog.Handle(), nullptr) << c.name << ": the window is gone";
        if (c.how == EndBy::InitDialog) {
            EXPECT_EQ(owner.idleCalls, 0) << c.name;
            continue;
        }
        if (c.how == EndBy::Timer || c.how == EndBy::Destroy) {
            EXPECT_FALSE(dialog.ownerEnabledDuringLoop) << c.name;
            continue;
        }
        EXPECT_GE(owner.idleCalls, 1) << c.name;
        EXPECT_FALSE(owner.enabledAtIdle) << c.name;
        EXPECT_EQ(owner.idleKind, static_cast<WPARAM>(MSGF_DIALOGBOX)) << c.name;
        EXPECT_EQ(owner.idleDialog, dialog.window) << c.name;
    }
}

TEST(FwDialogModal, MissingTemplateGivesMinusOne) {
    OwnerWindow owner;
    FwDialog dialog(9999, owner.Handle());
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
}

TEST(FwDialogModal, ExceptionLeavesDoModalWithTheOwnerEnabled) {
    OwnerWindow owner;
    TimedDialog dialog(owner.Handle(), EndBy::Throw);
    EXPECT_THROW(dialog.DoModal(), std::runtime_error);
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
    EXPECT_EQ(dialog.Handle(), nullptr);
}

TEST(FwDialogModal, QuitMessageEndsTheLoopAndIsPostedAgain) {
    OwnerWindow owner;
    FwDialog dialog(IDD_EXCHANGE, owner.Handle());
    PostQuitMessage(5);
    EXPECT_EQ(dialog.DoModal(), -1);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 5u);
}

class ExchangeDialog : public FwDialog {
public:
    explicit ExchangeDialog(HWND owner) : FwDialog(IDD_EXCHANGE, owner) {}
    std::string name = "preset";
    int number = 7;
    int flag = 1;
    int radio = 2;
    int choice = 1;
    FwWindow after;
    // What the controls showed after loading.
    std::string shownName, shownNumber;
    LRESULT nameLimit = 0;
    int shownFlag = -1, shownChoice = -1, shownRadio3 = -1;
    std::string typedNumber = "12";

protected:
    void DoDataExchange(fw::FwExchange& exchange) override {
        exchange.Text(IDC_NAME, name, 8);
        exchange.Int(IDC_NUMBER, number);
        exchange.Check(IDC_FLAG, flag);
        exchange.Radio(IDC_RADIO1, radio);
        exchange.ComboIndex(IDC_CHOICE, choice);
        exchange.Bind(IDC_AFTER, after);
    }
    BOOL OnInitDialog() override {
        for (const char* item : {"zero", "one", "two"})
            SendDlgItemMessageA(Handle(), IDC_CHOICE, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(item));
        FwDialog::OnInitDialog();
        SetTimer(1, 10);
        return TRUE;
    }
    void OnTimer(UINT_PTR) override {
        KillTimer(1);
        HWND dialog = Handle();
        char text[64];
        GetDlgItemTextA(dialog, IDC_NAME, text, sizeof text);
        shownName = text;
        GetDlgItemTextA(dialog, IDC_NUMBER, text, sizeof text);
        shownNumber = text;
        nameLimit = SendDlgItemMessageA(dialog, IDC_NAME, EM_GETLIMITTEXT, 0, 0);
        shownFlag = IsDlgButtonChecked(dialog, IDC_FLAG);
        shownRadio3 = IsDlgButtonChecked(dialog, IDC_RADIO3);
        shownChoice = static_cast<int>(SendDlgItemMessageA(dialog, IDC_CHOICE, CB_GETCURSEL, 0, 0));
        // The user's changes; a name longer than the limit is kept at the limit.
        SetDlgItemTextA(dialog, IDC_NAME, "a much longer name");
        SetDlgItemTextA(dialog, IDC_NUMBER, typedNumber.c_str());
        CheckDlgButton(dialog, IDC_FLAG, BST_UNCHECKED);
        CheckRadioButton(dialog, IDC_RADIO1, IDC_RADIO3, IDC_RADIO1);
        SendDlgItemMessageA(dialog, IDC_CHOICE, CB_SETCURSEL, 2, 0);
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(GetDlgItem(IDOK)));
    }
};

TEST(FwDialogExchange, LoadsAtInitAndSavesOnOk) {
    OwnerWindow owner;
    ExchangeDialog dialog(owner.Handle());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.shownName, "preset");
    EXPECT_EQ(dialog.nameLimit, 8);
    EXPECT_EQ(dialog.shownNumber, "7");
    EXPECT_EQ(dialog.shownFlag, BST_CHECKED);
    EXPECT_EQ(dialog.shownRadio3, BST_CHECKED);
    EXPECT_EQ(dialog.shownChoice, 1);
    EXPECT_EQ(dialog.name, "a much l");
    EXPECT_EQ(dialog.number, 12);
    EXPECT_EQ(dialog.flag, 0);
    EXPECT_EQ(dialog.radio, 0);
    EXPECT_EQ(dialog.choice, 2);
    EXPECT_FALSE(dialog.after.IsBound()) << "unbound with its window";
}

TEST(FwDialogExchange, NumbersThatAreNoNumbersSaveAsZero) {
    struct Case {
        const char* typed;
        int saved;
    } cases[] = {{"12", 12}, {" -7 ", -7}, {"12x", 0}, {"", 0}, {"x", 0}};
    for (const Case& c : cases) {
        OwnerWindow owner;
        ExchangeDialog dialog(owner.Handle());
        dialog.typedNumber = c.typed;
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.typed;
        EXPECT_EQ(dialog.number, c.saved) << "typed \"" << c.typed << "\"";
    }
}

class SelfDeletingDialog : public FwDialog {
public:
    static int deleted;
    SelfDeletingDialog() : FwDialog(IDD_MODELESS, nullptr) { SetAutoDelete(true); }
    ~SelfDeletingDialog() override { ++deleted; }
};
int SelfDeletingDialog::deleted = 0;

// Records the keys that reach the control itself.
class KeyRecorder : public FwWindow {
public:
    std::vector<WPARAM> keys;
    bool marked = false;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message == WM_KEYDOWN)
            keys.push_back(wParam);
        if (message == WM_APP)
            marked = true;
        result = 0;
        return message == WM_APP;
    }
};

TEST(FwDialogModeless, TakesPartInDialogNavigationAndDeletesItselfOnce) {
    SelfDeletingDialog::deleted = 0;
    auto* dialog = new SelfDeletingDialog();
    ASSERT_TRUE(dialog->CreateModeless(nullptr));
    HWND window = dialog->Handle();
    ShowWindow(window, SW_SHOW);
    KeyRecorder first;
    ASSERT_TRUE(first.SubclassDlgItem(IDC_FIRST, window));
    // Tab and Escape go to the dialog manager; other keys reach the edit.
    PostMessageA(first.Handle(), WM_KEYDOWN, 'A', 0);
    PostMessageA(first.Handle(), WM_KEYDOWN, VK_TAB, 0);
    PostMessageA(first.Handle(), WM_APP, 0, 0);
    ASSERT_TRUE(fwtest::FwPumpUntil([&] { return first.marked; }));
    EXPECT_EQ(first.keys, std::vector<WPARAM>{'A'});
    PostMessageA(GetDlgItem(window, IDC_SECOND), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(fwtest::FwPumpUntil([&] { return SelfDeletingDialog::deleted > 0; }))
        << "Escape cancels, and a modeless dialog's cancel destroys it";
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(SelfDeletingDialog::deleted, 1);
}

TEST(FwDialogModeless, ChildPageLivesInItsParentAndLeavesNavigationToIt) {
    FwDialog top(IDD_MODELESS, nullptr);
    ASSERT_TRUE(top.CreateModeless(nullptr));
    FwDialog page(IDD_PAGE, nullptr);
    ASSERT_TRUE(page.CreateChild(top.Handle()));
    EXPECT_TRUE(page.GetStyle() & WS_CHILD);
    EXPECT_EQ(page.GetParent(), top.Handle());
    MSG key = {page.GetDlgItem(IDC_PAGE_EDIT), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_FALSE(page.PreTranslateMessage(&key));
    EXPECT_TRUE(top.PreTranslateMessage(&key));
    top.DestroyWindow();
    EXPECT_EQ(page.Handle(), nullptr) << "the page went with its parent";
}

TEST(FwModuleResources, StringsMenusAndDialogsOfTheModule) {
    EXPECT_EQ(fw::FwModule::LoadString(IDS_HELLO), "Hello from the test");
    EXPECT_EQ(fw::FwModule::LoadString(IDS_HELLO + 7), "");
    std::string tens;
    for (int i = 0; i < 130; ++i)
        tens += "0123456789";
    EXPECT_EQ(fw::FwModule::LoadString(IDS_LONG), tens) << "longer than any fixed buffer";
    HINSTANCE module = nullptr;
    EXPECT_NE(fw::FwModule::FindDialog(MAKEINTRESOURCEA(IDD_PAGE), &module), nullptr);
    EXPECT_EQ(module, fw::FwModule::Instance());
    EXPECT_EQ(fw::FwModule::FindDialog(MAKEINTRESOURCEA(9999), &module), nullptr);

    fw::FwMenu byId;
    ASSERT_TRUE(byId.Load(IDM_TEST));
    EXPECT_EQ(GetMenuItemCount(byId.SubMenu(0)), 2);
    fw::FwMenu byName;
    ASSERT_TRUE(byName.Load("IDR_NAMED_MENU"));
    fw::FwMenu popup(byName.SubMenu(0), false);
    EXPECT_EQ(popup.Count(), 1);
    EXPECT_TRUE(popup.Delete(IDM_ITEM_A, MF_BYCOMMAND));
    EXPECT_EQ(popup.Count(), 0);
    EXPECT_EQ(fw::FwMenu::FromHandle(byId.Handle()), &byId);
    HMENU kept = byId.Handle();
    HMENU destroyed = byName.Handle();
    byName.Destroy();
    EXPECT_FALSE(IsMenu(destroyed));
    EXPECT_EQ(byId.Detach(), kept);
    EXPECT_EQ(fw::FwMenu::FromHandle(kept), nullptr);
    EXPECT_TRUE(IsMenu(kept));
    DestroyMenu(kept);
}

TEST(FwGdiHelpers, SelectionsAreRestoredAndObjectsFreed) {
    fw::FwMemoryDC dc(nullptr, 8, 8);
    ASSERT_NE(dc.Bitmap(), nullptr);
    EXPECT_EQ(GetCurrentObject(dc.Handle(), OBJ_BITMAP), dc.Bitmap());
    HGDIOBJ brushBefore = GetCurrentObject(dc.Handle(), OBJ_BRUSH);
    HBRUSH brushHandle;
    {
        fw::FwBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
        brushHandle = brush.Get();
        fw::FwSelect select(dc.Handle(), brush.Get());
        EXPECT_EQ(GetCurrentObject(dc.Handle(), OBJ_BRUSH), brush.Get());
    }
    EXPECT_EQ(GetCurrentObject(dc.Handle(), OBJ_BRUSH), brushBefore);
    EXPECT_EQ(GetObjectType(brushHandle), 0u) << "deleted with its wrapper";

    SetBkColor(dc.Handle(), RGB(9, 9, 9));
    dc.FillSolidRect(RECT{0, 0, 8, 8}, RGB(255, 0, 0));
    dc.Draw3dRect(RECT{1, 1, 7, 7}, RGB(0, 255, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetBkColor(dc.Handle()), RGB(9, 9, 9));
    struct Pixel {
        int x, y;
        COLORREF color;
    } pixels[] = {{0, 0, RGB(255, 0, 0)}, {1, 1, RGB(0, 255, 0)}, {6, 6, RGB(0, 0, 255)},
                  {3, 3, RGB(255, 0, 0)}, {6, 1, RGB(0, 0, 255)}, {1, 5, RGB(0, 255, 0)}};
    for (const Pixel& p : pixels)
        EXPECT_EQ(GetPixel(dc.Handle(), p.x, p.y), p.color) << p.x << "," << p.y;

    fw::FwImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLORDDB | ILC_MASK, 2, 1));
    HBITMAP strip = dc.TakeBitmap();
    EXPECT_EQ(list.AddMasked(strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ImageSize().cx, 4);
    fw::FwImageList copy;
    EXPECT_TRUE(copy.Duplicate(list.Handle()));
    EXPECT_EQ(copy.Count(), 2);
    DeleteObject(strip);
}

} // namespace
