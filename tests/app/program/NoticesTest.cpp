#include "KivTolvHarness.h"

#include "ZCDispatcherProtocol.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string kAlreadyContact = "This User already exists in your Contact List";
const std::string kMessageWarning =
    "Note that even if you chose not to provide any information about yourself using Kiv Tolv, "
    "any Kiv message you send will include your Kiv #.";

int CountLines(const std::vector<std::string>& lines, const std::string& begin) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.compare(0, begin.size(), begin) == 0;
    }));
}

class ProgramNotices : public ::testing::Test {
protected:
    void SetUp() override {
        setup.client.contacts = "1003";
        setup.Apply();
        ASSERT_TRUE(run.Launch());
        ASSERT_TRUE(run.WaitStarted());
    }
    void TearDown() override { run.Quit(); }

    // The program's notice with that text, waited for.
    bool WaitNotice(const std::string& text, kivtest::ShownNotice& found) {
        return kivtest::WaitUntil([&] {
            for (const kivtest::ShownNotice& notice : kivtest::NoticesOf(run.Pid())) {
                if (notice.text == text) {
                    found = notice;
                    return true;
                }
            }
            return false;
        });
    }
    bool NoticeShown(const std::string& text) {
        for (const kivtest::ShownNotice& notice : kivtest::NoticesOf(run.Pid())) {
            if (notice.text == text)
                return true;
        }
        return false;
    }
    void Press(const kivtest::ShownNotice& notice, int id) {
        kivtest::SendWithTimeout(notice.window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    void Check(const kivtest::ShownNotice& notice) {
        kivtest::SendWithTimeout(GetDlgItem(notice.window, 1000), BM_SETCHECK, BST_CHECKED, 0);
    }
    int ClientMessages(uint32_t number) {
        return CountLines(setup.ClientLog(), "SendMessage " + std::to_string(number));
    }

    kivtest::ProgramSetup setup;
    kivtest::ProgramRun run;
};

TEST_F(ProgramNotices, AContactAlreadyListedIsANotice) {
    EXPECT_EQ(run.Send(ZM_ADD_TO_CONTACTS, 0, 1003), 0);
    kivtest::ShownNotice notice;
    ASSERT_TRUE(WaitNotice(kAlreadyContact, notice));
    EXPECT_FALSE(notice.checkBox);
    EXPECT_TRUE(GetWindowLongA(notice.window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(run.Send(ZM_ADD_TO_CONTACTS, 0, 1004), 1);
    EXPECT_EQ(CountLines(setup.ClientLog(), "Generic 1500 AddContact 1004"), 1);
    EXPECT_EQ(run.Send(ZM_IS_IN_CONTACTS, 0, 1004), 1) << "listed now";
}

TEST_F(ProgramNotices, AClientMessageWarnsFirstAndItsOkSends) {
    EXPECT_EQ(run.Send(ZM_SEND_CLIENT_MESSAGE, 1, 1002), 1);
    kivtest::ShownNotice note;
    ASSERT_TRUE(WaitNotice(kMessageWarning, note));
    EXPECT_TRUE(note.checkBox);
    EXPECT_TRUE(note.sendButton);
    EXPECT_EQ(ClientMessages(1002), 0) << "nothing sent yet";
    Press(note, 1046);
    EXPECT_EQ(ClientMessages(1002), 1);
    EXPECT_FALSE(IsWindow(note.window));
}

TEST_F(ProgramNotices, TheOwnNumberGetsNoMessage) {
    EXPECT_EQ(run.Send(ZM_SEND_CLIENT_MESSAGE, 0, 1001), 0);
    EXPECT_EQ(run.Send(ZM_SEND_CLIENT_MESSAGE, 1, 1001), 0);
    EXPECT_EQ(ClientMessages(1001), 0);
    EXPECT_FALSE(NoticeShown(kMessageWarning));
}

struct AnswerCase {
    const char* name;
    int button;
    bool check;
    bool warnsAgain;
};

TEST_F(ProgramNotices, DontShowAgainHoldsForOkAndCancelButNotEscape) {
    const AnswerCase cases[] = {
        {"escape with the box checked", IDCANCEL, true, true},
        {"cancel without the box", 3, false, true},
        {"cancel with the box checked", 3, true, false},
    };
    for (const AnswerCase& c : cases) {
        ASSERT_EQ(run.Send(ZM_SEND_CLIENT_MESSAGE, 1, 1002), 1) << c.name;
        kivtest::ShownNotice note;
        ASSERT_TRUE(WaitNotice(kMessageWarning, note)) << c.name;
        if (c.check)
            Check(note);
        Press(note, c.button);
        EXPECT_FALSE(IsWindow(note.window)) << c.name;
        int sent = ClientMessages(1002);
        EXPECT_EQ(run.Send(ZM_SEND_CLIENT_MESSAGE, 1, 1002), 1) << c.name;
        if (c.warnsAgain) {
            EXPECT_TRUE(WaitNotice(kMessageWarning, note)) << c.name;
            Press(note, IDCANCEL);
            EXPECT_EQ(ClientMessages(1002), sent) << c.name;
        } else {
            EXPECT_EQ(ClientMessages(1002), sent + 1) << c.name << ": sent at once";
            EXPECT_FALSE(NoticeShown(kMessageWarning)) << c.name;
        }
    }
}

} // namespace
