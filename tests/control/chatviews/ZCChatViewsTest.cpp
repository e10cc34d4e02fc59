// The chat views on real windows of the rich-text chat library: the wrapper ZCQelWindow, the
// chat line renderer and the private history view, read back through the library's buffer.
#include "BCPreferenceStore.h"
#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"
#include "FwCommandIds.h"
#include "FwTestSupport.h"
#include "ZCChatHistoryView.h"
#include "ZCChatLineHtml.h"
#include "ZCChatLineRenderer.h"
#include "ZCControlModule.h"
#include "ZCDispatcherProtocol.h"
#include "ZCMessageEnvelope.h"
#include "ZCMessageFactory.h"
#include "ZCQelWindow.h"

#include <richedit.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr DWORD kViewStyle = 0xE2C9;
constexpr DWORD kInputStyle = 0xA0C9;
const std::string kTime = "<!--(12:00:00) -->";

std::tm Noon() {
    std::tm time = {};
    time.tm_hour = 12;
    return time;
}

using fwtest::PumpUntil;

// The frame's side: its views' parent, which records their notifications, and its shown
// user counts.
class FakeFrame : public ZIChatLineFrame {
public:
    FakeFrame() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &FakeFrame::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ZCChatViewsTestFrame";
        RegisterClassA(&wc);
        window = CreateWindowExA(0, wc.lpszClassName, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                 nullptr, nullptr, wc.hInstance, this);
    }
    ~FakeFrame() { DestroyWindow(window); }
    void AddShownUserCount(uint32_t room, int32_t delta) override {
        counts.push_back({room, delta});
    }

    struct Notice {
        HWND from;
        UINT_PTR id;
        UINT code;
        LPARAM param;
    };
    HWND window = nullptr;
    std::vector<Notice> notices;
    std::vector<std::pair<uint32_t, int32_t>> counts;
    std::function<LRESULT(const ZCQelNotify&)> answer;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE)
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(
                                  reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        FakeFrame* self = reinterpret_cast<FakeFrame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && message == WM_NOTIFY) {
            const ZCQelNotify* notify = reinterpret_cast<const ZCQelNotify*>(lParam);
            if (notify->header.code == QELN_LINK || notify->header.code == QELN_ENTER) {
                self->notices.push_back({notify->header.hwndFrom, notify->header.idFrom,
                                         notify->header.code, notify->param});
                return self->answer ? self->answer(*notify) : 1;
            }
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
};

class ChatViews : public ::testing::Test {
protected:
    void SetUp() override {
        ZCControlModule::Lend(&store, nullptr, 1001);
        ZCChatLineHtml::SetLocalClock(&Noon);
        ASSERT_TRUE(input.Create(kInputStyle, WS_VISIBLE, {0, 250, 380, 280}, frame.window, 5002));
        ASSERT_TRUE(view.Create(kViewStyle, WS_VISIBLE, {0, 0, 380, 240}, frame.window, 5001));
    }
    void TearDown() override {
        ZCChatLineHtml::SetLocalClock(nullptr);
        ZCControlModule::Lend(nullptr, nullptr, 0);
    }
    BCPropertyValue* Setting(const char* name) {
        return store.GetCollection().GetOwnProperty(name);
    }
    // The RichEdit's text, line breaks as '|'.
    static std::string Shown(ZCQelWindow& window) {
        HWND child = GetWindow(window.Handle(), GW_CHILD);
        std::string text(static_cast<size_t>(GetWindowTextLengthA(child)) + 1, '\0');
        text.resize(static_cast<size_t>(GetWindowTextA(child, &text[0], (int)text.size())));
        std::string shown;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                shown += '|';
                if (i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
            } else {
                shown += text[i];
            }
        }
        return shown;
    }

    BCPreferenceStore store;
    FakeFrame frame;
    ZCQelWindow input;
    ZCQelWindow view;
};

TEST_F(ChatViews, TheWrapperMakesTheLibrarysWindowWithoutItsEdge) {
    ZCQelWindow edged;
    ASSERT_TRUE(edged.CreateEx(WS_EX_CLIENTEDGE, KIVQEL_CLASS_NAME, "Qel", WS_CHILD | kViewStyle,
                               {0, 0, 50, 50}, frame.window, 5026));
    char name[64] = {};
    GetClassNameA(edged.Handle(), name, sizeof name);
    EXPECT_STREQ(name, KIVQEL_CLASS_NAME);
    EXPECT_EQ(edged.GetText(), "Qel");
    EXPECT_FALSE(edged.GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_NE(GetWindow(edged.Handle(), GW_CHILD), nullptr);
}

TEST_F(ChatViews, SwitchesSetAndClearTheirFlags) {
    const struct {
        std::function<void()> change;
        DWORD flags;
    } steps[] = {
        {[&] { input.SetEnterSends(false); }, QELF_ENTERBREAK},
        {[&] { input.ShowTimestamps(true); }, QELF_ENTERBREAK | QELF_TIMESTAMPS},
        {[&] { input.SetSmileys(false); }, QELF_ENTERBREAK | QELF_TIMESTAMPS | QELF_NOSMILEYS},
        {[&] { input.SetInputEnded(true); },
         QELF_ENTERBREAK | QELF_TIMESTAMPS | QELF_NOSMILEYS | QELF_READONLY},
        {[&] { input.SetEnterSends(true); }, QELF_TIMESTAMPS | QELF_NOSMILEYS | QELF_READONLY},
        {[&] { input.SetSmileys(true); }, QELF_TIMESTAMPS | QELF_READONLY},
        {[&] { input.SetInputEnded(false); }, QELF_TIMESTAMPS},
        {[&] { input.ShowTimestamps(false); }, 0},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(input.GetWindowFlags(), step.flags);
    }
    EXPECT_TRUE(input.IsEnterSends());
    EXPECT_TRUE(input.HasSmileys());
    EXPECT_FALSE(input.AreTimestampsShown());
}

TEST_F(ChatViews, FontStateAndColoursGoThroughTheLibrary) {
    QELFONTSTATE state = {14, QELFS_BOLD, ANSI_CHARSET, 0x0000FF, 0x00FFFF, "Courier New"};
    input.SetFontState(&state);
    QELFONTSTATE read = {};
    input.GetFontState(&read);
    EXPECT_EQ(std::memcmp(&read, &state, sizeof state), 0);

    QELFONTSTATE other = {9, QELFS_ITALIC, ANSI_CHARSET, 0, 0, "Arial"};
    input.SetDefaultFont(&other, 0x00FF00);
    input.GetFontState(&read);
    EXPECT_STREQ(read.face, "Arial");
    EXPECT_EQ(read.size, 9);
    EXPECT_EQ(read.style, QELFS_ITALIC);
    EXPECT_EQ(read.textColor, 0x00FF00u);

    input.SetWindowBkColor(0x00C0FF);
    EXPECT_EQ(input.GetWindowBkColor(), 0x00C0FFu);
    input.SetTextLimit(2048);
    EXPECT_EQ(SendMessageA(GetWindow(input.Handle(), GW_CHILD), EM_GETLIMITTEXT, 0, 0), 2048);
}

// With the scroll flag, each append ends with the library's scroll-to-end command, sent to the
// first child between a posted Ctrl+End. The command is seen where the child gets it, the keys
// where they leave the queue (the library takes the ones it finds there at once).
namespace scrolling {
std::vector<std::pair<UINT, WPARAM>> seen;
HWND child = nullptr;

LRESULT CALLBACK KeysTaken(int code, WPARAM removed, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && removed == PM_REMOVE && msg->hwnd == child &&
        (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP))
        seen.push_back({msg->message, msg->wParam});
    return CallNextHookEx(nullptr, code, removed, lParam);
}
} // namespace scrolling

TEST_F(ChatViews, AppendingScrollsToTheEndOnlyWhenAsked) {
    using scrolling::child;
    using scrolling::seen;
    static WNDPROC previous = nullptr;
    seen.clear();
    child = GetWindow(view.Handle(), GW_CHILD);
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        child, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_COMMAND)
                seen.push_back({m, wp});
            return CallWindowProcA(previous, w, m, wp, lp);
        })));
    HHOOK keys =
        SetWindowsHookExA(WH_GETMESSAGE, scrolling::KeysTaken, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(keys);
    view.AddTextAtEnd("first", 1);
    PumpUntil([] { return false; }, 100);
    EXPECT_TRUE(seen.empty());

    view.SetScrollToEnd(true);
    view.AddTextAtEnd("second", 1);
    view.AddTextAtEnd(nullptr, 1);
    PumpUntil([] { return seen.size() >= 5; });
    const std::vector<std::pair<UINT, WPARAM>> expected = {{WM_COMMAND, 0x0001024D},
                                                           {WM_KEYDOWN, VK_CONTROL},
                                                           {WM_KEYDOWN, VK_END},
                                                           {WM_KEYUP, VK_END},
                                                           {WM_KEYUP, VK_CONTROL}};
    EXPECT_EQ(seen, expected);
    view.AddTextAndLineBreak("third");
    EXPECT_EQ(view.GetBuffer(), "firstsecondthird<BR>");
    UnhookWindowsHookEx(keys);
    SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

TEST_F(ChatViews, LibraryNotificationsReachTheParentAsNotify) {
    // Enter in the input.
    HWND child = GetWindow(input.Handle(), GW_CHILD);
    SendMessageA(child, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    ASSERT_EQ(frame.notices.size(), 1u);
    EXPECT_EQ(frame.notices[0].from, input.Handle());
    EXPECT_EQ(frame.notices[0].id, 5002u);
    EXPECT_EQ(frame.notices[0].code, QELN_ENTER);

    // A link record: the parent sees the library's record and its answer goes back.
    QELLINK link = {QELLINK_OPEN, sizeof link.text, "Kiv#5000"};
    frame.answer = [](const ZCQelNotify& notify) {
        reinterpret_cast<QELLINK*>(notify.param)->flags |= QELLINK_HANDLED;
        return LRESULT(1);
    };
    EXPECT_EQ(SendMessageA(view.Handle(), QELN_LINK, 0, reinterpret_cast<LPARAM>(&link)), 1);
    ASSERT_EQ(frame.notices.size(), 2u);
    EXPECT_EQ(frame.notices[1].id, 5001u);
    EXPECT_EQ(frame.notices[1].code, QELN_LINK);
    EXPECT_EQ(frame.notices[1].param, reinterpret_cast<LPARAM>(&link));
    EXPECT_EQ(link.flags, QELLINK_OPEN | QELLINK_HANDLED);
}

TEST_F(ChatViews, TheWheelScrollsOneLine) {
    std::string lines;
    for (int i = 0; i < 80; ++i)
        lines += "<BR>line";
    view.AddTextAtEnd(lines, 1);
    HWND child = GetWindow(view.Handle(), GW_CHILD);
    SendMessageA(child, WM_VSCROLL, SB_BOTTOM, 0);
    LRESULT bottom = SendMessageA(child, EM_GETFIRSTVISIBLELINE, 0, 0);
    ASSERT_GT(bottom, 10);
    SendMessageA(view.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_TRUE(
        PumpUntil([&] { return SendMessageA(child, EM_GETFIRSTVISIBLELINE, 0, 0) == bottom - 1; }));
    SendMessageA(view.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_TRUE(
        PumpUntil([&] { return SendMessageA(child, EM_GETFIRSTVISIBLELINE, 0, 0) == bottom; }));
}

TEST_F(ChatViews, EditCommandsAndTheirMenuStatesAreTheLibrarys) {
    view.AddTextAtEnd("some text", 1);
    HMENU menu = CreatePopupMenu();
    for (UINT id : {fw::ID_EDIT_UNDO, fw::ID_EDIT_CUT, fw::ID_EDIT_COPY, fw::ID_EDIT_PASTE,
                    fw::ID_EDIT_SELECT_ALL, fw::ID_FILE_SAVE})
        AppendMenuA(menu, MF_STRING, id, "x");
    view.EnableEditMenu(nullptr);
    view.EnableEditMenu(menu);
    auto grey = [&](UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    EXPECT_TRUE(grey(fw::ID_EDIT_UNDO));
    EXPECT_TRUE(grey(fw::ID_EDIT_CUT));
    EXPECT_TRUE(grey(fw::ID_EDIT_COPY)) << "nothing selected";
    EXPECT_FALSE(grey(fw::ID_FILE_SAVE)) << "there is text to save";
    EXPECT_FALSE(grey(fw::ID_EDIT_SELECT_ALL));

    // The framework's Select All, carried out by the library.
    view.SendMessage(WM_COMMAND, MAKEWPARAM(fw::ID_EDIT_SELECT_ALL, 0), 0);
    CHARRANGE selection = {};
    SendMessageA(GetWindow(view.Handle(), GW_CHILD), EM_EXGETSEL, 0,
                 reinterpret_cast<LPARAM>(&selection));
    EXPECT_EQ(selection.cpMin, 0);
    EXPECT_GE(selection.cpMax, 9);
    view.EnableEditMenu(menu);
    EXPECT_FALSE(grey(fw::ID_EDIT_COPY));
    DestroyMenu(menu);
}

TEST_F(ChatViews, EachWrapperStartsThreadSupportAndEndsIt) {
    HMODULE library = GetModuleHandleA("kivqelwnd.dll");
    ASSERT_NE(library, nullptr) << "loaded by the wrappers";
    auto count = reinterpret_cast<LONG(WINAPI*)()>(GetProcAddress(library, "KivQel_ThreadCount"));
    ASSERT_NE(count, nullptr);
    LONG before = count();
    {
        ZCChatHistoryView history;
        EXPECT_EQ(count(), before + 1);
    }
    EXPECT_EQ(count(), before);
}

// input record -> the HTML appended, for each line kind.
TEST_F(ChatViews, TheRendererAppendsEachLineKind) {
    Setting("ShowSysMessage")->SetBool(1);
    input.SetWindowBkColor(0xFFFFFF);
    const std::string white = "<HTML><BODY BGCOLOR=\"#FFFFFF\">";
    const struct {
        const char* kind;
        std::function<void()> render;
        std::string html;
    } cases[] = {
        {"own line",
         [&] {
             ZCChatLineRenderer::AddChatLine(input, view, "Kiv#1001", "<HTML>hi", "Me",
                                             ZCChatLineRenderer::TimeStamp(), true, false);
         },
         "<BR>" +
             ZCChatLineHtml::ChatLineHead({0xFFFFFF, 0xFFFFFF}, "Kiv#1001", "Me", kTime, true,
                                          false) +
             "<HTML>hi"},
        {"other line on the body's colour",
         [&] {
             ZCChatLineRenderer::AddChatLine(input, view, "ID#7",
                                             "<FONT COLOR=\"#000000\" BACK=\"#0000FF\">hi", "Bob",
                                             kTime, false, true);
         },
         "<BR>" +
             ZCChatLineHtml::ChatLineHead({0x0000FF, 0x0000FF}, "ID#7", "Bob", kTime, false, true) +
             "<FONT COLOR=\"#000000\" BACK=\"#0000FF\">hi"},
        {"beep", [&] { view.AddTextAtEnd(ZCChatLineRenderer::FormatBeepLine(input), 1); },
         white + "<FONT BACK=\"#FFFFFF\" FACE=\"MS Sans Serif\" SIZE=1>Beep!</FONT></HTML>"},
        {"system", [&] { ZCChatLineRenderer::AddSystemLine(view, "Bob is now known as Rob"); },
         "<BR>" + ZCChatLineHtml::SystemLine("Bob is now known as Rob")},
        {"enter", [&] { ZCChatLineRenderer::AddEnterRoomLine(view, "domain::http://a.b"); },
         "<BR><BR>" + ZCChatLineHtml::EnterRoomLine("domain::http://a.b") + "<BR>"},
        {"join",
         [&] {
             ZCChatLineRenderer::AddUserJoinedLine(view, "ID#7", "Bob", frame, false, ZX_SITE_ROOM);
         },
         "<BR>" + ZCChatLineHtml::UserJoinedLine(0xFFFFFF, "ID#7", "Bob", kTime, false)},
        {"leave to",
         [&] {
             ZCChatLineRenderer::AddUserLeftLine(view, "ID#7", "Bob", "domain::http://z/", frame,
                                                 true, 17, ZX_DOMAIN_ROOM);
         },
         "<BR>" + ZCChatLineHtml::UserLeftLine(0xFFFFFF, "ID#7", "Bob", "domain::http://z/", kTime,
                                               true, true)},
        {"leave with a blank gone-to",
         [&] {
             ZCChatLineRenderer::AddUserLeftLine(view, "ID#7", "Bob", " ", frame, false, 1,
                                                 ZX_SITE_ROOM);
         },
         "<BR>" + ZCChatLineHtml::UserLeftLine(0xFFFFFF, "ID#7", "Bob", "", kTime, false, false)},
    };
    for (const auto& c : cases) {
        view.ClearBuffer(true);
        c.render();
        EXPECT_EQ(view.GetBuffer(), c.html) << c.kind;
    }
    const std::vector<std::pair<uint32_t, int32_t>> counts = {
        {ZX_SITE_ROOM, 1}, {ZX_DOMAIN_ROOM, -1}, {ZX_SITE_ROOM, -1}};
    EXPECT_EQ(frame.counts, counts);
}

TEST_F(ChatViews, TheSettingsDecideColoursAndSystemLines) {
    // The page colour is the input's window colour; the text background the setting's.
    input.SetWindowBkColor(0x00FF00);
    Setting("QelFonttextBkColor")->SetUInt(0xFF0000); // blue, as a COLORREF
    EXPECT_EQ(ZCChatLineRenderer::FormatBeepLine(input),
              "<HTML><BODY BGCOLOR=\"#00FF00\"><FONT BACK=\"#0000FF\" FACE=\"MS Sans Serif\" "
              "SIZE=1>Beep!</FONT></HTML>");
    ZCChatLineRenderer::AddChatLine(input, view, "ID#7", "hi", "Bob", kTime, false, false);
    EXPECT_NE(view.GetBuffer().find("<FONT COLOR=\"#FFFFFF\" BACK=\"#0000FF\""), std::string::npos)
        << "another user on blue is white";

    // Without system messages (the default): joins only count, leaves are told when the user
    // went somewhere.
    view.ClearBuffer(true);
    frame.counts.clear();
    ZCChatLineRenderer::AddUserJoinedLine(view, "ID#7", "Bob", frame, false, ZX_SITE_ROOM);
    ZCChatLineRenderer::AddUserLeftLine(view, "ID#7", "Bob", "", frame, false, 0, ZX_SITE_ROOM);
    ZCChatLineRenderer::AddUserLeftLine(view, "ID#8", "Cy", "  ", frame, false, 2, ZX_SITE_ROOM);
    EXPECT_EQ(view.GetBuffer(), "");
    EXPECT_EQ(frame.counts.size(), 3u);
    ZCChatLineRenderer::AddUserLeftLine(view, "ID#9", "Di", "http://z/", frame, false, 9,
                                        ZX_SITE_ROOM);
    EXPECT_NE(view.GetBuffer().find("Has gone to <A HREF=\"http://z/\""), std::string::npos);
}

TEST_F(ChatViews, LinesOfEveryKindShowInAChatView) {
    Setting("ShowSysMessage")->SetBool(1);
    ZCChatLineRenderer::AddEnterRoomLine(view, "http://a.b/");
    ZCChatLineRenderer::AddUserJoinedLine(view, "ID#7", "Bob", frame, false, ZX_SITE_ROOM);
    const std::string body = "<HTML><BODY BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#000000\" "
                             "BACK=\"#FFFFFF\" FACE=\"Arial\" SIZE=3>hi &amp; bye</FONT></HTML>";
    ZCChatLineRenderer::AddChatLine(input, view, "ID#7", body, "Bob", kTime, false, false);
    ZCChatLineRenderer::AddChatLine(input, view, "ID#7", ZCChatLineRenderer::FormatBeepLine(input),
                                    "Bob", kTime, false, false);
    ZCChatLineRenderer::AddSystemLine(view, "Bob is now known as <Rob>");
    ZCChatLineRenderer::AddUserLeftLine(view, "ID#7", "<Rob>", "http://z/", frame, false, 9,
                                        ZX_SITE_ROOM);
    EXPECT_EQ(Shown(view),
              "||Entering ChatRoom: http://a.b/||Bob:  Has joined the ChatRoom|Bob: hi "
              "& bye|Bob: Beep!|Bob is now known as <Rob>|<Rob>:  Has gone to "
              "http://z/");
    view.ShowTimestamps(true);
    EXPECT_NE(Shown(view).find("Bob: (12:00:00) hi & bye"), std::string::npos);
}

TEST_F(ChatViews, PreferencesApplyToTheInputAndTheViews) {
    Setting("QelFontSize")->SetInt(16);
    Setting("QelFontStyle")->SetUInt(QELFS_ITALIC);
    Setting("QelFonttextColor")->SetUInt(0x0000FF);
    Setting("QelFonttextBkColor")->SetUInt(0x00FFFF);
    Setting("QelFonttypeFace")->SetString("Courier New");
    Setting("TextMagnify")->SetInt(200);
    HWND inputChild = GetWindow(input.Handle(), GW_CHILD);
    HWND viewChild = GetWindow(view.Handle(), GW_CHILD);
    auto zoom = [](HWND child) {
        WPARAM numerator = 0;
        LPARAM denominator = 0;
        SendMessageA(child, EM_GETZOOM, reinterpret_cast<WPARAM>(&numerator),
                     reinterpret_cast<LPARAM>(&denominator));
        return denominator ? static_cast<int>(numerator * 100 / denominator) : 100;
    };
    const struct {
        int enterInsertReturn, disableSmileys;
        DWORD flags;
    } cases[] = {{1, 0, 0},
                 {0, 0, QELF_ENTERBREAK},
                 {0, 1, QELF_ENTERBREAK | QELF_NOSMILEYS},
                 {1, 1, QELF_NOSMILEYS}};
    for (const auto& c : cases) {
        Setting("EnterInsertReturn")->SetBool(static_cast<uint8_t>(c.enterInsertReturn));
        Setting("DisableGraphicsSmiles")->SetBool(static_cast<uint8_t>(c.disableSmileys));
        ZCChatLineRenderer::ApplyInputViewPrefs(input);
        ZCChatLineRenderer::ApplyDisplayViewPrefs(view);
        EXPECT_EQ(input.GetWindowFlags(), c.flags) << c.enterInsertReturn << c.disableSmileys;
        EXPECT_EQ(view.GetWindowFlags(), c.flags & QELF_NOSMILEYS);
    }
    QELFONTSTATE state = {};
    input.GetFontState(&state);
    EXPECT_EQ(state.size, 16);
    EXPECT_EQ(state.style, QELFS_ITALIC);
    EXPECT_EQ(state.textColor, 0x0000FFu);
    EXPECT_EQ(state.backColor, 0x00FFFFu);
    EXPECT_STREQ(state.face, "Courier New");
    EXPECT_EQ(input.GetWindowBkColor(), 0x00FFFFu);
    EXPECT_EQ(zoom(inputChild), 200);
    EXPECT_EQ(zoom(viewChild), 200);
    QELFONTSTATE viewState = {};
    view.GetFontState(&viewState);
    EXPECT_STRNE(viewState.face, "Courier New") << "a view keeps its font";

    // What is typed goes out in the font of the settings.
    SendMessageA(inputChild, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("hi"));
    EXPECT_EQ(input.GetBuffer(), "<HTML><BODY BGCOLOR=\"#FFFF00\"><FONT COLOR=\"#FF0000\" "
                                 "BACK=\"#FFFF00\" FACE=\"Courier New\" SIZE=5><I>hi</I></FONT>"
                                 "</HTML>");
}

BCRefPtr<ZCMessageEnvelope> Envelope(uint32_t kind, uint16_t code, const std::string& text) {
    BCRefPtr<ZCChatMessage> message = code == ZMSG_BEEP
                                          ? ZCMessageFactory::CreateMessage(code)
                                          : ZCMessageFactory::CreateTextMessage(code, text);
    return BCRefPtr<ZCMessageEnvelope>(new ZCMessageEnvelope(kind, 0, message));
}

TEST_F(ChatViews, HistoryLinesHeadEachMessageWithItsNickname) {
    ZCChatHistoryView history;
    ASSERT_TRUE(history.Create(kViewStyle, WS_VISIBLE, {0, 0, 300, 200}, frame.window, 332));
    const std::string red = "<HTML><BODY BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#0000FF\" "
                            "BACK=\"#FF0000\" FACE=\"Arial\" SIZE=2>hi</FONT></HTML>";
    const std::string blue = "<HTML><BODY BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#000000\" "
                             "BACK=\"#0000FF\" FACE=\"Arial\" SIZE=2>yo</FONT></HTML>";
    const std::string tail = " : <!-- (12:00:00 )  --></FONT></BODY></HTML>";
    const struct {
        uint32_t kind;
        uint16_t code;
        std::string text;
        bool breakFirst;
        std::string nick;
        std::string html;
    } cases[] = {
        {ZENV_SENT, ZMSG_WHISPER, red, true, "Me",
         "<BR><HTML><BODY BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#000000\" BACK=\"#FF0000\" "
         "FACE=\"Arial\" SIZE=2>Me" +
             tail + red},
        {ZENV_RECEIVED, ZMSG_WHISPER, blue, false, "Bob",
         "<HTML><BODY BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#ffffff\" BACK=\"#0000FF\" "
         "FACE=\"Arial\" SIZE=2>Bob" +
             tail + blue},
        {ZENV_RECEIVED, ZMSG_WHISPER, "plain", false, "<b>Bob</b>",
         "&lt;b&gt;Bob&lt;/b&gt;" + tail + "plain"},
        {ZENV_RECEIVED, ZMSG_NUMBER_REQUEST, "", false, "Bob", "Bob" + tail},
        {ZENV_RECEIVED, ZMSG_CHAT_OPEN, "", true, "Bob", ""},
        {ZENV_RECEIVED, ZMSG_CHAT_CLOSED, "", true, "Bob", ""},
        {ZENV_RECEIVED, ZMSG_NUMBER_DATA_REQUEST, "", true, "Bob", ""},
        {ZENV_RECEIVED, ZMSG_NUMBER_SENT, "", true, "Bob", ""},
        {ZENV_RECEIVED, ZMSG_NUMBER_ACCEPTED, "", true, "Bob", ""},
    };
    for (const auto& c : cases) {
        history.ClearBuffer(true);
        history.AddChatLine(*Envelope(c.kind, c.code, c.text), c.breakFirst, c.nick);
        EXPECT_EQ(history.GetBuffer(), c.html) << c.code;
    }
    history.ClearBuffer(true);
    history.AddChatLine(ZCMessageEnvelope(ZENV_RECEIVED, 0, nullptr), true, "Bob");
    EXPECT_EQ(history.GetBuffer(), "") << "no message";

    std::string head;
    ZCChatHistoryView::FilterHtmlTags(head, "no font", ZENV_SENT);
    EXPECT_EQ(head, "");
}

} // namespace
