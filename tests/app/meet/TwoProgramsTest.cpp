// Two users meet: kivtolv.exe runs here for alice and in a second Wine prefix for bob, both
// against one chat-service simulator, each following a browser stand-in on the same page, each
// with the chat frame control. What each program's frame shows is read from inside its process
// by the frame probe: the rows of its user lists and the HTML of its chat views.
#include "TwoProgramsFixture.h"

namespace meet {
namespace {

TEST_F(TwoPrograms, MeetInTheRoomsOfTheirPage) {
    ASSERT_TRUE(Members(kPage, 2));
    ASSERT_TRUE(Members(kDomain, 2));

    // Each program's frame lists the other user in both rooms.
    FrameState alice, bobs;
    EXPECT_TRUE(WaitUntil(
        [&] { return AliceFrame(alice) && Lists(alice, 0, "bob") && Lists(alice, 1, "bob"); },
        kMeetTimeoutMs))
        << "alice's frame lists bob";
    EXPECT_TRUE(WaitUntil(
        [&] { return BobFrame(bobs) && Lists(bobs, 0, "alice") && Lists(bobs, 1, "alice"); },
        kMeetTimeoutMs))
        << "bob's frame lists alice";

    // alice types a line into her frame and presses Enter: it shows in both frames' site views
    // as the renderer writes it, hers as her own line.
    const std::string said = AliceProbe("say", {"hello bob"});
    ASSERT_NE(said.find("hello bob"), std::string::npos) << said;
    EXPECT_TRUE(WaitUntil(
        [&] {
            return BobFrame(bobs) && EndsWith(bobs.views[0], AliceLine(bobs.views[0], said, false));
        },
        kMeetTimeoutMs))
        << bobs.views[0];
    EXPECT_TRUE(WaitUntil(
        [&] {
            return AliceFrame(alice) &&
                   EndsWith(alice.views[0], AliceLine(alice.views[0], said, true));
        },
        kMeetTimeoutMs))
        << alice.views[0];
    EXPECT_EQ(bobs.views[1].find("hello bob"), std::string::npos) << "not in the domain room";

    // bob presses his beep button and reads its note: alice's site view shows his beep line.
    ASSERT_TRUE(bob.Press("click 5012"));
    ASSERT_EQ(bob.Window("answer \"Kiv Tolv\" 1"), "pressed") << "the beep note";
    EXPECT_TRUE(WaitUntil(
        [&] { return AliceFrame(alice) && EndsWith(alice.views[0], BobsBeep(alice.views[0])); },
        kMeetTimeoutMs))
        << alice.views[0];

    // Vuv Irevud's popular sites of every interest ("General") hold the shared page.
    const std::string answer = "report 160/131071, ";
    EXPECT_EQ(run.Send(ZM_HOT_PLACES_QUERY, 99), 1);
    EXPECT_TRUE(WaitUntil(
        [&] {
            for (const std::string& entry : setup.EngineLog()) {
                if (entry.find(answer) != std::string::npos &&
                    entry.find(std::string(" \"") + kPage + "\" 2") != std::string::npos)
                    return true;
            }
            return false;
        },
        kMeetTimeoutMs));

    // alice goes to another page of the site: bob sees her leave his site room for it; the
    // domain room they still share.
    HWND edit = browser.AddressEdit();
    SendWithTimeout(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kNextPage));
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0x1C0001);
    PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC01C0001);
    EXPECT_TRUE(Members(kPage, 1));
    EXPECT_TRUE(
        WaitUntil([&] { return BobFrame(bobs) && !Lists(bobs, 0, "alice"); }, kMeetTimeoutMs))
        << "alice left bob's site room";
    const std::string left =
        "<BR>" + ZCChatLineHtml::UserLeftLine(0xFFFFFF, "Kiv#1001", "alice", kNextPage,
                                              LastTimeStamp(bobs.views[0]), false, false);
    EXPECT_TRUE(EndsWith(bobs.views[0], left)) << bobs.views[0];
    EXPECT_TRUE(Members(kDomain, 2));
    EXPECT_TRUE(Lists(bobs, 1, "alice")) << "nobody left the domain room";
}

TEST_F(TwoPrograms, APrivateLineOpensAChatInTheOtherProgramAndTheAnswerComesBack) {
    ASSERT_TRUE(Members(kPage, 2));
    FrameState alice, bobs;
    ASSERT_TRUE(
        WaitUntil([&] { return AliceFrame(alice) && Lists(alice, 0, "bob"); }, kMeetTimeoutMs));
    ASSERT_TRUE(
        WaitUntil([&] { return BobFrame(bobs) && Lists(bobs, 0, "alice"); }, kMeetTimeoutMs));

    // alice opens a private chat with bob from her site list and writes to him.
    ASSERT_EQ(AliceProbe("open", {"0", "bob"}), "opened");
    std::vector<ChatState> hers, his;
    ASSERT_TRUE(WaitUntil(
        [&] { return (hers = frameprobe::ReadChats(AliceProbe("chats", {"bob"}))).size() == 1; },
        kMeetTimeoutMs));
    EXPECT_EQ(hers[0].caption, "Personal Chat With bob Kiv#1002");
    const std::string said = AliceProbe("chatsay", {"bob", "psst, bob"});
    ASSERT_TRUE(Has(said, "psst, bob")) << said;
    EXPECT_TRUE(WaitUntil(
        [&] {
            hers = frameprobe::ReadChats(AliceProbe("chats", {"bob"}));
            return hers.size() == 1 && Has(hers[0].history, "psst, bob");
        },
        kMeetTimeoutMs))
        << "her own line in her chat";

    // In bob's program the line waits on alice's row; he opens it, and a chat of his shows it
    // under her nickname.
    ASSERT_EQ(bob.Probe(" open 0 alice", "opened.txt"), "opened");
    EXPECT_TRUE(WaitUntil(
        [&] {
            his = frameprobe::ReadChats(bob.Probe(" chats alice", "chats.txt"));
            return his.size() == 1 && Has(his[0].history, "psst, bob");
        },
        kMeetTimeoutMs))
        << (his.empty() ? std::string() : his[0].history);
    ASSERT_EQ(his.size(), 1u);
    EXPECT_EQ(his[0].caption, "Personal Chat With alice Kiv#1001");
    EXPECT_TRUE(Has(his[0].history, "alice"));

    // His answer shows in her chat, after her line; and in his.
    const std::string answer = bob.Probe(" chatsay alice \"hi alice\"", "said.txt");
    ASSERT_TRUE(Has(answer, "hi alice")) << answer;
    EXPECT_TRUE(WaitUntil(
        [&] {
            hers = frameprobe::ReadChats(AliceProbe("chats", {"bob"}));
            return hers.size() == 1 && Has(hers[0].history, "hi alice");
        },
        kMeetTimeoutMs))
        << (hers.empty() ? std::string() : hers[0].history);
    ASSERT_EQ(hers.size(), 1u);
    EXPECT_LT(hers[0].history.find("psst, bob"), hers[0].history.find("hi alice"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            his = frameprobe::ReadChats(bob.Probe(" chats alice", "chats.txt"));
            return his.size() == 1 && Has(his[0].history, "hi alice");
        },
        kMeetTimeoutMs));

    // Both programs quit with their chats open: each frame ends its chat first.
    bob.Stop();
    EXPECT_EQ(run.Quit(), 0);
}

// The row of the user in the room's list, -1 when it is not listed.
int RowOf(const FrameState& frame, int room, const std::string& nick) {
    const std::vector<std::string>& rows = frame.users[room];
    auto found = std::find(rows.begin(), rows.end(), nick);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

class AnonymousAlice : public TwoPrograms {
protected:
    bool AliceAnonymous() const override { return true; }
    // What bob's hover popup says over alice's row; "" when the probe did not see it: it hides
    // after a few seconds, or at the first move of the display's mouse.
    std::string BobHovers(int row) {
        if (bob.Window("act 3 " + std::to_string(row)).empty())
            return std::string();
        return bob.Window("popup");
    }
};

TEST_F(AnonymousAlice, BobAsksForHerNumberAndSeesItOnceSheGrantsIt) {
    ASSERT_TRUE(Members(kPage, 2));
    FrameState alice, bobs;
    ASSERT_TRUE(
        WaitUntil([&] { return BobFrame(bobs) && Lists(bobs, 0, "alice"); }, kMeetTimeoutMs));
    ASSERT_TRUE(
        WaitUntil([&] { return AliceFrame(alice) && Lists(alice, 0, "bob"); }, kMeetTimeoutMs));
    const int aliceRow = RowOf(bobs, 0, "alice");
    std::string before;
    EXPECT_TRUE(WaitUntil([&] { return !(before = BobHovers(aliceRow)).empty(); }, kMeetTimeoutMs));
    EXPECT_EQ(before.substr(0, 8), "alice :\n") << "no number before the grant";

    // bob asks through his list, with a reason.
    ASSERT_EQ(bob.Window("act 1 " + std::to_string(aliceRow)), "posted");
    ASSERT_EQ(bob.Window("answer \"Request User's Kiv#\" 1 1000 \"let us talk\""), "pressed");

    // alice attends bob's row: his request, with his reason; she sends her number.
    const DWORD pid = run.Pid();
    HWND frame = FindWindowOf(pid, [](HWND window) {
        char name[64] = "";
        return GetClassNameA(window, name, sizeof name) && std::string(name) == "KivTolvFrameClass";
    });
    ASSERT_TRUE(frame);
    HWND list = GetDlgItem(frame, 5005);
    HWND request = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            PostMessageA(list, RegisterWindowMessageA("KivTolvUserAction"), 2,
                         RowOf(alice, 0, "bob"));
            return WaitUntil(
                [&] { return (request = ShownWindowOf(pid, "Received Kiv# Request")) != nullptr; },
                3000);
        },
        kMeetTimeoutMs));
    char reason[64] = "";
    SendWithTimeout(GetDlgItem(request, 1001), WM_GETTEXT, sizeof reason,
                    reinterpret_cast<LPARAM>(reason));
    EXPECT_STREQ(reason, "let us talk");
    PostMessageA(request, WM_COMMAND, IDOK, 0);

    // bob's list now holds her number, and his hover shows her details with it.
    std::string details;
    EXPECT_TRUE(WaitUntil(
        [&] {
            details = BobHovers(aliceRow);
            return details.rfind("alice (Kiv#1001) :", 0) == 0;
        },
        kMeetTimeoutMs))
        << details;
    EXPECT_NE(details.find("Interests:"), std::string::npos) << details;
}

TEST_F(TwoPrograms, VuvIrevudListsThePageTheyShareAndOpensAChosenOne) {
    ASSERT_TRUE(Members(kPage, 2));
    ASSERT_TRUE(Members(kDomain, 2));
    const DWORD pid = run.Pid();

    // alice's frame, which shows its site room, opens Vuv Irevud: the sites of every interest.
    EXPECT_EQ(run.Send(ZM_SHOW_HOT_PLACES, 0, 1), 1);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (dialog = ShownWindowOf(pid, "Kiv Tolv Most Popular Sites")) != nullptr; },
        kMeetTimeoutMs));
    HWND categories = GetDlgItem(dialog, 1035);
    RemoteListView list(GetDlgItem(dialog, 1030));
    using Rows = std::vector<std::vector<std::string>>;
    auto shows = [&](const Rows& rows) {
        return WaitUntil([&] { return list.Rows() == rows; }, kMeetTimeoutMs);
    };
    EXPECT_TRUE(shows({{kPage, "2"}})) << "the page both users are on, with both";

    // Their interest lists the page too; one that neither has, nothing.
    auto choose = [&](WPARAM entry) {
        SendWithTimeout(categories, LB_SETCURSEL, entry, 0);
        SendWithTimeout(dialog, WM_COMMAND, MAKEWPARAM(1035, LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(categories));
    };
    choose(1); // "Art", the first interest by name
    ShownBox box;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const ShownBox& shown : MessageBoxesOf(pid)) {
                if (GetWindow(shown.window, GW_OWNER) == dialog)
                    box = shown;
            }
            return box.window != nullptr;
        },
        kMeetTimeoutMs));
    EXPECT_EQ(box.caption, "KivTolv");
    EXPECT_EQ(box.text, "There are no Vuv Irevud available for the requested interest");
    AnswerMessageBox(box);
    choose(6); // "Cooking"
    EXPECT_TRUE(shows({{kPage, "2"}}));

    // The frame, now showing its domain room, asks again: the open window shows the domain room
    // of the same interest.
    EXPECT_EQ(run.Send(ZM_SHOW_HOT_PLACES, 0, 0), 1);
    EXPECT_TRUE(shows({{kDomain, "2"}}));

    // alice chooses it: her browser goes to the domain, and the window closes.
    EXPECT_EQ(run.Send(ZM_FRAME_ACTIVATED, 0, reinterpret_cast<LPARAM>(browser.Frame())), 1);
    ASSERT_TRUE(list.Select(0));
    SendWithTimeout(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, kMeetTimeoutMs));
    EXPECT_TRUE(Members("http://meet.test", 1)) << "alice entered the domain's own page";
    EXPECT_TRUE(Members(kPage, 1));
}

// The Preferences' page that holds the control.
HWND PageOf(HWND preferences, int control) {
    for (HWND child = GetWindow(preferences, GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgItem(child, control))
            return child;
    }
    return nullptr;
}

TEST_F(TwoPrograms, ANicknameChangedInThePreferencesIsTheOneTheOtherSeesNextTime) {
    ASSERT_TRUE(Members(kPage, 2));
    FrameState bobs;
    ASSERT_TRUE(
        WaitUntil([&] { return BobFrame(bobs) && Lists(bobs, 0, "alice"); }, kMeetTimeoutMs));

    // alice types her new nickname on the Login page of her Preferences and presses OK.
    EXPECT_EQ(run.Send(ZM_SHOW_PREFERENCES, reinterpret_cast<WPARAM>(browser.Frame()), 0), 1);
    HWND preferences = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (preferences = ShownWindowOf(run.Pid(), "Preferences")) != nullptr; }));
    HWND login = PageOf(preferences, 1069);
    ASSERT_NE(login, nullptr);
    SendWithTimeout(GetDlgItem(login, 1000), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("alicia"));
    SendWithTimeout(preferences, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(preferences); }));
    // The rooms see the nickname from her next session on.

    browser.Stop();
    ASSERT_EQ(run.Quit(), 0);
    ASSERT_TRUE(Members(kPage, 1));
    BCPreferenceStore saved;
    ASSERT_TRUE(LoadStore(saved, setup.SettingsFile()));
    const char* nickname = saved.GetCollection().GetOwnProperty("NickName")->GetString();
    EXPECT_STREQ(nickname ? nickname : "", "alicia") << "in her settings file";

    // Her next run: the chat engine is told the new nickname, and bob's frame gets her record
    // with it.
    setup.Apply();
    ASSERT_TRUE(run.Launch());
    ASSERT_TRUE(run.WaitStarted());
    ASSERT_TRUE(browser.Open("iexplore", std::string("--url ") + kPage));
    ASSERT_TRUE(Members(kPage, 2));
    EXPECT_TRUE(WaitUntil(
        [&] {
            for (const std::string& line : setup.EngineLog()) {
                if (line.find("SetIdentity(") != std::string::npos &&
                    line.find("alicia") != std::string::npos)
                    return true;
            }
            return false;
        },
        kMeetTimeoutMs));
    EXPECT_TRUE(
        WaitUntil([&] { return BobFrame(bobs) && Lists(bobs, 0, "alicia"); }, kMeetTimeoutMs))
        << "bob's frame lists her as alicia";
}

} // namespace
} // namespace meet
