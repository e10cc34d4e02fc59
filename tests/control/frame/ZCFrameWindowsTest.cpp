// The frame's windows: its children made in their order with their ids and classes, the ones
// that start hidden, the room on display, the banner; the children going in their order when
// the frame goes, and nothing of it left; the typed line sent from the input.
#include "ZCFrameTestSupport.h"

#include "KivBanner.h"
#include "KivQel.h"
#include "QelLinkProbe.h"
#include "ZCBannerAddress.h"
#include "ZCMessageCodes.h"
#include "ZCRoomUserList.h"

#include <map>

using namespace frametest;
using qeltest::QelLinkProbe;
using qeltest::QelLinkSeen;
using tolvtest::ClassOf;
using tolvtest::TextOf;

namespace {

// Records the windows this thread makes and destroys, in order.
class WindowLog {
public:
    struct Made {
        HWND window;
        HWND parent;
        UINT id;
        std::string className;
    };

    WindowLog() {
        s_log = this;
        m_hook = SetWindowsHookExA(WH_CBT, &WindowLog::Hook, nullptr, GetCurrentThreadId());
    }
    ~WindowLog() {
        UnhookWindowsHookEx(m_hook);
        s_log = nullptr;
    }

    // The children of the parent in the order they were made (their own children left out),
    // with the ids and classes they have now.
    std::vector<Made> ChildrenOf(HWND parent) {
        std::vector<Made> children;
        for (Made& each : made) {
            if (each.parent != parent || !IsWindow(each.window))
                continue;
            each.id = static_cast<UINT>(GetDlgCtrlID(each.window));
            each.className = tolvtest::ClassOf(each.window);
            children.push_back(each);
        }
        return children;
    }
    UINT IdOf(HWND window) const {
        for (const Made& each : made)
            if (each.window == window)
                return each.id;
        return 0xFFFFFFFF;
    }

    std::vector<Made> made;
    std::vector<HWND> destroyed;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (s_log && code == HCBT_CREATEWND) {
            auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
            if (create->style & WS_CHILD)
                s_log->made.push_back({reinterpret_cast<HWND>(wParam), create->hwndParent, 0, ""});
        } else if (s_log && code == HCBT_DESTROYWND) {
            s_log->destroyed.push_back(reinterpret_cast<HWND>(wParam));
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static WindowLog* s_log;
    HHOOK m_hook = nullptr;
};

WindowLog* WindowLog::s_log = nullptr;

// Refuses this thread's child windows of that id while it lives.
class RefusedChild {
public:
    explicit RefusedChild(UINT id) {
        s_id = id;
        m_hook = SetWindowsHookExA(WH_CBT, &RefusedChild::Hook, nullptr, GetCurrentThreadId());
    }
    ~RefusedChild() { UnhookWindowsHookEx(m_hook); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND) {
            const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
            if ((create->style & WS_CHILD) && reinterpret_cast<UINT_PTR>(create->hMenu) == s_id)
                return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static UINT s_id;
    HHOOK m_hook = nullptr;
};
UINT RefusedChild::s_id = 0;

class FrameWindows : public FrameFixture {
protected:
    static bool Visible(HWND window) {
        return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
    }
};

const UINT kCreationOrder[] = {
    0,    0,    0,    0,    0,    5030, 5031, 5020, 5017, 5032, 5032, 5024, 5024, 5023,
    5022, 5021, 5028, 5029, 5018, 5016, 5015, 5014, 5013, 5012, 5011, 5010, 5009, 5008,
    5007, 5006, 5005, 5027, 5004, 111,  112,  5003, 5001, 5026, 7417, 5002,
};

// The children the frame destroys itself, in this order; the others go with its window.
const UINT kDestructionOrder[] = {
    5030, 5031, 5020, 5017, 5032, 5032, 5024, 5024, 5023, 5022, 5021, 5018, 5029, 5028, 5016, 5015,
    5014, 5013, 5012, 5011, 5010, 5009, 5008, 5007, 5006, 5027, 5005, 5003, 5026, 5001, 7417, 5002,
};

TEST_F(FrameWindows, ChildrenAreMadeInTheirOrderAndGoInTheirsLeavingNothing) {
    HWND browser = Browser();
    ASSERT_EQ(Initialize(), 1);
    std::vector<WindowLog::Made> children;
    std::vector<HWND> destroyed;
    HWND frame = nullptr;
    std::vector<HWND> everything;
    {
        WindowLog log;
        frame = AddFrame(browser);
        ASSERT_TRUE(frame);
        children = log.ChildrenOf(frame);
        std::vector<UINT> ids;
        for (const WindowLog::Made& child : children)
            ids.push_back(child.id);
        EXPECT_EQ(ids, std::vector<UINT>(std::begin(kCreationOrder), std::end(kCreationOrder)));

        std::map<UINT, std::string> classes;
        for (const WindowLog::Made& child : children)
            classes[child.id] = child.className;
        for (UINT id : {ZC_ID_SITE_VIEW, ZC_ID_DOMAIN_VIEW, ZC_ID_INPUT})
            EXPECT_EQ(classes[id], "WndKivQel32Class") << id;
        for (UINT id : {ZC_ID_SITE_LIST, ZC_ID_DOMAIN_LIST})
            EXPECT_EQ(classes[id], "SysListView32") << id;
        EXPECT_EQ(classes[ZC_ID_ROOM_NAME], "RichEdit20A");
        EXPECT_EQ(classes[ZC_ID_MAIN_MENU], "Button");
        EXPECT_EQ(classes[ZC_ID_BANNER], "KivHttpControl");
        EXPECT_EQ(TextOf(GetDlgItem(frame, ZC_ID_RATE_METER_SITE)), "KivRateMeter");
        // The Internet Time button shows with the list: "ViewInternetTime" is on by default.
        for (UINT id : {ZC_ID_SITE_VIEW, ZC_ID_SITE_LIST, ZC_ID_RATE_METER_SITE, ZC_ID_INPUT,
                        ZC_ID_ROOM_NAME, ZC_ID_STATUS_STRIP, ZC_ID_SEND, ZC_ID_INTERNET_TIME})
            EXPECT_TRUE(Visible(GetDlgItem(frame, id))) << id;
        for (UINT id :
             {ZC_ID_DOMAIN_VIEW, ZC_ID_DOMAIN_LIST, ZC_ID_RATE_METER_DOMAIN, ZC_ID_INVITE})
            EXPECT_FALSE(Visible(GetDlgItem(frame, id))) << id;
        // The banner shows the frame's page for a room without interests.
        EXPECT_EQ(TextOf(GetDlgItem(frame, ZC_ID_BANNER)), FrameBannerAddress(0));
        EXPECT_EQ(GetWindow(frame, GW_OWNER), browser);

        for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            everything.push_back(child);
        EXPECT_TRUE(DeleteFrame(browser));
        for (HWND window : log.destroyed)
            if (window != frame)
                destroyed.push_back(window);
        for (const WindowLog::Made& made : log.made)
            everything.push_back(made.window);
        std::vector<UINT> order;
        for (HWND window : destroyed)
            if (std::find(std::begin(kDestructionOrder), std::end(kDestructionOrder),
                          log.IdOf(window)) != std::end(kDestructionOrder))
                order.push_back(log.IdOf(window));
        EXPECT_EQ(order,
                  std::vector<UINT>(std::begin(kDestructionOrder), std::end(kDestructionOrder)));
    }
    EXPECT_FALSE(IsWindow(frame));
    for (HWND window : everything)
        EXPECT_FALSE(IsWindow(window)) << ClassOf(window);
    EXPECT_EQ(Control().FrameCount(), 0u);
}

// What a frame's chat views held for their lines is given back when a view is cleared (as the
// command its menu carries) and when the frame goes, read back from the library's own counts.
TEST_F(FrameWindows, AFramesViewsGiveBackWhatTheyHeldWhenClearedAndWhenTheFrameGoes) {
    HWND browser = Browser();
    ASSERT_EQ(Initialize(), 1);
    const LONG before = KivQel_ViewCount();
    ASSERT_TRUE(AddFrame(browser));
    ZCChatFrame& frame = *Frame(browser);
    EXPECT_GE(KivQel_ViewCount(), before + 3) << "two views and the input";
    EnterRoom(browser, kSite, "http://a.b/");
    EnterRoom(browser, kDomain, "domain::http://a.b");
    const zctest::Record bob(7, "Bob", 12345);
    Info(browser, ZX_USER_INFO, 0, bob);
    Info(browser, ZXRoomCode(ZX_USER_INFO, kDomain), 0, bob);
    for (int i = 0; i < 40; ++i) {
        Say(browser, kSite, bob, RoomEnvelope(ZMSG_CHAT, "line " + std::to_string(i)));
        Say(browser, kDomain, bob, RoomEnvelope(ZMSG_CHAT, "other " + std::to_string(i)));
    }
    HWND site = frame.ChatView(kSite)->Handle();
    HWND domain = frame.ChatView(kDomain)->Handle();
    ASSERT_NE(Html(frame, kSite).find("line 39"), std::string::npos);
    EXPECT_GT(KivQel_KeptBytes(site), 40u * 10);
    EXPECT_GT(KivQel_KeptBytes(domain), 40u * 10);

    SendMessageA(GetWindow(site, GW_CHILD), WM_COMMAND, QELCMD_CLEAR, 0);
    EXPECT_EQ(KivQel_KeptBytes(site), 0u);
    EXPECT_EQ(Html(frame, kSite), "");
    EXPECT_GT(KivQel_KeptBytes(domain), 40u * 10) << "the other view keeps its lines";
    Say(browser, kSite, bob, RoomEnvelope(ZMSG_CHAT, "after"));
    EXPECT_NE(Html(frame, kSite).find("after"), std::string::npos);

    EXPECT_TRUE(DeleteFrame(browser));
    EXPECT_FALSE(IsWindow(site));
    EXPECT_EQ(KivQel_KeptBytes(domain), 0u) << "none of ours any more";
    EXPECT_EQ(KivQel_ViewCount(), before);
}

// A room's chat views keep a bounded number of lines, which only the benchmarks' variable lowers:
// anything but a positive number below the frame's own leaves that, well below a private
// history's.
TEST_F(FrameWindows, ARoomsChatViewsKeepTheirNewestLines) {
    constexpr char kVariable[] = "KIVBENCH_CHAT_VIEW_LINES";
    HWND browser = Browser();
    ASSERT_EQ(Initialize(), 1);
    SetEnvironmentVariableA(kVariable, nullptr);
    ASSERT_TRUE(AddFrame(browser));
    const DWORD own = Frame(browser)->ChatView(kSite)->GetLineLimit();
    EXPECT_GE(own, 500u);
    EXPECT_LT(own * 4, QEL_VIEW_LINES);
    EXPECT_TRUE(DeleteFrame(browser));
    const struct {
        std::string value;
        DWORD lines;
    } cases[] = {
        {"12", 12},
        {"1", 1},
        {"000007", 7},
        {"0", own},
        {"-5", own},
        {"12x", own},
        {" 12", own},
        {"", own},
        {"1e3", own},
        {"4294967308", own},
        {"999999999999", own},
        {std::to_string(own), own},
        {std::to_string(own - 1), own - 1},
        {std::to_string(own + 1), own},
        {"999999999", own},
    };
    for (const auto& c : cases) {
        SetEnvironmentVariableA(kVariable, c.value.c_str());
        ASSERT_TRUE(AddFrame(browser)) << c.value;
        EXPECT_EQ(Frame(browser)->ChatView(kSite)->GetLineLimit(), c.lines) << c.value;
        EXPECT_EQ(Frame(browser)->ChatView(kDomain)->GetLineLimit(), c.lines) << c.value;
        EXPECT_TRUE(DeleteFrame(browser));
    }

    // Past its limit a view holds the newest lines, their links reading their own users.
    Set("ShowSysMessage", 0);
    SetEnvironmentVariableA(kVariable, "4");
    ASSERT_TRUE(AddFrame(browser));
    SetEnvironmentVariableA(kVariable, nullptr);
    ZCChatFrame& frame = *Frame(browser);
    EnterRoom(browser, kSite, "http://a.b/");
    for (uint32_t id = 20; id < 32; ++id) {
        const zctest::Record user(id, "user" + std::to_string(id), 0);
        Info(browser, ZX_USER_INFO, 0, user);
        Say(browser, kSite, user, RoomEnvelope(ZMSG_CHAT, "line " + std::to_string(id)));
    }
    const std::string html = Html(frame, kSite);
    EXPECT_EQ(html.find("line 27"), std::string::npos) << html;
    HWND view = frame.ChatView(kSite)->Handle();
    QelLinkProbe probe(view);
    std::vector<QelLinkSeen> links;
    for (uint32_t id = 28; id < 32; ++id) {
        EXPECT_NE(html.find("line " + std::to_string(id)), std::string::npos) << id;
        links.push_back({"user" + std::to_string(id) + ":", "ID#" + std::to_string(id)});
    }
    EXPECT_EQ(probe.Links(), links);
    EXPECT_TRUE(DeleteFrame(browser));
}

// The Internet Time button is one of the children a frame cannot do without (unlike the banner).
TEST_F(FrameWindows, AFrameIsNotMadeWithoutItsInternetTimeButton) {
    HWND browser = Browser();
    ASSERT_EQ(Initialize(), 1);
    {
        RefusedChild refused(ZC_ID_INTERNET_TIME);
        EXPECT_EQ(AddFrame(browser), nullptr);
    }
    EXPECT_EQ(Frame(browser), nullptr);
    ASSERT_NE(AddFrame(browser), nullptr) << "the next one, with its button";
    EXPECT_NE(Frame(browser)->GetDlgItem(ZC_ID_INTERNET_TIME), nullptr);
}

TEST_F(FrameWindows, AFrameOpensOnTheDomainRoomWhenTheUserWasLookingAtIt) {
    Set("LookingAtDomain", 1);
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    EXPECT_EQ(frame.DisplayedRoom(), kDomain);
    EXPECT_TRUE(Visible(frame.GetDlgItem(ZC_ID_DOMAIN_VIEW)));
    EXPECT_TRUE(Visible(frame.GetDlgItem(ZC_ID_DOMAIN_LIST)));
    EXPECT_FALSE(Visible(frame.GetDlgItem(ZC_ID_SITE_VIEW)));
    EXPECT_FALSE(Visible(frame.GetDlgItem(ZC_ID_SITE_LIST)));
    EXPECT_EQ(Execute(browser, ZX_GET_EVENT_ROOM), 1);

    // The room name field names the displayed room with its users.
    ExecuteText(browser, ZXRoomCode(ZX_ROOM_ENTERING, kDomain), 1, "domain::http://a.b");
    Pump(); // the room name field follows once the messages under way are handled
    const struct {
        int32_t count;
        const char* text;
    } counts[] = {
        {0, "Connecting to: domain::http://a.b"},
        {1, "You are alone in: domain::http://a.b"},
        {5, "Total 5 users in: domain::http://a.b"},
    };
    const HWND field = frame.GetDlgItem(ZC_ID_ROOM_NAME);
    for (const auto& count : counts) {
        Execute(browser, ZXRoomCode(ZX_SET_USER_COUNT, kDomain), count.count);
        // A count shows at its pace.
        EXPECT_TRUE(PumpUntil([&] { return TextOf(field) == count.text; })) << TextOf(field);
    }
    Execute(browser, ZXRoomCode(ZX_SET_USER_COUNT, kSite), 9);
    Sleep(ZC_COUNT_PACE_MILLISECONDS);
    Pump();
    EXPECT_EQ(TextOf(field), "Total 5 users in: domain::http://a.b");
}

// Enter in the input sends what was typed, as the input's HTML, to the displayed room; a line
// the hub refuses stays in the input.
TEST_F(FrameWindows, EnterInTheInputSendsTheLineToTheDisplayedRoom) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    EnterRoom(browser, kSite, "http://a.b/");
    hub.Clear();
    HWND typing = GetWindow(frame.InputView()->Handle(), GW_CHILD);
    ASSERT_TRUE(typing);
    auto type = [&](const char* text) {
        SendMessageA(typing, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        return frame.InputView()->GetBuffer();
    };
    auto enter = [&] { SendMessageA(typing, WM_KEYDOWN, VK_RETURN, 0x1C0001); };

    const std::string html = type("hello <you>");
    ASSERT_NE(html.find("hello &lt;you&gt;"), std::string::npos) << html;
    enter();
    std::vector<tolvtest::HubMessage> records = hub.Records(ZCD_SEND_ROOM_MESSAGE);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].dwData, reinterpret_cast<ULONG_PTR>(browser));
    EXPECT_EQ(tolvtest::Hex(records[0].bytes), tolvtest::Hex(RoomEnvelope(ZMSG_CHAT, html)));
    EXPECT_EQ(frame.InputView()->GetBuffer(), "");

    hub.Clear();
    type("   ");
    enter();
    EXPECT_TRUE(hub.Records(ZCD_SEND_ROOM_MESSAGE).empty()) << "nothing typed, nothing sent";

    hub.AnswerRecord(ZCD_SEND_ROOM_MESSAGE, 0);
    const std::string kept = type("not now");
    enter();
    EXPECT_EQ(hub.Records(ZCD_SEND_ROOM_MESSAGE).size(), 1u);
    EXPECT_EQ(frame.InputView()->GetBuffer(), kept);
}

} // namespace
