// The main program's commands on a whole frame: each command's effect on the frame and what it
// sends, read back from the frame and the hub; and the close that takes a frame's boxes,
// dialogs and their windows down one per step, over several frames at once.
#include "ZCInputTestSupport.h"

#include "ZCPopupTracker.h"

#include <functional>

using namespace frametest;

namespace {

const char kSiteRoom[] = "http://site.test";
const char kDomainRoom[] = "domain::http://site.test";

class FrameControl : public InputFixture {
protected:
    ZCChatFrame& JoinedFrame() {
        ZCChatFrame& frame = NewFrame();
        EnterRoom(browser, kDomain, kDomainRoom);
        frame.SetShowState(ZC_VIEW_LIST | ZC_VIEW_CHAT);
        hub.Clear();
        boxes.Clear();
        return frame;
    }
    static uint32_t Own(ZCChatFrame& frame, uint32_t room) {
        return frame.RoomList(room)->GetOwnUser()->GetStatus();
    }
};

// Each command on a frame whose two rooms are joined with the own user Online in them: its
// answer and the state it leaves.
TEST_F(FrameControl, EachCommandAnswersAndLeavesTheFrameAsItSays) {
    const struct {
        const char* name;
        std::function<void(ZCChatFrame&)> before;
        uint32_t code;
        int32_t parameter;
        long result;
        std::function<void(ZCChatFrame&)> check;
    } cases[] = {
        {"rejoin flag of a joined room", nullptr, ZX_TAKE_REJOIN_FLAG, 0, 0, nullptr},
        {"rejoin flag of a lost room",
         [this](ZCChatFrame&) { Execute(browser, ZX_ROOM_DISCONNECTED, 0); }, ZX_TAKE_REJOIN_FLAG,
         0, 1, nullptr},
        {"site room paused", nullptr, ZX_ROOM_PAUSED, 1, 0,
         [this](ZCChatFrame& f) {
             EXPECT_TRUE(f.RoomList(kSite)->IsPaused());
             EXPECT_FALSE(f.RoomList(kDomain)->IsPaused());
             EXPECT_EQ(boxes.Texts(),
                       std::vector<std::string>{"The chatroom is paused for system maintenance\n "
                                                "and will return in a few minutes"});
         }},
        {"domain room back", [](ZCChatFrame& f) { f.RoomList(kDomain)->SetPaused(true); },
         ZXRoomCode(ZX_ROOM_PAUSED, kDomain), 0, 0,
         [this](ZCChatFrame& f) {
             EXPECT_FALSE(f.RoomList(kDomain)->IsPaused());
             EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The chatroom is available again"});
         }},
        {"connecting brings back the remembered status",
         [](ZCChatFrame& f) {
             f.RoomList(kSite)->SetRememberedStatus(ZSTATUS_AWAY);
             f.RoomList(kSite)->GetOwnUser()->SetStatus(ZSTATUS_OFFLINE);
         },
         ZX_ROOM_STATE, ZX_STATE_CONNECTING, 0,
         [](ZCChatFrame& f) {
             EXPECT_EQ(Own(f, kSite), static_cast<uint32_t>(ZSTATUS_AWAY));
             EXPECT_EQ(f.ShownStatus(kSite), static_cast<uint32_t>(ZSTATUS_CONNECTING));
             // Zeroed, but never below what the handle tab counts (the own user).
             EXPECT_EQ(f.TabUserCount(kSite), 1);
             EXPECT_EQ(f.GetUserCount(kSite), 1);
         }},
        {"connecting with nothing remembered is Online",
         [](ZCChatFrame& f) {
             f.RoomList(kDomain)->SetRememberedStatus(ZSTATUS_NONE);
             f.RoomList(kDomain)->GetOwnUser()->SetStatus(ZSTATUS_OFFLINE);
         },
         ZXRoomCode(ZX_ROOM_STATE, kDomain), ZX_STATE_CONNECTING, 0,
         [](ZCChatFrame& f) {
             EXPECT_EQ(Own(f, kDomain), static_cast<uint32_t>(ZSTATUS_ONLINE));
             EXPECT_EQ(f.ShownStatus(kDomain), static_cast<uint32_t>(ZSTATUS_CONNECTING));
             EXPECT_EQ(f.ShownStatus(kSite), static_cast<uint32_t>(ZSTATUS_ONLINE));
         }},
        {"disconnected", [](ZCChatFrame& f) { f.RoomList(kSite)->SetConnecting(true); },
         ZX_ROOM_STATE, ZX_STATE_DISCONNECTED, 0,
         [](ZCChatFrame& f) {
             EXPECT_FALSE(f.RoomList(kSite)->IsConnecting());
             EXPECT_EQ(Own(f, kSite), static_cast<uint32_t>(ZSTATUS_OFFLINE));
             EXPECT_EQ(f.ShownStatus(kSite), static_cast<uint32_t>(ZSTATUS_OFFLINE));
         }},
        {"offline unless joined, joined", nullptr, ZX_ROOM_STATE, ZX_STATE_OFFLINE_UNLESS_JOINED, 0,
         [](ZCChatFrame& f) {
             EXPECT_EQ(Own(f, kSite), static_cast<uint32_t>(ZSTATUS_ONLINE));
             EXPECT_NE(f.GetUserCount(kSite), 0) << "no change";
         }},
        {"offline unless joined, then resumed",
         [this](ZCChatFrame& f) {
             f.RoomList(kSite)->SetConnected(false);
             EXPECT_EQ(Execute(browser, ZX_ROOM_STATE, ZX_STATE_OFFLINE_UNLESS_JOINED), 0);
             EXPECT_EQ(Own(f, kSite), static_cast<uint32_t>(ZSTATUS_OFFLINE));
             EXPECT_EQ(f.ShownStatus(kSite), static_cast<uint32_t>(ZSTATUS_OFFLINE));
         },
         ZX_ROOM_STATE, ZX_STATE_RESUME, 0,
         [this](ZCChatFrame& f) {
             // Both rooms are entered again, the own user no longer Offline.
             EXPECT_EQ(Own(f, kSite), static_cast<uint32_t>(ZSTATUS_ONLINE));
             EXPECT_EQ(f.ShownStatus(kSite), static_cast<uint32_t>(ZSTATUS_CONNECTING));
             EXPECT_EQ(f.ShownStatus(kDomain), static_cast<uint32_t>(ZSTATUS_CONNECTING));
             EXPECT_EQ(Execute(browser, ZX_ROOM_STATE, ZX_STATE_RESUME), 0);
             EXPECT_EQ(f.ShownStatus(kSite), static_cast<uint32_t>(ZSTATUS_CONNECTING))
                 << "the pending offline was taken";
         }},
        {"suspended and resumed",
         [this](ZCChatFrame& f) {
             f.SetShowState(ZC_VIEW_CHAT);
             EXPECT_EQ(Execute(browser, ZX_ROOM_STATE, ZX_STATE_SUSPEND), 0);
             EXPECT_EQ(f.ViewMode(), 0);
             EXPECT_FALSE(f.IsChatPaneShown());
         },
         ZX_ROOM_STATE, ZX_STATE_RESUME, 0,
         [](ZCChatFrame& f) {
             EXPECT_EQ(f.ViewMode(), ZC_VIEW_CHAT);
             EXPECT_TRUE(f.IsChatPaneShown());
             EXPECT_EQ(f.ShownStatus(kSite), static_cast<uint32_t>(ZSTATUS_CONNECTING));
         }},
        {"resumed while returning online", [](ZCChatFrame& f) { f.SetReturningOnline(true); },
         ZX_ROOM_STATE, ZX_STATE_RESUME, -1,
         [](ZCChatFrame& f) {
             EXPECT_FALSE(f.IsReturningOnline());
             EXPECT_NE(f.GetUserCount(kSite), 0) << "the count step is skipped";
         }},
        {"another state", nullptr, ZX_ROOM_STATE, 9, 0,
         [](ZCChatFrame& f) {
             EXPECT_EQ(f.GetUserCount(kSite), f.TabUserCount(kSite));
             EXPECT_EQ(Own(f, kSite), static_cast<uint32_t>(ZSTATUS_ONLINE));
         }},
        {"topmost: a docked frame floats", nullptr, ZX_SET_TOPMOST, 1, 0,
         [this](ZCChatFrame& f) {
             // Wine here does not always show the topmost style on the frame (in either
             // direction), so the docking is what is read back.
             EXPECT_TRUE(f.IsFloating());
             EXPECT_TRUE(f.IsFloatedForTopmost());
             f.ToggleFloating();
             EXPECT_TRUE(f.IsFloating()) << "the docking toggle waits";
             EXPECT_EQ(Execute(browser, ZX_SET_TOPMOST, 0), 0);
             EXPECT_FALSE(f.IsFloating()) << "docked again";
             EXPECT_FALSE(f.IsFloatedForTopmost());
         }},
        {"topmost: a floating frame stays floating", [](ZCChatFrame& f) { f.ToggleFloating(); },
         ZX_SET_TOPMOST, 1, 0,
         [this](ZCChatFrame& f) {
             EXPECT_FALSE(f.IsFloatedForTopmost());
             EXPECT_EQ(Execute(browser, ZX_SET_TOPMOST, 0), 0);
             EXPECT_TRUE(f.IsFloating());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZCChatFrame& frame = JoinedFrame();
        ASSERT_NE(frame.GetUserCount(kSite), 0);
        if (c.before)
            c.before(frame);
        boxes.Clear();
        EXPECT_EQ(Execute(browser, c.code, c.parameter), c.result);
        if (c.check)
            c.check(frame);
        EndFrame();
    }
}

// The settings changed: the clock and the input's height follow, and the chat font written
// from the input is what the input takes again.
TEST_F(FrameControl, ChangedSettingsAndTheInputFontReachTheFrame) {
    ZCChatFrame& frame = JoinedFrame();
    HWND clock = frame.GetDlgItem(ZC_ID_INTERNET_TIME);
    Set("ViewInternetTime", 1);
    Set("TextMagnify", 100);
    Execute(browser, ZX_PREFS_CHANGED);
    EXPECT_TRUE(IsWindowVisible(clock));
    const int extra = frame.LineExtra();
    Set("ViewInternetTime", 0);
    Set("TextMagnify", 200);
    EXPECT_EQ(Execute(browser, ZX_PREFS_CHANGED), 0);
    EXPECT_FALSE(IsWindowVisible(clock));
    EXPECT_GT(frame.LineExtra(), extra);

    QELFONTSTATE font = {};
    frame.InputView()->GetFontState(&font);
    font.style = QELFS_BOLD;
    font.textColor = RGB(0, 0, 200);
    strcpy(font.face, "Courier New");
    frame.InputView()->SetFontState(&font);
    Set("QelFontSize", 9);
    EXPECT_EQ(Execute(browser, ZX_SAVE_INPUT_FONT), 0);
    EXPECT_EQ(Setting("QelFontSize"), 12u);
    EXPECT_EQ(Setting("QelFontStyle"), QELFS_BOLD);
    EXPECT_EQ(Setting("QelFonttextColor"), RGB(0, 0, 200));
    EXPECT_EQ(std::string(store.GetCollection().GetOwnProperty("QelFonttypeFace")->GetString()),
              "Courier New");
    // What was written is what the input takes again with the settings.
    strcpy(font.face, "Times New Roman");
    frame.InputView()->SetFontState(&font);
    Execute(browser, ZX_PREFS_CHANGED);
    QELFONTSTATE again = {};
    frame.InputView()->GetFontState(&again);
    EXPECT_EQ(std::string(again.face), "Courier New");
    EndFrame();
}

// The active frame's layout goes into the "New" keys only; the plain keys wait for a frame
// that closes.
TEST_F(FrameControl, TheActiveFramesLayoutGoesIntoTheNewKeys) {
    for (bool floating : {false, true}) {
        SCOPED_TRACE(floating ? "floating" : "docked");
        ZCChatFrame& frame = JoinedFrame();
        if (floating)
            frame.ToggleFloating();
        frame.SetShowState(ZC_VIEW_CHAT);
        Set("LeftBar", 77);
        const ZCLayoutValues expected = frame.LayoutValues();
        EXPECT_EQ(Execute(browser, ZX_SAVE_LAYOUT), 1);
        for (const ZCLayoutKey& key : kZCLayoutKeys) {
            const std::string name = std::string(key.name) + "New";
            EXPECT_EQ(Setting(name.c_str()), expected.keys.*key.field) << name;
        }
        EXPECT_EQ(Setting("ShowBarsNew"), 2u) << "the chat pane only";
        EXPECT_EQ(Setting("IsFloatingNew"), floating ? 1u : 0u);
        EXPECT_EQ(Setting("LeftBar"), 77u);
        EndFrame();
    }
}

// A window of the test's that closes on IDCANCEL, as a box does.
LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND OpenBox(HWND parent) {
    static ATOM atom = [] {
        WNDCLASSA type = {};
        type.lpfnWndProc = BoxProc;
        type.hInstance = GetModuleHandleA(nullptr);
        type.lpszClassName = "KivTestCloseBox";
        return RegisterClassA(&type);
    }();
    EXPECT_NE(atom, 0);
    return CreateWindowExA(0, "KivTestCloseBox", "box", WS_POPUP | DS_MODALFRAME, 0, 0, 50, 50,
                           parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// The main program closes every frame at its end; each frame closes one box, dialog or window
// per step, keeps the parameter it began with and tells the program when it is gone.
TEST_F(FrameControl, TheCloseLoopTakesEachFramesBoxesDownOnePerStep) {
    HWND browsers[3];
    ZCChatFrame* frames[3];
    for (int i = 0; i < 3; ++i) {
        browsers[i] = BrowserWithFrame(i + 1);
        ASSERT_TRUE(browsers[i]);
        frames[i] = Frame(browsers[i]);
        ASSERT_TRUE(frames[i]);
    }
    // The first frame: its notice box, then a dialog the input opened with its own box over it.
    HWND notice = OpenBox(frames[0]->Handle());
    SendMessageA(frames[0]->Handle(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(notice));
    HWND dialog = CreateWindowExA(0, "#32770", "dialog", WS_POPUP | WS_VISIBLE | DS_MODALFRAME, 0,
                                  0, 80, 80, frames[0]->Handle(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(dialog);
    frames[0]->SetTrackNextPopup();
    SendMessageA(frames[0]->Handle(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(dialog));
    ASSERT_EQ(frames[0]->PopupTracker()->Handle(), dialog);
    HWND inner = OpenBox(dialog);
    SendMessageA(dialog, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(inner));
    ASSERT_EQ(frames[0]->PopupTracker()->TrackedPopup(), inner);
    // The second: a window that took the focus from one of its rich-text windows.
    HWND popup = OpenBox(frames[1]->Handle());
    HWND field =
        CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 20, 20, popup, nullptr, nullptr, nullptr);
    auto tracker = std::make_unique<ZCPopupTracker>();
    ASSERT_TRUE(tracker->AttachTo(field));
    frames[1]->AddFocusTracker(std::move(tracker));
    hub.Clear();

    // One pass of the main program's loop: the third frame has nothing open and goes at once.
    EXPECT_EQ(Execute(browsers[0], ZX_CLOSE_FRAME, 1), 1);
    EXPECT_EQ(Execute(browsers[1], ZX_CLOSE_FRAME, 1), 1);
    EXPECT_EQ(Execute(browsers[2], ZX_CLOSE_FRAME, 1), 0);
    EXPECT_FALSE(IsWindow(notice)) << "the notice box went first";
    EXPECT_TRUE(IsWindow(inner) && IsWindowVisible(dialog));
    EXPECT_FALSE(IsWindow(popup)) << "the window the focus went to";
    EXPECT_FALSE(IsWindow(frames[2]->Handle()));
    EXPECT_TRUE(IsWindow(frames[0]->Handle()) && IsWindow(frames[1]->Handle()));

    ASSERT_TRUE(PumpUntil([&] { return hub.Count(ZM_FRAME_CLOSED) == 3; }));
    EXPECT_FALSE(IsWindow(inner)) << "the dialog's own box";
    EXPECT_FALSE(IsWindowVisible(dialog)) << "the dialog ended";
    EXPECT_FALSE(IsWindow(frames[0]->Handle()) || IsWindow(frames[1]->Handle()));
    Pump();
    EXPECT_EQ(hub.Count(ZM_LEAVE_FRAME_ROOMS), 0u) << "the program's end, throughout";
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    for (HWND each : browsers)
        DeleteFrame(each);
}

} // namespace
