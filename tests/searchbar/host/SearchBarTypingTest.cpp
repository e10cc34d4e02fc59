// The search bar worked with the real mouse and keyboard: a text typed into the field of a bar
// docked to a browser stand-in and Enter open the tool's search in that browser, Ctrl+Enter opens
// the text as an address, the tool's hint leaves and comes back with the focus (also during the
// help's ticker), Escape leaves a combo for the bar, and the small buttons take their hover look
// while the cursor is on them.
#include "SearchBarDockingFixture.h"
#include "SearchBarInput.h"

#include "SearchHostText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kivtest;

namespace {

using SearchBarTypingTest = SearchBarDockingTest;

std::string Title(HWND window) {
    char text[1024] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

int Searches(const SearchHost& host) {
    int count = 0;
    for (const std::string& line : host.Lines())
        count += line.compare(0, 10, "RunSearch ") == 0;
    return count;
}

TEST_F(SearchBarTypingTest, ASearchTypedIntoTheDockedBarOpensInItsBrowser) {
    OwnerRegistry owner(5501);
    BrowserProcess browser;
    SearchHost host;
    ASSERT_NO_FATAL_FAILURE(StartDocked(owner, browser, host));
    HWND frame = browser.Frame(), field = host.Child(kFieldId);
    HWND edit = FindWindowExA(field, nullptr, "Edit", nullptr);
    const DWORD thread = GetWindowThreadProcessId(host.Bar(), nullptr);
    const std::string address = HandleText(browser.AddressEdit());
    EXPECT_EQ(host.Text(field), "Alpha search") << "the tool's hint";

    // Coming to type, the user finds the field empty. A hostile text stays the query of the
    // tool's own page.
    Click(Centre(WindowRect(edit)));
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(thread) == edit; }));
    EXPECT_EQ(host.Text(field), "");
    const std::string typed = "cats & dogs #1 /../@evil.test?x=%s<b>";
    TypeText(typed);
    ASSERT_TRUE(WaitUntil([&] { return host.Text(field) == typed; })) << host.Text(field);
    PressKey(VK_RETURN);
    std::string line;
    ASSERT_TRUE(host.WaitLine("RunSearch ", &line));
    EXPECT_EQ(line, "RunSearch 0 \"" + typed + "\" 0 " + address);
    const std::string page = "http://alpha.test/?q=cats%20%26%20dogs%20%231%20%2F..%2F%40evil."
                             "test%3Fx%3D%25s%3Cb%3E";
    ASSERT_TRUE(host.WaitLine("Open ", &line));
    EXPECT_EQ(line, "Open \"" + page + "\" in " + address);
    EXPECT_TRUE(WaitUntil([&] { return Title(frame) == page + " - Browser"; })) << Title(frame);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(thread) != edit; })) << "the bar took the focus";

    // Back in the field the ticker stops and the text is all selected: a word typed over it,
    // Ctrl+Enter opens it as an address, at once. (A click beside the first is no double click.)
    const RECT editRect = WindowRect(edit);
    Click(POINT{editRect.left + 10, Centre(editRect).y});
    ASSERT_TRUE(WaitUntil([&] { return host.Text(field) == typed; })) << host.Text(field);
    TypeText("word");
    ASSERT_TRUE(WaitUntil([&] { return host.Text(field) == "word"; })) << host.Text(field);
    Key(VK_CONTROL, true);
    PressKey(VK_RETURN);
    Key(VK_CONTROL, false);
    ASSERT_TRUE(host.WaitLine("RunSearch ", &line));
    EXPECT_EQ(line, "RunSearch 0 \"http://www.word.com\" 1 " + address);
    EXPECT_TRUE(WaitUntil([&] { return Title(frame) == "http://www.word.com - Browser"; }))
        << Title(frame);
    ASSERT_TRUE(host.Call("isminimized", "IsMinimized"));
    EXPECT_EQ(host.Text(field), "http://www.word.com") << "no ticker";

    // Emptied and left for the browser, the field shows the hint again; Ctrl+GO then opens
    // nothing.
    PressKey(VK_END);
    Key(VK_SHIFT, true);
    PressKey(VK_HOME);
    Key(VK_SHIFT, false);
    PressKey(VK_BACK);
    ASSERT_TRUE(WaitUntil([&] { return host.Text(field).empty(); })) << host.Text(field);
    Click(Centre(WindowRect(frame)));
    EXPECT_TRUE(WaitUntil([&] { return host.Text(field) == "Alpha search"; })) << host.Text(field);
    Key(VK_CONTROL, true);
    Click(Centre(WindowRect(host.Child(3))));
    Key(VK_CONTROL, false);
    ASSERT_TRUE(host.Call("isminimized", "IsMinimized"));
    EXPECT_EQ(Searches(host), 2);
    EXPECT_EQ(host.Text(field), "Alpha search");
    CloseBar(host);
}

TEST_F(SearchBarTypingTest, EscapeLeavesAComboAndTheSmallButtonsLightUpUnderTheCursor) {
    OwnerRegistry owner(5502);
    SavePlacement(owner, kNotDocking);
    SearchHost host;
    StartBar(host, owner);
    HWND bar = host.Bar();
    const DWORD thread = GetWindowThreadProcessId(bar, nullptr);
    HWND group = host.Child(kGroupComboId), field = host.Child(kFieldId);
    HWND edit = FindWindowExA(field, nullptr, "Edit", nullptr);
    RECT client = {};
    GetClientRect(bar, &client);
    POINT help = {client.right - 5, 23};

    // Help while the hint shows: coming to the field during its ticker, the user finds the field
    // empty, not the hint.
    PostMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(help.x, help.y));
    PostMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(help.x, help.y));
    ASSERT_TRUE(host.WaitLine("OpenHelpPage"));
    ASSERT_TRUE(WaitUntil([&] { return host.Text(field) != "Alpha search"; })) << "the ticker";
    Click(Centre(WindowRect(edit)));
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(thread) == edit; }));
    EXPECT_EQ(host.Text(field), "");
    PostMessageA(group, WM_KEYUP, VK_ESCAPE, 0xC0000001);
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(thread) == bar; }));

    // Over a small button the bar holds the mouse until the cursor leaves the button.
    ClientToScreen(bar, &help);
    MoveMouse(help);
    EXPECT_TRUE(WaitUntil([&] { return CaptureOf(thread) == bar; }));
    MoveMouse(POINT{help.x - 100, help.y});
    EXPECT_TRUE(WaitUntil([&] { return CaptureOf(thread) == nullptr; }));
    CloseBar(host);
}

} // namespace
