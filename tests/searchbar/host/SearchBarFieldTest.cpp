// The search field and what it starts, in the bar's host stand-in: keys in the field and the
// combos, GO, the ticker, help, the recent searches, the tooltips, the free bar's width as the
// text grows and as the search part is hidden, and Backspace in the host's window. Keys are
// posted to the bar's windows, so these tests need no keyboard focus.
#include "SearchBarDockingFixture.h"
#include "ZCSearchTextRecord.h"

#include "SearchHostText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kivtest;

namespace {

using Lines = std::vector<std::string>;

constexpr UINT kNewSearchCommand = 45226;
constexpr UINT kClearRecentCommand = 45230;
constexpr UINT kHelpCommand = 45231;
constexpr UINT kToolOnlyCommand = 7;
constexpr UINT kOptionsCommand = 6;
constexpr int kGoId = 3;

HWND EditOf(HWND field) {
    return FindWindowExA(field, nullptr, "Edit", nullptr);
}

void PostKey(HWND window, UINT key) {
    PostMessageA(window, WM_KEYDOWN, key, 1);
    PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

// A press and a release of the primary button at a point of the bar's client area.
void PostClick(HWND bar, POINT at) {
    PostMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

int Width(const RECT& rect) {
    return rect.right - rect.left;
}

int Count(const Lines& lines, const std::string& prefix) {
    int count = 0;
    for (const std::string& line : lines)
        count += line.compare(0, prefix.size(), prefix) == 0;
    return count;
}

class SearchBarFieldTest : public SearchBarDockingTest {
protected:
    void StartBar(SearchHost& host, const std::string& options) { StartBarWith(host, options); }

    // Whatever was posted to the bar before has been handled.
    static void Sync(SearchHost& host) { ASSERT_TRUE(host.Call("isminimized", "IsMinimized")); }

    // The texts the field shows until it shows the text again: what the ticker showed.
    static Lines TickerTexts(SearchHost& host, const std::string& until) {
        Lines seen;
        HWND field = host.Child(kFieldId);
        WaitUntil([&] {
            const std::string text = host.Text(field);
            if (text != until && (seen.empty() || seen.back() != text))
                seen.push_back(text);
            return text == until && !seen.empty();
        });
        return seen;
    }

    // The ticker's texts are the launch text from one position on, moving on to the left.
    static void ExpectTicker(const Lines& seen, const std::string& launch) {
        ASSERT_FALSE(seen.empty()) << "no ticker";
        size_t length = launch.size() + 1;
        for (const std::string& text : seen) {
            ASSERT_LT(text.size(), length) << "\"" << text << "\"";
            EXPECT_EQ(launch.substr(launch.size() - text.size()), text);
            length = text.size();
        }
        EXPECT_GE(seen.size(), 2u) << "it moves on";
    }
};

TEST_F(SearchBarFieldTest, KeysInTheFieldAndTheCombosRunSearchesThroughTheHost) {
    OwnerRegistry owner(5401);
    SearchHost host;
    StartBar(host, "--owner 5401 --embedded");
    HWND bar = host.Bar(), field = host.Child(kFieldId), edit = EditOf(field);
    const std::string target = HandleText(host.TargetEdit());
    ASSERT_TRUE(host.Call("recent|0|-|cats|dogs|birds", "SetRecentSearches"));
    EXPECT_EQ(host.Text(field), "Alpha search");

    // The arrows walk through the recent searches and round.
    const struct {
        UINT key;
        const char* text;
    } arrows[] = {{VK_DOWN, "cats"}, {VK_DOWN, "dogs"}, {VK_DOWN, "birds"},
                  {VK_DOWN, "cats"}, {VK_UP, "birds"},  {VK_UP, "dogs"}};
    for (const auto& arrow : arrows) {
        PostKey(edit, arrow.key);
        Sync(host);
        EXPECT_EQ(host.Text(field), arrow.text);
    }

    // Enter searches with the current tool; the host opens the tool's address in its edit. The
    // ticker stands in the field meanwhile, and a second Enter waits for it.
    PostKey(edit, VK_RETURN);
    std::string line;
    ASSERT_TRUE(host.WaitLine("RunSearch ", &line));
    EXPECT_EQ(line, "RunSearch 0 \"dogs\" 0 " + target);
    ASSERT_TRUE(host.WaitLine("Open ", &line));
    EXPECT_EQ(line, "Open \"http://alpha.test/?q=dogs\" in " + target);
    EXPECT_EQ(host.Text(host.TargetEdit()), "http://alpha.test/?q=dogs");
    PostKey(edit, VK_RETURN);
    ExpectTicker(TickerTexts(host, "dogs"), "...Launching search in Alpha... ");
    Sync(host);
    EXPECT_EQ(Count(host.Lines(), "RunSearch "), 1);

    // Enter in a combo and GO search as well; so does the command for the tool's own page.
    const struct {
        const char* name;
        HWND window; // null: the command
        UINT command;
        const char* search;
        const char* address;
    } starts[] = {
        {"Enter in the group combo", host.Child(kGroupComboId), 0, "RunSearch 0 \"dogs\" 0 ",
         "Open \"http://alpha.test/?q=dogs\""},
        {"GO", nullptr, kGoId, "RunSearch 0 \"dogs\" 0 ", "Open \"http://alpha.test/?q=dogs\""},
        {"the tool without a text", nullptr, kToolOnlyCommand, "RunSearch 0 (null) 0 ",
         "Open \"http://alpha.test/\""},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        if (start.window) {
            PostKey(start.window, VK_RETURN);
        } else {
            PostCommand(bar, start.command);
        }
        ASSERT_TRUE(host.WaitLine("RunSearch ", &line));
        EXPECT_EQ(line, start.search + target);
        ASSERT_TRUE(host.WaitLine("Open ", &line));
        EXPECT_EQ(line, start.address + (" in " + target));
        if (start.command != kToolOnlyCommand)
            TickerTexts(host, "dogs");
    }

    // An empty field has nothing to search; without a tool the bar says so.
    PostCommand(bar, kNewSearchCommand);
    Sync(host);
    EXPECT_EQ(host.Text(field), "");
    PostKey(edit, VK_RETURN);
    PostCommand(bar, kGoId);
    Sync(host);
    EXPECT_EQ(Count(host.Lines(), "RunSearch "), 4);
    PostCommand(bar, CommandOf(kGamma));
    ASSERT_TRUE(host.Call("recent|-1|cats", "SetRecentSearches"));
    PostKey(edit, VK_RETURN);
    ShownBox box;
    ASSERT_TRUE(WaitForMessageBox(host.Pid(), box));
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "Please select the search tool");
    EXPECT_TRUE(DismissMessageBox(box));
    Sync(host);
    EXPECT_EQ(Count(host.Lines(), "RunSearch "), 4);
}

TEST_F(SearchBarFieldTest, TheHostsRecentSearchesAfterSeveralSearchesAndAfterClearingThem) {
    OwnerRegistry owner(5402);
    SearchHost host;
    StartBar(host, "--owner 5402 --embedded");
    HWND field = host.Child(kFieldId), edit = EditOf(field);
    for (const char* text : {"cats", "dogs", "cats"}) {
        ASSERT_TRUE(host.Call(std::string("recent|0|") + text, "SetRecentSearches"));
        PostKey(edit, VK_RETURN);
        ASSERT_TRUE(host.WaitLine("RunSearch ")) << text;
        // A new search stops the ticker and empties the field.
        PostCommand(host.Bar(), kNewSearchCommand);
        Sync(host);
    }
    ASSERT_TRUE(host.Call("recentlist|0", "SetRecentSearches"));
    ASSERT_EQ(SendWithTimeout(field, CB_GETCOUNT, 0, 0), 2);
    for (const char* text : {"cats", "dogs", "cats"}) {
        PostKey(edit, VK_DOWN);
        Sync(host);
        EXPECT_EQ(host.Text(field), text) << "the latest first, each once";
    }

    PostCommand(host.Bar(), kClearRecentCommand);
    ASSERT_TRUE(host.WaitLine("ClearRecentSearches"));
    Sync(host);
    EXPECT_EQ(SendWithTimeout(field, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(host.Text(field), "") << "and a new search";
    PostKey(edit, VK_DOWN);
    Sync(host);
    EXPECT_EQ(host.Text(field), "") << "an empty list refuses the arrows";
    ASSERT_TRUE(host.Call("recentlist|0", "SetRecentSearches"));
    EXPECT_EQ(SendWithTimeout(field, CB_GETCOUNT, 0, 0), 0) << "the host has none left";
    EXPECT_EQ(host.Text(field), "Alpha search");
}

// The tooltips' texts as the host reads them, by their tools' windows.
std::string TipOf(SearchHost& host, HWND tool) {
    std::string line;
    if (!host.Call("tips", "Tips", &line))
        return "no answer";
    const std::string key = " | " + HandleText(tool) + " ";
    const size_t at = line.find(key);
    if (at == std::string::npos)
        return "no tool";
    const size_t start = at + key.size();
    return line.substr(start, line.find(" | ", start) - start);
}

TEST_F(SearchBarFieldTest, TooltipsNameTheCurrentToolAndTheSmallButtons) {
    OwnerRegistry owner(5404);
    SearchHost host;
    StartBar(host, "--owner 5404");
    HWND bar = host.Bar(), field = host.Child(kFieldId);
    const std::string press = "\"Press GO or Enter to start search";
    const struct {
        HWND tool;
        std::string tip;
    } children[] = {
        {field, press + " [Alpha]\""},
        {EditOf(field), press + " [Alpha]\""},
        {host.Child(kGoId), press + " [Alpha]\""},
        {host.Child(kOptionsCommand), "\"Click here for Options\""},
        {host.Child(kToolComboId), "\"Select Search Tool\""},
        {host.Child(kGroupComboId), "\"Select Search Group\""},
    };
    for (const auto& child : children)
        EXPECT_EQ(TipOf(host, child.tool), child.tip);
    PostCommand(bar, CommandOf(kGamma));
    Sync(host);
    EXPECT_EQ(TipOf(host, host.Child(kGoId)), press + "\"") << "no tool is current";

    // The bar's own tooltip follows the cursor over its small buttons.
    RECT client = {};
    GetClientRect(bar, &client);
    const struct {
        POINT at;
        const char* tip;
    } moves[] = {
        {{client.right - 5, 3}, "\"Minimize\""},
        {{client.right - 5, 13}, "\"Close\""},
        {{client.right - 5, 23}, "\"Web Search Help Page\""},
        {{70, 15}, "\"Click to show Search Subject only\""},
        {{200, 30}, "\"\""},
    };
    for (const auto& move : moves) {
        PostMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM(move.at.x, move.at.y));
        EXPECT_EQ(TipOf(host, bar), move.tip);
    }
    PostClick(bar, POINT{70, 15});
    PostMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM(70, 15));
    EXPECT_EQ(TipOf(host, bar), "\"Click to show Search Tool\"") << "subject only now";
}

TEST_F(SearchBarFieldTest, AFreeBarGrowsWithItsTextAndGivesUpTheSearchPartForTheSubjectOnly) {
    OwnerRegistry owner(5405);
    SavePlacement(owner, kNotDocking);
    SearchHost host;
    StartBar(host, "--owner 5405");
    HWND bar = host.Bar(), field = host.Child(kFieldId), edit = EditOf(field);
    const RECT start = WindowRect(bar);
    ASSERT_EQ(Width(start), 458);
    const RECT startField = host.ChildRect(kFieldId);

    // Typed, a long text widens the bar and its field; deleted, the bar is back at its natural
    // width.
    ASSERT_TRUE(host.Call("recent|0|W", "SetRecentSearches"));
    PostMessageA(edit, EM_SETSEL, 1, 1);
    for (int i = 0; i < 59; ++i)
        PostMessageA(edit, WM_CHAR, 'W', 1);
    Sync(host);
    ASSERT_EQ(host.Text(field), std::string(60, 'W'));
    const RECT grown = WindowRect(bar);
    EXPECT_GT(Width(grown), 458 + 100) << Describe(grown);
    EXPECT_EQ(grown.left, start.left);
    EXPECT_EQ(grown.bottom - grown.top, 36);
    EXPECT_EQ(Width(host.ChildRect(kFieldId)), Width(startField) + Width(grown) - 458);
    PostMessageA(edit, EM_SETSEL, 0, -1);
    PostMessageA(edit, WM_CHAR, VK_BACK, 1);
    Sync(host);
    EXPECT_EQ(host.Text(field), "");
    EXPECT_TRUE(Equal(WindowRect(bar), start)) << Describe(WindowRect(bar));

    // The toggle hides the labels and combos; the bar gives up their width and the field keeps
    // its own. Pressed again, all comes back.
    const int searchX = startField.left - 23;
    const POINT toggleAt = {70, 15};
    PostClick(bar, toggleAt);
    Sync(host);
    EXPECT_EQ(Width(WindowRect(bar)), 458 - (searchX - 56));
    EXPECT_FALSE(IsWindowVisible(host.Child(kGroupComboId)));
    EXPECT_FALSE(IsWindowVisible(FindWindowExA(bar, nullptr, "Static", "Search:")));
    EXPECT_EQ(host.ChildRect(kFieldId).left, 79);
    EXPECT_EQ(Width(host.ChildRect(kFieldId)), Width(startField));
    PostClick(bar, toggleAt);
    Sync(host);
    EXPECT_TRUE(Equal(WindowRect(bar), start)) << Describe(WindowRect(bar));
    EXPECT_TRUE(IsWindowVisible(host.Child(kGroupComboId)));
    EXPECT_TRUE(Equal(host.ChildRect(kFieldId), startField));
    PostCommand(bar, kCloseCommand);
    ASSERT_EQ(host.WaitExit(), 0);
    DWORD size = 0;
    ASSERT_TRUE(owner.ReadDword("WebSearchSizeAndZOrder", size));
    EXPECT_EQ(size & 0x0F000000, 0u) << "not subject only";
}

// A group whose name the screen cannot hold: the free bar stays as wide as it is, and its field
// keeps the minimum, however little room is left for it.
TEST_F(SearchBarFieldTest, AFreeBarThatTheScreenCannotWidenKeepsItsFieldsMinimum) {
    OwnerRegistry owner(5409);
    SavePlacement(owner, kNotDocking);
    lists.Write(std::string(kSearchList) + "6|" + std::string(250, 'W') +
                "|http://w.test/?q=%s|http://w.test/|Wide\n");
    SearchHost host;
    StartBar(host, "--owner 5409");
    HWND bar = host.Bar();
    const RECT start = WindowRect(bar);
    ASSERT_EQ(Width(start), 458);
    PostCommand(bar, CommandOf(SearchItem(kEps + 1)));
    Sync(host);
    EXPECT_EQ(host.Text(host.Child(kGroupComboId)), std::string(250, 'W'));
    EXPECT_TRUE(Equal(WindowRect(bar), start)) << Describe(WindowRect(bar));
    EXPECT_EQ(Width(host.ChildRect(kFieldId)), 80) << Describe(host.ChildRect(kFieldId));

    PostCommand(bar, CommandOf(kAlpha));
    Sync(host);
    EXPECT_GE(Width(host.ChildRect(kFieldId)), 80);
    CloseBar(host);
}

TEST_F(SearchBarFieldTest, InTheHostsWindowTheToggleRefitsTheFieldAndHelpHasItsTicker) {
    OwnerRegistry owner(5406);
    SearchHost host;
    StartBar(host, "--owner 5406 --embedded");
    HWND bar = host.Bar();
    RECT client = {};
    GetClientRect(bar, &client);
    const int searchX = host.ChildRect(kFieldId).left - 23;
    // The bar keeps the host's width; the field takes what is left, a little narrower.
    PostClick(bar, POINT{70, 15});
    Sync(host);
    EXPECT_EQ(Width(WindowRect(bar)), 600);
    EXPECT_EQ(host.ChildRect(kFieldId).left, 79);
    EXPECT_EQ(Width(host.ChildRect(kFieldId)), client.right - 66 - 56 - 8);
    PostClick(bar, POINT{70, 15});
    Sync(host);
    EXPECT_EQ(host.ChildRect(kFieldId).left, searchX + 23);
    EXPECT_EQ(Width(host.ChildRect(kFieldId)), client.right - 66 - searchX - 8);

    // The help button, and the help command, open the help page with their own ticker.
    ASSERT_TRUE(host.Call("recent|0|cats", "SetRecentSearches"));
    PostClick(bar, POINT{client.right - 5, 23});
    ASSERT_TRUE(host.WaitLine("OpenHelpPage"));
    ExpectTicker(TickerTexts(host, "cats"), "...Launching Web Search Help Page... ");
    PostCommand(bar, kHelpCommand);
    ASSERT_TRUE(host.WaitLine("OpenHelpPage"));
    EXPECT_EQ(Count(host.Lines(), "RunSearch "), 0);
}

TEST_F(SearchBarFieldTest, BackspaceInTheHostsWindowDeletesOneCharacter) {
    const struct {
        const char* name;
        int kind;
        bool keyDownArrives; // and the host's loop makes the Backspace character of it
        const char* text;
    } cases[] = {
        {"the browser takes the key down", 1, false, "cat"},
        {"the key down arrives as well", 1, true, "cat"},
        {"a Netscape host deletes on the key down only", 0, false, "cats"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerRegistry owner(5407);
        SearchHost host;
        StartBar(host, "--owner 5407 --embedded --kind " + std::to_string(c.kind));
        HWND edit = EditOf(host.Child(kFieldId));
        ASSERT_TRUE(host.Call("recent|0|cats", "SetRecentSearches"));
        PostMessageA(edit, EM_SETSEL, 4, 4);
        // The character comes before the key goes up, as it does from the keyboard.
        if (c.keyDownArrives) {
            PostMessageA(edit, WM_KEYDOWN, VK_BACK, 1);
            Sync(host);
        }
        PostMessageA(edit, WM_KEYUP, VK_BACK, 0xC0000001);
        Sync(host);
        EXPECT_EQ(host.Text(host.Child(kFieldId)), c.text);
    }
}

TEST_F(SearchBarFieldTest, ABarThatStartsInTheTrayTakesItsKeysAndTextsOnceBack) {
    OwnerRegistry owner(5408);
    SavePlacement(owner, 0x0000FF00); // in the tray
    SearchHost host;
    StartBar(host, "--owner 5408");
    ASSERT_TRUE(host.Call("restore", "RestoreFromMinimize"));
    ASSERT_TRUE(host.Call("recent|0|cats", "SetRecentSearches"));
    PostKey(EditOf(host.Child(kFieldId)), VK_RETURN);
    std::string line;
    ASSERT_TRUE(host.WaitLine("RunSearch ", &line));
    EXPECT_EQ(line, "RunSearch 0 \"cats\" 0 0x00000000") << "no browser to name";
    ASSERT_TRUE(host.WaitLine("Open ", &line));
    EXPECT_EQ(line, "Open \"http://alpha.test/?q=cats\" nowhere");

    // A text handed to the bar during the ticker stays in the field: the ticker has stopped,
    // and GO works at once.
    HWND field = host.Child(kFieldId);
    ASSERT_TRUE(WaitUntil([&] { return host.Text(field) != "cats"; })) << "the ticker";
    EXPECT_EQ(host.SendRecord(WriteSearchTextRecord({true, "birds"})), 1);
    EXPECT_EQ(host.Text(field), "birds");
    PostKey(EditOf(field), VK_RETURN);
    ASSERT_TRUE(host.WaitLine("RunSearch ", &line));
    EXPECT_EQ(line, "RunSearch 0 \"birds\" 0 0x00000000");
}

// The client may close and release the bar from its timer while the bar, asked to search
// without a tool, says so in its box: the box goes with the bar, which outlives the key that
// opened it and ends cleanly.
TEST_F(SearchBarFieldTest, AHostThatClosesTheBarWhileItAsksForAToolEndsCleanly) {
    OwnerRegistry owner(5409);
    SearchHost host;
    host.CheckFreedMemory();
    StartBar(host, "--owner 5409");
    PostCommand(host.Bar(), CommandOf(kGamma));
    ASSERT_TRUE(host.Call("recent|-1|cats", "SetRecentSearches"));
    PostKey(EditOf(host.Child(kFieldId)), VK_RETURN);
    ShownBox box;
    ASSERT_TRUE(WaitForMessageBox(host.Pid(), box));
    EXPECT_EQ(box.text, "Please select the search tool");
    ASSERT_TRUE(host.Send("closein|50"));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box.window); })) << "the box goes with the bar";
    EXPECT_EQ(host.WaitExit(), 0) << HostLog(host);
    EXPECT_TRUE(host.HasLine("Closing by the timer")) << HostLog(host);
    EXPECT_TRUE(host.HasLine("Closed site-references=0")) << HostLog(host);
    EXPECT_TRUE(host.HasLine("Exit")) << HostLog(host);
    EXPECT_FALSE(host.HasLine("Heap damaged")) << "written to after it was freed";
    EXPECT_EQ(Count(host.Lines(), "RunSearch "), 0);
}

} // namespace
