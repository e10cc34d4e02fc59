// TavDialog.dll as the main program uses it: its exports and entry object, the live dialogs it
// counts, and how its Preferences and Vuv Irevud windows end. The program carries a stand-in of
// the Vuv Irevud template.
#include "TavDialogHost.h"

#include "BCPropertyValue.h"
#include "ZCDispatcherProtocol.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using kivtest::DuringModal;
using kivtest::TavDialogHost;
using Log = std::vector<std::string>;

constexpr char kPreferences[] = "Preferences";
constexpr char kHotPlaces[] = "Kiv Tolv Most Popular Sites";

class DialogModule : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Ready()); }

    // A modeless Preferences window, with its notification object (id) and settings.
    HWND OpenPreferences(int id, int32_t tab = 0) {
        IPropertySet* settings = host.NewSettings();
        HWND window =
            host.Module().CreatePreferences(host.NotifyWindow(), settings, host.NewNotify(id), tab);
        settings->Release();
        return window;
    }
    bool Gone(HWND window) {
        return host.PumpUntil([&] { return !IsWindow(window); });
    }
    int32_t LastTab() { return host.Settings().GetOwnProperty("lastActivatedPrefsTab")->GetInt(); }
    // The ZM_PREFS_CLOSED notices the notification window got, as their lParams.
    std::vector<LPARAM> ClosedNotices() { return host.Notices(ZM_PREFS_CLOSED); }

    TavDialogHost host;
};

TEST_F(DialogModule, TheEntryObjectIsMadeOnceUntilItIsRemoved) {
    ZIDialogModule* first = host.GetEntryPoint();
    EXPECT_EQ(first, &host.Module());
    EXPECT_EQ(host.GetEntryPoint(), first) << "the same object";
    EXPECT_EQ(first->IsHostSet(), 1);
    first->SetHost(nullptr);
    EXPECT_EQ(first->IsHostSet(), 1) << "a null host keeps the host";
    EXPECT_EQ(host.RemoveEntryPoint(), 0);
    EXPECT_EQ(host.RemoveEntryPoint(), 0) << "nothing left to remove";
    ZIDialogModule* second = host.GetEntryPoint();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->IsHostSet(), 1) << "the host is the module's, not the object's";
    EXPECT_EQ(host.CanUnload(), 1);
}

TEST_F(DialogModule, LiveDialogsKeepTheModule) {
    EXPECT_EQ(host.CanUnload(), 1);
    HWND hotPlaces = host.Module().CreateHotPlaces(host.NotifyWindow());
    ASSERT_NE(hotPlaces, nullptr);
    EXPECT_EQ(GetWindow(hotPlaces, GW_OWNER), host.NotifyWindow()) << "owned by the parent";
    EXPECT_EQ(host.CanUnload(), 0);
    HWND preferences = OpenPreferences(1);
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(GetWindow(preferences, GW_OWNER), nullptr) << "owned by nobody";
    DestroyWindow(hotPlaces);
    EXPECT_EQ(host.HostLog(), Log{"HotPlacesClosed 0"});
    EXPECT_EQ(host.CanUnload(), 0) << "the Preferences still live";
    DestroyWindow(preferences);
    EXPECT_EQ(host.CanUnload(), 1);
    EXPECT_EQ(host.HostLog(), Log{"HotPlacesClosed 0"}) << "once";

    // Closed from within, as a user would.
    hotPlaces = host.Module().CreateHotPlaces(host.NotifyWindow());
    ASSERT_NE(hotPlaces, nullptr);
    SendMessageA(hotPlaces, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(IsWindow(hotPlaces)) << "no place chosen, nothing to open";
    PostMessageA(hotPlaces, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(Gone(hotPlaces));
    EXPECT_EQ(host.CanUnload(), 1);
    EXPECT_EQ(host.HostLog(), (Log{"HotPlacesClosed 0", "HotPlacesClosed 0"}));
}

TEST_F(DialogModule, AModelessPreferencesWindowTellsOfItsEndOnce) {
    const struct {
        const char* how;
        std::function<void(HWND)> end;
        const char* closed;
        LPARAM notice;
    } cases[] = {
        {"OK", [](HWND w) { SendMessageA(w, WM_COMMAND, IDOK, 0); }, "PrefsClosed 1", 1},
        {"Cancel button", [](HWND w) { SendMessageA(w, WM_COMMAND, IDCANCEL, 0); }, "PrefsClosed 2",
         0},
        {"Escape", [](HWND w) { PostMessageA(w, WM_KEYDOWN, VK_ESCAPE, 0x10001); }, "PrefsClosed 2",
         0},
        {"close box", [](HWND w) { PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0); }, "PrefsClosed 2",
         0},
        {"destroyed by the host", [](HWND w) { DestroyWindow(w); }, "PrefsClosed 2", 0},
    };
    for (const auto& c : cases) {
        host.ClearLogs();
        HWND window = OpenPreferences(7);
        ASSERT_NE(window, nullptr) << c.how;
        EXPECT_EQ(host.CanUnload(), 0) << c.how;
        c.end(window);
        EXPECT_TRUE(Gone(window)) << c.how;
        EXPECT_EQ(host.NotifyLog(), (Log{std::string("7 ") + c.closed, "7 deleted"})) << c.how;
        EXPECT_EQ(ClosedNotices(), std::vector<LPARAM>{c.notice}) << c.how;
        EXPECT_EQ(host.CanUnload(), 1) << c.how;
    }
}

TEST_F(DialogModule, ThePreferencesOpenOnTheirTabAndOkRemembersIt) {
    host.Settings().GetOwnProperty("lastActivatedPrefsTab")->SetInt(4);
    const struct {
        int32_t asked;
        int32_t remembered;
    } cases[] = {{-1, 4}, {2, 2}, {9, 5}, {-1, 5}, {0, 0}};
    for (const auto& c : cases) {
        HWND window = OpenPreferences(1, c.asked);
        ASSERT_NE(window, nullptr) << c.asked;
        SendMessageA(window, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(Gone(window));
        EXPECT_EQ(LastTab(), c.remembered) << c.asked;
    }
    // Cancel leaves it.
    HWND window = OpenPreferences(1, 3);
    SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(Gone(window));
    EXPECT_EQ(LastTab(), 0);
}

TEST_F(DialogModule, AModalPreferencesDialogRunsOnceAtATime) {
    IPropertySet* settings = host.NewSettings();
    int32_t second = 7;
    int32_t first = 7;
    int32_t liveDuring = -1;
    DuringModal(
        [&] {
            HWND dialog = TavDialogHost::FindDialog(kPreferences);
            if (!dialog)
                return false;
            liveDuring = host.CanUnload();
            second = host.Module().DoModalPreferences(host.NotifyWindow(), settings, 0);
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            return true;
        },
        [&] { first = host.Module().DoModalPreferences(host.NotifyWindow(), settings, 3); });
    EXPECT_EQ(second, -1) << "a second modal run is refused at once";
    EXPECT_EQ(first, 1) << "OK";
    EXPECT_EQ(liveDuring, 0);
    EXPECT_EQ(LastTab(), 3);
    EXPECT_EQ(host.CanUnload(), 1);
    EXPECT_TRUE(host.NotifyMessages().empty()) << "a modal dialog has no notification window";

    const struct {
        const char* how;
        UINT message;
        WPARAM wParam;
        int32_t result;
    } ends[] = {
        {"Cancel", WM_COMMAND, IDCANCEL, 0},
        {"close box", WM_SYSCOMMAND, SC_CLOSE, 0},
    };
    for (const auto& e : ends) {
        int32_t result = 7;
        DuringModal(
            [&] {
                HWND dialog = TavDialogHost::FindDialog(kPreferences);
                if (dialog)
                    PostMessageA(dialog, e.message, e.wParam, 0);
                return dialog != nullptr;
            },
            [&] { result = host.Module().DoModalPreferences(host.NotifyWindow(), settings, -1); });
        EXPECT_EQ(result, e.result) << e.how;
    }
    settings->Release();
}

TEST_F(DialogModule, NoExceptionLeavesTheModule) {
    // Without settings the stored tab cannot be read: the request fails, nothing is left.
    ZIPrefsNotify* notify = host.NewNotify(3);
    EXPECT_EQ(host.Module().CreatePreferences(host.NotifyWindow(), nullptr, notify, -1), nullptr);
    EXPECT_EQ(host.Module().DoModalPreferences(host.NotifyWindow(), nullptr, -1), -1);
    EXPECT_EQ(host.CanUnload(), 1);
    EXPECT_TRUE(host.NotifyLog().empty()) << "the notification object stays the caller's";
    notify->DeletingDestructor(ZC_DELETE_MEMORY);
    EXPECT_EQ(TavDialogHost::FindDialog(kPreferences), nullptr);
    EXPECT_EQ(TavDialogHost::FindDialog(kHotPlaces), nullptr);
}

} // namespace
