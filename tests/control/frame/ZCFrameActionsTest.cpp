// The frame's commands besides typing: links in the chat views, the lock, Vuv Irevud, the
// invitation, the room buttons, the banner's click, the tooltips of its controls and a user's
// information asked for by a room list; read back from the hub, the boxes and the frame.
#include "ZCInputTestSupport.h"

#include "ZCPopupMenu.h"

#include <cstring>

using namespace frametest;

namespace {

class FrameActions : public InputFixture {
protected:
    // The library's report of a link in the site view; the record as the frame left it.
    QELLINK Link(ZCChatFrame& frame, const std::string& text, DWORD flags) {
        QELLINK link = ChatLink(text, flags);
        EXPECT_EQ(SendMessageA(frame.ChatView(kSite)->Handle(), QELN_LINK, 0,
                               reinterpret_cast<LPARAM>(&link)),
                  1)
            << text;
        return link;
    }
    // The tooltip text the frame gives for the tool.
    std::string Tip(ZCChatFrame& frame, HWND tool, UINT flags = TTF_IDISHWND) {
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = tool;
        info.hdr.idFrom = reinterpret_cast<UINT_PTR>(tool);
        info.hdr.code = TTN_NEEDTEXTA;
        info.uFlags = flags;
        SendMessageA(frame.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return info.lpszText ? info.lpszText : "";
    }
};

const char kNotAvailable[] = "User with this ID number is not available";

// The user dialogs a request opens are closed again at once (by their Close or Cancel).
void CALLBACK CloseUserDialogs(HWND, UINT, UINT_PTR, DWORD) {
    for (const char* title : {"Kiv Tolv User Info", "Change Kiv Tolv User Info"})
        CancelOwnDialog(title);
}

TEST_F(FrameActions, ALinkOpensTheAddressMailsOrReachesItsUser) {
    ZCChatFrame& frame = NewFrame();
    Info(browser, ZX_USER_INFO, 0, zctest::Record(7, "Bob", 12345));
    struct Expected {
        UINT message;     // 0: none
        std::string text; // its text, or the record's text after the call
        LPARAM lParam;
    };
    const LPARAM own = reinterpret_cast<LPARAM>(browser);
    const struct {
        const char* text;
        DWORD flags;
        Expected expected;
        bool handled;
        const char* box;
    } cases[] = {
        {"http://site.test/next",
         QELLINK_OPEN,
         {ZM_NAVIGATE, "http://site.test/next", own},
         true,
         nullptr},
        {"http://joe.x@y.com",
         QELLINK_OPEN,
         {ZM_NAVIGATE, "http://joe.x@y.com", own},
         true,
         nullptr},
        // Another user's address opens only when a browser is for it, and whole.
        {"shown\nhttp://z.test/", QELLINK_OPEN, {0, "", 0}, false, nullptr},
        {"javascript:alert(1)", QELLINK_OPEN, {0, "", 0}, false, nullptr},
        {"file:///c:/x.exe", QELLINK_OPEN, {0, "", 0}, false, nullptr},
        {"\\\\host\\share\\x", QELLINK_OPEN, {0, "", 0}, false, nullptr},
        {"res://x.dll/y", QELLINK_OPEN, {0, "", 0}, false, nullptr},
        {"vbscript:msgbox", QELLINK_OPEN, {0, "", 0}, false, nullptr},
        {"HTTPS://s.test/", QELLINK_OPEN, {ZM_NAVIGATE, "HTTPS://s.test/", own}, true, nullptr},
        {"mailto:Joe@X.com", QELLINK_OPEN, {WM_COPYDATA, "joe@x.com", 0}, true, nullptr},
        {"joe@x.com", QELLINK_OPEN, {WM_COPYDATA, "joe@x.com", 0}, true, nullptr},
        {"mailto:Joe_B+x@Mail-1.X.com",
         QELLINK_OPEN,
         {WM_COPYDATA, "joe_b+x@mail-1.x.com", 0},
         true,
         nullptr},
        // Only an address reaches the mail call: no headers, recipients, attachments or names.
        {"mailto:boss@corp.example?subject=Resign&body=I%20quit",
         QELLINK_OPEN,
         {0, "", 0},
         false,
         nullptr},
        {"a@b.c?cc=evil%40x.example", QELLINK_OPEN, {0, "", 0}, false, nullptr},
        {"a@b.c?attach=C%3A%5Cx.ini", QELLINK_OPEN, {0, "", 0}, false, nullptr},
        {"?to=a@b.c", QELLINK_OPEN, {0, "", 0}, false, nullptr},
        {"a@b.c<x>", QELLINK_OPEN, {0, "", 0}, false, nullptr},
        {"a@.c", QELLINK_OPEN, {0, "", 0}, false, nullptr},
        {"http://site.test/next", QELLINK_PRESS, {0, "", 0}, false, nullptr},
        {"http://site.test/next", QELLINK_DBLCLK, {0, "", 0}, false, nullptr},
        // Pointing at a link asks for its tooltip and opens nothing.
        {"http://site.test/next", QELLINK_TIPTEXT | QELLINK_TIPSHOW, {0, "", 0}, false, nullptr},
        {"joe@x.com", QELLINK_TIPTEXT | QELLINK_TIPSHOW, {0, "", 0}, false, nullptr},
        // Nor does asking for its menu: an address opens on a click only.
        {"http://site.test/next", QELLINK_MENU, {0, "", 0}, false, nullptr},
        {"joe@x.com", QELLINK_MENU, {0, "", 0}, false, nullptr},
        {"kiv#1000", QELLINK_OPEN, {0, "", 0}, false, nullptr},
        {"kiv#5000", QELLINK_OPEN, {ZM_SEND_CLIENT_MESSAGE, "", 5000}, false, nullptr},
        {"id#99", QELLINK_OPEN, {0, "", 0}, false, kNotAvailable},
        {"kiv#5000",
         QELLINK_TIPTEXT | QELLINK_TIPSHOW,
         {0, "Kiv xxx \nkiv#5000", 0},
         false,
         nullptr},
        {"ID#7", QELLINK_TIPTEXT | QELLINK_TIPSHOW, {0, "ID zzz ID#7", 0}, false, nullptr},
        // The user's own menu shows in place of the library's: it asks whether the number is
        // a contact.
        {"kiv#12345", QELLINK_MENU, {ZM_IS_IN_CONTACTS, "", 12345}, true, nullptr},
    };
    // Menus close at once, nothing chosen.
    ZCMenuTracking::SetChooser([](HMENU, POINT) { return 0u; });
    struct ChooserReset {
        ~ChooserReset() { ZCMenuTracking::SetChooser(nullptr); }
    } reset;
    for (const auto& c : cases) {
        hub.Clear();
        boxes.Clear();
        QELLINK link = Link(frame, c.text, c.flags);
        EXPECT_EQ((link.flags & QELLINK_HANDLED) != 0, c.handled) << c.text;
        EXPECT_EQ(boxes.Texts(),
                  c.box ? std::vector<std::string>{c.box} : std::vector<std::string>())
            << c.text;
        // A box hands the activation back to the frame when it goes.
        std::vector<tolvtest::HubMessage> messages;
        for (const tolvtest::HubMessage& message : hub.Messages())
            if (message.message != ZM_FRAME_ACTIVATED)
                messages.push_back(message);
        if (!c.expected.message) {
            EXPECT_TRUE(messages.empty()) << c.text;
            if (!c.expected.text.empty()) {
                EXPECT_EQ(std::string(link.text), c.expected.text) << c.text;
            }
            continue;
        }
        ASSERT_EQ(messages.size(), 1u) << c.text;
        const tolvtest::HubMessage& message = messages[0];
        EXPECT_EQ(message.message, c.expected.message) << c.text;
        if (message.message == WM_COPYDATA) {
            EXPECT_EQ(message.wParam, ZCD_MAIL_TO) << c.text;
            const std::string bytes(message.bytes.begin(), message.bytes.end());
            EXPECT_EQ(bytes, c.expected.text + std::string(1, '\0')) << c.text;
        } else {
            EXPECT_EQ(message.text, c.expected.text) << c.text;
            EXPECT_EQ(message.lParam, c.expected.lParam) << c.text;
        }
    }
}

TEST_F(FrameActions, TheButtonsTellTheMainProgram) {
    ZCChatFrame& frame = NewFrame();
    ExecuteText(browser, ZXRoomCode(ZX_ROOM_ENTERING, kDomain), 1, "domain::http://site.test");
    HWND lock = frame.GetDlgItem(ZC_ID_LOCK_ROOM);
    auto checked = [](HWND button) {
        auto* object = dynamic_cast<ZCTipFlatButton*>(fw::FwWindow::FromHandlePermanent(button));
        return object && object->IsChecked();
    };
    hub.Clear();
    Click(frame, ZC_ID_LOCK_ROOM);
    EXPECT_TRUE(frame.IsSiteRoomLocked());
    EXPECT_TRUE(checked(lock));
    Click(frame, ZC_ID_LOCK_ROOM);
    EXPECT_FALSE(checked(lock));
    std::vector<tolvtest::HubMessage> locks = hub.Received(ZM_SITE_ROOM_LOCK);
    ASSERT_EQ(locks.size(), 2u);
    EXPECT_EQ(locks[0].wParam, 1u);
    EXPECT_EQ(locks[1].wParam, 0u);
    EXPECT_EQ(locks[1].lParam, reinterpret_cast<LPARAM>(browser));

    hub.Clear();
    Click(frame, ZC_ID_HOT_PLACES);
    Click(frame, ZC_ID_INVITE);
    ASSERT_TRUE(PumpUntil([&] { return hub.Count(ZM_SHOW_HOT_PLACES) == 1; }));
    EXPECT_TRUE(hub.Received(ZM_SHOW_HOT_PLACES)[0].posted);
    EXPECT_EQ(hub.Received(ZM_SHOW_HOT_PLACES)[0].lParam, 1) << "the site room is on display";
    ASSERT_EQ(hub.Count(ZM_INVITE_FRIEND), 1u);
    EXPECT_EQ(hub.Received(ZM_INVITE_FRIEND)[0].text, kSiteRoom);

    // The room buttons switch the room on display.
    Click(frame, ZC_ID_SHOW_DOMAIN);
    EXPECT_EQ(frame.DisplayedRoom(), kDomain);
    EXPECT_TRUE(checked(frame.GetDlgItem(ZC_ID_SHOW_DOMAIN)));
    hub.Clear();
    Click(frame, ZC_ID_HOT_PLACES);
    ASSERT_TRUE(PumpUntil([&] { return hub.Count(ZM_SHOW_HOT_PLACES) == 1; }));
    EXPECT_EQ(hub.Received(ZM_SHOW_HOT_PLACES)[0].lParam, 0);
    Click(frame, ZC_ID_SHOW_SITE);
    EXPECT_EQ(frame.DisplayedRoom(), kSite);

    // A click on the banner opens its address through the main program.
    HWND banner = frame.GetDlgItem(ZC_ID_BANNER);
    ASSERT_TRUE(banner);
    const std::string address = tolvtest::TextOf(banner);
    hub.Clear();
    SendMessageA(banner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(banner, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(PumpUntil([&] { return hub.Count(ZM_OPEN_LINK) == 1; }));
    EXPECT_EQ(hub.Received(ZM_OPEN_LINK)[0].wParam, static_cast<WPARAM>(-1));
    EXPECT_EQ(hub.Received(ZM_OPEN_LINK)[0].text, address);
}

TEST_F(FrameActions, EachControlHasItsTooltip) {
    ZCChatFrame& frame = NewFrame();
    const struct {
        UINT id;
        const char* tip;
    } cases[] = {
        {ZC_ID_BEEP, "Send a Beep!"},
        {ZC_ID_LOCK_ROOM, "Lock/Unlock site chatroom"},
        {ZC_ID_SHOW_DOMAIN, "Show domain chat"},
        {ZC_ID_DOMAIN_ACTIVITY, "Domain chat indicator"},
        {ZC_ID_LIST_WIDTH, "Expand window"},
        {ZC_ID_HOT_PLACES, "View the most popular web sites on Kiv Tolv"},
        {ZC_ID_RATE_METER_SITE, "Text rate meter"},
        {ZC_ID_RATE_METER_DOMAIN, "Text rate meter"},
        {ZC_ID_ROOM_NAME, kSiteRoom},
        {ZC_ID_SITE_VIEW, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tip(frame, frame.GetDlgItem(static_cast<int>(c.id))), c.tip) << c.id;
    EXPECT_EQ(Tip(frame, frame.GetDlgItem(ZC_ID_BEEP), 0), "") << "not named by its window";
    EXPECT_EQ(Tip(frame, browser), "") << "not a control of the frame";

    // A title longer than the tooltip's buffer is cut to it.
    const std::string longTitle = "http://site.test/" + std::string(200, 'p');
    ExecuteText(browser, ZX_ROOM_ENTERING, 1, longTitle);
    EXPECT_EQ(Tip(frame, frame.GetDlgItem(ZC_ID_ROOM_NAME)), longTitle.substr(0, 79));
}

// A room list asks for a user's information by its window; other windows, and users the room
// does not hold, get nothing.
TEST_F(FrameActions, AUsersInformationIsAskedForByItsRoomList) {
    ZCChatFrame& frame = NewFrame();
    Info(browser, ZX_USER_INFO, 0, zctest::Record(7, "Bob", 12345));
    const WPARAM site = reinterpret_cast<WPARAM>(frame.GetDlgItem(ZC_ID_SITE_LIST));
    const WPARAM domain = reinterpret_cast<WPARAM>(frame.GetDlgItem(ZC_ID_DOMAIN_LIST));
    const struct {
        const char* name;
        WPARAM requester;
        LPARAM user;
        LRESULT result;
        const char* box;
    } cases[] = {
        {"a user of the room", site, 7, 1, nullptr},
        {"the own user", site, 1, 1, nullptr},
        {"nobody of that id", site, 99, 0, kNotAvailable},
        {"a user of the other room", domain, 7, 0, kNotAvailable},
        {"a window that is no list", reinterpret_cast<WPARAM>(browser), 7, 0, nullptr},
        {"no window", 0x12345678, 7, 0, nullptr},
    };
    const UINT_PTR closer = SetTimer(nullptr, 0, 50, &CloseUserDialogs);
    for (const auto& c : cases) {
        boxes.Clear();
        EXPECT_EQ(SendMessageA(frame.Handle(), ZM_SHOW_USER_INFO, c.requester, c.user), c.result)
            << c.name;
        EXPECT_EQ(boxes.Texts(),
                  c.box ? std::vector<std::string>{c.box} : std::vector<std::string>())
            << c.name;
    }
    KillTimer(nullptr, closer);
}

} // namespace
