// The hot keys that open a menu (8) or a dialog (9) do nothing while a box or a dialog of the
// frame is open: the keys come in while that box's own loop runs, as the main program hands
// them on then.
#include "ZCInputTestSupport.h"
#include "ZCMenuTestSupport.h"

#include "KivTolvHarness.h"

#include <functional>
#include <string>

using namespace frametest;

namespace {

constexpr char kOwnInfoTitle[] = "Change Kiv Tolv User Info";

// The dialogs of this process with the own information's title.
struct TitledSearch {
    std::vector<HWND> found;
};

BOOL CALLBACK FindOwnInfo(HWND window, LPARAM context) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
        tolvtest::TextOf(window) == kOwnInfoTitle)
        reinterpret_cast<TitledSearch*>(context)->found.push_back(window);
    return TRUE;
}

std::vector<HWND> OwnInfoDialogs() {
    TitledSearch search;
    EnumWindows(&FindOwnInfo, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void CancelAll(const std::vector<HWND>& dialogs) {
    for (HWND dialog : dialogs)
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

// Runs on this thread's timer, inside whatever modal loop is running.
std::function<void()> g_tick;
void CALLBACK OnTimerTick(HWND, UINT, UINT_PTR, DWORD) {
    if (g_tick)
        g_tick();
}

class HotKeysOverBoxes : public InputFixture {
protected:
    void TearDown() override {
        g_tick = nullptr;
        InputFixture::TearDown();
    }
    ZCChatFrame& ShownFrame() {
        ZCChatFrame& frame = NewFrame();
        frame.SetShowState(ZC_VIEW_LIST | ZC_VIEW_CHAT);
        SetForegroundWindow(frame.Handle());
        return frame;
    }
    long Key(int32_t id) { return Execute(browser, ZX_HOT_KEY, id); }

    // While open runs (it opens a box and returns when the box has ended), keys 8 and 9 come in
    // once the box is up; then end closes the box. The own information's dialogs the keys
    // open beyond those there were already are counted and closed.
    struct Outcome {
        bool keysSent = false;
        size_t menus = 0;
        int dialogs = 0;
    };
    Outcome KeysWhile(const std::function<void()>& open, const std::function<bool()>& boxUp,
                      const std::function<void()>& end) {
        Outcome outcome;
        MenuChooser chooser;
        bool inKeys = false;
        size_t dialogsBefore = 0;
        g_tick = [&] {
            if (inKeys) {
                // A key opened a dialog, whose loop runs now.
                const std::vector<HWND> dialogs = OwnInfoDialogs();
                if (dialogs.size() > dialogsBefore) {
                    ++outcome.dialogs;
                    CancelAll(dialogs);
                }
                return;
            }
            if (outcome.keysSent || !boxUp())
                return;
            outcome.keysSent = true;
            dialogsBefore = OwnInfoDialogs().size();
            inKeys = true;
            EXPECT_EQ(Key(8), 0);
            EXPECT_EQ(Key(9), 0);
            inKeys = false;
            end();
        };
        UINT_PTR timer = SetTimer(nullptr, 0, 30, &OnTimerTick);
        open();
        KillTimer(nullptr, timer);
        g_tick = nullptr;
        outcome.menus = chooser.shown.size();
        return outcome;
    }
};

TEST_F(HotKeysOverBoxes, NeitherTheMainMenuNorTheOwnInformationOpensOverABoxOrDialog) {
    ZCChatFrame& frame = ShownFrame();
    const struct {
        const char* what;
        std::function<void()> open;
        std::function<bool()> boxUp;
        std::function<void()> end;
    } cases[] = {
        // A refused line's box, which the frame shows as its own.
        {"message box",
         [&] {
             boxes.SetAnswer(0);
             TypeHtmlOfLength(frame, 501);
             Enter(frame);
         },
         [] {
             for (const kivtest::ShownBox& box : kivtest::MessageBoxesOf(GetCurrentProcessId()))
                 if (box.caption == "Kiv Tolv")
                     return true;
             return false;
         },
         [&] { boxes.SetAnswer(IDOK); }},
        // The own information's dialog, opened by key 9 itself.
        {"own information dialog", [&] { Key(9); }, [] { return OwnInfoDialogs().size() == 1; },
         [] { CancelAll(OwnInfoDialogs()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        const Outcome outcome = KeysWhile(c.open, c.boxUp, c.end);
        EXPECT_TRUE(outcome.keysSent) << "the box showed";
        EXPECT_EQ(outcome.menus, 0u) << "key 8 opened the main menu";
        EXPECT_EQ(outcome.dialogs, 0) << "key 9 opened the own information";
        EXPECT_TRUE(OwnInfoDialogs().empty());
        EXPECT_FALSE(frame.HasOpenPopup());
    }
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{}) << "the last case shows no box";

    // With nothing open, key 8 opens the main menu.
    MenuChooser chooser;
    EXPECT_EQ(Key(8), 0);
    EXPECT_EQ(chooser.shown.size(), 1u);
}

} // namespace
