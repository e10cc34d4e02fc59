// A room list's rows as they are drawn (status icons with their overlays and the blink phase,
// texts, interest icons), which rows the blink redraws, and what the keys and a double click do
// to a row's user.
#include "ZCListProbe.h"

#include "ZCBusyPopupWnd.h"
#include "ZCControlRes.h"
#include "ZCMessageCodes.h"
#include "ZCSharedImages.h"

#include <set>

using namespace listprobe;

namespace {

// A row drawn as the list view asks for it, into a bitmap of the list's size.
class DrawnRow {
public:
    DrawnRow(ProbeList& list, int32_t row, bool selected) {
        RECT client = list.GetClientRect();
        HDC screen = GetDC(nullptr);
        m_dc = CreateCompatibleDC(screen);
        m_bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        ReleaseDC(nullptr, screen);
        m_old = SelectObject(m_dc, m_bitmap);
        FillRect(m_dc, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_LISTVIEW;
        item.itemID = static_cast<UINT>(row);
        item.itemState = selected ? ODS_SELECTED : 0;
        item.hDC = m_dc;
        item.rcItem.left = LVIR_BOUNDS;
        SendMessageA(list.Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item.rcItem));
        rect = item.rcItem;
        list.DrawItem(&item);
    }
    ~DrawnRow() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    // x from the row's left edge, y from its top.
    COLORREF At(int x, int y) const { return GetPixel(m_dc, rect.left + x, rect.top + y); }
    // The status icons drawn: icon k inks the line x = k.
    std::string Icons() const {
        std::string icons;
        for (int k = 0; k < kStatusIcons; ++k) {
            if (At(k, 8) == kIconInk)
                icons += (icons.empty() ? "" : " ") + std::to_string(k);
        }
        return icons;
    }
    // Pixels of that colour in x from .. to (exclusive) over the row's height.
    int Count(int from, int to, COLORREF color) const {
        int count = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < rect.bottom - rect.top; ++y)
                count += At(x, y) == color ? 1 : 0;
        return count;
    }

    RECT rect = {};

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

class ListRows : public ListFixture {};

TEST_F(ListRows, TheIconShowsStatusEventsAndIgnoredLinesEveryOtherPhaseWhileEventsWait) {
    struct Case {
        const char* name;
        uint8_t status;
        bool anonymous, chatOpen, pending, ignorePersonal, ignorePublic, blinkOff;
        const char* icons;
    } cases[] = {
        {"offline alone", ZSTATUS_OFFLINE, false, true, false, true, true, false, "2"},
        {"offline with events", ZSTATUS_OFFLINE, true, false, true, false, false, false, "2"},
        {"online, chat pane open", ZSTATUS_ONLINE, false, true, false, false, false, false, "0 11"},
        {"online, chat pane closed", ZSTATUS_ONLINE, false, false, false, false, false, false, "0"},
        {"anonymous", ZSTATUS_ONLINE, true, false, false, false, false, false, "1"},
        {"invisible", ZSTATUS_INVISIBLE, false, false, false, false, false, false, "0 4"},
        {"away", ZSTATUS_AWAY, true, true, false, false, false, false, "1 5"},
        {"occupied", ZSTATUS_OCCUPIED, false, false, false, false, false, false, "0 6"},
        {"free for games", ZSTATUS_FREE_FOR_GAMES, false, false, false, false, false, false, "0 7"},
        {"events, phase on", ZSTATUS_AWAY, false, true, true, false, false, false, "0 3"},
        {"events, phase off", ZSTATUS_AWAY, false, true, true, false, false, true, ""},
        {"no events, phase off", ZSTATUS_AWAY, false, false, false, false, false, true, "0 5"},
        {"personal ignored", ZSTATUS_ONLINE, false, false, false, true, false, false, "0 8"},
        {"public ignored", ZSTATUS_ONLINE, false, true, false, false, true, false, "0 9 11"},
        {"both ignored", ZSTATUS_AWAY, false, false, true, true, true, false, "0 3 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Add(zctest::Record(kBobId, "bob", c.anonymous ? 0 : 300).Status(c.status));
        BCRefPtr<ZCChatUser> bob = User(kBobId);
        bob->SetChatOpen(c.chatOpen);
        bob->SetIgnorePersonal(c.ignorePersonal);
        bob->SetIgnorePublic(c.ignorePublic);
        bob->ClearPending();
        if (c.pending)
            bob->AddReceivedMessage(zctest::Envelope(ZMSG_WHISPER, bob.Get()), false);
        if (list->GetBlinkPhase() == c.blinkOff)
            SendMessageA(list->Handle(), WM_TIMER, ZC_TIMER_BLINK, 0);
        ASSERT_EQ(list->GetBlinkPhase(), !c.blinkOff);
        EXPECT_EQ(DrawnRow(*list, RowOf(kBobId), false).Icons(), c.icons);
    }
}

TEST_F(ListRows, TextsSitInTheirColumnsAndOnlyTheOwnNicknameIsRed) {
    const COLORREF red = RGB(255, 0, 0);
    DrawnRow own(*list, 0, false);
    DrawnRow bob(*list, RowOf(kBobId), true);
    EXPECT_GT(own.Count(20, 83, red), 0) << "the own nickname";
    EXPECT_EQ(bob.Count(0, 660, red), 0);
    EXPECT_GT(bob.Count(20, 83, RGB(0, 0, 0)), 0) << "another nickname";
    EXPECT_EQ(bob.Count(16, 20, ZCColumnListCtrl::kSelectionColor),
              4 * (bob.rect.bottom - bob.rect.top))
        << "nothing between the icon and the nickname";
    EXPECT_GT(bob.Count(83, 170, RGB(0, 0, 0)), 0) << "the number label";
    EXPECT_GT(bob.Count(241, 546, RGB(0, 0, 0)), 0) << "the description";
    EXPECT_EQ(bob.At(540, 2), ZCColumnListCtrl::kSelectionColor) << "a selected row";
    EXPECT_EQ(own.At(540, 2), ZCColumnListCtrl::kNormalColor);

    // A long nickname is cut at its column's end.
    const int label = bob.Count(83, 170, RGB(0, 0, 0));
    Add(zctest::Record(kBobId, std::string(60, 'W'), 300));
    EXPECT_EQ(DrawnRow(*list, RowOf(kBobId), true).Count(83, 170, RGB(0, 0, 0)), label);
}

TEST_F(ListRows, InterestIconsOfCategories100To400SitInTheirSlots) {
    Add(zctest::Record(kBobId, "bob", 300)
            .Interest(0, 400, "a")
            .Interest(1, 401, "b")
            .Interest(2, 100, "c")
            .Interest(3, 99, "d")
            .Count(4));
    DrawnRow bob(*list, RowOf(kBobId), false);
    const int column = 83 + 87;
    EXPECT_EQ(list->GetInterestColumnPosition(), bob.rect.left + column);
    std::string drawn;
    for (int slot = 0; slot < 4; ++slot) {
        const int left = column + 1 + 17 * slot;
        if (bob.Count(left, left + 16, kInterestInk) == 16 * 15)
            drawn += std::to_string(slot);
    }
    EXPECT_EQ(drawn, "02") << "400 and 100 drawn, 401 and 99 not";
    EXPECT_NE(bob.At(column + 1, 0), kInterestInk) << "one pixel below the row's top";
}

TEST_F(ListRows, TheOwnRowShowsTheSharedStatusIcons) {
    ZCSharedImages::Acquire();
    HIMAGELIST shared = ZCSharedImages::List(IDB_STATUS_ICONS);
    ASSERT_TRUE(shared);
    list->status = shared;
    User(kOwnId)->SetChatOpen(true);
    DrawnRow own(*list, 0, false);
    // The same icons drawn by hand over the row's colour.
    HDC dc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT square = {0, 0, 16, 16};
    FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ImageList_Draw(shared, 0, dc, 0, 0, ILD_TRANSPARENT);
    ImageList_Draw(shared, 11, dc, 0, 0, ILD_TRANSPARENT);
    int different = 0;
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            different += own.At(x, y) != GetPixel(dc, x, y) ? 1 : 0;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    list->status = nullptr;
    ZCSharedImages::Release();
    EXPECT_EQ(different, 0) << "icons 0 and 11";
}

TEST_F(ListRows, TheBlinkRedrawsTheIconsOfUsersWithEventsOnlyWhileTheyAreInView) {
    BCRefPtr<ZCChatUser> bob = User(kBobId);
    bob->AddReceivedMessage(zctest::Envelope(ZMSG_WHISPER, bob.Get()), false);
    auto blink = [&] {
        ValidateRect(list->Handle(), nullptr);
        const bool phase = list->GetBlinkPhase();
        SendMessageA(list->Handle(), WM_TIMER, ZC_TIMER_BLINK, 0);
        EXPECT_NE(list->GetBlinkPhase(), phase);
    };
    // The points of the rows (id@x from the row's left) that wait to be drawn.
    auto invalid = [&] {
        std::string points;
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(list->Handle(), region, FALSE);
        for (uint32_t id : {kOwnId, kBobId, kCarlId}) {
            RECT row = RowRect(RowOf(id));
            for (int x : {1, 14, 17, 40}) {
                if (PtInRegion(region, row.left + x, (row.top + row.bottom) / 2))
                    points += std::to_string(id) + "@" + std::to_string(x) + " ";
            }
        }
        DeleteObject(region);
        return points;
    };
    blink();
    EXPECT_EQ(invalid(), "2@1 2@14 ") << "bob's icon only";
    blink();
    EXPECT_EQ(invalid(), "2@1 2@14 ") << "in either phase";
    bob->ClearPending();
    blink();
    EXPECT_EQ(invalid(), "");

    bob->AddReceivedMessage(zctest::Envelope(ZMSG_WHISPER, bob.Get()), false);
    list->SetColumnWidth(ZC_COLUMN_DESCRIPTION, 2000);
    for (int scroll : {15, 16}) {
        SCOPED_TRACE(scroll);
        ListView_Scroll(list->Handle(), -5000, 0);
        ListView_Scroll(list->Handle(), scroll, 0);
        ASSERT_EQ(RowRect(0).left, -scroll);
        blink();
        RECT update = {};
        EXPECT_EQ(GetUpdateRect(list->Handle(), &update, FALSE) != FALSE, scroll == 15)
            << "the icon column scrolled away";
    }
}

TEST_F(ListRows, KeysActOnTheSelectedRowsUser) {
    BCRefPtr<ZCChatUser> bob = User(kBobId);
    BCRefPtr<ZCChatUser> own = User(kOwnId);
    auto key = [&](UINT key) { SendMessageA(list->Handle(), WM_KEYDOWN, key, 0); };
    auto ignored = [](const BCRefPtr<ZCChatUser>& user) {
        return std::to_string(user->IsIgnoringPersonal()) +
               std::to_string(user->IsIgnoringPublic());
    };

    key(VK_RETURN);
    key(VK_DELETE);
    EXPECT_TRUE(frame.Take().empty()) << "no row selected";
    Select(0);
    key(VK_DELETE);
    EXPECT_EQ(ignored(own), "00") << "the own row";

    Select(RowOf(kBobId));
    struct Step {
        bool personalBefore, publicBefore;
        const char* after;
    } steps[] = {
        {false, false, "11"}, {true, true, "00"}, {true, false, "11"}, {false, true, "11"}};
    for (const Step& step : steps) {
        bob->SetIgnorePersonal(step.personalBefore);
        bob->SetIgnorePublic(step.publicBefore);
        key(VK_DELETE);
        EXPECT_EQ(ignored(bob), step.after) << step.personalBefore << step.publicBefore;
    }

    bob->AddReceivedMessage(zctest::Envelope(ZMSG_CHAT_OPEN, bob.Get()), false);
    frame.Take();
    key(VK_RETURN);
    EXPECT_EQ(bob->GetPendingCount(), 0) << "Enter attends to the event";
    EXPECT_EQ(frame.Take(), std::vector<std::string>{"ack 2"});

    key(VK_INSERT);
    EXPECT_EQ(list->opened, std::vector<std::string>{"menu 1 below"});
}

TEST_F(ListRows, ADoubleClickTakesTheFirstEventThenOpensTheChat) {
    BCRefPtr<ZCChatUser> bob = User(kBobId);
    bob->AddReceivedMessage(zctest::Envelope(ZMSG_CHAT_OPEN, bob.Get()), false);
    Select(RowOf(kBobId));
    RECT row = RowRect(RowOf(kBobId));
    auto doubleClick = [&] {
        SendMessageA(list->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON,
                     MAKELPARAM(row.left + 30, row.top + 2));
    };
    doubleClick();
    EXPECT_EQ(bob->GetPendingCount(), 0);
    EXPECT_EQ(frame.Take(), std::vector<std::string>{"ack 2"}) << "'Co' is only taken";
    doubleClick();
    EXPECT_EQ(frame.Take(), (std::vector<std::string>{"ack 2", "chat 2"}));
    EXPECT_EQ(list->GetClickTime(), 0u);
    EXPECT_TRUE(list->opened.empty());

    User(kOwnId)->SetStatus(ZSTATUS_INVISIBLE);
    doubleClick();
    EXPECT_EQ(frame.Take(), (std::vector<std::string>{"ack 2", "box 7441"}))
        << "invisible and nothing pending";
    bob->AddReceivedMessage(zctest::Envelope(ZMSG_WHISPER, bob.Get()), false);
    doubleClick();
    EXPECT_EQ(frame.Take(), (std::vector<std::string>{"ack 2", "chat 2"}))
        << "a pending line opens the chat";
}

TEST_F(ListRows, TheStatusAnimationStaysCentredOverAScrolledList) {
    list->SetColumnWidth(ZC_COLUMN_DESCRIPTION, 2000);
    auto* busy = new ZCBusyPopupWnd();
    ASSERT_TRUE(busy->Create(list->Handle(), false));
    list->SetStatusAnimation(busy);
    SendMessageA(list->Handle(), WM_HSCROLL, SB_PAGERIGHT, 0);
    EXPECT_LT(RowRect(0).left, 0) << "the rows scrolled";
    ASSERT_TRUE(busy->IsVisible());
    RECT placed = busy->GetWindowRect();
    RECT client = list->GetClientRect();
    POINT centre = {client.right / 2, client.bottom / 2};
    ClientToScreen(list->Handle(), &centre);
    EXPECT_EQ(placed.left, centre.x - 31);
    EXPECT_EQ(placed.top, centre.y - 31);
}

} // namespace
