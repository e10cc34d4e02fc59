// The private chat's window: caption, sending a line and its refusals, the panes and the bar
// between them, the line of a user who left, links, and what it keeps in the settings.
#include "ZCPrivateChatSupport.h"

#include "ZCFrameLayoutSupport.h"
#include "ZCMenuTestSupport.h"

#include "BCPropertyValue.h"
#include "ZCDispatcherRecords.h"
#include "ZCPrivateChatText.h"

#include <functional>
#include <string>
#include <vector>

using namespace privatetest;

namespace {

std::vector<std::string> g_infoShown;

int NoteUserInfo(const BCRefPtr<ZCChatUser>& user, HWND) {
    g_infoShown.push_back(user->GetNickname());
    return 1;
}

RECT ChildRect(HWND chat, int id) {
    return RectIn(chat, GetDlgItem(chat, id));
}

class PrivateChatWindow : public PrivateChatFixture {
protected:
    void SetUp() override {
        PrivateChatFixture::SetUp();
        g_infoShown.clear();
    }

    // The input's line, then Enter in it.
    void TypeAndEnter(HWND chat, const std::string& text) {
        Type(chat, text);
        HWND typing = GetWindow(Input(chat), GW_CHILD);
        PostMessageA(typing, WM_KEYDOWN, VK_RETURN, 0x001C0001);
        PostMessageA(typing, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001));
    }
    // A notification of the history pane about a link, as the library sends it.
    static LRESULT Link(HWND chat, const std::string& text, DWORD flags, QELLINK* out = nullptr) {
        QELLINK link = ChatLink(text, flags);
        ZCQelNotify notify = {};
        notify.header.hwndFrom = GetDlgItem(chat, ZC_PRIVATE_HISTORY);
        notify.header.idFrom = ZC_PRIVATE_HISTORY;
        notify.header.code = QELN_LINK;
        notify.param = reinterpret_cast<LPARAM>(&link);
        LRESULT result =
            SendMessageA(chat, WM_NOTIFY, ZC_PRIVATE_HISTORY, reinterpret_cast<LPARAM>(&notify));
        if (out)
            *out = link;
        return result;
    }
    static LRESULT DragSplitter(HWND chat, int dy) {
        ZCSplitterMoved moved = {};
        moved.header.hwndFrom = GetDlgItem(chat, ZC_PRIVATE_SPLITTER);
        moved.header.idFrom = ZC_PRIVATE_SPLITTER;
        moved.header.code = ZC_SPLITTER_MOVED;
        moved.dy = dy;
        return SendMessageA(chat, WM_NOTIFY, ZC_PRIVATE_SPLITTER, reinterpret_cast<LPARAM>(&moved));
    }
    BCPropertyValue* Whisper(const char* name) {
        BCPropertyValue* value = store.LockWhisperSet()->GetOwnProperty(name);
        store.UnlockWhisperSet(0);
        return value;
    }
    // Closes the chat as the user does and waits for its thread.
    void CloseChat(HWND chat) {
        PostMessageA(chat, WM_CLOSE, 0, 0);
        ASSERT_TRUE(PumpUntil(&ThreadsGone, kTimeoutMs));
    }
};

TEST_F(PrivateChatWindow, CaptionNamesThePeerAndItsNumberWhenItHasOne) {
    Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE, zctest::Record(8, "Ann", 0));
    BCRefPtr<ZCChatUser> ann = frame->RoomList(kSite)->FindUserById(8);
    frame->OpenPrivateChat(Own(), ann, kSiteRoom);
    HWND chat = Open();
    HWND annChat = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            BCWindowRegistry::Held entry = TheWindowRegistry().Hold(BCWR_TAG_CHAT, 8, kSiteRoom);
            auto* thread = dynamic_cast<ZCPrivateChatThread*>(entry.Get());
            return thread && (annChat = thread->DialogWindow()) && IsWindowVisible(annChat);
        },
        kTimeoutMs));
    EXPECT_EQ(tolvtest::TextOf(chat), "Personal Chat With bob Kiv#12345");
    EXPECT_EQ(tolvtest::TextOf(annChat), "Personal Chat With Ann ")
        << "no number for an anonymous peer";
    // A new private chat shows only its input.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(chat, ZC_PRIVATE_HISTORY)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(chat, ZC_PRIVATE_SPLITTER)));
    EXPECT_TRUE(IsWindowVisible(Input(chat)));

    // A changed nickname shows at once.
    Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE, Bob("robert"));
    EXPECT_TRUE(
        PumpUntil([&] { return tolvtest::TextOf(chat) == "Personal Chat With robert Kiv#12345"; },
                  kTimeoutMs));
}

TEST_F(PrivateChatWindow, EnterSendsTheLineToThePeerOfItsRoom) {
    for (uint32_t room : {kSite, kDomain}) {
        SCOPED_TRACE(room);
        HWND chat = Open(room);
        ASSERT_TRUE(TakeForeground(chat));
        hub.Clear();
        Type(chat, "hi");
        const std::string html = QelBuffer(Input(chat));
        ASSERT_NE(html.find("hi"), std::string::npos);
        TypeAndEnter(chat, "hi");
        ASSERT_TRUE(
            PumpUntil([&] { return !hub.Records(ZCD_SEND_USER_MESSAGE).empty(); }, kTimeoutMs));
        // [u32 peer id][u32 room selector][the line's room envelope]
        std::vector<uint8_t> expected = {7, 0, 0, 0, static_cast<uint8_t>(room == kDomain),
                                         0, 0, 0};
        std::vector<uint8_t> envelope = RoomEnvelope(ZMSG_WHISPER, html);
        expected.insert(expected.end(), envelope.begin(), envelope.end());
        EXPECT_EQ(tolvtest::Hex(hub.Records(ZCD_SEND_USER_MESSAGE)[0].bytes),
                  tolvtest::Hex(expected));
        EXPECT_TRUE(PumpUntil([&] { return Sounds() == std::vector<std::string>{"SendChat"}; },
                              kTimeoutMs));
        // The own line shows under the own nickname, and the input is empty again.
        EXPECT_TRUE(PumpUntil([&] { return Count(History(chat), " : ") == 1; }, kTimeoutMs));
        EXPECT_NE(History(chat).find("Me"), std::string::npos);
        EXPECT_EQ(QelBuffer(Input(chat)).find("hi"), std::string::npos);
        EXPECT_EQ(Peer(room)->GetHistoryCount(), 1) << "kept with the peer";
        // The first line split the window: the input is 60 pixels high below the bar.
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(chat, ZC_PRIVATE_HISTORY)));
        EXPECT_EQ(ZCHeight(ChildRect(chat, ZC_PRIVATE_INPUT)), ZC_PRIVATE_MIN_PANE);
        CloseChat(chat);
    }
}

TEST_F(PrivateChatWindow, LinesThatCannotGoOutAreRefusedAndKept) {
    struct Case {
        const char* what;
        std::function<void()> set;
        std::string typed;
        const char* box;
    } cases[] = {
        {"empty", [] {}, "", "Can't send an empty message"},
        {"own status invisible",
         [&] {
             Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE,
                  zctest::Record(1, "Me", kOwnNumber).Status(ZSTATUS_INVISIBLE));
         },
         "psst", "Cannot send message - You are in Kiv Tolv Invisible status"},
        {"peer occupied",
         [&] {
             Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE,
                  Bob().Status(static_cast<uint8_t>(ZSTATUS_OCCUPIED)));
         },
         "psst", "User is in Occupied mode and is not accepting private messages"},
    };
    HWND chat = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        hub.Clear();
        boxes.Clear();
        Type(chat, c.typed);
        PostMessageA(chat, WM_COMMAND, ZC_PRIVATE_SEND, 0);
        ASSERT_TRUE(PumpUntil([&] { return !boxes.Texts().empty(); }, kTimeoutMs));
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.box});
        EXPECT_TRUE(hub.Records(ZCD_SEND_USER_MESSAGE).empty());
        if (!c.typed.empty()) {
            EXPECT_NE(QelBuffer(Input(chat)).find(c.typed), std::string::npos) << "kept";
        }
        Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE, zctest::Record(1, "Me", kOwnNumber));
        Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE, Bob());
    }

    // With "Close Message on Send": a line the main program did not take keeps the window open
    // and the line in it, and the user is told; one it took closes the window.
    SendMessageA(GetDlgItem(chat, ZC_PRIVATE_CLOSE_ON_SEND), BM_SETCHECK, BST_CHECKED, 0);
    hub.AnswerRecord(ZCD_SEND_USER_MESSAGE, 0);
    boxes.Clear();
    Type(chat, "lost?");
    PostMessageA(chat, WM_COMMAND, ZC_PRIVATE_SEND, 0);
    ASSERT_TRUE(PumpUntil([&] { return !hub.Records(ZCD_SEND_USER_MESSAGE).empty(); }, kTimeoutMs));
    ASSERT_TRUE(PumpUntil([&] { return !boxes.Texts().empty(); }, kTimeoutMs));
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Can not send the message : not connected to ChatRoom"});
    Pump();
    EXPECT_TRUE(IsWindow(chat));
    EXPECT_NE(QelBuffer(Input(chat)).find("lost?"), std::string::npos);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(Peer()->GetHistoryCount(), 0);
    hub.AnswerRecord(ZCD_SEND_USER_MESSAGE, 1);
    PostMessageA(chat, WM_COMMAND, ZC_PRIVATE_SEND, 0);
    EXPECT_TRUE(PumpUntil(&ThreadsGone, kTimeoutMs)) << "sent, and the window closed";
    EXPECT_TRUE(Whisper("Whisper_SendCloseDialog")->GetInt() != 0) << "kept for the next chat";
}

TEST_F(PrivateChatWindow, TheLineOfAUserWhoLeftEndsTheConversation) {
    const std::string head = "<html><body bgcolor=\"#ffffff\"><font face=\"arial\" size=\"-1\" "
                             "color=\"#808080\"><b><i>";
    const std::string tail = "</a></b></i></font></html><BR>";
    struct Case {
        const char* what;
        std::function<void()> leave;
        std::string line;
    } cases[] = {
        {"left", [&] { Info(browser, ZX_USER_INFO, ZCD_USER_INFO_LEFT, Bob()); },
         "bob has left the chatroom."},
        {"moved",
         [&] {
             Info(browser, ZX_USER_INFO, ZCD_USER_INFO_PUBLIC_SENDER, Bob());
             std::string gone = "\rhttp://c.d/";
             Data(browser, ZX_ROOM_DATA, 1, Block(std::vector<uint8_t>(gone.begin(), gone.end())));
             Info(browser, ZX_USER_INFO, ZCD_USER_INFO_LEFT, Bob());
         },
         "bob has moved to http://c.d/"},
        // Last: the room is gone then.
        {"own user", [&] { Execute(browser, ZX_ROOM_DISCONNECTED, 0); },
         "You have left the chatroom."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND chat = Open();
        c.leave();
        std::string html;
        EXPECT_TRUE(
            PumpUntil([&] { return EndsWith(html = History(chat), "<BR>" + head + c.line + tail); },
                      kTimeoutMs))
            << html;
        EXPECT_FALSE(IsWindowEnabled(Input(chat)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(chat, ZC_PRIVATE_SEND)));
        EXPECT_TRUE(IsWindow(chat)) << "readable still";
        CloseChat(chat);
        Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE, Bob()); // back in the room
    }
}

TEST_F(PrivateChatWindow, LinksOpenUsersMailAndPagesOnlyWhenClicked) {
    ZCChatFrame::SetUserInfoDialogRunner(&NoteUserInfo);
    HWND chat = Open();
    hub.Clear();
    QELLINK link = {};

    EXPECT_EQ(Link(chat, "mailto:bob@x.com", QELLINK_OPEN, &link), 1);
    ASSERT_EQ(hub.Records(ZCD_MAIL_TO).size(), 1u);
    const std::vector<uint8_t> mail = hub.Records(ZCD_MAIL_TO)[0].bytes;
    EXPECT_EQ(std::string(mail.begin(), mail.end()), std::string("bob@x.com", 10));
    EXPECT_TRUE(link.flags & QELLINK_HANDLED);

    // A private chat writes to the address as the peer wrote it.
    hub.Clear();
    EXPECT_EQ(Link(chat, "MailTo:Bob_Smith@X.Example", QELLINK_OPEN, &link), 1);
    ASSERT_EQ(hub.Records(ZCD_MAIL_TO).size(), 1u);
    const std::vector<uint8_t> upper = hub.Records(ZCD_MAIL_TO)[0].bytes;
    EXPECT_EQ(std::string(upper.begin(), upper.end()), std::string("Bob_Smith@X.Example", 20));
    hub.Clear();
    EXPECT_EQ(Link(chat, "Bob@X.Example", QELLINK_OPEN, &link), 1);
    ASSERT_EQ(hub.Records(ZCD_MAIL_TO).size(), 1u);
    const std::vector<uint8_t> plain = hub.Records(ZCD_MAIL_TO)[0].bytes;
    EXPECT_EQ(std::string(plain.begin(), plain.end()), std::string("Bob@X.Example", 14));

    hub.Clear();
    EXPECT_EQ(Link(chat, "http://c.d/", QELLINK_OPEN), 1);
    ASSERT_EQ(hub.Count(ZM_NAVIGATE), 1u);
    EXPECT_EQ(hub.Received(ZM_NAVIGATE)[0].text, "http://c.d/");
    EXPECT_EQ(hub.Received(ZM_NAVIGATE)[0].lParam, reinterpret_cast<LPARAM>(browser));

    // The peer's address opens only when a browser is for it, and whole.
    hub.Clear();
    for (const char* text :
         {"javascript:alert(1)", "file:///c:/x.exe", "\\\\host\\share\\x", "res://x.dll/y",
          "vbscript:msgbox", "http://c.d/\njavascript:x", "shown\nhttp://c.d/", "shown\nbob@x.com",
          "mailto:Boss@Corp.Example?subject=Resign&body=I%20quit", "a@b.c?cc=evil%40x.example",
          "a@b.c?attach=C%3A%5Cx.ini", "?to=a@b.c", "a@b.c<x>", "a@.c"}) {
        EXPECT_EQ(Link(chat, text, QELLINK_OPEN, &link), 1) << text;
        EXPECT_FALSE(link.flags & QELLINK_HANDLED) << text;
    }
    EXPECT_EQ(hub.Count(ZM_NAVIGATE), 0u);
    EXPECT_TRUE(hub.Records(ZCD_MAIL_TO).empty());

    // Pointing at a link, or asking for its menu, opens nothing.
    hub.Clear();
    for (DWORD flags : {QELLINK_TIPTEXT | QELLINK_TIPSHOW, QELLINK_MENU, QELLINK_PRESS})
        for (const char* text : {"http://c.d/", "bob@x.com"})
            EXPECT_EQ(Link(chat, text, flags), 1);
    EXPECT_EQ(hub.Count(ZM_NAVIGATE), 0u);
    EXPECT_TRUE(hub.Records(ZCD_MAIL_TO).empty());

    EXPECT_EQ(Link(chat, "Kiv#12345", QELLINK_TIPTEXT | QELLINK_TIPSHOW, &link), 1);
    EXPECT_STREQ(link.text, "Kiv xxx \nKiv#12345");

    // A user link opens that user's information through the frame; one that names nobody
    // valid does nothing; a number not in the room is messaged through the client.
    EXPECT_EQ(Link(chat, "ID#7", QELLINK_OPEN), 1);
    EXPECT_TRUE(
        PumpUntil([] { return g_infoShown == std::vector<std::string>{"bob"}; }, kTimeoutMs));
    EXPECT_EQ(Link(chat, "Kiv#1000", QELLINK_OPEN), 1);
    EXPECT_EQ(Link(chat, "Kiv#55555", QELLINK_OPEN), 1);
    EXPECT_TRUE(PumpUntil([&] { return hub.Count(ZM_SEND_CLIENT_MESSAGE) == 1; }, kTimeoutMs));
    EXPECT_EQ(hub.Received(ZM_SEND_CLIENT_MESSAGE)[0].lParam, 55555);
    // Sent as the own user shows itself, as the room list sends it.
    ASSERT_FALSE(Own()->IsAnonymous());
    EXPECT_EQ(hub.Received(ZM_SEND_CLIENT_MESSAGE)[0].wParam, 0u);
    frame->RoomOwnInfo(kSite).GetSet().GetOwnProperty("LoginWithKivNumber")->SetBool(0);
    Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE, zctest::Record(1, "Me", kOwnNumber));
    ASSERT_TRUE(Own()->IsAnonymous());
    EXPECT_EQ(Link(chat, "Kiv#55555", QELLINK_OPEN), 1);
    EXPECT_TRUE(PumpUntil([&] { return hub.Count(ZM_SEND_CLIENT_MESSAGE) == 2; }, kTimeoutMs));
    EXPECT_EQ(hub.Received(ZM_SEND_CLIENT_MESSAGE)[1].wParam, 1u) << "anonymous";
    Pump();
    EXPECT_EQ(g_infoShown, std::vector<std::string>{"bob"});

    // A user link's menu is that user's menu, opened by the frame on its own thread.
    {
        frametest::MenuChooser chooser;
        EXPECT_EQ(Link(chat, "ID#7", QELLINK_MENU, &link), 1);
        EXPECT_TRUE(link.flags & QELLINK_HANDLED);
        ASSERT_TRUE(PumpUntil([&] { return !chooser.shown.empty(); }, kTimeoutMs));
        EXPECT_EQ(chooser.Last()[0].text, "Personal Message");
    }

    // What another program posts to the frame in a chat's name is not done.
    PostMessageA(frame->Handle(), ZM_SHOW_USER_INFO, reinterpret_cast<WPARAM>(browser), 7);
    PostMessageA(frame->Handle(), ZM_PRIVATE_SETTINGS, reinterpret_cast<WPARAM>(browser),
                 ZC_PRIVATE_NO_SMILEYS);
    Pump();
    EXPECT_EQ(g_infoShown, std::vector<std::string>{"bob"});
    EXPECT_FALSE(Setting("DisableGraphicsSmiles") != 0);
}

TEST_F(PrivateChatWindow, TheBarBetweenThePanesKeepsBothAtLeastSixtyHigh) {
    FromBob(kSite, "first");
    HWND chat = Open();
    ASSERT_TRUE(TakeForeground(chat));
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(GetDlgItem(chat, ZC_PRIVATE_SPLITTER)); },
                          kTimeoutMs));
    RECT input = ChildRect(chat, ZC_PRIVATE_INPUT), history = ChildRect(chat, ZC_PRIVATE_HISTORY),
         bar = ChildRect(chat, ZC_PRIVATE_SPLITTER);
    EXPECT_EQ(ZCHeight(input), 60);
    EXPECT_EQ(ZCHeight(bar), 4);
    EXPECT_EQ(bar.top - history.bottom, 2);
    EXPECT_EQ(input.top - bar.bottom, 2);

    EXPECT_EQ(DragSplitter(chat, 1), 0) << "the input would be lower than 60";
    EXPECT_EQ(ZCHeight(ChildRect(chat, ZC_PRIVATE_INPUT)), 60);
    EXPECT_EQ(DragSplitter(chat, -30), 1);
    EXPECT_EQ(ZCHeight(ChildRect(chat, ZC_PRIVATE_INPUT)), 90);
    EXPECT_EQ(ZCHeight(ChildRect(chat, ZC_PRIVATE_HISTORY)), ZCHeight(history) - 30);
    const int room = ZCHeight(ChildRect(chat, ZC_PRIVATE_HISTORY)) - 60;
    EXPECT_EQ(DragSplitter(chat, -(room + 1)), 0) << "the history would be lower than 60";
    EXPECT_EQ(DragSplitter(chat, -room), 1);
    EXPECT_EQ(ZCHeight(ChildRect(chat, ZC_PRIVATE_HISTORY)), 60);
}

TEST_F(PrivateChatWindow, PlacementAndSwitchesOutliveTheWindow) {
    // A window saved left of the screen opens at the origin.
    store.LockWhisperSet()->GetOwnProperty("Whisper_WndPos")->SetULong(0x0000FFF0);
    store.UnlockWhisperSet(0);
    HWND chat = Open();
    RECT rect = {};
    GetWindowRect(chat, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);

    // Dragged off every screen, it comes back when opened again.
    SetWindowPos(chat, nullptr, 5000, 5000, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    frame->OpenPrivateChat(Own(), Peer(), kSiteRoom);
    GetWindowRect(chat, &rect);
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_LT(rect.left, desktop.right);
    EXPECT_LT(rect.top, desktop.bottom);

    // The menu's switches: into the panes at once, into the main settings when it closes.
    SetWindowPos(chat, nullptr, 30, 40, 400, 300, SWP_NOZORDER);
    for (UINT command : {41208u, 41209u, 41210u})
        PostMessageA(chat, WM_COMMAND, command, 0);
    HWND history = GetDlgItem(chat, ZC_PRIVATE_HISTORY);
    EXPECT_TRUE(
        PumpUntil([&] { return (GetQelWindowFlags(history) & QELF_TIMESTAMPS) != 0; }, kTimeoutMs));
    EXPECT_TRUE(GetQelWindowFlags(history) & QELF_NOSMILEYS);
    EXPECT_TRUE(GetQelWindowFlags(Input(chat)) & QELF_NOSMILEYS);
    EXPECT_TRUE(GetQelWindowFlags(Input(chat)) & QELF_ENTERBREAK);
    CloseChat(chat);
    EXPECT_TRUE(Setting("DisableGraphicsSmiles") != 0);
    EXPECT_TRUE(Setting("AlwaysViewTimestamp") != 0);
    EXPECT_FALSE(Setting("EnterInsertReturn") != 0);
    EXPECT_EQ(Whisper("Whisper_WndPos")->GetUInt(), ZCPrivateChatText::PackPosition(30, 40));
    EXPECT_EQ(Whisper("Whisper_WndSize")->GetUInt(), ZCPrivateChatText::PackSize(400, 300));

    // Changed preferences reach an open chat.
    chat = Open();
    store.GetCollection().GetOwnProperty("DisableGraphicsSmiles")->SetBool(0);
    store.GetCollection().GetOwnProperty("AlwaysViewTimestamp")->SetBool(0);
    Execute(browser, ZX_PREFS_CHANGED, 0);
    history = GetDlgItem(chat, ZC_PRIVATE_HISTORY);
    EXPECT_FALSE(GetQelWindowFlags(history) & (QELF_NOSMILEYS | QELF_TIMESTAMPS));
}

// The benchmarks' variable lowers a room's chat views to three lines for this frame.
class BoundedRoomViews : public PrivateChatWindow {
protected:
    void SetUp() override {
        SetEnvironmentVariableA("KIVBENCH_CHAT_VIEW_LINES", "3");
        PrivateChatWindow::SetUp();
    }
    void TearDown() override {
        PrivateChatWindow::TearDown();
        SetEnvironmentVariableA("KIVBENCH_CHAT_VIEW_LINES", nullptr);
    }
};

// A room's view keeps only its newest lines; a private chat's history keeps the whole
// conversation, which its Save and Print write, bounded only by the library's far larger limit.
TEST_F(BoundedRoomViews, ARoomKeepsItsNewestLinesAndAPrivateChatItsConversation) {
    HWND chat = Open(kSite);
    for (int i = 0; i < 8; ++i) {
        Say(browser, kSite, Bob(), RoomEnvelope(ZMSG_CHAT, "public " + std::to_string(i)));
        FromBob(kSite, "private " + std::to_string(i));
    }
    ASSERT_TRUE(PumpUntil([&] { return Count(History(chat), " : ") == 8; }, kTimeoutMs));
    const std::string history = History(chat);
    const std::string room = frame->ChatView(kSite)->GetBuffer();
    for (int i = 0; i < 8; ++i) {
        EXPECT_NE(history.find("private " + std::to_string(i)), std::string::npos) << i;
        EXPECT_EQ(room.find("public " + std::to_string(i)) != std::string::npos, i >= 5) << i;
    }
    EXPECT_EQ(GetQelLineLimit(GetDlgItem(chat, ZC_PRIVATE_HISTORY)), QEL_VIEW_LINES);
    CloseChat(chat);
}

} // namespace
