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

#include "BCMemoryStream.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using zctest::Envelope;
using zctest::FakeFrame;
using zctest::Record;

namespace {

constexpr uint32_t kOwnNumber = 777;
constexpr UINT kListId = 5005;

// A room list that counts what it is sent: its sorts, the rows taken out and put in, its
// redrawing turned off and on, and its paints.
class CountingList : public ZCRoomUserList {
public:
    using ZCRoomUserList::ZCRoomUserList;
    int Seen(UINT message) const {
        auto found = m_seen.find(message);
        return found == m_seen.end() ? 0 : found->second;
    }
    int RedrawsOn() const { return m_redrawsOn; }
    void Forget() {
        m_seen.clear();
        m_redrawsOn = 0;
    }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_SETREDRAW && wParam)
            ++m_redrawsOn;
        ++m_seen[message];
        return ZCRoomUserList::OnMessage(message, wParam, lParam, result);
    }

private:
    std::map<UINT, int> m_seen;
    int m_redrawsOn = 0;
};

class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        ASSERT_TRUE(parent.CreateEx(0, fw::FwWindow::RegisterAnonymousClass(0).c_str(), "lists",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 700, 300}, nullptr,
                                    0));
        list = std::make_unique<CountingList>(&frame, false);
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
    int32_t RowOf(uint32_t id) const { return list->FindItemByData(list->FindUserById(id).Get()); }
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
    std::unique_ptr<CountingList> list;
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
    EXPECT_EQ(Rows(), "zed anna Bob") << "an update moves its row to its place";
    Add(Record(4, "abe", 400));
    EXPECT_EQ(Rows(), "zed abe anna Bob") << "a new row goes to its place";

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

// Users joining one by one, each record handled in a turn of its own (as in a room that ten
// frames show, where one record fills an engine slice): the list used to bring its redrawing
// back and paint after every record, tens of milliseconds each under Wine, in every frame.
TEST_F(ListTest, RowsComingATurnAtATimeAreDrawnAtThePaceNotPerTurn) {
    constexpr uint32_t kUsers = 20;
    // The posted turns, not the timers: on a loaded machine a slice's turn may come after the
    // burst's tick, which then draws the rows so far, as it should.
    auto handlePosted = [] {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
               PeekMessageA(&message, nullptr, WM_TIMER + 1, 0xFFFF, PM_REMOVE))
            DispatchMessageA(&message);
    };
    Add(Record(1, "me", kOwnNumber));
    ASSERT_TRUE(fwtest::PumpUntil(
        [&] { return !list->IsRedrawHeld() && !GetUpdateRect(list->Handle(), nullptr, FALSE); }));
    list->Forget();
    for (uint32_t id = 2; id < 2 + kUsers; ++id) {
        Add(Record(id, "user" + std::to_string(id), 1000 + id));
        handlePosted();
    }
    ASSERT_TRUE(fwtest::PumpUntil(
        [&] { return !list->IsRedrawHeld() && !GetUpdateRect(list->Handle(), nullptr, FALSE); }));
    EXPECT_EQ(list->GetItemCount(), static_cast<int>(kUsers + 1));
    EXPECT_LE(list->RedrawsOn(), 2) << "its redrawing came back at the pace";
    EXPECT_LE(list->Seen(WM_PAINT), 2);
}

// What a user's interests answer says: [u32 id][u32 count][count x {u32 category, string}].
void AnswerInterests(ZCRoomUserList& list, uint32_t id, int16_t category) {
    BCMemoryStream stream;
    stream.WriteUInt32(id);
    stream.WriteUInt32(1);
    stream.WriteUInt32(static_cast<uint32_t>(category));
    stream.WriteString("golf");
    stream.Seek(0);
    EXPECT_TRUE(list.UpdateUserInterests(stream)) << "user " << id;
}

// Each refresh of a row used to leave the rows to be sorted again by the next join: a room's
// interests answers, 'Co' and updates cost a sort of the whole list each.
TEST_F(ListTest, ARefreshedRowThatKeepsItsPlaceSortsAndMovesNothing) {
    Add(Record(1, "me", kOwnNumber));
    for (uint32_t id = 2; id < 40; ++id)
        Add(Record(id, "user" + std::to_string(id), 1000 + id).Interest(0, 105, "golf"));
    ASSERT_TRUE(fwtest::PumpUntil([&] { return !list->IsRedrawHeld(); }));
    const struct {
        const char* name;
        uint32_t id;
        std::function<void()> refresh;
    } cases[] = {
        {"its interests answered as the record had them", 10,
         [&] { AnswerInterests(*list, 10, 105); }},
        {"its 'Co'", 11, [&] { list->SetUserChatOpen(11, true); }},
        {"its record again", 12, [&] { Add(Record(12, "user12", 1012).Interest(0, 105, "golf")); }},
        {"its status changed", 13, [&] { Add(Record(13, "user13", 1013).Status(ZSTATUS_AWAY)); }},
        {"its description changed", 14,
         [&] { Add(Record(14, "user14", 1014).Description("a text of its own")); }},
        {"its nickname's case changed", 15, [&] { Add(Record(15, "USER15", 1015)); }},
        {"its interests changed", 16, [&] { AnswerInterests(*list, 16, 300); }},
    };
    uint32_t joined = 100;
    for (const auto& c : cases) {
        const int32_t row = RowOf(c.id);
        list->Forget();
        c.refresh();
        EXPECT_EQ(RowOf(c.id), row) << c.name;
        Add(Record(joined, "zz" + std::to_string(joined), joined));
        ++joined;
        EXPECT_EQ(list->Seen(LVM_SORTITEMS), 0) << c.name << ", then a join";
        EXPECT_EQ(list->Seen(LVM_DELETEITEM), 0) << c.name << ", then a join";
        EXPECT_EQ(list->Seen(LVM_INSERTITEMA), 1) << c.name << ": the join's row alone";
        EXPECT_EQ(RowOf(c.id), row) << c.name << ", then a join";
    }
}

int CALLBACK CompareAsTheListDid(LPARAM first, LPARAM second, LPARAM order) {
    return reinterpret_cast<ZCSortOrder*>(order)->Compare(
        reinterpret_cast<const ZCChatUser*>(first), reinterpret_cast<const ZCChatUser*>(second));
}

// Rows whose keys changed move at once, yet at every join and header click they stand as a row
// put at the top and all rows sorted by the list view stood: the same order, and ties (the same
// nickname but for case, the same number) in the order that sort left them, however often rows
// moved in between.
TEST_F(ListTest, RowsStandAsInsertingAtTheTopAndSortingAllPutThem) {
    HWND old = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 100, 100,
                               parent.Handle(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(old);
    ZCSortOrder oldOrder;
    auto sortOld = [&] {
        SendMessageA(old, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&oldOrder),
                     reinterpret_cast<LPARAM>(&CompareAsTheListDid));
    };
    auto label = [](const ZCChatUser* user) {
        return user->GetNickname() + "#" + std::to_string(user->GetId());
    };
    auto oldRows = [&] {
        std::string rows;
        const int count = static_cast<int>(SendMessageA(old, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            LVITEMA item = {};
            item.mask = LVIF_PARAM;
            item.iItem = i;
            SendMessageA(old, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
            rows += (i ? " " : "") + label(reinterpret_cast<const ZCChatUser*>(item.lParam));
        }
        return rows;
    };
    auto newRows = [&] {
        std::string rows;
        for (int32_t i = 0; i < list->GetItemCount(); ++i)
            rows += (i ? " " : "") + label(list->GetItemUser(i).Get());
        return rows;
    };
    // J joins (the old list puts it at the top and sorts), U updates (the old list leaves its
    // rows where they are), L leaves, H clicks the header of column `number`.
    const struct Step {
        char op;
        uint32_t id;
        const char* nickname;
        uint32_t number;
    } steps[] = {
        {'J', 1, "me", kOwnNumber},
        {'J', 2, "bob", 300},
        {'J', 3, "Twin", 500},
        {'J', 4, "twin", 500},
        {'J', 5, "carl", 100},
        {'U', 5, "twin", 500},
        {'U', 2, "TWIN", 500},
        {'J', 6, "anna", 50},
        {'U', 5, "zed", 500},
        {'U', 5, "twin", 500},
        {'U', 3, "amy", 500},
        {'U', 4, "twin", 500},
        {'J', 7, "TWIN", 500},
        {'U', 3, "twin", 500},
        {'U', 6, "twin", 500},
        {'H', 0, "", 1},
        {'U', 7, "aaron", 500},
        {'U', 2, "twin", 40},
        {'J', 8, "twin", 500},
        {'L', 4, "twin", 500},
        {'U', 7, "twin", 500},
        {'U', 8, "b", 1},
        {'U', 8, "twin", 500},
        {'J', 9, "twin", 500},
        {'H', 0, "", 1},
        {'U', 9, "a", 1},
        {'U', 3, "zz", 900},
        {'U', 9, "twin", 500},
        {'U', 3, "twin", 500},
        {'J', 10, "b", 2},
        {'H', 0, "", 0},
        {'U', 6, "twin", 60},
        {'U', 5, "twin", 60},
        {'J', 11, "twin", 60},
    };
    int headerClicks = 0;
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        const Step& step = steps[i];
        const std::string name = "step " + std::to_string(i) + " " + step.op + " " +
                                 std::to_string(step.id) + " " + step.nickname;
        if (step.op == 'J' || step.op == 'U')
            Add(Record(step.id, step.nickname, step.number));
        if (step.op == 'J') {
            LVITEMA item = {};
            item.mask = LVIF_PARAM;
            item.lParam = reinterpret_cast<LPARAM>(list->FindUserById(step.id).Get());
            SendMessageA(old, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
            sortOld();
        } else if (step.op == 'L') {
            LVFINDINFOA find = {};
            find.flags = LVFI_PARAM;
            find.lParam = reinterpret_cast<LPARAM>(list->FindUserById(step.id).Get());
            SendMessageA(old, LVM_DELETEITEM,
                         SendMessageA(old, LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(&find)),
                         0);
            std::string goneTo;
            EXPECT_TRUE(
                list->RemoveUserByRecord(Record(step.id, step.nickname, step.number), goneTo))
                << name;
        } else if (step.op == 'H') {
            ClickHeader(static_cast<int>(step.number));
            oldOrder.Click(static_cast<int32_t>(step.number));
            sortOld();
            ++headerClicks;
        }
        if (step.op != 'U')
            EXPECT_EQ(newRows(), oldRows()) << name;
        for (int32_t row = 0; row < list->GetItemCount(); ++row)
            EXPECT_EQ(list->FindItemByData(list->GetItemUser(row).Get()), row) << name;
    }
    EXPECT_EQ(list->Seen(LVM_SORTITEMS), headerClicks) << "only the header clicks sorted";
    DestroyWindow(old);
}

// The program enters a room that holds many users: the engine hands their records on in
// slices, a posted turn of the message loop each, and the interests asked for the first users
// come back among the later records. The list is drawn once, when they are all in, and sorted
// never.
TEST_F(ListTest, AFullRoomsRecordsAreDrawnOnceAndNeverSorted) {
    constexpr uint32_t kUsers = 400;
    constexpr uint32_t kSlice = 64; // records of a slice
    // The posted turns, not the timers: on a loaded machine a slice's turn may come after the
    // burst's tick, which then draws the rows so far, as it should.
    auto handlePosted = [] {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
               PeekMessageA(&message, nullptr, WM_TIMER + 1, 0xFFFF, PM_REMOVE))
            DispatchMessageA(&message);
    };
    ASSERT_TRUE(fwtest::PumpUntil([&] { return !GetUpdateRect(list->Handle(), nullptr, FALSE); }));
    list->Forget();
    uint32_t answered = 2;
    for (uint32_t first = 1; first <= kUsers; first += kSlice) {
        const uint32_t end = std::min(first + kSlice, kUsers + 1);
        for (uint32_t id = first; id < end; ++id) {
            if (id == 1)
                Add(Record(1, "me", kOwnNumber));
            else
                Add(Record(id, "user" + std::to_string(id), 1000 + id).Interest(0, 105, "golf"));
            // The interests of the slice before come back meanwhile.
            if (first > 1 && answered < first)
                AnswerInterests(*list, answered++, 105);
        }
        handlePosted();
    }
    while (answered <= kUsers)
        AnswerInterests(*list, answered++, 105);
    ASSERT_TRUE(fwtest::PumpUntil(
        [&] { return !list->IsRedrawHeld() && !GetUpdateRect(list->Handle(), nullptr, FALSE); }));
    EXPECT_EQ(list->GetItemCount(), static_cast<int>(kUsers));
    EXPECT_EQ(list->RedrawsOn(), 1) << "its redrawing came back once";
    EXPECT_EQ(list->Seen(WM_PAINT), 1) << "painted once";
    EXPECT_EQ(list->Seen(LVM_SORTITEMS), 0);
    EXPECT_EQ(list->Seen(LVM_DELETEITEM), 0);
    EXPECT_EQ(RowOf(1), 0) << "the own user first";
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
