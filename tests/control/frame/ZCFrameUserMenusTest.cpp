// The frame's popup menus as they are built (read back through their real handles while they
// would be tracked), and what each command chosen does: the main program's messages, the
// settings, the users and the frame. The user's choice is made by the menu chooser.
#include "ZCInputTestSupport.h"
#include "ZCMenuTestSupport.h"

#include "TrayTestSupport.h"
#include "ZCMainUserMenu.h"
#include "ZCMenuRes.h"

// The User Menu Selection dialog's buttons.
constexpr int IDC_MS_LEFT_BUTTON = 1000;
constexpr int IDC_MS_DONT_SHOW_BOX = 1002;
constexpr int IDC_MS_RIGHT_BUTTON = 1003;

using namespace frametest;

namespace {

constexpr uint32_t kBobNumber = 12345;
constexpr uint32_t kBob = 7;
constexpr uint32_t kAnn = 8; // shows no number

class UserMenus : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // The notes are modal: none of them in the way.
        for (const char* note : ZCMainUserMenu::kNotes)
            Set(note, 0);
    }
    // A frame whose site room holds the own user (anonymous or not, in that status), Bob
    // (numbered) and Ann (no number).
    ZCChatFrame& Room(bool ownAnonymous = false, uint8_t ownStatus = ZSTATUS_ONLINE,
                      uint8_t bobStatus = ZSTATUS_ONLINE) {
        ZCChatFrame& frame = NewFrame();
        frame.RoomOwnInfo(kSite)
            .GetSet()
            .GetOwnProperty("LoginWithKivNumber")
            ->SetBool(ownAnonymous ? 0 : 1);
        Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE,
             zctest::Record(1, "Me", kOwnNumber).Status(ownStatus));
        Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE,
             zctest::Record(kBob, "Bob", kBobNumber).Status(bobStatus));
        Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE, zctest::Record(kAnn, "Ann", 0));
        EXPECT_EQ(Own(frame)->IsAnonymous(), ownAnonymous);
        hub.Clear();
        return frame;
    }
    static BCRefPtr<ZCChatUser> Own(ZCChatFrame& frame) {
        return frame.RoomList(kSite)->GetOwnUser();
    }
    static BCRefPtr<ZCChatUser> User(ZCChatFrame& frame, uint32_t id) {
        return frame.RoomList(kSite)->FindUserById(id);
    }
    // The user's row menu, the command picked; the menu as it was built.
    std::vector<MenuEntry> RowMenu(ZCChatFrame& frame, uint32_t id, UINT pick = 0) {
        chooser.Pick(pick);
        const size_t before = chooser.shown.size();
        frame.RoomList(kSite)->ShowUserMenuForItem(User(frame, id), -1, true);
        EXPECT_EQ(chooser.shown.size(), before + 1) << "a menu showed";
        return chooser.Last();
    }
    std::vector<MenuEntry> MainMenu(ZCChatFrame& frame, UINT pick = 0, int* answer = nullptr) {
        chooser.Pick(pick);
        const int result = frame.ShowMainMenu();
        if (answer)
            *answer = result;
        return chooser.Last();
    }
    // The messages to the main program but the frame's activation, which boxes cause.
    std::vector<tolvtest::HubMessage> Sent() {
        Pump();
        std::vector<tolvtest::HubMessage> messages;
        for (const tolvtest::HubMessage& message : hub.Messages())
            if (message.message != ZM_FRAME_ACTIVATED && message.message != ZM_IS_IN_CONTACTS)
                messages.push_back(message);
        return messages;
    }

    MenuChooser chooser;
};

TEST_F(UserMenus, TheChatSettingsMenuOffersTheSwitchOfEachSettingAndFlipsIt) {
    ZCChatFrame& frame = Room();
    const struct {
        const char* setting;
        UINT whileOn, whileOff;
    } entries[] = {
        {"EnableAllSounds", IDS_MENU_DISABLE_SOUNDS, IDS_MENU_ENABLE_SOUNDS},
        {"ShowSysMessage", IDS_MENU_HIDE_SYSTEM, IDS_MENU_SHOW_SYSTEM},
        {"AlwaysViewTimestamp", IDS_MENU_HIDE_TIMESTAMP, IDS_MENU_SHOW_TIMESTAMP},
        {"ViewUINOrID", IDS_MENU_HIDE_NUMBERS, IDS_MENU_SHOW_NUMBERS},
        {"ViewInternetTime", IDS_MENU_HIDE_INTERNET_TIME, IDS_MENU_SHOW_INTERNET_TIME},
    };
    for (size_t i = 0; i < std::size(entries); ++i) {
        for (int on : {1, 0}) {
            const auto& entry = entries[i];
            Set(entry.setting, on);
            const UINT shown = on ? entry.whileOn : entry.whileOff;
            chooser.Pick(shown);
            Click(frame, ZC_ID_CHAT_SETTINGS);
            const std::vector<MenuEntry> menu = chooser.Last();
            ASSERT_EQ(menu.size(), std::size(entries));
            EXPECT_EQ(menu[i].id, shown) << entry.setting;
            EXPECT_TRUE(menu[i].ownerDrawn);
            EXPECT_EQ(menu[i].icon, static_cast<int>(10 + i)) << entry.setting;
            EXPECT_EQ(Setting(entry.setting), on ? 0u : 1u) << entry.setting << " switched";
        }
    }
    // Closed without a choice: nothing changes.
    Set("EnableAllSounds", 1);
    Click(frame, ZC_ID_CHAT_SETTINGS);
    EXPECT_EQ(chooser.Last()[0].text, "Disable Sounds");
    EXPECT_EQ(Setting("EnableAllSounds"), 1u);
}

TEST_F(UserMenus, TheChatSettingsSwitchTimeStampsAndTheClockInEveryFrame) {
    ZCChatFrame& frame = Room();
    Set("AlwaysViewTimestamp", 0);
    Set("ViewInternetTime", 0);
    chooser.Pick(IDS_MENU_SHOW_TIMESTAMP);
    Click(frame, ZC_ID_CHAT_SETTINGS);
    EXPECT_EQ(Setting("AlwaysViewTimestamp"), 1u);
    chooser.Pick(IDS_MENU_SHOW_INTERNET_TIME);
    Click(frame, ZC_ID_CHAT_SETTINGS);
    EXPECT_EQ(Setting("ViewInternetTime"), 1u);
    EXPECT_TRUE(IsWindowVisible(frame.GetDlgItem(ZC_ID_INTERNET_TIME))) << "the clock shows";
    chooser.Pick(IDS_MENU_HIDE_INTERNET_TIME);
    Click(frame, ZC_ID_CHAT_SETTINGS);
    EXPECT_FALSE(IsWindowVisible(frame.GetDlgItem(ZC_ID_INTERNET_TIME)));
}

TEST_F(UserMenus, TheOwnRowOpensTheStatusMenuWithTheOwnStatusChecked) {
    const struct {
        bool anonymous;
        uint8_t status;
        int popupIcon;
        int onlineIcon;
    } cases[] = {
        {true, ZSTATUS_ONLINE, 1, 1},
        {false, ZSTATUS_ONLINE, 0, 0},
        {false, ZSTATUS_AWAY, 5, 0},
        {true, ZSTATUS_OCCUPIED, 6, 1},
    };
    for (const auto& c : cases) {
        ZCChatFrame& frame = Room(c.anonymous, c.status);
        const std::vector<MenuEntry> menu = RowMenu(frame, 1);
        ASSERT_EQ(Ids(menu),
                  (std::vector<UINT>{IDS_MENU_CHANGE_STATUS, 0, IDS_MENU_OWN_USER_INFO}));
        EXPECT_EQ(menu[0].text, "Change Kiv Tolv Status");
        EXPECT_EQ(menu[0].icon, c.popupIcon) << int(c.status);
        EXPECT_TRUE(menu[1].separator && !menu[1].ownerDrawn);
        EXPECT_EQ(menu[2].icon, 8);
        ASSERT_EQ(Ids(menu[0].sub), (std::vector<UINT>{7430, 7431, 7432, 7433, 7434, 7435}));
        const int icons[] = {c.onlineIcon, 4, 5, 6, 7, 2};
        for (size_t i = 0; i < menu[0].sub.size(); ++i) {
            EXPECT_EQ(menu[0].sub[i].icon, icons[i]) << i;
            EXPECT_EQ(menu[0].sub[i].checked, i == c.status) << i;
        }
        EXPECT_TRUE(menu[0].sub[c.status].radio);
        EndFrame();
    }
}

TEST_F(UserMenus, AStatusChosenFromTheOwnMenuGoesToTheMainProgram) {
    ZCChatFrame& frame = Room();
    const LPARAM own = reinterpret_cast<LPARAM>(browser);
    BCRefPtr<ZCChatUser> bob = frame.RoomList(kSite)->FindUserById(kBob);
    ASSERT_TRUE(bob);
    bob->SetNumberGranted(true);
    RowMenu(frame, 1, 7432); // Away
    EXPECT_FALSE(bob->IsNumberGranted()) << "a new status asks again before the number goes";
    std::vector<tolvtest::HubMessage> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, ZM_SET_STATUS);
    EXPECT_EQ(sent[0].wParam, 2u);
    EXPECT_EQ(sent[0].lParam, own);

    // The status the own user has already: nothing.
    hub.Clear();
    bob->SetNumberGranted(true);
    RowMenu(frame, 1, 7430);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(bob->IsNumberGranted()) << "no change, nothing forgotten";
    RowMenu(frame, 1, 0);
    EXPECT_TRUE(Sent().empty());

    // Offline is shown at once.
    RowMenu(frame, 1, 7435);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, ZM_SET_STATUS);
    EXPECT_EQ(sent[0].wParam, ZSTATUS_OFFLINE);
    EXPECT_EQ(Own(frame)->GetStatus(), ZSTATUS_OFFLINE);
    EXPECT_EQ(frame.ShownStatus(kSite), ZSTATUS_OFFLINE);
}

TEST_F(UserMenus, TheOwnInformationAskedForByAnotherWindowIsPostedToTheFrame) {
    ZCChatFrame& frame = Room();
    HWND list = frame.RoomList(kSite)->Handle();
    chooser.Pick(IDS_MENU_OWN_USER_INFO);
    frame.RoomList(kSite)->ShowOwnStatusMenu(list, true, -1);
    MSG posted = {};
    ASSERT_TRUE(
        PeekMessageA(&posted, frame.Handle(), ZM_SHOW_USER_INFO, ZM_SHOW_USER_INFO, PM_REMOVE));
    EXPECT_EQ(posted.wParam, reinterpret_cast<WPARAM>(list));
    EXPECT_EQ(posted.lParam, 1);
}

// Each case: the users, what the main program says of contacts, the entries and the grayed ones.
TEST_F(UserMenus, AUsersMenuFollowsBothUsersAndTheContactList) {
    const UINT pm = IDS_MENU_PERSONAL_MESSAGE, send = IDS_MENU_SEND_CLIENT_MESSAGE,
               add = IDS_MENU_ADD_TO_CONTACTS, req = IDS_MENU_REQUEST_NUMBER,
               dont = IDS_MENU_DONT_SHOW, info = IDS_MENU_OWN_USER_INFO,
               client = IDS_MENU_CLIENT_USER_INFO, mine = IDS_MENU_SEND_MY_NUMBER;
    const struct {
        const char* name;
        uint32_t user;
        bool ownAnonymous;
        uint8_t ownStatus, bobStatus;
        LRESULT inContacts;
        std::vector<UINT> ids;
        std::vector<UINT> grayed;
    } cases[] = {
        {"numbered user",
         kBob,
         false,
         ZSTATUS_ONLINE,
         ZSTATUS_ONLINE,
         0,
         {pm, send, 0, add, 0, dont, 0, info, client},
         {}},
        {"a contact",
         kBob,
         false,
         ZSTATUS_ONLINE,
         ZSTATUS_ONLINE,
         1,
         {pm, send, 0, dont, 0, info, client},
         {}},
        {"anonymous user",
         kAnn,
         false,
         ZSTATUS_ONLINE,
         ZSTATUS_ONLINE,
         0,
         {pm, req, 0, dont, 0, info},
         {}},
        {"own anonymous",
         kBob,
         true,
         ZSTATUS_ONLINE,
         ZSTATUS_ONLINE,
         1,
         {pm, send, 0, dont, 0, info, client, 0, mine},
         {}},
        {"own invisible",
         kAnn,
         true,
         ZSTATUS_INVISIBLE,
         ZSTATUS_ONLINE,
         0,
         {pm, req, 0, dont, 0, info, 0, mine},
         {pm, req, mine}},
        {"user occupied",
         kBob,
         false,
         ZSTATUS_ONLINE,
         ZSTATUS_OCCUPIED,
         1,
         {pm, send, 0, dont, 0, info, client},
         {pm}},
    };
    for (const auto& c : cases) {
        hub.Answer(ZM_IS_IN_CONTACTS, c.inContacts);
        ZCChatFrame& frame = Room(c.ownAnonymous, c.ownStatus, c.bobStatus);
        const std::vector<MenuEntry> menu = RowMenu(frame, c.user);
        EXPECT_EQ(Ids(menu), c.ids) << c.name;
        for (const MenuEntry& entry : menu) {
            const bool grayed =
                std::find(c.grayed.begin(), c.grayed.end(), entry.id) != c.grayed.end();
            EXPECT_EQ(entry.grayed, grayed) << c.name << " " << entry.id;
            EXPECT_EQ(entry.ownerDrawn, !entry.separator) << c.name << " " << entry.id;
        }
        if (c.user == kBob) {
            const std::vector<tolvtest::HubMessage> asked = hub.Received(ZM_IS_IN_CONTACTS);
            ASSERT_EQ(asked.size(), 1u) << c.name;
            EXPECT_EQ(asked[0].lParam, static_cast<LPARAM>(kBobNumber));
        }
        EndFrame();
    }
}

TEST_F(UserMenus, TheIgnoreEntriesShowAndSwitchTheUsersFlags) {
    ZCChatFrame& frame = Room();
    BCRefPtr<ZCChatUser> bob = User(frame, kBob);
    std::vector<MenuEntry> menu = RowMenu(frame, kBob, IDS_MENU_IGNORE_PERSONAL);
    const MenuEntry* dont = FindEntry(menu, IDS_MENU_DONT_SHOW);
    ASSERT_TRUE(dont);
    EXPECT_EQ(dont->icon, 7);
    ASSERT_EQ(Ids(dont->sub),
              (std::vector<UINT>{IDS_MENU_IGNORE_PERSONAL, IDS_MENU_IGNORE_PUBLIC}));
    EXPECT_EQ(dont->sub[0].text, "Personal");
    EXPECT_FALSE(dont->sub[0].ownerDrawn);
    EXPECT_FALSE(dont->sub[0].checked);
    EXPECT_TRUE(bob->IsIgnoringPersonal());
    EXPECT_FALSE(bob->IsIgnoringPublic());

    menu = RowMenu(frame, kBob, IDS_MENU_IGNORE_PUBLIC);
    dont = FindEntry(menu, IDS_MENU_DONT_SHOW);
    EXPECT_TRUE(dont->sub[0].checked);
    EXPECT_FALSE(dont->sub[1].checked);
    EXPECT_TRUE(bob->IsIgnoringPublic());

    RowMenu(frame, kBob, IDS_MENU_IGNORE_PERSONAL);
    menu = RowMenu(frame, kBob);
    dont = FindEntry(menu, IDS_MENU_DONT_SHOW);
    EXPECT_FALSE(dont->sub[0].checked);
    EXPECT_TRUE(dont->sub[1].checked);
    EXPECT_FALSE(bob->IsIgnoringPersonal());
}

TEST_F(UserMenus, TheClientsActionsGoToTheMainProgramWithTheNumber) {
    const struct {
        bool ownAnonymous;
        UINT command;
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {false, IDS_MENU_SEND_CLIENT_MESSAGE, ZM_SEND_CLIENT_MESSAGE, 0},
        {true, IDS_MENU_SEND_CLIENT_MESSAGE, ZM_SEND_CLIENT_MESSAGE, 1},
        {false, IDS_MENU_ADD_TO_CONTACTS, ZM_ADD_TO_CONTACTS, 0},
        {false, IDS_MENU_CLIENT_USER_INFO, ZM_SHOW_CLIENT_USER_INFO, 0},
    };
    hub.Answer(ZM_IS_IN_CONTACTS, 0);
    for (const auto& c : cases) {
        ZCChatFrame& frame = Room(c.ownAnonymous);
        RowMenu(frame, kBob, c.command);
        const std::vector<tolvtest::HubMessage> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << c.command;
        EXPECT_EQ(sent[0].message, c.message);
        EXPECT_EQ(sent[0].wParam, c.wParam) << c.command;
        EXPECT_EQ(sent[0].lParam, static_cast<LPARAM>(kBobNumber));
        EndFrame();
    }
}

TEST_F(UserMenus, SendMyNumberToAnOccupiedUserGrantsItOnceWithoutADialog) {
    ZCChatFrame& frame = Room(true, ZSTATUS_ONLINE, ZSTATUS_OCCUPIED);
    std::vector<MenuEntry> menu = RowMenu(frame, kBob, IDS_MENU_SEND_MY_NUMBER);
    EXPECT_TRUE(FindEntry(menu, IDS_MENU_SEND_MY_NUMBER));
    std::vector<tolvtest::HubMessage> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, ZM_GRANT_NUMBER);
    EXPECT_EQ(sent[0].wParam, kBob);
    EXPECT_EQ(sent[0].lParam, reinterpret_cast<LPARAM>(browser));
    EXPECT_TRUE(User(frame, kBob)->IsNumberGranted());
    // Granted: the entry is gone, and the command does nothing more for that user.
    menu = RowMenu(frame, kBob);
    EXPECT_FALSE(FindEntry(menu, IDS_MENU_SEND_MY_NUMBER));
    hub.Clear();
    frame.RoomList(kSite)->ExecuteUserMenuCommand(IDS_MENU_SEND_MY_NUMBER, User(frame, kBob),
                                                  nullptr);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(UserMenus, APersonalMessageIsRefusedByEitherStatusOrAnUnconnectedRoom) {
    const struct {
        uint8_t ownStatus, bobStatus;
        bool connected;
        const char* box;
    } cases[] = {
        {ZSTATUS_INVISIBLE, ZSTATUS_ONLINE, true,
         "Cannot send message - You are in Kiv Tolv Invisible status"},
        {ZSTATUS_ONLINE, ZSTATUS_OCCUPIED, true,
         "User is in Occupied mode and is not accepting private messages"},
        {ZSTATUS_ONLINE, ZSTATUS_ONLINE, false,
         "Can not send the message : not connected to ChatRoom"},
    };
    for (const auto& c : cases) {
        ZCChatFrame& frame = Room(false, c.ownStatus, c.bobStatus);
        const BCRefPtr<ZCChatUser> bob = User(frame, kBob);
        if (!c.connected)
            Execute(browser, ZXRoomCode(ZX_ROOM_DISCONNECTED, kSite), 0);
        boxes.Clear();
        frame.RoomList(kSite)->ExecuteUserMenuCommand(IDS_MENU_PERSONAL_MESSAGE, bob, nullptr);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.box});
        EndFrame();
    }
}

TEST_F(UserMenus, TheUsersInformationAskedForByAnotherWindowIsPostedToTheFrame) {
    ZCChatFrame& frame = Room();
    HWND requester = frame.RoomList(kSite)->Handle();
    chooser.Pick(IDS_MENU_OWN_USER_INFO);
    frame.RoomList(kSite)->ShowUserMenuById(kBobNumber, 0, requester);
    MSG posted = {};
    ASSERT_TRUE(
        PeekMessageA(&posted, frame.Handle(), ZM_SHOW_USER_INFO, ZM_SHOW_USER_INFO, PM_REMOVE));
    EXPECT_EQ(posted.wParam, reinterpret_cast<WPARAM>(requester));
    EXPECT_EQ(posted.lParam, static_cast<LPARAM>(kBob));
}

// A user link's right click: the user's menu, the client's actions for a number not in the
// room, nothing for the owner's own number, a box for an unknown id.
TEST_F(UserMenus, AUserLinksMenuFollowsWhoItNames) {
    ZCChatFrame& frame = Room();
    auto rightClick = [&](const char* text) {
        QELLINK link = ChatLink(text, QELLINK_MENU);
        SendMessageA(frame.ChatView(kSite)->Handle(), QELN_LINK, 0,
                     reinterpret_cast<LPARAM>(&link));
        return (link.flags & QELLINK_HANDLED) != 0;
    };
    const struct {
        const char* link;
        LRESULT inContacts;
        uint32_t owner;        // the owner's number as the main program gives it
        std::vector<UINT> ids; // empty: no menu
        const char* box;
    } cases[] = {
        {"kiv#12345", 1, kOwnNumber, {7497, 7502, 0, 7518, 0, 7501, 7505}, nullptr},
        {"id#8", 0, kOwnNumber, {7497, 7500, 0, 7518, 0, 7501}, nullptr},
        {"kiv#1001", 0, kOwnNumber, {7506, 0, 7501}, nullptr},
        {"kiv#55555", 0, kOwnNumber, {7502, 0, 7504, 7505}, nullptr},
        {"kiv#55555", 1, kOwnNumber, {7502, 7505}, nullptr},
        {"kiv#55555", 0, 55555, {}, nullptr},
        {"id#99", 0, kOwnNumber, {}, "User with this ID number is not available"},
    };
    for (const auto& c : cases) {
        hub.Answer(ZM_IS_IN_CONTACTS, c.inContacts);
        hub.Answer(ZM_COPY_ROOM_FROM_PEERS, c.owner);
        chooser.shown.clear();
        boxes.Clear();
        EXPECT_TRUE(rightClick(c.link)) << c.link;
        if (c.ids.empty())
            EXPECT_TRUE(chooser.shown.empty()) << c.link;
        else
            EXPECT_EQ(Ids(chooser.Last()), c.ids) << c.link;
        EXPECT_EQ(boxes.Texts(),
                  c.box ? std::vector<std::string>{c.box} : std::vector<std::string>())
            << c.link;
    }
    // The number's actions are sent with it.
    hub.Answer(ZM_IS_IN_CONTACTS, 0);
    hub.Answer(ZM_COPY_ROOM_FROM_PEERS, kOwnNumber);
    for (UINT command :
         {IDS_MENU_SEND_CLIENT_MESSAGE, IDS_MENU_ADD_TO_CONTACTS, IDS_MENU_CLIENT_USER_INFO}) {
        hub.Clear();
        chooser.Pick(command);
        rightClick("kiv#55555");
        std::vector<tolvtest::HubMessage> sent;
        for (const tolvtest::HubMessage& message : Sent())
            if (message.message != ZM_COPY_ROOM_FROM_PEERS)
                sent.push_back(message);
        ASSERT_EQ(sent.size(), 1u) << command;
        EXPECT_EQ(sent[0].wParam, 0u);
        EXPECT_EQ(sent[0].lParam, 55555);
    }
}

TEST_F(UserMenus, AUserLinkOpensThroughTheRoomList) {
    ZCChatFrame& frame = Room(false, ZSTATUS_INVISIBLE);
    QELLINK link = ChatLink("kiv#12345", QELLINK_OPEN);
    SendMessageA(frame.ChatView(kSite)->Handle(), QELN_LINK, 0, reinterpret_cast<LPARAM>(&link));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                                 "Cannot send message - You are in Kiv Tolv Invisible status"});
}

// A note explains the first hiding of a user's messages and a reconnection, while its setting
// is on; the box watcher answers it.
TEST_F(UserMenus, NotesComeWithHidingAndReconnectingWhileTheirSettingsAreOn) {
    ZCChatFrame& frame = Room();
    hub.Answer(ZM_GET_STATE, ZCONN_ONLINE);
    const struct {
        const char* setting;
        UINT command;
        bool mainMenu;
        const char* text; // the note's beginning, or null for none
    } cases[] = {
        {"ShowIgnoreWhisperNote", IDS_MENU_IGNORE_PERSONAL, false,
         "After you check this option you will not receive personal messages"},
        {"ShowIgnoreWhisperNote", IDS_MENU_IGNORE_PERSONAL, false, nullptr}, // unhidden: none
        {"ShowIgnoreAllNote", IDS_MENU_IGNORE_PUBLIC, false,
         "After you check this option you will not view messages posted"},
        {"ShowReconnectWarning", IDS_MENU_RECONNECT, true,
         "Note that frequent reconnection attempts"},
    };
    for (const auto& c : cases) {
        Set(c.setting, 1);
        boxes.Clear();
        if (c.mainMenu)
            MainMenu(frame, c.command);
        else
            RowMenu(frame, kBob, c.command);
        const std::vector<std::string> texts = boxes.Texts();
        if (!c.text) {
            EXPECT_TRUE(texts.empty()) << c.command;
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << c.command;
        EXPECT_EQ(texts[0].find(c.text), 0u) << texts[0];
    }
    EXPECT_EQ(hub.Count(ZM_DISCONNECT), 1u) << "the reconnection follows its note";
}

// Whatever came of a row's menu, the rows show their hover popup again: after the own row's
// status menu, another user's menu, and a room without an own user, which opens none.
TEST_F(UserMenus, TheRowsHoverPopupShowsAgainAfterEveryRowMenu) {
    ZCChatFrame& frame = Room();
    ZCRoomUserList& site = *frame.RoomList(kSite);
    ZCRoomUserList& domain = *frame.RoomList(kDomain);
    const struct {
        const char* what;
        ZCRoomUserList& list;
        BCRefPtr<ZCChatUser> user;
    } cases[] = {
        {"the own row", site, Own(frame)},
        {"another user's row", site, User(frame, kBob)},
        {"no own user", domain, User(frame, kBob)},
        {"no user", site, BCRefPtr<ZCChatUser>()},
    };
    for (const auto& c : cases) {
        chooser.Pick(0);
        c.list.SetHoverState(0);
        c.list.ShowUserMenuForItem(c.user, -1, true);
        EXPECT_EQ(c.list.GetHoverState(), 1) << c.what;
    }
}

// The browser goes while a menu is open: the menu ends with nothing chosen, and the frame
// closes only once the menu's caller has returned.
TEST_F(UserMenus, AFrameClosingEndsItsOpenMenuFirst) {
    ZCChatFrame& frame = Room();
    bool openDuringClose = false;
    ZCMenuTracking::SetChooser([&](HMENU, POINT) {
        Execute(browser, ZX_CLOSE_FRAME, ZX_CLOSE_BROWSER_GONE);
        openDuringClose = frame.IsWindow();
        return static_cast<UINT>(IDS_MENU_IGNORE_PERSONAL);
    });
    frame.RoomList(kSite)->ShowUserMenuForItem(User(frame, kBob), -1, true);
    EXPECT_TRUE(openDuringClose);
    EXPECT_FALSE(User(frame, kBob)->IsIgnoringPersonal()) << "the command was dropped";
    EXPECT_TRUE(PumpUntil([&] { return !frame.IsWindow(); }));
}

TEST_F(UserMenus, TheMainMenuHoldsWhatTheFrameAndTheConnectionAllow) {
    const struct {
        LRESULT state;
        bool reconnect;
    } states[] = {{ZCONN_IDLE, true},
                  {ZCONN_AUTH_REQUESTED, false},
                  {ZCONN_AUTH_ANSWERED, false},
                  {ZCONN_SERVICE_REQUESTED, false},
                  {ZCONN_ONLINE, true}};
    Set("ViewInternetTime", 0);
    ZCChatFrame& frame = Room();
    for (const auto& s : states) {
        hub.Answer(ZM_GET_STATE, s.state);
        const std::vector<MenuEntry> menu = MainMenu(frame);
        EXPECT_EQ(FindEntry(menu, IDS_MENU_RECONNECT) != nullptr, s.reconnect) << s.state;
    }
    hub.Answer(ZM_GET_STATE, ZCONN_ONLINE);
    std::vector<MenuEntry> menu = MainMenu(frame);
    EXPECT_EQ(Ids(menu), (std::vector<UINT>{7465, 7473, 7466, 7485, 0, 7464, 7457, 7458, 0, 7467, 0,
                                            7468, 7469}));
    const int icons[] = {4, 10, 5, 14, -1, 3, 2, 7, -1, 8, -1, 0, 9};
    for (size_t i = 0; i < menu.size(); ++i) {
        EXPECT_EQ(menu[i].icon, icons[i]) << menu[i].id;
        EXPECT_EQ(menu[i].ownerDrawn, !menu[i].separator) << menu[i].id;
    }
    EXPECT_EQ(menu[1].text, "Zizi Redive");
    const std::vector<MenuEntry>& help = menu[9].sub;
    EXPECT_EQ(Ids(help), (std::vector<UINT>{7474, 7478, 7475, 7479, 7480, 7476, 0, 7477, 0, 7495}));
    const std::vector<MenuEntry>& view = menu[5].sub;
    EXPECT_EQ(Ids(view), (std::vector<UINT>{7459, 7460, 7461, 7462, 0, 7546, 0, 7540}));
    EXPECT_FALSE(view[0].ownerDrawn);
    EXPECT_TRUE(view[7].ownerDrawn);
    EXPECT_EQ(view[7].icon, 15);

    // The view mode's entry is checked, the floating one while the frame floats.
    const struct {
        int32_t mode;
        UINT checked;
    } modes[] = {{0, 7462}, {1, 7460}, {2, 7461}, {3, 7459}};
    for (const auto& m : modes) {
        frame.SetShowState(m.mode);
        menu = MainMenu(frame);
        for (const MenuEntry& entry : menu[5].sub)
            EXPECT_EQ(entry.checked, entry.id == m.checked) << m.mode << " " << entry.id;
    }
    Set("ViewInternetTime", 1);
    frame.ToggleFloating();
    ASSERT_TRUE(frame.IsFloating());
    menu = MainMenu(frame);
    EXPECT_TRUE(FindEntry(menu[5].sub, 7546)->checked);
    EXPECT_TRUE(FindEntry(menu[5].sub, IDS_MENU_HIDE_INTERNET_TIME));

    // The own information is offered only in a connected room.
    Execute(browser, ZXRoomCode(ZX_ROOM_CONNECTING, kSite), 0);
    menu = MainMenu(frame);
    EXPECT_FALSE(FindEntry(menu, IDS_MENU_CHANGE_OWN_INFO));
}

TEST_F(UserMenus, TheMainMenusCommandsReachTheMainProgram) {
    ZCChatFrame& frame = Room();
    hub.Answer(ZM_GET_STATE, ZCONN_ONLINE);
    const std::string page = "http://www.kivtolv.example/kivtolv/";
    const LPARAM own = reinterpret_cast<LPARAM>(browser);
    const struct {
        UINT command;
        UINT message;
        WPARAM wParam; // for messages without a text
        LPARAM lParam;
        std::string text;
        int answer;
    } cases[] = {
        {7465, ZM_SHOW_HOT_PLACES, 0, 1, "", 1},
        {7473, ZM_NAVIGATE, 0, own, page + "lounge.html", 1},
        {7466, ZM_NAVIGATE, 0, own, "http://www.kivtolv.example/", 1},
        {7485, ZM_INVITE_FRIEND, 0, 0, kSiteRoom, 1},
        {7458, ZM_SHOW_PREFERENCES, reinterpret_cast<WPARAM>(browser), -1, "", 1},
        {7478, ZM_NAVIGATE, 0, own, page + "board.html", 1},
        {7475, ZM_NAVIGATE, 0, own, page + "feedback.html", 1},
        {7479, ZM_NAVIGATE, 0, own, page + "faq.html", 1},
        {7480, ZM_NAVIGATE, 0, own, page + "privacy.html", 1},
        {7476, ZM_NAVIGATE, 0, own, page + "bugreport.html", 1},
        {7468, ZM_DISCONNECT, 0, 0, "", 1},
        {7469, ZM_QUIT, 0, 0, "", 0},
    };
    for (const auto& c : cases) {
        hub.Clear();
        int answer = -1;
        MainMenu(frame, c.command, &answer);
        EXPECT_EQ(answer, c.answer) << c.command;
        std::vector<tolvtest::HubMessage> sent;
        for (const tolvtest::HubMessage& message : Sent())
            if (message.message != ZM_GET_STATE)
                sent.push_back(message);
        ASSERT_EQ(sent.size(), 1u) << c.command;
        EXPECT_EQ(sent[0].message, c.message) << c.command;
        EXPECT_EQ(sent[0].text, c.text) << c.command;
        if (c.text.empty()) {
            EXPECT_EQ(sent[0].wParam, c.wParam) << c.command;
        }
        EXPECT_EQ(sent[0].lParam, c.lParam) << c.command;
    }
    // Nothing chosen: nothing sent, and the frame goes on.
    hub.Clear();
    int answer = -1;
    MainMenu(frame, 0, &answer);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(hub.Count(ZM_GET_STATE), hub.Messages().size());
}

TEST_F(UserMenus, TheMainMenuSwitchesViewsSettingsAndNotes) {
    ZCChatFrame& frame = Room();
    for (const auto& v : {std::pair<UINT, int32_t>{7461, 2}, {7460, 1}, {7462, 0}, {7459, 3}}) {
        MainMenu(frame, v.first);
        EXPECT_EQ(frame.ViewMode(), v.second) << v.first;
    }
    Set("ViewInternetTime", 0);
    MainMenu(frame, IDS_MENU_SHOW_INTERNET_TIME);
    EXPECT_EQ(Setting("ViewInternetTime"), 1u);
    EXPECT_TRUE(IsWindowVisible(frame.GetDlgItem(ZC_ID_INTERNET_TIME)));
    MainMenu(frame, IDS_MENU_FLOATING);
    EXPECT_TRUE(frame.IsFloating());

    for (const char* note : ZCMainUserMenu::kNotes)
        ASSERT_EQ(Setting(note), 0u) << note;
    MainMenu(frame, IDS_MENU_REACTIVATE_NOTES);
    for (const char* note : ZCMainUserMenu::kNotes)
        EXPECT_EQ(Setting(note), 1u) << note;
}

TEST_F(UserMenus, TheMenuButtonAndTheHotKeyOpenTheMainMenu) {
    ZCChatFrame& frame = Room();
    Click(frame, ZC_ID_MAIN_MENU);
    ASSERT_EQ(chooser.shown.size(), 1u);
    EXPECT_EQ(chooser.Last()[0].id, IDS_MENU_HOT_PLACES);
    Execute(browser, ZX_HOT_KEY, 8);
    ASSERT_EQ(chooser.shown.size(), 2u);
    EXPECT_EQ(chooser.Last()[0].id, IDS_MENU_HOT_PLACES);
}

TEST(MainUserMenu, TheHelpFileLiesInTheInstallFolder) {
    const struct {
        const char* folder;
        const char* path;
    } cases[] = {
        {"C:\\Kiv Tolv\\", "C:\\Kiv Tolv\\Help\\Tolv.hlp"},
        {"C:\\Kiv Tolv", "C:\\Kiv Tolv\\Help\\Tolv.hlp"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZCMainUserMenu::HelpFilePath(c.folder), c.path) << c.folder;
}

} // namespace

namespace {

// The dialog of this process with that caption, or null.
HWND OwnDialog(const char* caption) {
    HWND window = FindWindowA("#32770", caption);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return window && process == GetCurrentProcessId() && IsWindowVisible(window) ? window : nullptr;
}

void Cancel(HWND dialog) {
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(UserMenus, TheUserMenuSelectionWritesItsAnswersOnlyAfterOk) {
    ZCChatFrame& frame = Room();
    Set("LeftButtonOpensMenu", 0);
    Set("ShowChooseButtonDialog", 1);
    const struct {
        bool leftPreselected;
        UINT pick;     // a radio button, or 0
        bool dontShow; // the box ticked
        UINT end;      // IDOK or IDCANCEL
        uint32_t left, showAgain;
    } cases[] = {
        {true, 0, false, IDCANCEL, 0, 1},
        {false, IDC_MS_LEFT_BUTTON, true, IDOK, 1, 0},
        {true, IDC_MS_RIGHT_BUTTON, false, IDOK, 0, 1},
        {false, 0, false, IDOK, 0, 1},
    };
    for (const auto& c : cases) {
        bool preselected = false;
        const bool found = kivtest::DriveModal(
            [] { return OwnDialog("User Menu Selection"); },
            [&](HWND dialog) {
                preselected = IsDlgButtonChecked(dialog, c.leftPreselected
                                                             ? IDC_MS_LEFT_BUTTON
                                                             : IDC_MS_RIGHT_BUTTON) == BST_CHECKED;
                if (c.pick)
                    CheckRadioButton(dialog, IDC_MS_LEFT_BUTTON, IDC_MS_RIGHT_BUTTON, c.pick);
                if (c.dontShow)
                    CheckDlgButton(dialog, IDC_MS_DONT_SHOW_BOX, BST_CHECKED);
                PostMessageA(dialog, WM_COMMAND, c.end, 0);
            },
            [&] { frame.RoomList(kSite)->RunUserMenuSelection(c.leftPreselected); }, &Cancel);
        ASSERT_TRUE(found);
        EXPECT_TRUE(preselected) << c.leftPreselected;
        EXPECT_EQ(Setting("LeftButtonOpensMenu"), c.left);
        EXPECT_EQ(Setting("ShowChooseButtonDialog"), c.showAgain);
    }
}

TEST_F(UserMenus, TheUsersInformationFromTheRowRunsOverTheFrame) {
    ZCChatFrame& frame = Room();
    HWND owner = nullptr;
    bool modal = false;
    const bool found =
        kivtest::DriveModal([] { return OwnDialog("Kiv Tolv User Info"); },
                            [&](HWND dialog) {
                                owner = GetWindow(dialog, GW_OWNER);
                                modal = !IsWindowEnabled(frame.Handle());
                                Cancel(dialog);
                            },
                            [&] { RowMenu(frame, kBob, IDS_MENU_OWN_USER_INFO); }, &Cancel);
    ASSERT_TRUE(found);
    EXPECT_EQ(owner, frame.Handle());
    EXPECT_TRUE(modal);
    EXPECT_FALSE(frame.HasOpenPopup()) << "the frame's dialog flag is down again";
}

TEST_F(UserMenus, AboutRunsOverTheFrameAndEndsTheMenusWork) {
    ZCChatFrame& frame = Room();
    int answer = -1;
    HWND owner = nullptr;
    const bool found =
        kivtest::DriveModal([] { return OwnDialog("About Kiv Tolv"); },
                            [&](HWND dialog) {
                                owner = GetWindow(dialog, GW_OWNER);
                                PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                            },
                            [&] { MainMenu(frame, IDS_MENU_ABOUT, &answer); }, &Cancel);
    ASSERT_TRUE(found);
    EXPECT_EQ(owner, frame.Handle());
    EXPECT_EQ(answer, 0);
}

} // namespace
