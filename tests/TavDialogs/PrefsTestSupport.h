// What the Preferences tests build on: the module's real Preferences window over the host's
// store, its pages found by a control they hold, and the controls worked as a user's clicks and
// typing would (the state set, then the notification the control sends its page), so that the
// tests need neither the focus nor the mouse.
#pragma once

#include "TavDialogHost.h"

#include "BCPropertyPath.h"
#include "BCPropertyValue.h"
#include "ZCDispatcherProtocol.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <functional>
#include <string>
#include <vector>

namespace prefstest {

using kivtest::DuringModal;
using kivtest::TavDialogHost;

// Identifying controls of the pages: the Login page's and the Interests page's notes.
constexpr int kLoginPage = 1069;
constexpr int kInterestsPage = 1068;
constexpr int kTabStrip = 1000;

inline std::string WindowText(HWND window) {
    char text[512] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

inline BOOL CALLBACK CancelWindow(HWND window, LPARAM) {
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

// Runs the steps in turn, each until it answers true, on a timer of this thread while the body
// runs the modal loops they act in (the pages' own dialogs and the system's). One step a tick:
// what a step posted is handled before the next tick comes.
inline void DuringModals(std::vector<std::function<bool()>> steps,
                         const std::function<void()>& body) {
    size_t next = 0;
    const DWORD start = GetTickCount();
    DuringModal(
        [&] {
            if (next < steps.size() && steps[next]())
                ++next;
            if (next < steps.size() && GetTickCount() - start > 20000) {
                ADD_FAILURE() << "step " << next << " of " << steps.size() << " never came";
                // Every dialog of the thread is cancelled, so the body returns.
                EnumThreadWindows(GetCurrentThreadId(), &CancelWindow, 0);
                return true;
            }
            return next == steps.size();
        },
        body);
}

// A step that waits for the visible dialog of this thread with the title and acts in it.
inline std::function<bool()> InDialog(const char* title, std::function<void(HWND)> act) {
    return [title, act] {
        HWND found = TavDialogHost::FindDialog(title);
        if (!found)
            return false;
        act(found);
        return true;
    };
}

// A change a user makes on a page, and whether the settings hold it.
struct PageEdit {
    std::string what;
    std::function<void(HWND page)> edit;
    std::function<bool()> saved;
};

class PrefsTest : public ::testing::Test {
public:
    BCPropertyValue* Setting(const char* path) { return FindPropertyByPath(host.Settings(), path); }
    std::string Text(const char* path) {
        const char* text = Setting(path)->GetString();
        return text ? text : "";
    }

protected:
    void SetUp() override {
        ASSERT_TRUE(host.Ready());
        OleInitialize(nullptr);
    }
    void TearDown() override {
        if (dialog && IsWindow(dialog))
            DestroyWindow(dialog);
        OleUninitialize();
    }

    // The modeless window, on the tab, with notification object 1.
    HWND Open(int32_t tab = 0) {
        IPropertySet* settings = host.NewSettings();
        dialog =
            host.Module().CreatePreferences(host.NotifyWindow(), settings, host.NewNotify(1), tab);
        settings->Release();
        return dialog;
    }
    // The page of the dialog that holds the control.
    HWND Page(int controlId) const {
        for (HWND child = GetWindow(dialog, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetDlgItem(child, controlId))
                return child;
        }
        return nullptr;
    }
    int SelectedTab() const {
        return static_cast<int>(SendDlgItemMessageA(dialog, kTabStrip, TCM_GETCURSEL, 0, 0));
    }

    // What the user does.
    static void Type(HWND page, int id, const std::string& text) {
        SetDlgItemTextA(page, id, text.c_str());
    }
    static void Check(HWND page, int id, bool on) {
        CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED);
        Press(page, id);
    }
    // One button of a group of radio buttons from first to last.
    static void Choose(HWND page, int first, int last, int id) {
        CheckRadioButton(page, first, last, id);
        Press(page, id);
    }
    static void Press(HWND page, int id) {
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    }
    static void Select(HWND page, int id, int index) {
        SendDlgItemMessageA(page, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    }
    // A click on the up (or down) arrow of a spin button.
    static void ClickSpin(HWND page, int id, bool up) {
        HWND spin = GetDlgItem(page, id);
        RECT area = {};
        GetClientRect(spin, &area);
        const LPARAM point = MAKELPARAM(area.right / 2, up ? area.bottom / 4 : area.bottom * 3 / 4);
        SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageA(spin, WM_LBUTTONUP, 0, point);
    }
    static bool IsChecked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
    static bool IsEnabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)); }
    static std::string Field(HWND page, int id) { return WindowText(GetDlgItem(page, id)); }

    // Each edit made on the page of the tab (found by the control) and cancelled, then made
    // again and confirmed: written the second time only. The store is emptied after each.
    void ExpectWrittenOnOkOnly(const std::vector<PageEdit>& edits, int tab, int pageControl) {
        for (const PageEdit& e : edits) {
            for (bool ok : {false, true}) {
                ASSERT_NE(Open(tab), nullptr) << e.what;
                e.edit(Page(pageControl));
                SendMessageA(dialog, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
                EXPECT_TRUE(Gone()) << e.what;
                EXPECT_EQ(e.saved(), ok) << e.what << (ok ? " after OK" : " after Cancel");
            }
            host.Store().GetCollection().Clear();
        }
    }

    void Ok() { SendMessageA(dialog, WM_COMMAND, IDOK, 0); }
    void Cancel() { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); }
    bool Gone() {
        return host.PumpUntil([&] { return !IsWindow(dialog); });
    }
    // The private messages of one kind the notification window got, as their lParams.
    std::vector<LPARAM> Notices(UINT message) const { return host.Notices(message); }

    TavDialogHost host;
    HWND dialog = nullptr;
};

} // namespace prefstest
