// Private chats on their threads: one per peer and room, the conversation replayed and drained
// in its order, and every way a chat ends, each without a deadlock, several times over.
#include "ZCPrivateChatSupport.h"

#include "ZCRoomUserList.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using namespace privatetest;

namespace {

constexpr int kRounds = 3;

class PrivateChats : public PrivateChatFixture {};

// What the frame's closing loop was at each ZM_CONTINUE_CLOSE it took: whether the chat and the
// frame still had their windows.
struct CloseStep {
    bool chat;
    bool frame;
    bool operator==(const CloseStep& other) const {
        return chat == other.chat && frame == other.frame;
    }
};

class CloseSteps {
public:
    CloseSteps(HWND frame, HWND chat) : m_frame(frame), m_chat(chat) {
        s_steps = this;
        m_hook = SetWindowsHookExA(WH_GETMESSAGE, &Hook, nullptr, GetCurrentThreadId());
    }
    ~CloseSteps() {
        UnhookWindowsHookEx(m_hook);
        s_steps = nullptr;
    }
    std::vector<CloseStep> steps;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const MSG* message = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && s_steps &&
            message->message == ZM_CONTINUE_CLOSE && message->hwnd == s_steps->m_frame)
            s_steps->steps.push_back(
                {IsWindow(s_steps->m_chat) != FALSE, IsWindow(s_steps->m_frame) != FALSE});
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static CloseSteps* s_steps;
    HWND m_frame, m_chat;
    HHOOK m_hook = nullptr;
};
CloseSteps* CloseSteps::s_steps = nullptr;

// The real user information dialog, on the main thread: as it is made (or, later, on a timer
// of its own) it runs the test's step once; what it is sent on the way out is logged.
class InfoDialogWatch {
public:
    InfoDialogWatch() {
        s_watch = this;
        m_hook = SetWindowsHookExA(WH_CALLWNDPROCRET, &Hook, nullptr, GetCurrentThreadId());
    }
    ~InfoDialogWatch() {
        UnhookWindowsHookEx(m_hook);
        s_watch = nullptr;
    }
    std::function<void(HWND)> whileShown;
    // Whether whileShown runs as the dialog is made, before its loop was ever idle.
    bool atOnce = false;
    std::vector<std::string> log;
    HWND owner = nullptr;

private:
    static constexpr UINT_PTR kStepTimer = 0x4B54;
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && s_watch && call->message == WM_INITDIALOG &&
            tolvtest::TextOf(call->hwnd) == "Kiv Tolv User Info")
            s_watch->Shown(call->hwnd);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    void Shown(HWND dialog) {
        log.push_back("shown");
        owner = GetWindow(dialog, GW_OWNER);
        m_dialogProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Logged)));
        if (atOnce)
            Step(dialog);
        else
            SetTimer(dialog, kStepTimer, 50, &OnStepTimer);
    }
    void Step(HWND dialog) {
        if (std::function<void(HWND)> step = std::move(whileShown))
            step(dialog);
    }
    static void CALLBACK OnStepTimer(HWND dialog, UINT, UINT_PTR id, DWORD) {
        KillTimer(dialog, id);
        if (s_watch)
            s_watch->Step(dialog);
    }
    static LRESULT CALLBACK Logged(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        WNDPROC proc = s_watch->m_dialogProc;
        if (message == ZM_CLOSE_DIALOG)
            s_watch->log.push_back("asked to close its boxes");
        else if (message == WM_DESTROY)
            s_watch->log.push_back("destroyed");
        return CallWindowProcA(proc, dialog, message, wParam, lParam);
    }
    static InfoDialogWatch* s_watch;
    HHOOK m_hook = nullptr;
    WNDPROC m_dialogProc = nullptr;
};
InfoDialogWatch* InfoDialogWatch::s_watch = nullptr;

// Boxes of a chat's thread, as a box's own command would open one: the chat posted kOpen (lParam
// a caption) opens a modal box of that caption over itself, and so does a box posted kOpen.
// What the boxes are sent on the way out is logged. The chat is subclassed on its own thread,
// from a hook of that thread's messages.
class ChatBoxes {
public:
    static constexpr UINT kOpen = WM_APP + 0x4B1;
    explicit ChatBoxes(HWND chat) {
        Clear();
        m_hook = SetWindowsHookExA(WH_GETMESSAGE, &Hook, nullptr,
                                   GetWindowThreadProcessId(chat, nullptr));
    }
    ~ChatBoxes() {
        UnhookWindowsHookEx(m_hook);
        Clear();
    }
    static HWND Find(const char* caption) {
        HWND box = FindWindowA(nullptr, caption);
        DWORD process = 0;
        GetWindowThreadProcessId(box, &process);
        return process == GetCurrentProcessId() ? box : nullptr;
    }
    static std::vector<std::string> Log() {
        std::lock_guard<std::mutex> guard(s_lock);
        return s_log;
    }

private:
    static void Clear() {
        std::lock_guard<std::mutex> guard(s_lock);
        s_log.clear();
        s_chatProc = nullptr;
    }
    static void Write(const std::string& line) {
        std::lock_guard<std::mutex> guard(s_lock);
        s_log.push_back(line);
    }
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const MSG* message = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && message->message == kOpen && !s_chatProc)
            s_chatProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
                message->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChatProc)));
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK ChatProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kOpen) {
            Open(window, lParam);
            return 0;
        }
        return CallWindowProcA(s_chatProc, window, message, wParam, lParam);
    }
    static void Open(HWND owner, LPARAM caption) {
        struct {
            DLGTEMPLATE header;
            WORD menu, windowClass, title;
        } box = {};
        box.header.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        box.header.cx = 120;
        box.header.cy = 60;
        DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &box.header, owner, &BoxProc, caption);
    }
    static INT_PTR CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_INITDIALOG:
            SetWindowTextA(box, reinterpret_cast<const char*>(lParam));
            return TRUE;
        case kOpen:
            Open(box, lParam);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) {
                Write(tolvtest::TextOf(box) + " cancelled");
                EndDialog(box, IDCANCEL);
            }
            return TRUE;
        case WM_DESTROY:
            Write(tolvtest::TextOf(box) + " destroyed");
            return TRUE;
        }
        return FALSE;
    }
    static std::mutex s_lock;
    static std::vector<std::string> s_log;
    static WNDPROC s_chatProc;
    HHOOK m_hook = nullptr;
};
std::mutex ChatBoxes::s_lock;
std::vector<std::string> ChatBoxes::s_log;
WNDPROC ChatBoxes::s_chatProc = nullptr;

// A sent message waits in this thread's queue.
bool SentMessageWaits() {
    return (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) != 0;
}

TEST_F(PrivateChats, OneChatPerPeerAndRoomAndNoneLeftWhenTheyEnd) {
    Watchdog watchdog("one chat per peer and room", 120);
    for (int round = 0; round < kRounds; ++round) {
        HWND site = Open(kSite);
        ASSERT_NE(site, nullptr);
        EXPECT_FALSE(ZCOpenPrivateChat(frame->Handle(), browser, Own(), Peer(), kSiteRoom))
            << "a second open activates the first";
        EXPECT_EQ(ChatWindow(kSite), site);
        EXPECT_EQ(TheWindowRegistry().GetCount(), 1);

        HWND domain = Open(kDomain);
        ASSERT_NE(domain, nullptr);
        EXPECT_NE(domain, site) << "the same peer met in the domain room has a chat of its own";
        EXPECT_EQ(TheWindowRegistry().GetCount(), 2);
        EXPECT_NE(frame->IsPrivateChatOpen(kBobId, kSiteRoom), 0);
        EXPECT_EQ(frame->IsPrivateChatOpen(kBobId, "http://elsewhere/"), 0);
        ASSERT_TRUE(TakeForeground(domain));
        EXPECT_EQ(frame->IsPrivateChatOpen(kBobId, kDomainRoom), -1) << "the foreground chat";
        EXPECT_EQ(frame->IsPrivateChatOpen(kBobId, kSiteRoom), 1);

        // The user closes both.
        PostMessageA(site, WM_COMMAND, IDCANCEL, 0);
        PostMessageA(domain, WM_CLOSE, 0, 0);
        ASSERT_TRUE(PumpUntil(&ThreadsGone, kTimeoutMs)) << "both threads ended";
        EXPECT_FALSE(IsWindow(site));
        EXPECT_FALSE(IsWindow(domain));
        EXPECT_EQ(frame->IsPrivateChatOpen(kBobId, kSiteRoom), 0);
    }
    EXPECT_EQ(ZCStatisticsReadShared(statistics, ZSTAT_PRIVATE_CHATS),
              static_cast<uint32_t>(2 * kRounds))
        << "one count per chat opened";
}

TEST_F(PrivateChats, HistoryThenPendingOnOpenAndSentBeforeReceivedInATick) {
    Watchdog watchdog("replay and drain", 120);
    for (int round = 0; round < kRounds; ++round) {
        const std::string n = std::to_string(round);
        ToBob(kSite, "mine" + n);
        FromBob(kSite, "his" + n);
        // A request for the own number waits for its own dialog, which the chat does not show.
        FromBob(kSite, "why" + n, ZMSG_NUMBER_REQUEST);
        ASSERT_EQ(Peer()->GetPendingCount(), 2);
        HWND chat = Open();
        ASSERT_NE(chat, nullptr);
        ASSERT_TRUE(TakeForeground(chat));
        std::string html;
        ASSERT_TRUE(
            PumpUntil([&] { return Count(html = History(chat), "his" + n) == 1; }, kTimeoutMs));
        EXPECT_LT(html.find("mine" + n), html.find("his" + n)) << "history first: " << html;
        // The chat takes what it showed from the waiting lines a moment after it shows them.
        EXPECT_TRUE(PumpUntil([&] { return Peer()->GetPendingCount() == 1; }, kTimeoutMs))
            << "shown is taken";
        Pump();
        EXPECT_EQ(Peer()->GetPendingCount(), 1);
        EXPECT_EQ(Peer()->GetFirstPendingType(), ZMSG_NUMBER_REQUEST) << "the request still waits";
        EXPECT_EQ(Count(History(chat), "why" + n), 0);
        Peer()->PopFirstPending();

        // While the chat is not active, lines wait; one tick shows the own ones first.
        HWND other = frame->Handle();
        ShowWindow(other, SW_SHOWNA);
        ASSERT_TRUE(TakeForeground(other));
        FromBob(kSite, "later" + n);
        ToBob(kSite, "reply" + n);
        Pump();
        EXPECT_EQ(Count(History(chat), "later" + n), 0) << "not shown while inactive";
        ASSERT_TRUE(TakeForeground(chat));
        ASSERT_TRUE(
            PumpUntil([&] { return Count(html = History(chat), "later" + n) == 1; }, kTimeoutMs));
        EXPECT_LT(html.find("reply" + n), html.find("later" + n)) << html;
        EXPECT_TRUE(PumpUntil([&] { return Peer()->GetPendingCount() == 0; }, kTimeoutMs));

        PostMessageA(chat, WM_CLOSE, 0, 0);
        ASSERT_TRUE(PumpUntil(&ThreadsGone, kTimeoutMs));
        Peer()->ClearMessages();
    }
}

// The user attends to bob's lines with a double click on his row: the chat opens with all of
// them, and none waits any more; another double click brings that chat back and opens no other.
// A flood of lines makes no more than the one chat.
TEST_F(PrivateChats, ADoubleClickOnTheRowOfAUserWithALineOpensTheirChat) {
    Watchdog watchdog("double click on a row", 120);
    ZCRoomUserList* list = frame->RoomList(kSite);
    auto doubleClick = [&] {
        const int row = list->FindItemByData(Peer().Get());
        ASSERT_GE(row, 0);
        ListView_SetItemState(list->Handle(), row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        RECT rect = {};
        ListView_GetItemRect(list->Handle(), row, &rect, LVIR_BOUNDS);
        SendMessageA(list->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON,
                     MAKELPARAM(rect.left + 5, rect.top + 2));
    };
    for (int round = 0; round < kRounds; ++round) {
        const std::string words = "knock" + std::to_string(round) + ".";
        const int lines = round == 0 ? 1 : 300;
        for (int i = 0; i < lines; ++i)
            FromBob(kSite, words);
        ASSERT_EQ(Peer()->GetPendingCount(), lines);
        doubleClick();
        HWND chat = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (chat = ChatWindow(kSite)) && IsWindowVisible(chat); },
                              kTimeoutMs));
        EXPECT_EQ(Peer()->GetPendingCount(), 0);
        ASSERT_TRUE(TakeForeground(chat));
        EXPECT_TRUE(PumpUntil([&] { return Count(History(chat), words) == lines; }, kTimeoutMs))
            << Count(History(chat), words);
        doubleClick();
        Pump();
        EXPECT_EQ(ChatWindow(kSite), chat);
        EXPECT_EQ(TheWindowRegistry().GetCount(), 1);
        PostMessageA(chat, WM_CLOSE, 0, 0);
        ASSERT_TRUE(PumpUntil(&ThreadsGone, kTimeoutMs));
        Peer()->ClearMessages();
    }
}

} // namespace

namespace {

TEST_F(PrivateChats, TheFrameClosesItsChatOneStepAtATime) {
    Watchdog watchdog("the frame's close with a chat", 120);
    // Each round in a frame of its own: the close ends it.
    for (int round = 0; round < kRounds; ++round) {
        if (round > 0) {
            DeleteFrame(browser);
            browser = BrowserWithFrame(round + 1);
            frame = Frame(browser);
            for (uint32_t room : {kSite, kDomain}) {
                EnterRoom(browser, room, RoomNameOf(room));
                Info(browser, ZXRoomCode(ZX_USER_INFO, room), ZCD_USER_INFO_UPDATE, Bob());
            }
        }
        HWND chat = Open();
        ASSERT_NE(chat, nullptr);
        HWND window = frame->Handle();
        CloseSteps close(window, chat);
        EXPECT_EQ(Execute(browser, ZX_CLOSE_FRAME, ZX_CLOSE_QUIT), 1) << "more to close";
        EXPECT_FALSE(IsWindow(chat)) << "the chat closed and its thread ended";
        EXPECT_TRUE(IsWindow(window));
        ASSERT_TRUE(PumpUntil([&] { return !IsWindow(window); }, kTimeoutMs));
        EXPECT_EQ(close.steps, (std::vector<CloseStep>{{false, true}}));
        EXPECT_TRUE(ThreadsGone());
        EXPECT_EQ(Execute(browser, ZX_IS_ROOM_JOINED, 0), 0) << "the closed frame answers 0";
        EXPECT_EQ(hub.Count(ZM_FRAME_CLOSED), static_cast<size_t>(round + 1));
    }
}

TEST_F(PrivateChats, AUserInformationDialogOverTheChatClosesFirst) {
    Watchdog watchdog("the frame's close with a dialog over the chat", 120);
    for (int round = 0; round < kRounds; ++round) {
        if (round > 0) {
            DeleteFrame(browser);
            browser = BrowserWithFrame(round + 1);
            frame = Frame(browser);
            EnterRoom(browser, kSite, kSiteRoom);
            Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE, Bob());
        }
        InfoDialogWatch info;
        // The last round closes while the dialog is still being made.
        info.atOnce = round == kRounds - 1;
        HWND chat = Open();
        ASSERT_NE(chat, nullptr);
        HWND window = frame->Handle();
        CloseSteps close(window, chat);
        long first = -1;
        bool chatDuringFirst = false;
        info.whileShown = [&](HWND) {
            first = Execute(browser, ZX_CLOSE_FRAME, ZX_CLOSE_QUIT);
            chatDuringFirst = IsWindow(chat) != FALSE;
        };
        // The user asks for the peer's information in the chat's menu.
        PostMessageA(chat, WM_COMMAND, 7501, 0);
        ASSERT_TRUE(PumpUntil([&] { return !IsWindow(window); }, kTimeoutMs));
        EXPECT_EQ(info.owner, chat) << "the dialog is over the chat";
        EXPECT_EQ(first, 1);
        EXPECT_TRUE(chatDuringFirst) << "the first step closes only the dialog";
        EXPECT_EQ(info.log,
                  (std::vector<std::string>{"shown", "asked to close its boxes", "destroyed"}));
        // The dialog's step, then the chat's, then the frame: each after a ZM_CONTINUE_CLOSE.
        EXPECT_EQ(close.steps, (std::vector<CloseStep>{{true, true}, {false, true}}));
        EXPECT_TRUE(ThreadsGone());
    }
}

// A box over the chat that opened a box of its own: a close takes the second one down before
// it cancels the first, and then the chat ends.
TEST_F(PrivateChats, ABoxOpenedFromABoxOverTheChatIsTakenDownFirst) {
    Watchdog watchdog("the close of a chat with two boxes over it", 120);
    static const char kInner[] = "Box over the chat";
    static const char kNested[] = "Box over the box";
    HWND chat = Open();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(TakeForeground(chat));
    ChatBoxes boxes(chat);
    PostMessageA(chat, ChatBoxes::kOpen, 0, reinterpret_cast<LPARAM>(kInner));
    HWND inner = nullptr;
    ASSERT_TRUE(
        PumpUntil([&] { return (inner = ChatBoxes::Find(kInner)) != nullptr; }, kTimeoutMs));
    // The box's loop ran idle and the chat tracks what opens over the box (the framework's
    // subclass marks the box); without a tracker the box opens its own box all the same.
    PumpUntil([&] { return GetPropA(inner, fw::kFwTranslateProp) != nullptr; }, 3000);
    EXPECT_EQ(Chat()->InnerBox(), inner);
    PostMessageA(inner, ChatBoxes::kOpen, 0, reinterpret_cast<LPARAM>(kNested));
    HWND nested = nullptr;
    ASSERT_TRUE(
        PumpUntil([&] { return (nested = ChatBoxes::Find(kNested)) != nullptr; }, kTimeoutMs));
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == nested; }, kTimeoutMs));

    HWND window = frame->Handle();
    EXPECT_EQ(Execute(browser, ZX_CLOSE_FRAME, ZX_CLOSE_QUIT), 1) << "more to close";
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(window); }, kTimeoutMs));
    EXPECT_TRUE(ThreadsGone());
    const std::vector<std::string> log = ChatBoxes::Log();
    ASSERT_GE(log.size(), 2u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[0], std::string(kNested) + " destroyed") << ::testing::PrintToString(log);
    EXPECT_EQ(log[1], std::string(kInner) + " cancelled");
}

TEST_F(PrivateChats, APageWithoutRoomsEndsTheChatsOfBothRooms) {
    Watchdog watchdog("room state 3 with two chats", 120);
    for (int round = 0; round < kRounds; ++round) {
        HWND site = Open(kSite), domain = Open(kDomain);
        ASSERT_TRUE(site && domain);
        EXPECT_EQ(Execute(browser, ZX_ROOM_STATE, ZX_STATE_SUSPEND), 0);
        EXPECT_TRUE(ThreadsGone()) << "both ended before the command returned";
        EXPECT_FALSE(IsWindow(site));
        EXPECT_FALSE(IsWindow(domain));
        EXPECT_TRUE(frame->IsWindow());
    }
}

TEST_F(PrivateChats, ClosingWhileTheChatWaitsForTheHub) {
    Watchdog watchdog("closing while the chat sends", 180);
    hub.handler = [](const tolvtest::HubMessage& message) -> LRESULT {
        if (message.message == WM_COPYDATA && message.wParam == ZCD_SEND_USER_MESSAGE)
            Sleep(300); // the main program takes its time
        return 1;
    };
    const char* ways[] = {"DeleteFrame", "close loop", "room state"};
    for (int round = 0; round < 2 * kRounds; ++round) {
        const std::string way = ways[round % 3];
        SCOPED_TRACE(way);
        if (!frame) {
            browser = BrowserWithFrame(round + 1);
            frame = Frame(browser);
            EnterRoom(browser, kSite, kSiteRoom);
            Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE, Bob());
        }
        HWND chat = Open();
        ASSERT_NE(chat, nullptr);
        // What waits below must be the chat's send alone: the box watch, which reads the texts
        // of this thread's dialogs by messages, pauses, and what the chat's opening sent this
        // thread (it took the foreground from this thread's frame) is handled once the chat's
        // thread has answered.
        boxes.Pause(true);
        kivtest::SendWithTimeout(chat, WM_NULL, 0, 0);
        Pump();
        hub.Clear();
        Type(chat, "still there? " + std::to_string(round));
        PostMessageA(chat, WM_COMMAND, ZC_PRIVATE_SEND, 0);
        // The chat's thread is inside its send to this thread when the close begins.
        const DWORD start = GetTickCount();
        while (!SentMessageWaits() && GetTickCount() - start < kTimeoutMs)
            Sleep(5);
        ASSERT_TRUE(SentMessageWaits());
        if (way == "DeleteFrame") {
            EXPECT_TRUE(DeleteFrame(browser));
            frame = nullptr;
        } else if (way == "close loop") {
            HWND window = frame->Handle();
            EXPECT_EQ(Execute(browser, ZX_CLOSE_FRAME, ZX_CLOSE_QUIT), 1);
            ASSERT_TRUE(PumpUntil([&] { return !IsWindow(window); }, kTimeoutMs));
            DeleteFrame(browser);
            frame = nullptr;
        } else {
            Execute(browser, ZX_ROOM_STATE, ZX_STATE_SUSPEND);
        }
        EXPECT_TRUE(ThreadsGone());
        EXPECT_FALSE(IsWindow(chat));
        // Other records may go out too: a suspended frame closes its chat pane, which the room's
        // users are told.
        const std::string line = "still there? " + std::to_string(round);
        size_t lines = 0;
        for (const tolvtest::HubMessage& record : hub.Records(ZCD_SEND_USER_MESSAGE))
            lines += std::search(record.bytes.begin(), record.bytes.end(), line.begin(),
                                 line.end()) != record.bytes.end();
        EXPECT_EQ(lines, 1u) << "the line went out";
        boxes.Pause(false);
    }
    hub.handler = nullptr;
}

TEST_F(PrivateChats, RenamesAndLinesWhileTheChatDrains) {
    Watchdog watchdog("1000 records while the chat drains", 240);
    for (int round = 0; round < 2; ++round) {
        HWND chat = Open();
        ASSERT_NE(chat, nullptr);
        ASSERT_TRUE(TakeForeground(chat));
        const std::string tag = "r" + std::to_string(round) + "-";
        for (int i = 0; i < 1000; ++i) {
            Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE,
                 Bob("bob" + std::to_string(i))
                     .Status(static_cast<uint8_t>(i % 2 ? ZSTATUS_AWAY : ZSTATUS_ONLINE)));
            if (i % 10 == 0)
                FromBob(kSite, tag + std::to_string(i) + ".");
            if (i % 50 == 0)
                Pump();
        }
        Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE,
             Bob("bob-final").Status(static_cast<uint8_t>(ZSTATUS_ONLINE)));
        EXPECT_TRUE(PumpUntil(
            [&] { return tolvtest::TextOf(chat) == "Personal Chat With bob-final Kiv#12345"; },
            kTimeoutMs))
            << tolvtest::TextOf(chat);
        ASSERT_TRUE(TakeForeground(chat));
        EXPECT_TRUE(PumpUntil([&] { return Count(History(chat), tag) == 100; }, kTimeoutMs))
            << Count(History(chat), tag);
        EXPECT_TRUE(PumpUntil([&] { return Peer()->GetPendingCount() == 0; }, kTimeoutMs));
        PostMessageA(chat, WM_CLOSE, 0, 0);
        ASSERT_TRUE(PumpUntil(&ThreadsGone, kTimeoutMs));
    }
}

} // namespace
