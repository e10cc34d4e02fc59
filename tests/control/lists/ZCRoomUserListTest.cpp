// The room user list as a real window: rows, columns, sort header, timers, and the widths it
// leaves in the profile.
#include "ZCRoomUserList.h"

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
