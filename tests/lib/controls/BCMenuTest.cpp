#include "BCMenu.h"
#include "BCWindowConstants.h"
#include "FwGdi.h"
#include "FwImageList.h"
#include "LibWinTestRes.h"
#include "LibWinTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace libwintest;

namespace {

constexpr UINT kIconItem = 11, kGrayItem = 12, kSubItem = 77;

COLORREF BannerRow(int y) {
    return RGB(y * 4, 255 - y * 4, 60);
}

// Records what the system measured and drew.
class RecordingMenu : public BCMenu {
public:
    std::map<ULONG_PTR, SIZE> measured;
    std::map<ULONG_PTR, RECT> drawn;
    std::map<ULONG_PTR, UINT> states;
    void MeasureItem(MEASUREITEMSTRUCT* item) override {
        BCMenu::MeasureItem(item);
        measured[item->itemData] =
            SIZE{static_cast<LONG>(item->itemWidth), static_cast<LONG>(item->itemHeight)};
    }
    void DrawItem(DRAWITEMSTRUCT* item) override {
        BCMenu::DrawItem(item);
        drawn[item->itemData] = item->rcItem;
        states[item->itemData] = item->itemState;
    }
};

// A host that runs one step on a tick once a menu is open.
class MenuHost : public Host {
public:
    std::function<bool()> step; // true when done

protected:
    // Programs of other tests share the display, and a window of theirs that comes up takes the
    // activation, which cancels an open menu through this message. The keys the tests post reach
    // the menu all the same, so the menu stays open.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message != WM_CANCELMODE)
            return Host::OnMessage(message, wParam, lParam, result);
        result = 0;
        return true;
    }
    void OnTimer(UINT_PTR id) override {
        HWND menu = FindWindowA("#32768", nullptr);
        if (step && menu && IsWindowVisible(menu) && step()) {
            step = nullptr;
            KillTimer(id);
        }
    }
};

class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MoveCursorAway());
        ASSERT_TRUE(TakeForeground(host.Handle()));
        images.Attach(LoadStrip(IDB_STATUS_STRIP, 16));
        banner.Reset(
            static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_BANNER),
                                            IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    }
    UINT Track(BCMenu& menu, std::function<bool()> step) {
        host.step = std::move(step);
        host.SetTimer(1, 20);
        return menu.Track(TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, kHostX + 10, kHostY + 10,
                          host.Handle());
    }
    void Keys(std::initializer_list<WPARAM> keys) {
        for (WPARAM key : keys)
            PostMessageA(host.Handle(), WM_KEYDOWN, key, 0);
    }
    static int MenuTextWidth(const char* text) {
        NONCLIENTMETRICSA metrics;
        fw::FwNonClientMetrics(metrics);
        fw::FwFont font(CreateFontIndirectA(&metrics.lfMenuFont));
        HDC screen = GetDC(nullptr);
        fw::FwSelect select(screen, font.Get());
        SIZE size = fw::FwDC(screen).GetTextExtent(text);
        ReleaseDC(nullptr, screen);
        return size.cx;
    }
    static SIZE DefaultFontText(const char* text) {
        HDC screen = GetDC(nullptr);
        SIZE size = fw::FwDC(screen).GetTextExtent(text);
        ReleaseDC(nullptr, screen);
        return size;
    }
    MenuHost host;
    fw::FwImageList images;
    fw::FwBitmap banner;
};

TEST_F(Menus, TheSystemMeasuresAndDrawsEveryItemThroughTheMenu) {
    RecordingMenu menu;
    ASSERT_TRUE(menu.CreatePopup());
    HICON icon = ImageList_GetIcon(images.Handle(), 2, ILD_NORMAL);
    menu.AddCaption("Title", 0, nullptr);
    auto* separator = new BCSeperatorMenuItem(0, nullptr, nullptr, 0);
    ASSERT_TRUE(menu.AppendOwnerDrawDisabled(0, separator));
    menu.Items().Add(separator);
    menu.AddIconItem(kIconItem, "Icon item", icon, FALSE, 0);
    menu.AddItem(kGrayItem, "Grayed item", images.Handle(), 1, TRUE, nullptr);
    ASSERT_EQ(menu.Items().GetCount(), 4);
    EXPECT_EQ(GetMenuState(menu.Handle(), kGrayItem, MF_BYCOMMAND) & MF_GRAYED,
              static_cast<UINT>(MF_GRAYED));

    UINT chosen = Track(menu, [&] {
        if (menu.drawn.size() < 4)
            return false;
        EndMenu();
        return true;
    });
    EXPECT_EQ(chosen, 0u);
    ASSERT_EQ(menu.measured.size(), 4u);
    const int itemHeight = std::max(16, GetSystemMetrics(SM_CYMENUSIZE));
    struct Case {
        const char* name;
        BCSeperatorMenuItem* item;
        LONG width, height;
    } cases[] = {
        {"caption", menu.Items()[0], DefaultFontText("Title").cx + 2,
         DefaultFontText("Title").cy + 2},
        {"separator", menu.Items()[1], 2, DefaultFontText("").cy + 2},
        {"icon item", menu.Items()[2], MenuTextWidth("Icon item") + 28, itemHeight},
        {"grayed item", menu.Items()[3], MenuTextWidth("Grayed item") + 28, itemHeight},
    };
    int fromLastReset = 0; // the separator has id 0 too
    for (const Case& c : cases) {
        auto data = reinterpret_cast<ULONG_PTR>(c.item);
        EXPECT_EQ(menu.measured[data].cx, c.width) << c.name;
        EXPECT_EQ(menu.measured[data].cy, c.height) << c.name;
        EXPECT_TRUE(menu.drawn.count(data)) << c.name;
        if (c.item != menu.Items()[0])
            fromLastReset += c.height;
    }
    EXPECT_EQ(menu.MenuHeight(), fromLastReset) << "from the last item with id 0 down";
    DestroyIcon(icon);
}

// Draws an item of the menu as the system would, on a bitmap of its own.
class ItemCanvas {
public:
    ItemCanvas(int width, int height) : dc(nullptr, width, height) {
        dc.FillSolidRect(RECT{0, 0, width, height}, RGB(1, 2, 3));
        NONCLIENTMETRICSA metrics;
        fw::FwNonClientMetrics(metrics);
        font.Reset(CreateFontIndirectA(&metrics.lfMenuFont));
        select = std::make_unique<fw::FwSelect>(dc.Handle(), font.Get());
    }
    void Draw(BCMenu& menu, UINT id, BCSeperatorMenuItem* item, RECT rect, UINT state) {
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_MENU;
        draw.itemID = id;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state;
        draw.hwndItem = reinterpret_cast<HWND>(menu.Handle());
        draw.hDC = dc.Handle();
        draw.rcItem = rect;
        draw.itemData = reinterpret_cast<ULONG_PTR>(item);
        menu.DrawItem(&draw);
    }
    COLORREF At(int x, int y) { return GetPixel(dc.Handle(), x, y); }
    fw::FwMemoryDC dc;
    fw::FwFont font;
    std::unique_ptr<fw::FwSelect> select;
};

void Measure(BCMenu& menu, UINT id, BCSeperatorMenuItem* item) {
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    measure.itemID = id;
    measure.itemData = reinterpret_cast<ULONG_PTR>(item);
    menu.MeasureItem(&measure);
}

TEST_F(Menus, ItemColoursFollowTheirState) {
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopup());
    HICON icon = ImageList_GetIcon(images.Handle(), 2, ILD_NORMAL);
    menu.AddIconItem(kIconItem, "Icon item", icon, FALSE, 0);
    menu.AddItem(kGrayItem, "Grayed item", images.Handle(), 1, TRUE, nullptr);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), plain = GetSysColor(COLOR_MENU);
    struct Case {
        const char* name;
        int item;
        UINT state;
        COLORREF background;
        int iconImage;
    } cases[] = {
        {"icon item", 0, 0, plain, 2},
        {"icon item selected", 0, ODS_SELECTED, highlight, 2},
        {"grayed", 1, ODS_GRAYED, plain, 1},
        {"grayed and selected", 1, ODS_GRAYED | ODS_SELECTED, highlight, 1},
    };
    HDC screen = GetDC(nullptr);
    for (const Case& c : cases) {
        ItemCanvas canvas(200, 18);
        BCSeperatorMenuItem* item = menu.Items()[c.item];
        canvas.Draw(menu, item->Id(), item, RECT{0, 0, 200, 18}, c.state);
        EXPECT_EQ(canvas.At(198, 9), c.background) << c.name;
        // The icon at (5, 1): its colour from 2 pixels in.
        fw::FwMemoryDC expected(screen, 16, 16);
        expected.FillSolidRect(RECT{0, 0, 16, 16}, RGB(9, 9, 9));
        images.Draw(c.iconImage, expected.Handle(), 0, 0, ILD_TRANSPARENT);
        EXPECT_EQ(canvas.At(5 + 8, 1 + 8), GetPixel(expected.Handle(), 8, 8)) << c.name;
        bool text = false;
        for (int x = 26; x < 120 && !text; ++x)
            for (int y = 2; y < 16 && !text; ++y)
                text = canvas.At(x, y) != c.background;
        EXPECT_TRUE(text) << c.name << ": its text from x = 26";
    }
    ReleaseDC(nullptr, screen);
    DestroyIcon(icon);
}

// On screen, as the system draws an open menu: the current one of a radio group is marked.
TEST_F(Menus, AnOpenMenuShowsTheMarkOfItsCheckedItem) {
    RecordingMenu menu;
    ASSERT_TRUE(menu.CreatePopup());
    constexpr UINT kFirst = 31, kSecond = 32;
    menu.AddItem(kFirst, "First", images.Handle(), 2, FALSE, nullptr);
    menu.AddItem(kSecond, "Second", images.Handle(), 3, FALSE, nullptr);
    ASSERT_TRUE(CheckMenuRadioItem(menu.Handle(), kFirst, kSecond, kSecond, MF_BYCOMMAND));
    const auto first = reinterpret_cast<ULONG_PTR>(menu.Items()[0]);
    const auto second = reinterpret_cast<ULONG_PTR>(menu.Items()[1]);
    COLORREF frameOfFirst = CLR_INVALID, frameOfSecond = CLR_INVALID;
    Track(menu, [&] {
        if (menu.drawn.size() < 2)
            return false;
        HWND window = FindWindowA("#32768", nullptr);
        HDC dc = GetDC(window);
        const RECT a = menu.drawn[first], b = menu.drawn[second];
        frameOfFirst = GetPixel(dc, a.left + 3, (a.top + a.bottom) / 2);
        frameOfSecond = GetPixel(dc, b.left + 3, (b.top + b.bottom) / 2);
        ReleaseDC(window, dc);
        EndMenu();
        return true;
    });
    EXPECT_EQ(menu.states[second] & ODS_CHECKED, UINT(ODS_CHECKED));
    EXPECT_EQ(menu.states[first] & ODS_CHECKED, 0u);
    EXPECT_EQ(frameOfFirst, GetSysColor(COLOR_MENU)) << "no mark";
    EXPECT_NE(frameOfSecond, GetSysColor(COLOR_MENU)) << "the mark";
}

// The status menu shows the current status by its mark: a checked item is told from the others
// by its pixels, with or without an icon, as a tick or (one of a radio group) a dot.
TEST_F(Menus, CheckedItemsShowTheirMark) {
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopup());
    constexpr UINT kFirst = 21, kSecond = 22, kPlainCheck = 23, kPlainRadio = 24, kPlain = 25;
    menu.AddItem(kFirst, "First", images.Handle(), 2, FALSE, nullptr);
    menu.AddItem(kSecond, "Second", images.Handle(), 3, FALSE, nullptr);
    menu.AddItem(kPlainCheck, "Plain check", nullptr, 0, FALSE, nullptr);
    menu.AddItem(kPlainRadio, "Plain radio", nullptr, 0, FALSE, nullptr);
    menu.AddItem(kPlain, "Plain", nullptr, 0, FALSE, nullptr);
    ASSERT_TRUE(CheckMenuRadioItem(menu.Handle(), kFirst, kSecond, kSecond, MF_BYCOMMAND));
    CheckMenuItem(menu.Handle(), kPlainCheck, MF_BYCOMMAND | MF_CHECKED);
    ASSERT_TRUE(
        CheckMenuRadioItem(menu.Handle(), kPlainRadio, kPlainRadio, kPlainRadio, MF_BYCOMMAND));
    // The icon's place is (5, 1) to (21, 17): the frame one pixel out of it at x = 3 and 4, a
    // tick through (8, 8), a dot through (14, 7).
    struct Case {
        const char* name;
        int item;
        UINT state;
        bool framed, tick, dot;
    } cases[] = {
        {"icon item, not checked", 0, 0, false, false, false},
        {"icon item, checked", 1, ODS_CHECKED, true, false, false},
        {"icon item, checked and selected", 1, ODS_CHECKED | ODS_SELECTED, true, false, false},
        {"plain item, checked", 2, ODS_CHECKED, true, true, false},
        {"plain radio item, checked", 3, ODS_CHECKED, true, false, true},
        {"plain item, not checked", 4, 0, false, false, false},
    };
    for (const Case& c : cases) {
        ItemCanvas canvas(200, 18);
        BCSeperatorMenuItem* item = menu.Items()[c.item];
        canvas.Draw(menu, item->Id(), item, RECT{0, 0, 200, 18}, c.state);
        const COLORREF background = canvas.At(198, 9);
        EXPECT_EQ(canvas.At(3, 9) != background, c.framed) << c.name << ": the frame";
        if (c.framed) {
            EXPECT_NE(canvas.At(4, 9), background) << c.name << ": the box inside the frame";
            EXPECT_NE(canvas.At(4, 9), canvas.At(3, 9)) << c.name << ": framed in another colour";
        }
        if (c.item >= 2) {
            EXPECT_EQ(canvas.At(8, 8) == canvas.At(3, 9) && c.framed, c.tick) << c.name;
            EXPECT_EQ(canvas.At(14, 7) == canvas.At(3, 9) && c.framed, c.dot) << c.name;
        }
        if (c.item == 1) {
            EXPECT_NE(canvas.At(13, 9), canvas.At(4, 9)) << c.name << ": the icon over the box";
        }
    }
}

TEST_F(Menus, SeparatorsAreEtchedLinesAroundTheirCaption) {
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopup());
    auto* line = new BCSeperatorMenuItem(0, nullptr, nullptr, 0);
    menu.AppendOwnerDrawDisabled(0, line);
    menu.Items().Add(line);
    menu.AddCaption("Title", 0, nullptr);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    {
        ItemCanvas canvas(120, 10);
        canvas.Draw(menu, 0, line, RECT{0, 0, 120, 10}, 0);
        for (int x = 1; x < 119; ++x) {
            ASSERT_EQ(canvas.At(x, 5), shadow) << "unbroken shadow at " << x;
            ASSERT_EQ(canvas.At(x, 6), light) << "unbroken highlight at " << x;
        }
        EXPECT_EQ(canvas.At(0, 5), GetSysColor(COLOR_MENU)) << "from left + 1";
        EXPECT_EQ(canvas.At(119, 5), GetSysColor(COLOR_MENU)) << "to left + w - 1";
    }
    ItemCanvas canvas(120, 20);
    canvas.Draw(menu, 0, menu.Items()[1], RECT{0, 0, 120, 20}, 0);
    EXPECT_EQ(canvas.At(2, 10), shadow);
    EXPECT_EQ(canvas.At(117, 10), shadow);
    EXPECT_NE(canvas.At(60, 10), shadow) << "a gap for the caption";
}

TEST_F(Menus, BannerIsAlignedToTheBottomOfTheMenu) {
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopup());
    // Three 18-row items under a 60-row banner; the system puts the first item at 3.
    for (UINT id = 1; id <= 3; ++id)
        menu.AddItem(id, "Item", images.Handle(), 0, FALSE, banner.Get());
    for (int i = 0; i < 3; ++i)
        Measure(menu, i + 1, menu.Items()[i]);
    const int h = std::max(16, GetSystemMetrics(SM_CYMENUSIZE));
    ASSERT_EQ(menu.MenuHeight(), 3 * h);
    ItemCanvas canvas(200, 3 + 3 * h);
    for (int i = 0; i < 3; ++i)
        canvas.Draw(menu, i + 1, menu.Items()[i], RECT{0, 3 + i * h, 200, 3 + i * h + h}, 0);
    const int first = 60 - 3 * h; // the banner row at the menu's first item
    struct Case {
        int y;
        int bannerRow;
    } cases[] = {{3, first}, {3 + h, first + h}, {3 + 3 * h - 1, 59}};
    for (const Case& c : cases)
        EXPECT_EQ(canvas.At(5, c.y), BannerRow(c.bannerRow)) << "menu row " << c.y;
    EXPECT_EQ(canvas.At(12, 5), GetSysColor(COLOR_MENU)) << "the item starts right of it";

    // Taller than the banner: the items above its band show a black column.
    BCMenu tall;
    ASSERT_TRUE(tall.CreatePopup());
    for (UINT id = 1; id <= 5; ++id)
        tall.AddItem(id, "Item", images.Handle(), 0, FALSE, banner.Get());
    for (int i = 0; i < 5; ++i)
        Measure(tall, i + 1, tall.Items()[i]);
    ItemCanvas column(200, 5 * h);
    for (int i = 0; i < 5; ++i)
        column.Draw(tall, i + 1, tall.Items()[i], RECT{0, i * h, 200, i * h + h}, 0);
    EXPECT_EQ(column.At(5, 0), RGB(0, 0, 0)) << "above the band";
    EXPECT_EQ(column.At(5, 5 * h - 60), BannerRow(0)) << "the band's first row";
    EXPECT_EQ(column.At(5, 5 * h - 1), BannerRow(59));
}

// A menu of another kind, which the menus cannot hang in as a sub-menu.
class ForeignMenu : public ZIMenu {
public:
    int* released;
    explicit ForeignMenu(int* count) : released(count) {}
    ZIMenu* NewMenu() override { return nullptr; }
    void Release() override {
        ++*released;
        delete this;
    }
    void AddItem(UINT, const char*, HIMAGELIST, int, BOOL, HBITMAP) override {}
    void AddIconItem(UINT, const char*, HICON, BOOL, int) override {}
    void AddSubMenu(UINT, const char*, HIMAGELIST, int, ZIMenu*, BOOL, int) override {}
    void AddIconSubMenu(UINT, const char*, HICON, ZIMenu*, BOOL, int) override {}
    void AddCaption(const char*, int, HBITMAP) override {}
    void Reserved1(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override {}
    void Reserved2(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override {}
    void Reserved3(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                   intptr_t) override {}
    void Reserved4(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override {}
    void Reserved5(intptr_t, intptr_t, intptr_t, intptr_t) override {}
};

TEST_F(Menus, SubMenusBuiltThroughTheInterfaceAreChosenAndReleased) {
    BCMenu factory;
    ZIMenu* top = factory.NewMenu();
    ASSERT_TRUE(top);
    ZIMenu* sub = top->NewMenu();
    ASSERT_TRUE(sub);
    sub->AddItem(kSubItem, "Inner", images.Handle(), 3, FALSE, nullptr);
    top->AddItem(kIconItem, "Outer", images.Handle(), 0, FALSE, nullptr);
    top->AddSubMenu(50, "More", images.Handle(), 1, sub, FALSE, 0);
    int released = 0;
    top->AddSubMenu(51, "Foreign", images.Handle(), 1, new ForeignMenu(&released), FALSE, 0);
    EXPECT_EQ(released, 1) << "refused, and let go";
    auto* topMenu = dynamic_cast<BCMenu*>(top);
    HMENU topHandle = topMenu->Handle(), subHandle = dynamic_cast<BCMenu*>(sub)->Handle();
    ASSERT_EQ(GetMenuItemCount(topHandle), 2);
    EXPECT_EQ(GetSubMenu(topHandle, 1), subHandle);

    int stage = 0;
    UINT chosen = Track(*topMenu, [&] {
        // Down twice reaches the sub-menu, Right opens it on its item, Return chooses it.
        if (stage++ == 0)
            Keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
        return true;
    });
    EXPECT_EQ(chosen, kSubItem);
    top->Release();
    EXPECT_FALSE(IsMenu(topHandle));
    EXPECT_FALSE(IsMenu(subHandle));
}

TEST_F(Menus, ItemsNeverLowerThanTheirIcons) {
    BCMenuItem item(1, "x", nullptr, 0, nullptr, 0);
    EXPECT_GE(item.GetHeight(), 16);
    EXPECT_EQ(item.GetHeight(), std::max(16, GetSystemMetrics(SM_CYMENUSIZE)));
    BCMenuItem withBanner(1, "x", nullptr, 0, banner.Get(), 0);
    EXPECT_EQ(withBanner.GetWidth(), item.GetWidth() + 12 + 9) << "banner width + 9";
}

} // namespace
