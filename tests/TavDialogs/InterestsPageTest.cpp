// The Preferences' Interests page in the module's real window, with the messaging client's list
// server and interest chooser stand-ins (registered in the tests' prefix): the rows it shows,
// the chooser's answers, the copy from the owner's information, and what OK writes.
#include "PrefsTestSupport.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using namespace prefstest;

constexpr int kChecks[] = {1012, 1013, 1014, 1015};
constexpr int kEdits[] = {1007, 1008, 1009, 1010};
constexpr int kShown[] = {1016, 1017, 1020, 1018};
constexpr int kCopy = 1011;

std::string TestFile(const char* name) {
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + name + std::to_string(GetCurrentProcessId()) + ".txt";
}

class InterestsPage : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // Ten interests, N0 to N9 (codes 100 to 109).
        std::ofstream(m_lists) << "[interest]\nN0\nN1\nN2\nN3\nN4\nN5\nN6\nN7\nN8\nN9\n";
        SetEnvironmentVariableA("KIVLISTS_FILE", m_lists.c_str());
        SetEnvironmentVariableA("KIVLISTS_LOG", m_log.c_str());
        SetInterest(0, 105, "cars");
    }
    void TearDown() override {
        PrefsTest::TearDown();
        SetEnvironmentVariableA("KIVCHOOSER", nullptr);
        std::remove(m_lists.c_str());
        std::remove(m_log.c_str());
    }
    void SetInterest(int row, int16_t code, const char* text) {
        Setting(("InterestCategory[" + std::to_string(row) + "]").c_str())->SetShort(code);
        Setting(("InterestText[" + std::to_string(row) + "]").c_str())->SetStdString(text);
    }
    int16_t SavedCode(int row) {
        return Setting(("InterestCategory[" + std::to_string(row) + "]").c_str())->GetShort();
    }
    std::string SavedText(int row) {
        return Text(("InterestText[" + std::to_string(row) + "]").c_str());
    }
    HWND OpenPage() {
        EXPECT_NE(Open(1), nullptr);
        return Page(kInterestsPage);
    }
    // The row's box set as a click would, with the chooser's scripted answer.
    static void Click(HWND page, int row, const char* chooser) {
        SetEnvironmentVariableA("KIVCHOOSER", chooser);
        Check(page, kChecks[row], true);
    }
    // The stand-in's log lines that begin with the word, without it and up to " -> ", each
    // followed by ";".
    std::string Logged(const std::string& word) {
        std::ifstream file(m_log);
        std::string line, calls;
        while (std::getline(file, line)) {
            if (line.compare(0, word.size() + 1, word + " ") == 0)
                calls += line.substr(word.size() + 1, line.find(" -> ") - word.size() - 1) + ";";
        }
        return calls;
    }

    std::string m_lists = TestFile("kivlists");
    std::string m_log = TestFile("kivlists-log");
};

TEST_F(InterestsPage, ShowsEachRowWithTheListsName) {
    SetInterest(2, 150, "past the list"); // the list has no element 50
    HWND page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsWindowVisible(page)) << "the page of tab 1";
    const struct {
        bool checked;
        const char* shown;
    } rows[] = {{true, "N5 - cars"}, {false, ""}, {true, " - past the list"}, {false, ""}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(IsChecked(page, kChecks[i]), rows[i].checked) << i;
        EXPECT_EQ(IsEnabled(page, kEdits[i]), rows[i].checked) << i;
        EXPECT_EQ(Field(page, kShown[i]), rows[i].shown) << i;
    }
    EXPECT_EQ(Logged("Lookup"), "") << "no element past the list's end asked for";
    EXPECT_EQ(Text("InterestText[1]"), "") << "nothing written by opening";
}

TEST_F(InterestsPage, TheChoosersAnswerIsWhatOkWrites) {
    const struct {
        const char* what;
        int row;
        bool edit; // the row's Edit button, else its box set (or cleared)
        bool on;
        const char* chooser;
        const char* asked; // what the chooser was handed; empty when it was not asked
        bool checked;
        const char* shown;
        int16_t code;
        const char* text;
    } cases[] = {
        {"a new interest", 2, false, true, "107,boats", "in=0,\"\";", true, "N7 - boats", 107,
         "boats"},
        {"the chooser cancelled", 1, false, true, "cancel", "in=0,\"\";", false, "", 0,
         "No Description"},
        {"no chooser", 1, false, true, "fail", "in=0,\"\";", false, "", 0, "No Description"},
        {"an interest without a text", 3, false, true, "103,", "in=0,\"\";", true, "N3 - ", 103,
         "No Description"},
        {"a code the list lacks", 3, false, true, "170,far", "in=0,\"\";", true, " - far", 170,
         "far"},
        {"an interest cleared", 0, false, false, "107,never", "", false, "N5 - cars", 0,
         "No Description"},
        {"an interest changed", 0, true, true, "108", "in=105,\"cars\";", true, "N8 - cars", 108,
         "cars"},
    };
    for (const auto& c : cases) {
        std::remove(m_log.c_str());
        HWND page = OpenPage();
        SetEnvironmentVariableA("KIVCHOOSER", c.chooser);
        if (c.edit)
            Press(page, kEdits[c.row]);
        else
            Check(page, kChecks[c.row], c.on);
        EXPECT_EQ(Logged("Choose"), c.asked) << c.what;
        EXPECT_EQ(Logged("Lookup"), "") << c.what;
        EXPECT_EQ(IsChecked(page, kChecks[c.row]), c.checked) << c.what;
        EXPECT_EQ(IsEnabled(page, kEdits[c.row]), c.checked) << c.what;
        EXPECT_EQ(Field(page, kShown[c.row]), c.shown) << c.what;
        Ok();
        EXPECT_TRUE(Gone()) << c.what;
        EXPECT_EQ(SavedCode(c.row), c.code) << c.what;
        EXPECT_EQ(SavedText(c.row), c.text) << c.what;
        if (c.row != 0) {
            EXPECT_EQ(SavedCode(0), 105) << c.what << ": the other rows as shown";
            EXPECT_EQ(SavedText(0), "cars") << c.what;
        }
        host.Store().GetCollection().Clear();
        SetInterest(0, 105, "cars");
    }
}

TEST_F(InterestsPage, NothingIsWrittenOnCancelOrWithoutAnEdit) {
    HWND page = OpenPage();
    Click(page, 2, "107,boats");
    Cancel();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(SavedCode(2), 0);
    EXPECT_EQ(SavedText(2), "");

    OpenPage();
    SetInterest(1, 104, "probe");
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(SavedCode(1), 104) << "the page was not edited";
    EXPECT_EQ(SavedText(1), "probe");
}

TEST_F(InterestsPage, TheOwnersInterestsAreCopiedAndShown) {
    host.onCopyOwnInterests = [&] {
        SetInterest(0, 101, "jazz");
        SetInterest(3, 109, "rock");
    };
    HWND page = OpenPage();
    Press(page, kCopy);
    EXPECT_EQ(host.HostLog(), std::vector<std::string>{"CopyOwnInterests"});
    EXPECT_EQ(Field(page, kShown[0]), "N1 - jazz");
    EXPECT_EQ(Field(page, kShown[3]), "N9 - rock");
    EXPECT_TRUE(IsChecked(page, kChecks[3]));
    // One row edited after the copy: OK writes every row as the page shows it.
    Click(page, 2, "102,golf");
    Ok();
    EXPECT_TRUE(Gone());
    const struct {
        int16_t code;
        const char* text;
    } saved[] = {{101, "jazz"}, {0, "No Description"}, {102, "golf"}, {109, "rock"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(SavedCode(i), saved[i].code) << i;
        EXPECT_EQ(SavedText(i), saved[i].text) << i;
    }
}

TEST_F(InterestsPage, WithoutTheListRowsShowTheirTextsOnly) {
    std::ofstream(m_lists) << "[-interest]\n";
    HWND page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Field(page, kShown[0]), " - cars");
    Click(page, 1, "104,chess");
    EXPECT_EQ(Field(page, kShown[1]), " - chess");
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(SavedCode(1), 104);
    EXPECT_EQ(SavedText(1), "chess");
}

} // namespace
