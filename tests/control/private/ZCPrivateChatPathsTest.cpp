// The private chat's quieter paths, watched from inside its thread: the window flashing while a
// line waits and stopping once the line is shown, the user's coming to the chat clearing the
// peer's event in the other frames of the room, Clear History and its question, and Save and
// Print of the conversation through the history pane.
#include "ZCPrivateChatSupport.h"

#include "BCWindowConstants.h"
#include "FwCommandIds.h"
#include "KivTolvHarness.h"
#include "QelDialogDriver.h"
#include "QelTestPrinter.h"

#include <mutex>
#include <string>
#include <vector>

using namespace privatetest;

namespace {

constexpr UINT kClearHistory = 7539;

// What a chat's thread did, as its window hooks saw it: the messages sent to its windows, those
// handled (with the handler done), and those it took from its queue.
struct SeenMessage {
    enum Kind { Sent, Handled, Taken } kind;
    HWND window;
    UINT message;
    WPARAM wParam;
};

class ThreadMessages {
public:
    explicit ThreadMessages(HWND window) {
        s_watched = this;
        const DWORD thread = GetWindowThreadProcessId(window, nullptr);
        m_hooks[0] = SetWindowsHookExA(WH_CALLWNDPROC, &OnSent, nullptr, thread);
        m_hooks[1] = SetWindowsHookExA(WH_CALLWNDPROCRET, &OnHandled, nullptr, thread);
        m_hooks[2] = SetWindowsHookExA(WH_GETMESSAGE, &OnTaken, nullptr, thread);
    }
    ~ThreadMessages() {
        for (HHOOK hook : m_hooks)
            UnhookWindowsHookEx(hook);
        s_watched = nullptr;
    }
    ThreadMessages(const ThreadMessages&) = delete;
    ThreadMessages& operator=(const ThreadMessages&) = delete;

    bool Hooked() const { return m_hooks[0] && m_hooks[1] && m_hooks[2]; }
    std::vector<SeenMessage> Seen() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_seen;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_seen.clear();
    }
    // How many of the seen messages match.
    template <typename Match> int Count(Match match) {
        int count = 0;
        for (const SeenMessage& seen : Seen())
            count += match(seen) ? 1 : 0;
        return count;
    }

private:
    void Note(SeenMessage::Kind kind, HWND window, UINT message, WPARAM wParam) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_seen.push_back({kind, window, message, wParam});
    }
    static LRESULT CALLBACK OnSent(int code, WPARAM wParam, LPARAM lParam) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && s_watched)
            s_watched->Note(SeenMessage::Sent, sent->hwnd, sent->message, sent->wParam);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK OnHandled(int code, WPARAM wParam, LPARAM lParam) {
        const auto* handled = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && s_watched)
            s_watched->Note(SeenMessage::Handled, handled->hwnd, handled->message, handled->wParam);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK OnTaken(int code, WPARAM wParam, LPARAM lParam) {
        const auto* taken = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && s_watched)
            s_watched->Note(SeenMessage::Taken, taken->hwnd, taken->message, taken->wParam);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static ThreadMessages* s_watched;
    HHOOK m_hooks[3] = {};
    std::mutex m_lock;
    std::vector<SeenMessage> m_seen;
};
ThreadMessages* ThreadMessages::s_watched = nullptr;

// The visible windows the chat owns: the boxes and dialogs open over it.
struct OwnedSearch {
    HWND chat;
    int count;
};

BOOL CALLBACK CountOwned(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<OwnedSearch*>(context);
    if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == search->chat)
        ++search->count;
    return TRUE;
}

int WindowsOver(HWND chat) {
    OwnedSearch search = {chat, 0};
    EnumThreadWindows(GetWindowThreadProcessId(chat, nullptr), &CountOwned,
                      reinterpret_cast<LPARAM>(&search));
    return search.count;
}

bool BoxStanding(const char* caption) {
    for (const kivtest::ShownBox& box : kivtest::MessageBoxesOf(GetCurrentProcessId()))
        if (box.caption == caption)
            return true;
    return false;
}

class PrivateChatPaths : public PrivateChatFixture {
protected:
    // Hands the foreground to the frame, away from every chat.
    void LeaveChats() {
        ShowWindow(frame->Handle(), SW_SHOWNA);
        ASSERT_TRUE(TakeForeground(frame->Handle()));
    }
    static bool PumpTick(const SeenMessage& seen, HWND chat) {
        return seen.kind == SeenMessage::Taken && seen.window == chat && seen.message == WM_TIMER &&
               seen.wParam == ZC_PRIVATE_PUMP_TIMER;
    }
    // A tick of the flasher's timer: a window of the chat's thread that is not the chat's.
    static bool FlashTick(const SeenMessage& seen, HWND chat) {
        return seen.kind == SeenMessage::Taken && seen.message == WM_TIMER &&
               seen.wParam == BCT_FLASH && seen.window != chat && !IsChild(chat, seen.window);
    }
    static bool CaptionDrawn(const SeenMessage& seen, HWND chat, BOOL active) {
        return seen.kind == SeenMessage::Sent && seen.window == chat &&
               seen.message == WM_NCACTIVATE && (seen.wParam != 0) == (active != 0);
    }
    // Waits for that many more pump ticks of the chat.
    static bool WaitPumpTicks(ThreadMessages& thread, HWND chat, int ticks) {
        const int now = thread.Count([&](const SeenMessage& s) { return PumpTick(s, chat); });
        return PumpUntil(
            [&] {
                return thread.Count([&](const SeenMessage& s) { return PumpTick(s, chat); }) >=
                       now + ticks;
            },
            kTimeoutMs);
    }
};

TEST_F(PrivateChatPaths, AnInactiveChatFlashesWhileALineWaitsAndStopsOnceItIsShown) {
    Watchdog watchdog("flashing", 120);
    HWND chat = Open();
    ASSERT_NE(chat, nullptr);
    LeaveChats();
    ThreadMessages thread(chat);
    ASSERT_TRUE(thread.Hooked());
    auto flashes = [&] {
        return thread.Count([&](const SeenMessage& s) { return FlashTick(s, chat); });
    };

    // An own line alone waits without flashing.
    ToBob(kSite, "mine");
    ASSERT_TRUE(WaitPumpTicks(thread, chat, 3));
    EXPECT_EQ(flashes(), 0) << "a sent line alone does not flash";

    // A line of the peer's flashes the caption on and off, every tick of the flasher.
    FromBob(kSite, "knock");
    EXPECT_TRUE(PumpUntil(
        [&] {
            return flashes() >= 3 && thread.Count([&](const SeenMessage& s) {
                return CaptionDrawn(s, chat, TRUE);
            }) && thread.Count([&](const SeenMessage& s) { return CaptionDrawn(s, chat, FALSE); });
        },
        kTimeoutMs))
        << flashes() << " flashes";
    EXPECT_EQ(Count(History(chat), "knock"), 0) << "not shown while inactive";
    EXPECT_EQ(Peer()->GetPendingCount(), 1);

    // The user comes to the chat: both lines show, own first, and the flashing ends.
    ASSERT_TRUE(TakeForeground(chat));
    std::string html;
    ASSERT_TRUE(PumpUntil([&] { return Count(html = History(chat), "knock") == 1; }, kTimeoutMs));
    EXPECT_LT(html.find("mine"), html.find("knock")) << html;
    EXPECT_TRUE(PumpUntil([&] { return Peer()->GetPendingCount() == 0; }, kTimeoutMs));
    thread.Clear();
    ASSERT_TRUE(WaitPumpTicks(thread, chat, 3));
    EXPECT_EQ(flashes(), 0) << "flashing stopped with the drain";
}

// Bob's lines wait in a second frame of the same room. The user's own coming to bob's chat in
// the first frame takes them there too; coming after the frame brought the chat back itself
// (the room list's open of a chat already open) takes nothing, since the caller dealt with it.
TEST_F(PrivateChatPaths, TheUsersActivationOfAChatTakesThePeersEventInTheOtherFrames) {
    Watchdog watchdog("acknowledge on activation", 120);
    HWND other = BrowserWithFrame(2);
    ZCChatFrame* second = Frame(other);
    ASSERT_NE(second, nullptr);
    EnterRoom(other, kSite, kSiteRoom);
    Info(other, ZX_USER_INFO, ZCD_USER_INFO_UPDATE, Bob());
    BCRefPtr<ZCChatUser> bobThere = second->RoomList(kSite)->FindUserById(kBobId);
    ASSERT_TRUE(bobThere);
    auto fromBobThere = [&](const std::string& words) {
        Info(other, ZX_USER_INFO, ZCD_USER_INFO_PRIVATE_SENDER, Bob());
        Data(other, ZX_ROOM_DATA, 2, Block(RoomEnvelope(ZMSG_WHISPER, words)));
    };

    HWND chat = Open();
    ASSERT_NE(chat, nullptr);
    ThreadMessages thread(chat);
    ASSERT_TRUE(thread.Hooked());
    auto activations = [&] {
        return thread.Count([&](const SeenMessage& s) {
            return s.kind == SeenMessage::Handled && s.window == chat && s.message == WM_ACTIVATE &&
                   LOWORD(s.wParam) != WA_INACTIVE;
        });
    };
    // Comes to the chat, unless it came forward already, and waits until its activation was
    // handled; what the chat asked of its frame meanwhile is done then.
    auto comeToChat = [&](int before) {
        ASSERT_TRUE(TakeForeground(chat));
        ASSERT_TRUE(PumpUntil([&] { return activations() > before; }, kTimeoutMs));
        SendMessageA(chat, WM_NULL, 0, 0);
        Pump();
    };

    LeaveChats();
    fromBobThere("one");
    fromBobThere("two");
    ASSERT_EQ(bobThere->GetPendingCount(), 2);
    comeToChat(activations());
    EXPECT_TRUE(PumpUntil([&] { return bobThere->GetPendingCount() == 0; }, kTimeoutMs))
        << "taken in the other frame";
    EXPECT_EQ(bobThere->GetHistoryCount(), 2);
    EXPECT_TRUE(Peer()->GetAcknowledgeOnActivate());

    // Brought back by the frame (which makes it topmost, and so may activate it at once).
    LeaveChats();
    fromBobThere("three");
    ASSERT_EQ(bobThere->GetPendingCount(), 1);
    const int before = activations();
    frame->OpenPrivateChat(Own(), Peer(), kSiteRoom);
    EXPECT_EQ(ChatWindow(), chat) << "brought back, not opened again";
    comeToChat(before);
    EXPECT_EQ(bobThere->GetPendingCount(), 1) << "the frame's own open took nothing";
    EXPECT_TRUE(Peer()->GetAcknowledgeOnActivate()) << "the next coming takes again";
    LeaveChats();
    comeToChat(activations());
    EXPECT_TRUE(PumpUntil([&] { return bobThere->GetPendingCount() == 0; }, kTimeoutMs));
    DeleteFrame(other);
}

// Clear History asks first; only OK forgets the peer's conversation and empties the pane. The
// menu offers it only while there is something to clear.
TEST_F(PrivateChatPaths, ClearHistoryAsksAndForgetsTheConversationOnlyOnOk) {
    Watchdog watchdog("clear history", 120);
    tolvtest::ZCBoxWatcher questions("Are you sure?");
    FromBob(kSite, "hello there");
    ToBob(kSite, "hi bob");
    HWND chat = Open();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(TakeForeground(chat));
    // Shown first, then moved to the peer's history.
    ASSERT_TRUE(PumpUntil([&] { return Count(History(chat), "hello there") == 1; }, kTimeoutMs));
    ASSERT_TRUE(PumpUntil([&] { return Peer()->GetHistoryCount() == 2; }, kTimeoutMs));

    HMENU user = GetSubMenu(GetMenu(chat), 3);
    auto offered = [&] {
        SendMessageA(chat, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(user), 3);
        return !(GetMenuState(user, kClearHistory, MF_BYCOMMAND) & MF_GRAYED);
    };
    ASSERT_NE(GetMenuState(user, kClearHistory, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_TRUE(offered());

    const struct {
        int answer;
        bool cleared;
    } cases[] = {{IDCANCEL, false}, {IDOK, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        questions.Clear();
        questions.SetAnswer(c.answer);
        PostMessageA(chat, WM_COMMAND, kClearHistory, 0);
        ASSERT_TRUE(PumpUntil([&] { return !questions.Texts().empty(); }, kTimeoutMs));
        EXPECT_EQ(questions.Texts(), std::vector<std::string>{"Delete ALL messages of the user?"});
        // The box has gone, and the command is done once the chat answers again.
        ASSERT_TRUE(PumpUntil([] { return !BoxStanding("Are you sure?"); }, kTimeoutMs));
        SendMessageA(chat, WM_NULL, 0, 0);
        EXPECT_EQ(Peer()->GetHistoryCount(), c.cleared ? 0 : 2);
        EXPECT_EQ(History(chat).empty(), c.cleared);
        EXPECT_EQ(offered(), !c.cleared);
    }
}

// Save and Print are the history pane's own: each brings its dialog over the chat, also after
// the peer left, when the conversation can no longer go on but can still be kept. Saved, the
// file holds the conversation; the print dialog, which offers the printer, cancelled, nothing is
// printed and nothing stays over the chat.
TEST_F(PrivateChatPaths, SaveAndPrintKeepTheConversationAlsoAfterThePeerLeft) {
    Watchdog watchdog("save and print", 120);
    qeltest::ScratchFolder folder;
    qeltest::TestPrinter printer(folder, qeltest::TestPrinterEnd::TakenAway);
    ASSERT_TRUE(printer.Ready()) << "the test printer is installed";
    const std::string printed = folder.Path("printed.ps");
    ASSERT_TRUE(printer.PrintInto(printed));
    FromBob(kSite, "keep this");
    HWND chat = Open();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(TakeForeground(chat));
    ASSERT_TRUE(PumpUntil([&] { return Count(History(chat), "keep this") == 1; }, kTimeoutMs));
    HWND history = GetDlgItem(chat, ZC_PRIVATE_HISTORY);
    ThreadMessages thread(chat);
    ASSERT_TRUE(thread.Hooked());
    // The commands (not the notifications) that reached a pane of the chat, in order.
    auto paneCommands = [&](HWND pane) {
        std::vector<UINT> commands;
        for (const SeenMessage& seen : thread.Seen())
            if (seen.kind == SeenMessage::Handled && seen.window == pane &&
                seen.message == WM_COMMAND && HIWORD(seen.wParam) == 0)
                commands.push_back(LOWORD(seen.wParam));
        return commands;
    };

    const struct {
        bool left;
        const char* file;
        const char* saved; // besides the line
    } cases[] = {{false, "chatting.txt", "bob : keep this"},
                 {true, "left.txt", "bob has left the chatroom."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left ? "after the peer left" : "while chatting");
        if (c.left) {
            Info(browser, ZX_USER_INFO, ZCD_USER_INFO_LEFT, Bob());
            ASSERT_TRUE(PumpUntil([&] { return !IsWindowEnabled(Input(chat)); }, kTimeoutMs));
        }
        thread.Clear();
        PostMessageA(chat, WM_COMMAND, fw::ID_FILE_SAVE, 0);
        HWND saveAs = qeltest::WaitForDialogOver(chat, qeltest::IsSaveAs, kTimeoutMs);
        ASSERT_NE(saveAs, nullptr) << "Save As over the chat";
        qeltest::AnswerSaveAs(saveAs, folder.Path(c.file), 1);
        ASSERT_TRUE(PumpUntil(
            [&] { return paneCommands(history) == std::vector<UINT>{QELCMD_SAVE}; }, kTimeoutMs))
            << ::testing::PrintToString(paneCommands(history));
        const std::string saved = qeltest::ReadFileBytes(folder.Path(c.file));
        EXPECT_NE(saved.find("keep this"), std::string::npos) << saved;
        EXPECT_NE(saved.find(c.saved), std::string::npos) << saved;

        PostMessageA(chat, WM_COMMAND, fw::ID_FILE_PRINT, 0);
        HWND print = qeltest::WaitForDialogOver(chat, {}, kTimeoutMs);
        ASSERT_NE(print, nullptr) << "the print dialog over the chat";
        EXPECT_EQ(qeltest::CaptionOf(print), "Print");
        ASSERT_TRUE(qeltest::IsPrintDialog(print))
            << "not the print dialog: \"" << qeltest::BoxText(print) << "\"";
        EXPECT_EQ(qeltest::CaptionOf(GetDlgItem(print, cmb4)), qeltest::kPrinterName);
        qeltest::Press(print, IDCANCEL);
        const std::vector<UINT> expected = {QELCMD_SAVE, QELCMD_PRINT};
        EXPECT_TRUE(PumpUntil([&] { return paneCommands(history) == expected; }, kTimeoutMs))
            << ::testing::PrintToString(paneCommands(history));
        EXPECT_TRUE(paneCommands(Input(chat)).empty());
        EXPECT_EQ(qeltest::ReadFileBytes(printed), "(none)") << "printed";
        EXPECT_TRUE(IsWindow(chat));
        // Nothing is left open over the chat.
        SendMessageA(chat, WM_NULL, 0, 0);
        EXPECT_EQ(WindowsOver(chat), 0);
        EXPECT_TRUE(qeltest::DialogsOver(chat).empty());
    }
}

// The File menu offers Save and Print while the history holds anything, also while the focus is
// in the input, where the user types.
TEST_F(PrivateChatPaths, SaveAndPrintAreOfferedWhileThereIsAConversation) {
    Watchdog watchdog("save and print offered", 120);
    HWND chat = Open();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(TakeForeground(chat));
    HMENU file = GetSubMenu(GetMenu(chat), 0);
    auto offered = [&](UINT command) {
        SendMessageA(chat, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
        return !(GetMenuState(file, command, MF_BYCOMMAND) & MF_GRAYED);
    };
    auto focusInInput = [&] {
        GUITHREADINFO info = {sizeof info};
        return GetGUIThreadInfo(GetWindowThreadProcessId(chat, nullptr), &info) &&
               (info.hwndFocus == Input(chat) || IsChild(Input(chat), info.hwndFocus));
    };
    const struct {
        const char* what;
        const char* line; // from bob first, if any
        bool offered;
    } cases[] = {{"an empty history", nullptr, false}, {"a line from bob", "hello", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.line) {
            FromBob(kSite, c.line);
            ASSERT_TRUE(PumpUntil([&] { return Count(History(chat), c.line) == 1; }, kTimeoutMs));
        }
        ASSERT_TRUE(PumpUntil(focusInInput, kTimeoutMs));
        EXPECT_EQ(offered(fw::ID_FILE_SAVE), c.offered);
        EXPECT_EQ(offered(fw::ID_FILE_PRINT), c.offered);
    }
}

} // namespace
