// One program in a busy room: kivtolv.exe with the chat frame control follows a browser
// stand-in on a page whose room virtual users of the chat-service simulator join and talk in.
// What the frame shows is read from inside the program by the frame probe; the frame's windows
// are asked directly, from this process, while the room is busy.
#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "BrowserDriver.h"
#include "FrameProbeDump.h"
#include "KivTolvHarness.h"
#include "SimChatUser.h"
#include "SimProcess.h"
#include "ZCMessageCodes.h"
#include "ZCMessageEnvelope.h"
#include "ZCMessageFactory.h"
#include "ZCSettingsFile.h"
#include "ZCShownName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

using frameprobe::FrameState;
using namespace kivtest;

namespace {

constexpr char kPage[] = "http://busy.test/page";
constexpr DWORD kRoomTimeoutMs = 60000;
constexpr uint32_t kFirstVirtualOwner = 5000;
// The chat frame's site view and input.
constexpr int kSiteView = 5001;
constexpr int kInput = 5002;

std::vector<uint8_t> ChatEnvelope(const std::string& text) {
    BCRefPtr<ZCMessageEnvelope> envelope(new ZCMessageEnvelope());
    envelope->SetMessage(ZCMessageFactory::CreateTextMessage(ZMSG_CHAT, text));
    return ZCRoomEnvelopeBytes(*envelope);
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A window's text length, asked with a deadline; -1 when it did not answer.
LRESULT TextLength(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kRoomTimeoutMs, &length))
        return -1;
    return static_cast<LRESULT>(length);
}

class BusyRoom : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(sim.Port(), 0);
        setup.client.servicePort = sim.Port();
        BCPreferenceStore store;
        store.GetCollection().GetOwnProperty("LoginWithKivNumber")->SetBool(1);
        store.GetCollection().GetOwnProperty("ShowLoginDialog")->SetBool(0);
        store.GetCollection().GetOwnProperty("NickName")->SetStdString("alice");
        ASSERT_TRUE(SaveStore(store, setup.SettingsFile()));
        ASSERT_TRUE(ProgramSetup::RegisterModule("TOLVWRAP.dll"));
        ASSERT_TRUE(ProgramSetup::RegisterModule("KivBanner.dll"));
        setup.Apply();
        ASSERT_TRUE(run.Launch());
        ASSERT_TRUE(run.WaitStarted());
        ASSERT_TRUE(browser.Open("iexplore", std::string("--url ") + kPage));
        ASSERT_TRUE(Members(1)) << "alice in her site room";
    }
    void TearDown() override {
        users.clear();
        run.Quit();
    }

    bool Members(int count) {
        std::vector<std::string> answer =
            sim.Admin(std::string("wait ") + kPage + " " + std::to_string(count) + " 60000", 70000);
        return !answer.empty() && answer[0] == "ok " + std::to_string(count);
    }
    // A virtual user with that nickname enters alice's site room.
    kivsim::SimChatUser* Enter(const std::string& nick) {
        kivsim::Identity identity;
        identity.nick = nick;
        auto user = std::make_unique<kivsim::SimChatUser>();
        if (!user->Enter(sim.Port(), kFirstVirtualOwner + static_cast<uint32_t>(users.size()),
                         kPage, identity))
            return nullptr;
        users.push_back(std::move(user));
        return users.back().get();
    }
    bool AliceFrame(FrameState& frame) {
        const std::string file = setup.InstallFolder() + "\\probe.txt";
        DeleteFileA(file.c_str());
        ChildProcess probe;
        if (!probe.Start(ProgramDir() + "\\kivtolv_frame_probe.exe", "dump \"" + file + "\"") ||
            probe.WaitExit(kRoomTimeoutMs) != 0)
            return false;
        std::vector<FrameState> frames = frameprobe::ReadDump(ReadFileBytes(file));
        if (frames.size() != 1)
            return false;
        frame = frames[0];
        return true;
    }
    bool AliceSees(const std::string& part, FrameState& frame) {
        return WaitUntil([&] { return AliceFrame(frame) && Has(frame.views[0], part); },
                         kRoomTimeoutMs);
    }
    bool AliceLists(size_t rows, FrameState& frame) {
        return WaitUntil([&] { return AliceFrame(frame) && frame.users[0].size() == rows; },
                         kRoomTimeoutMs);
    }
    // The frame's child window (a chat view or the input) and the RichEdit inside it.
    HWND FramePart(int id) {
        HWND frame = FindWindowOf(run.Pid(), [](HWND window) {
            char name[64] = "";
            return GetClassNameA(window, name, sizeof name) &&
                   std::string(name) == "KivTolvFrameClass";
        });
        HWND part = frame ? GetDlgItem(frame, id) : nullptr;
        return part ? GetWindow(part, GW_CHILD) : nullptr;
    }

    kivsim::SimProcess sim;
    ProgramSetup setup;
    ProgramRun run;
    BrowserProcess browser;
    std::vector<std::unique_ptr<kivsim::SimChatUser>> users;
};

// The longest line the engine carries, and a line of a user who gave no nickname: each shows.
TEST_F(BusyRoom, TheLongestLineAndALineWithoutANicknameShowWhole) {
    kivsim::SimChatUser* carol = Enter("carol");
    kivsim::SimChatUser* nameless = Enter("");
    ASSERT_TRUE(carol && nameless);
    ASSERT_TRUE(Members(3));
    FrameState frame;
    ASSERT_TRUE(AliceLists(3, frame)) << "alice lists both";

    std::string text = "long:";
    const size_t overhead = ChatEnvelope(text).size() - text.size();
    text.resize(kivsim::kMaxData - overhead - 4, 'x');
    text += "end.";
    ASSERT_EQ(ChatEnvelope(text).size(), kivsim::kMaxData);
    ASSERT_TRUE(carol->Say(ChatEnvelope(text)));
    EXPECT_TRUE(AliceSees(text, frame)) << "the whole line, " << text.size() << " characters";

    ASSERT_TRUE(nameless->Say(ChatEnvelope("from nobody in particular")));
    ASSERT_TRUE(AliceSees("from nobody in particular", frame));
    EXPECT_TRUE(Has(frame.views[0], ZC_NO_NICKNAME_SHOWN)) << frame.views[0];
}

// A burst of lines comes in faster than the frame shows them: all show, in order, and a message
// posted to the frame meanwhile is handled before the last of them shows.
TEST_F(BusyRoom, ABurstOfLinesShowsInOrderAndTheFrameAnswersMeanwhile) {
    kivsim::SimChatUser* carol = Enter("carol");
    ASSERT_TRUE(carol);
    ASSERT_TRUE(Members(2));
    FrameState frame;
    ASSERT_TRUE(AliceLists(2, frame));
    HWND view = FramePart(kSiteView);
    HWND input = FramePart(kInput);
    ASSERT_TRUE(view && input);
    const LRESULT before = TextLength(view);
    ASSERT_GE(before, 0);
    ASSERT_EQ(TextLength(input), 0);

    constexpr int kLines = 500;
    auto line = [](int i) { return "burst line " + std::to_string(i) + "."; };
    for (int i = 1; i <= kLines; ++i)
        ASSERT_TRUE(carol->Say(ChatEnvelope(line(i))));
    carol->Discard();

    // Once the first lines show, a key is posted to the input: it is typed while lines still come.
    ASSERT_TRUE(WaitUntil([&] { return TextLength(view) > before; }, kRoomTimeoutMs));
    ASSERT_TRUE(PostMessageA(input, WM_CHAR, 'k', 1));
    ASSERT_TRUE(WaitUntil([&] { return TextLength(input) == 1; }, kRoomTimeoutMs));
    const LRESULT whenTyped = TextLength(view);

    ASSERT_TRUE(AliceSees(line(kLines), frame));
    const LRESULT after = TextLength(view);
    EXPECT_LT(whenTyped, after) << "the key was handled before the last line showed";
    size_t at = 0;
    for (int i = 1; i <= kLines; ++i) {
        size_t found = frame.views[0].find(line(i), at);
        ASSERT_NE(found, std::string::npos) << line(i) << " missing or out of order";
        at = found;
    }
    carol->Discard();
}

// A hundred users join at once: the list holds them all, in its order (the own user first, then
// by nickname, whatever the case).
TEST_F(BusyRoom, AJoinBurstIsListedInOrder) {
    constexpr int kUsers = 100;
    std::vector<std::string> nicks;
    for (int i = 0; i < kUsers; ++i) {
        // Scattered over the alphabet, in no order, upper and lower case mixed.
        const int key = (i * 37) % kUsers;
        std::string nick = std::string(1, static_cast<char>((i % 2 ? 'a' : 'A') + key % 26)) +
                           "-user" + std::to_string(key);
        nicks.push_back(nick);
        ASSERT_TRUE(Enter(nick)) << nick;
    }
    ASSERT_TRUE(Members(kUsers + 1));
    FrameState frame;
    EXPECT_TRUE(AliceLists(kUsers + 1, frame)) << frame.users[0].size() << " rows";
    std::sort(nicks.begin(), nicks.end(), [](std::string a, std::string b) {
        for (std::string* text : {&a, &b})
            std::transform(text->begin(), text->end(), text->begin(), ::tolower);
        return a < b;
    });
    nicks.insert(nicks.begin(), "alice"); // the own user heads the list
    EXPECT_EQ(frame.users[0], nicks);
    for (auto& user : users)
        user->Discard();
}

} // namespace
