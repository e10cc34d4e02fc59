// The room user list as a real window: rows, columns, sort header, timers, and the widths it
// leaves in the profile.
#include "ZCRoomUserList.h"

#include "ZCBoxWatcher.h"
#include "ZCDispatcherLink.h"
#include "ZCRoomFrameLink.h"
#include "ZCTestHub.h"

#include "FwProfile.h"
#include "FwTestSupport.h"
#include "FwWindow.h"
#include "ZCUserTestSupport.h"
#include "ZCUserInfoMutex.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>

using zctest::Envelope;
using zctest::FakeFrame;
using zctest::Record;

namespace {

constexpr uint32_t kOwnNumber = 777;
constexpr UINT kListId = 5005;

class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        ASSERT_TRUE(parent.CreateEx(0, fw::FwWindow::RegisterAnonymousClass(0).c_str(), "lists",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 700, 300}, nullptr,
                                    0));
        list = std::make_unique<ZCRoomUserList>(&frame, false);
        ASSERT_TRUE(list->Create(parent.Handle(), kListId, RECT{0, 0, 660, 240}));
        list->SetRoomName("http://a.example/");
        list->SetOwnNumber(kOwnNumber, &mutex);
    }
    void TearDown() override {
        if (list && list->IsWindow())
            list->DestroyWindow();
        list.reset();
        parent.DestroyWindow();
        CoUninitialize();
    }

    uint32_t Add(const ZCUserInfoRecord& record) {
        std::string before, after;
        return list->AddOrUpdateUser(record, before, after, nullptr);
    }
    // The rows' nicknames in order.
    std::string Rows() const {
        std::string names;
        for (int32_t i = 0; i < list->GetItemCount(); ++i)
            names += (i ? " " : "") + list->GetItemUser(i)->GetNickname();
        return names;
    }
    HWND Header() const { return list->GetSortHeader().Handle(); }
    void ClickHeader(int column, int button = 0) {
        NMHEADERW click = {};
        click.hdr.hwndFrom = Header();
        click.hdr.idFrom = 0;
        click.hdr.code = HDN_ITEMCLICKW;
        click.iItem = column;
        click.iButton = button;
        EXPECT_EQ(SendMessageA(list->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click)), 0);
    }

    BCPreferenceStore preferences;
    ZCUserInfoMutex mutex;
    FakeFrame frame;
    fw::FwWindow parent;
    std::unique_ptr<ZCRoomUserList> list;
};

TEST_F(ListTest, NewListIsGreyWithoutColumnsAndItsHeaderIsOurs) {
    EXPECT_EQ(GetDlgCtrlID(list->Handle()), static_cast<int>(kListId));
    EXPECT_TRUE(list->GetSortHeader().IsBound());
    EXPECT_TRUE(list->GetSortHeader().IsBoldFont());
    EXPECT_EQ(GetParent(Header()), list->Handle());
    EXPECT_TRUE(list->GetStyle() & LVS_NOCOLUMNHEADER);
    EXPECT_EQ(ListView_GetBkColor(list->Handle()), ZC_ROOM_BACKGROUND_EMPTY);
    EXPECT_EQ(list->GetSortHeader().GetItemCount(), 0);
    EXPECT_FALSE(list->GetItemUser(0));
    EXPECT_FALSE(list->GetItemUser(-1));
}

TEST_F(ListTest, RecordsMakeSortedRowsAndTheOwnUserEntersTheRoom) {
    Add(Record(2, "carl", 300));
    Add(Record(3, "Bob", 0));
    EXPECT_EQ(Rows(), "Bob carl");
    Add(Record(1, "zed", kOwnNumber));
    EXPECT_EQ(Rows(), "zed Bob carl") << "the own user first";
    EXPECT_EQ(ListView_GetBkColor(list->Handle()), ZC_ROOM_BACKGROUND_ENTERED);
    ASSERT_EQ(list->GetSortHeader().GetItemCount(), 4);
    char title[64] = {};
    HDITEMA item = {};
    item.mask = HDI_TEXT;
    item.pszText = title;
    item.cchTextMax = sizeof title;
    const char* titles[] = {"Nickname", "Kiv#/ID#", "Interest", "Public Message"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(list->GetSortHeader().GetItem(i, item));
        EXPECT_STREQ(title, titles[i]);
    }
    EXPECT_EQ(list->FormatColumnWidths(), "83,87,71,305,");

    Add(Record(2, "anna", 300));
    EXPECT_EQ(Rows(), "zed Bob anna") << "an update does not move its row";
    Add(Record(4, "abe", 400));
    EXPECT_EQ(Rows(), "zed abe anna Bob") << "a new row sorts them all";

    RECT row = {};
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageA(list->Handle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)));
    EXPECT_GE(row.bottom - row.top, 16);

    std::string goneTo;
    EXPECT_TRUE(list->RemoveUserByRecord(Record(2, "anna", 300), goneTo));
    EXPECT_EQ(Rows(), "zed abe Bob");
    EXPECT_EQ(list->FindItemByData(list->FindUserById(4).Get()), 1);
    list->DeleteItemByData(list->FindUserById(4).Get());
    EXPECT_EQ(Rows(), "zed Bob");

    list->ClearRoom();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetSortHeader().GetItemCount(), 0);
    EXPECT_EQ(ListView_GetBkColor(list->Handle()), ZC_ROOM_BACKGROUND_EMPTY);
}

TEST_F(ListTest, HeaderClicksSortByTheColumnAndKeepTheOwnUserFirst) {
    Add(Record(1, "me", kOwnNumber));
    Add(Record(2, "bob", 300));
    Add(Record(3, "anna", 0));
    Add(Record(4, "carl", 100));
    EXPECT_EQ(Rows(), "me anna bob carl");
    ClickHeader(ZC_COLUMN_NUMBER);
    EXPECT_EQ(Rows(), "me anna carl bob") << "shown by id first, then by number";
    EXPECT_EQ(list->GetSortHeader().GetSortColumn(), ZC_COLUMN_NUMBER);
    EXPECT_TRUE(list->GetSortHeader().IsAscending());
    HDITEMA item = {};
    item.mask = HDI_FORMAT;
    ASSERT_TRUE(list->GetSortHeader().GetItem(ZC_COLUMN_NUMBER, item));
    EXPECT_TRUE(item.fmt & HDF_OWNERDRAW);

    ClickHeader(ZC_COLUMN_NUMBER);
    EXPECT_EQ(Rows(), "me bob carl anna");
    EXPECT_FALSE(list->GetSortHeader().IsAscending());
    ClickHeader(ZC_COLUMN_NUMBER, 1);
    EXPECT_EQ(Rows(), "me bob carl anna") << "only the left button sorts";
    ClickHeader(ZC_COLUMN_NUMBER);
    EXPECT_EQ(Rows(), "me anna carl bob") << "twice returns to ascending";
    ClickHeader(ZC_COLUMN_NICKNAME);
    EXPECT_EQ(Rows(), "me anna bob carl");
}

TEST_F(ListTest, DestroyedListLeavesItsColumnWidthsInTheProfile) {
    // A place of this test's own: the other tests' lists write theirs when they end.
    fw::FwSetProfileRoot("Software\\KivTolvTests\\ColumnWidths");
    fw::FwWriteProfileString("Settings", "Control", "");
    list->DestroyWindow();
    EXPECT_EQ(fw::FwGetProfileString("Settings", "Control", "none"), "")
        << "no columns: nothing but an empty text";

    ASSERT_TRUE(list->Create(parent.Handle(), kListId, RECT{0, 0, 660, 240}));
    Add(Record(1, "me", kOwnNumber));
    list->DestroyWindow();
    EXPECT_EQ(fw::FwGetProfileString("Settings", "Control"), "83,87,71,305,");
    EXPECT_TRUE(list->GetUsers().empty()) << "the users go with the window";
}

TEST_F(ListTest, ListsCatchUpOnceTheirChangeIsHandledAndHiddenOnesStayHidden) {
    auto scrolls = [&] { return (GetWindowLongA(list->Handle(), GWL_STYLE) & WS_VSCROLL) != 0; };
    // The room entered and filled at once, more rows than the list shows.
    Add(Record(1, "me", kOwnNumber));
    for (uint32_t id = 2; id < 40; ++id)
        Add(Record(id, "user" + std::to_string(id), 1000 + id));
    EXPECT_TRUE(fwtest::PumpUntil(scrolls)) << "its scroll bar comes";
    list->ClearRoom();
    EXPECT_TRUE(fwtest::PumpUntil([&] { return !scrolls(); })) << "and goes with the rows";

    list->ShowWindow(SW_HIDE);
    Add(Record(1, "me", kOwnNumber));
    list->ClearRoom();
    auto handlePosted = [] { // what the change posted
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    };
    handlePosted();
    EXPECT_FALSE(GetWindowLongA(list->Handle(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(list->GetItemCount(), 0) << "a hidden list loses its rows too";

    // A hidden list shown while its change waits is shown once it is handled.
    Add(Record(1, "me", kOwnNumber));
    list->ClearRoom();
    list->ShowWindow(SW_SHOW);
    handlePosted();
    EXPECT_TRUE(GetWindowLongA(list->Handle(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(list->GetItemCount(), 0);
}

// A burst of users joining and leaving a shown room: the list draws them once the burst is
// handled, not after each row (each row drawn set the scroll bars on the spot, a hundredth of a
// second or more under Wine).
TEST_F(ListTest, UsersJoiningAndLeavingAreDrawnOnceTheBurstIsHandled) {
    auto drawing = [&] { return !list->IsRedrawHeld(); };
    Add(Record(1, "me", kOwnNumber));
    ASSERT_TRUE(fwtest::PumpUntil(drawing));
    for (uint32_t id = 2; id < 30; ++id) {
        Add(Record(id, "user" + std::to_string(id), 1000 + id));
        EXPECT_FALSE(drawing()) << "held while the burst goes on, after user " << id;
    }
    EXPECT_TRUE(fwtest::PumpUntil(drawing)) << "drawn once it is handled";
    EXPECT_EQ(list->GetItemCount(), 29);
    std::string goneTo;
    EXPECT_TRUE(list->RemoveUserByRecord(Record(5, "user5", 1005), goneTo));
    EXPECT_FALSE(drawing()) << "a user leaving too";
    EXPECT_TRUE(fwtest::PumpUntil(drawing));
    EXPECT_EQ(list->GetItemCount(), 28);
}

TEST_F(ListTest, PendingUsersBlinkOnTheBlinkTimer) {
    Add(Record(1, "me", kOwnNumber));
    Add(Record(2, "bob", 300));
    BCRefPtr<ZCChatUser> bob = list->FindUserById(2);
    bob->AddReceivedMessage(Envelope(ZMSG_WHISPER, bob.Get()), false);
    EXPECT_TRUE(list->GetBlinkPhase());
    SendMessageA(list->Handle(), WM_TIMER, ZC_TIMER_BLINK, 0);
    EXPECT_FALSE(list->GetBlinkPhase());
    EXPECT_TRUE(fwtest::PumpUntil([&] { return list->GetBlinkPhase(); }, 5000))
        << "the timer itself runs";
}

TEST_F(ListTest, SortedHeaderItemIsDrawnOverOurBackground) {
    // A column list with its header shown: the room lists hide theirs.
    ZCColumnListCtrl columns;
    ASSERT_TRUE(columns.CreateEx(0, WC_LISTVIEWA, "",
                                 WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED,
                                 RECT{0, 0, 400, 200}, parent.Handle(), 77));
    columns.InsertColumn(0, "Nickname", 120);
    columns.InsertColumn(1, "Kiv#/ID#", 120);
    columns.GetSortHeader().SetSortColumn(0, true);
    UpdateWindow(parent.Handle());
    RECT header = columns.GetSortHeader().GetClientRect();
    ASSERT_GT(header.bottom, 4);
    HDC dc = GetDC(columns.GetSortHeader().Handle());
    const int y = header.bottom / 2;
    EXPECT_EQ(GetPixel(dc, 300, y), ZCSortHeaderCtrl::kBackground) << "beyond the items";
    EXPECT_EQ(GetPixel(dc, 60, 2), GetSysColor(COLOR_BTNFACE)) << "the item we draw";
    int marks = 0;
    for (int x = 80; x < 118; ++x) {
        for (int py = 0; py < header.bottom; ++py) {
            COLORREF pixel = GetPixel(dc, x, py);
            marks += pixel == GetSysColor(COLOR_BTNSHADOW) ? 1 : 0;
        }
    }
    ReleaseDC(columns.GetSortHeader().Handle(), dc);
    EXPECT_GT(marks, 2) << "the sort triangle at the item's right end";
    columns.DestroyWindow();
}

} // namespace

namespace {

// A frame whose talk with the main program is the real one; the rest as the fake frame.
class LinkedFrame : public ZCRoomFrameLink {
public:
    explicit LinkedFrame(HWND browser, HWND owner) : m_browser(browser), m_owner(owner) {}
    BCOwnInfoStore* GetRoomOwnInfo(bool domainRoom) override { return &fake.siteInfo; }
    BCOwnInfoStore* GetDisplayedOwnInfo() override { return &fake.siteInfo; }
    std::string GetRoomName(bool domainRoom) override { return "http://a.example/"; }
    uint32_t GetRememberedStatus() override { return ZSTATUS_NONE; }
    void ShowRoomJoined(bool domainRoom) override {}
    void AnnounceRoomEntered(ZCQelWindow* chatView, bool domainRoom) override {}
    void SetConnectionStatus(uint32_t status, bool domainRoom) override {}
    bool IsChatPaneShown() override { return true; }
    bool IsDomainRoomDisplayed() override { return false; }
    bool HasOpenPopup() override { return false; }
    int IsPrivateChatOpen(uint32_t userId, const std::string& roomName) override { return 0; }
    void AcknowledgeUserEvent(uint32_t userId, const std::string& roomName) override {}
    void OpenPrivateChat(const BCRefPtr<ZCChatUser>& ownUser, const BCRefPtr<ZCChatUser>& user,
                         const std::string& roomName) override {}
    int RunNumberEventDialog(const BCRefPtr<ZCChatUser>& user,
                             const BCRefPtr<ZCMessageEnvelope>& message) override {
        return 1;
    }
    int ShowChangeUserInfoDialog() override { return 1; }

    FakeFrame fake;

protected:
    HWND LinkBrowserWindow() override { return m_browser; }
    HWND LinkOwnerWindow() override { return m_owner; }

private:
    HWND m_browser;
    HWND m_owner;
};

uint32_t U32(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4 && offset + i < bytes.size(); ++i)
        value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

class LinkedListTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        ForgetDispatcher();
        linked = std::make_unique<LinkedFrame>(reinterpret_cast<HWND>(0x1234), parent.Handle());
        room = std::make_unique<ZCRoomUserList>(linked.get(), false);
        ASSERT_TRUE(room->Create(parent.Handle(), 5027, RECT{0, 0, 660, 240}));
        room->SetRoomName("http://a.example/");
        room->SetOwnNumber(kOwnNumber, &mutex);
    }
    void TearDown() override {
        room->DestroyWindow();
        room.reset();
        ListTest::TearDown();
        ForgetDispatcher();
    }
    uint32_t AddToRoom(const ZCUserInfoRecord& record) {
        std::string before, after;
        return room->AddOrUpdateUser(record, before, after, nullptr);
    }

    tolvtest::ZCTestHub hub;
    std::unique_ptr<LinkedFrame> linked;
    std::unique_ptr<ZCRoomUserList> room;
};

TEST_F(LinkedListTest, RoomTellsTheMainProgramWhatItsUsersNeed) {
    room->SetConnected(true);
    AddToRoom(Record(1, "me", kOwnNumber));
    hub.Clear();
    AddToRoom(Record(9, "Dora", 900).Interest(0, 105, "golf").Count(1));

    std::vector<tolvtest::HubMessage> asked = hub.Received(ZM_QUERY_USER_INTERESTS);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].wParam, 9u);
    EXPECT_EQ(asked[0].text, "http://a.example/");
    std::vector<tolvtest::HubMessage> sent = hub.Records(ZCD_SEND_USER_MESSAGE);
    ASSERT_EQ(sent.size(), 1u) << "the new user hears the chat pane's state";
    EXPECT_EQ(sent[0].dwData, 0x1234u);
    const std::vector<uint8_t>& bytes = sent[0].bytes;
    ASSERT_EQ(bytes.size(), 18u);
    EXPECT_EQ(U32(bytes, 0), 9u);
    EXPECT_EQ(U32(bytes, 4), ZCD_SELECT_SITE_ROOM);
    const std::vector<uint8_t> tail(bytes.begin() + 14, bytes.end());
    EXPECT_EQ(tail, (std::vector<uint8_t>{0x6F, 0x43, 0x00, 0x00})) << "'Co' with no text";

    hub.Clear();
    room->GetOwnUser()->SetStatus(ZSTATUS_OFFLINE);
    room->SetRememberedStatus(ZSTATUS_AWAY);
    EXPECT_TRUE(room->SendOwnInfo());
    std::vector<tolvtest::HubMessage> own = hub.Records(ZCD_OWN_INFO);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].dwData, 0u);
    EXPECT_EQ(U32(own[0].bytes, 0), ZSTATUS_AWAY);
}

TEST_F(LinkedListTest, RefusalsAreBoxesOverTheFrame) {
    tolvtest::ZCBoxWatcher boxes;
    BCRefPtr<ZCChatUser> stranger(new ZCChatUser(&mutex, linked.get()));
    room->RefreshUser(stranger, ZC_REDRAW_ROW);
    room->EditOwnInfo();
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{
                  "User with this ID number is not available",
                  "Unable to update Current Info :\nyou are not connected to the server"}));
}

} // namespace
