// The owner-drawn tab strip and lists on a real dialog under Wine: what they draw (read back
// from memory bitmaps, so no other window on the display matters), their item heights, redraw
// locks, column widths, sorting and cell texts.
#include "BCBmpListBox.h"
#include "BCListCtrl.h"
#include "BCTabCtrl.h"
#include "DialogFrameworkHosts.h"
#include "FwDialog.h"
#include "FwGdi.h"
#include "FwImageList.h"
#include "FwPump.h"
#include "LibWinTestSupport.h"
#include "ZCHotPlacesList.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace dlgtest;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kPanel = RGB(0xCC, 0xFF, 0xFF);

// A memory bitmap to draw into, read back pixel by pixel.
class Canvas {
public:
    Canvas(int width, int height, HFONT font) : m_width(width), m_height(height) {
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = libwintest::CreateDib32(width, height, &m_bits, m_dc);
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
        m_oldFont = SelectObject(m_dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
        Fill(RGB(1, 2, 3));
    }
    ~Canvas() {
        SelectObject(m_dc, m_oldFont);
        SelectObject(m_dc, m_oldBitmap);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }
    void Fill(COLORREF color) {
        fw::FwDC(m_dc).FillSolidRect(RECT{0, 0, m_width, m_height}, color);
        GdiFlush();
    }
    COLORREF At(int x, int y) const {
        GdiFlush();
        uint32_t pixel = static_cast<const uint32_t*>(m_bits)[y * m_width + x];
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
    // Pixels other than the colour inside the rectangle.
    int CountOther(const RECT& rect, COLORREF color) const {
        return (rect.right - rect.left) * (rect.bottom - rect.top) - Count(rect, color);
    }
    // Pixels of the colour inside the rectangle.
    int Count(const RECT& rect, COLORREF color) const {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += At(x, y) == color;
        return count;
    }
    // The first column from the left holding the colour, or -1.
    int FirstColumnOf(const RECT& rect, COLORREF color) const {
        for (int x = rect.left; x < rect.right; ++x)
            for (int y = rect.top; y < rect.bottom; ++y)
                if (At(x, y) == color)
                    return x;
        return -1;
    }

private:
    int m_width;
    int m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    void* m_bits = nullptr;
    HGDIOBJ m_oldBitmap;
    HGDIOBJ m_oldFont;
};

// The owner's WM_DRAWITEM for the control, as the system would send it, into the canvas.
LRESULT DrawThroughParent(HWND control, UINT type, UINT item, UINT state, const RECT& rect, HDC dc,
                          ULONG_PTR data = 0) {
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = type;
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
    draw.itemID = item;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = state;
    draw.hwndItem = control;
    draw.hDC = dc;
    draw.rcItem = rect;
    draw.itemData = data;
    return SendMessageA(GetParent(control), WM_DRAWITEM, draw.CtlID,
                        reinterpret_cast<LPARAM>(&draw));
}

HFONT ControlFont(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
}

class Categories : public BCBmpListBox {
public:
    std::vector<std::pair<std::string, int>> entries; // text, image
    std::string GetItemText(LPARAM data) override {
        return entries.at(static_cast<size_t>(data)).first;
    }
    int GetItemImage(LPARAM data) override { return entries.at(static_cast<size_t>(data)).second; }
    int Add(const std::string& text, int image) {
        entries.emplace_back(text, image);
        return static_cast<int>(
            SendMessage(LB_ADDSTRING, 0, static_cast<LPARAM>(entries.size() - 1)));
    }
};

struct Row {
    std::string cells[2];
    int image;
};

// Rows are indexes into its table; it records the redraw switches and the right clicks it gets.
class RowList : public BCListCtrl {
public:
    std::vector<Row> rows;
    std::vector<WPARAM> redraws;
    std::vector<std::pair<WPARAM, LPARAM>> rightClicks;
    HICON iconOfCell01 = nullptr;

    std::string GetCellText(LPARAM data, int column) override {
        return column < 2 ? rows.at(static_cast<size_t>(data)).cells[column] : std::string();
    }
    int GetCellImage(LPARAM data, int column) override {
        return column == 1 ? rows.at(static_cast<size_t>(data)).image : -1;
    }
    HICON GetCellIcon(LPARAM data, int column) override {
        return data == 0 && column == 1 ? iconOfCell01 : nullptr;
    }
    int Add(const std::string& first, const std::string& second, int image = -1) {
        rows.push_back(Row{{first, second}, image});
        LPARAM data = static_cast<LPARAM>(rows.size() - 1);
        int row = SetItem(GetItemCount(), 0, data, image);
        SetItem(row, 1, data, image);
        return row;
    }
    // The first column's texts from the top, through the list view's text callback.
    std::vector<std::string> Column(int column) {
        std::vector<std::string> texts;
        for (int i = 0; i < GetItemCount(); ++i) {
            char text[64] = "";
            LVITEMA item = {};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            texts.push_back(text);
        }
        return texts;
    }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_SETREDRAW)
            redraws.push_back(wParam);
        if (message == WM_RBUTTONDOWN) {
            // Kept from the list view, which would track the mouse.
            rightClicks.emplace_back(wParam, lParam);
            result = 0;
            return true;
        }
        return BCListCtrl::OnMessage(message, wParam, lParam, result);
    }
};

// The lists on a plain dialog of the framework, as the Vuv Irevud dialog hosts them.
class ListControls : public ::testing::Test {
protected:
    void SetUp() override {
        InitControls();
        ASSERT_TRUE(dialog.CreateModeless(owner.Handle()));
        // Shown, so that invalidating counts; nothing here is read from the screen.
        SetWindowPos(dialog.Handle(), HWND_BOTTOM, -2000, -2000, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ASSERT_TRUE(categories.SubclassDlgItem(IDC_BMP_LIST, dialog.Handle()));
        ASSERT_TRUE(list.SubclassDlgItem(IDC_LIST_CTRL, dialog.Handle()));
        ASSERT_TRUE(places.SubclassDlgItem(IDC_HOT_PLACES, dialog.Handle()));
        ASSERT_TRUE(tabs.SubclassDlgItem(IDC_LIST_TABS, dialog.Handle()));
        images = ImageList_LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_TWO_IMAGES),
                                      16, 1, RGB(255, 0, 255), IMAGE_BITMAP, 0);
        ASSERT_NE(images, nullptr);
    }
    void TearDown() override {
        dialog.DestroyWindow();
        ImageList_Destroy(images);
        EXPECT_FALSE(fw::FwPump::HasPending()) << "an exception got out";
    }

    Owner owner;
    fw::FwDialog dialog{IDD_LISTS};
    Categories categories;
    RowList list;
    ZCHotPlacesList places;
    BCTabCtrl tabs;
    HIMAGELIST images = nullptr;
};

TEST_F(ListControls, BmpListBoxItemsAreAsHighAsTheirFontAtLeast17) {
    struct Case {
        int fontHeight;
    } cases[] = {{10}, {20}, {30}};
    for (const Case& c : cases) {
        fw::FwFont font(CreateFontA(c.fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                                    0, 0, "Arial"));
        categories.SetFont(font.Get());
        TEXTMETRICA metrics = {};
        {
            Canvas canvas(4, 4, font.Get());
            GetTextMetricsA(canvas.Dc(), &metrics);
        }
        int expected = std::max<int>(17, metrics.tmHeight + 1);
        EXPECT_EQ(categories.SendMessage(LB_GETITEMHEIGHT, 0), expected) << c.fontHeight;
        MEASUREITEMSTRUCT measure = {ODT_LISTBOX, IDC_BMP_LIST, 0, 0, 0, 0};
        dialog.SendMessage(WM_MEASUREITEM, IDC_BMP_LIST, reinterpret_cast<LPARAM>(&measure));
        EXPECT_EQ(static_cast<int>(measure.itemHeight), expected) << c.fontHeight;
        categories.SetFont(nullptr);
    }
}

TEST_F(ListControls, BmpListBoxDrawsImageAndTextInTheirColours) {
    EXPECT_EQ(categories.GetBkColor(), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(categories.SetImageList(images), nullptr);
    EXPECT_EQ(categories.SetImageList(images), images) << "the previous list";
    categories.SetBkColor(kPanel);
    EXPECT_EQ(categories.GetBkColor(), kPanel);
    categories.Add("Red", 0);
    categories.Add("Blue", 1);
    categories.Add("None", -1);
    categories.Add("Invalid", 7);

    HFONT font = ControlFont(categories.Handle());
    Canvas plain(4, 4, font);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF selectedText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    struct Case {
        int item;
        bool selected;
        COLORREF image; // at the image's middle; CLR_INVALID: the background shows there
        int textColumn; // where the text starts
    } cases[] = {
        {0, false, kRed, 18},        {1, false, kBlue, 18},       {1, true, kBlue, 18},
        {2, false, CLR_INVALID, 18}, {3, false, CLR_INVALID, 18},
    };
    for (const Case& c : cases) {
        Canvas canvas(120, 17, font);
        RECT rect = {0, 0, 120, 17};
        EXPECT_TRUE(DrawThroughParent(categories.Handle(), ODT_LISTBOX, c.item,
                                      c.selected ? ODS_SELECTED : 0, rect, canvas.Dc(), c.item))
            << c.item;
        COLORREF back = c.selected ? GetSysColor(COLOR_HIGHLIGHT) : kPanel;
        EXPECT_EQ(canvas.At(8, 8), c.image == CLR_INVALID ? back : c.image) << c.item;
        EXPECT_EQ(canvas.At(110, 8), back) << c.item << ": opaque over the whole item";
        int first = canvas.FirstColumnOf(RECT{16, 0, 120, 17}, c.selected ? selectedText : text);
        EXPECT_GE(first, c.textColumn) << c.item;
        EXPECT_LE(first, c.textColumn + 3) << c.item;
    }

    // Without an image list the text starts at the left.
    categories.SetImageList(nullptr);
    Canvas canvas(120, 17, font);
    DrawThroughParent(categories.Handle(), ODT_LISTBOX, 0, 0, RECT{0, 0, 120, 17}, canvas.Dc(), 0);
    int first = canvas.FirstColumnOf(RECT{0, 0, 120, 17}, text);
    EXPECT_GE(first, 2);
    EXPECT_LE(first, 5);

    // The empty part of the list in the background colour.
    Canvas erased(60, 60, font);
    EXPECT_EQ(categories.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(erased.Dc())), TRUE);
    EXPECT_EQ(erased.At(30, 30), kPanel);
}

TEST_F(ListControls, TabsCarryAValueAndDrawTheSelectedOneBold) {
    TCITEMA bare = {};
    bare.mask = TCIF_TEXT;
    bare.pszText = const_cast<char*>("Same");
    bare.lParam = 0x1234;
    EXPECT_EQ(tabs.InsertItem(0, bare), 0);
    EXPECT_EQ(tabs.InsertItem(1, "Same"), 1);
    EXPECT_EQ(tabs.InsertItem(2, "Image", 1), 2);
    fw::FwImageList icons;
    icons.Duplicate(images);
    HICON icon = icons.ExtractIcon(0);
    EXPECT_EQ(tabs.InsertItem(3, "Icon", -1, reinterpret_cast<LPARAM>(icon), 0, 0), 3);
    EXPECT_EQ(tabs.GetItemParam(0), 0) << "a value is always set";
    EXPECT_EQ(tabs.GetItemParam(3), reinterpret_cast<LPARAM>(icon));
    tabs.SetImageList(images);
    EXPECT_EQ(tabs.GetImageList(), images);

    HFONT font = ControlFont(tabs.Handle());
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const RECT rect = {0, 0, 80, 20};
    auto draw = [&](int item, bool selected, Canvas& canvas) {
        EXPECT_TRUE(DrawThroughParent(tabs.Handle(), ODT_TAB, item, selected ? ODS_SELECTED : 0,
                                      rect, canvas.Dc()));
    };

    Canvas selected(80, 20, font), unselected(80, 20, font);
    draw(0, true, selected);
    draw(1, false, unselected);
    EXPECT_GT(selected.CountOther(rect, face), unselected.CountOther(rect, face) * 5 / 4)
        << "the selected tab's text is bold";
    EXPECT_EQ(selected.Count(RECT{0, 18, 80, 19}, face), 80)
        << "the line 2 pixels above the bottom joins the tab to its page";
    // Text alone is centred.
    SIZE extent = {};
    GetTextExtentPoint32A(unselected.Dc(), "Same", 4, &extent);
    int centred = (80 - extent.cx) / 2;
    int first = unselected.FirstColumnOf(rect, text);
    EXPECT_GE(first, centred);
    EXPECT_LE(first, centred + 2);

    // An image or an icon takes a 20-pixel slot before the text, the group centred.
    struct Slot {
        int item;
        const char* caption;
        COLORREF color;
    } slots[] = {{2, "Image", kBlue}, {3, "Icon", kRed}};
    for (const Slot& s : slots) {
        Canvas canvas(80, 20, font);
        draw(s.item, false, canvas);
        GetTextExtentPoint32A(canvas.Dc(), s.caption, static_cast<int>(std::strlen(s.caption)),
                              &extent);
        int x = (80 - extent.cx - 20) / 2;
        int iconY = (20 - 16) / 2 + 2;
        EXPECT_EQ(canvas.At(x + 8, iconY + 8), s.color) << s.caption;
        int textStart = canvas.FirstColumnOf(RECT{x + 17, 0, 80, 20}, text);
        EXPECT_GE(textStart, x + 20) << s.caption;
        EXPECT_LE(textStart, x + 22) << s.caption;
    }
    DestroyIcon(icon);
}

TEST_F(ListControls, ListCtrlCellsComeFromTheSubclassAndSortByColumn) {
    EXPECT_EQ(list.AddColumn("Name", LVCFMT_LEFT, 90, 0), 0);
    EXPECT_EQ(list.AddColumn("Count", LVCFMT_LEFT, 60, 1), 1);
    EXPECT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.TrackedColumnWidth(1), 60);
    EXPECT_EQ(list.TrackedColumnWidth(2), 0);
    list.Add("beta", "10");
    list.Add("Alpha", "9");
    list.Add("gamma", "100");
    EXPECT_EQ(list.Column(0), (std::vector<std::string>{"beta", "Alpha", "gamma"}))
        << "texts through the callback";

    struct Case {
        const char* how;
        std::function<void()> sort;
        std::vector<std::string> names;
    } cases[] = {
        {"names up", [&] { list.SortByColumn(0, true); }, {"Alpha", "beta", "gamma"}},
        {"names down", [&] { list.SortByColumn(0, false); }, {"gamma", "beta", "Alpha"}},
        {"counts by value", [&] { list.SortByColumn(1, true); }, {"Alpha", "beta", "gamma"}},
        {"counts down", [&] { list.SortByColumn(1, false); }, {"gamma", "beta", "Alpha"}},
        {"no such column", [&] { list.SortByColumn(5, true); }, {"gamma", "beta", "Alpha"}},
    };
    for (const Case& c : cases) {
        c.sort();
        EXPECT_EQ(list.Column(0), c.names) << c.how;
    }

    // A click on a header sorts by its column, a second one the other way.
    auto click = [&](int column) {
        NMLISTVIEW clicked = {};
        clicked.hdr = {list.Handle(), IDC_LIST_CTRL, static_cast<UINT>(LVN_COLUMNCLICK)};
        clicked.iItem = -1;
        clicked.iSubItem = column;
        dialog.SendMessage(WM_NOTIFY, IDC_LIST_CTRL, reinterpret_cast<LPARAM>(&clicked));
    };
    click(0);
    EXPECT_EQ(list.Column(0), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    click(0);
    EXPECT_EQ(list.Column(0), (std::vector<std::string>{"gamma", "beta", "Alpha"}));

    list.SelectItem(1);
    EXPECT_EQ(list.GetSelectedItem(), 1);
    EXPECT_EQ(list.GetSelectedItemData(), 0) << "row 1 is now beta, the first row added";
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetSelectedItem(), -1);
    EXPECT_EQ(list.GetSelectedItemData(), 0);
    list.DeleteAllColumns();
    EXPECT_EQ(list.ColumnCount(), 0);
    EXPECT_EQ(list.TrackedColumnWidth(0), 0);
}

TEST_F(ListControls, ListCtrlDrawsItsCellsShortenedAndHighlighted) {
    list.AddColumn("Name", LVCFMT_LEFT, 70, 0);
    list.AddColumn("Other", LVCFMT_LEFT, 50, 1);
    list.AddColumn("Third", LVCFMT_LEFT, 40, 2);
    std::string longText(300, 'W');
    list.Add(longText, "", -1);
    list.Add("b", "", 1);
    list.SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
    fw::FwImageList icons;
    icons.Duplicate(images);
    list.iconOfCell01 = icons.ExtractIcon(0);

    HFONT font = ControlFont(list.Handle());
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const RECT rect = {0, 0, 200, 17};
    struct Case {
        const char* what;
        int row;
        bool remembered; // SelectItem on the row
        COLORREF back;
    } cases[] = {
        {"a row", 0, false, window},
        {"the remembered selection, shown always", 1, true, GetSysColor(COLOR_HIGHLIGHT)},
    };
    for (const Case& c : cases) {
        if (c.remembered)
            list.SelectItem(c.row);
        Canvas canvas(200, 17, font);
        DrawThroughParent(list.Handle(), ODT_LISTVIEW, static_cast<UINT>(c.row), 0, rect,
                          canvas.Dc());
        EXPECT_EQ(canvas.At(66, 15), c.back) << c.what << ": the cell filled";
        EXPECT_EQ(canvas.At(190, 8), RGB(1, 2, 3)) << c.what << ": nothing past the columns";
        if (c.row == 0) {
            EXPECT_EQ(canvas.At(70 + 8, 8), kRed) << "the cell's icon";
            EXPECT_EQ(canvas.Count(RECT{120, 0, 160, 17}, text), 0)
                << "the long text stays in its cell";
            EXPECT_GT(canvas.Count(RECT{0, 0, 70, 17}, text), 0);
        } else {
            EXPECT_EQ(canvas.At(70 + 8, 8), kBlue) << "the cell's image from the small list";
        }
    }

    // The shortening itself with the list's font.
    Canvas measure(4, 4, font);
    char cell[256];
    std::memcpy(cell, longText.c_str(), 255);
    cell[255] = '\0';
    EXPECT_TRUE(BCListCtrl::CompactText(measure.Dc(), cell, sizeof cell, 100));
    size_t length = std::strlen(cell);
    ASSERT_GT(length, 3u);
    EXPECT_STREQ(cell + length - 3, "...");
    SIZE extent = {};
    GetTextExtentPoint32A(measure.Dc(), cell, static_cast<int>(length), &extent);
    EXPECT_LE(extent.cx, 96);
    char narrow[] = "abc";
    EXPECT_FALSE(BCListCtrl::CompactText(measure.Dc(), narrow, sizeof narrow, 4));
    EXPECT_STREQ(narrow, "abc") << "a cell 4 pixels wide keeps its text";
    DestroyIcon(list.iconOfCell01);
}

TEST_F(ListControls, ListCtrlRedrawLocksNest) {
    struct Step {
        bool unlock;
        std::vector<WPARAM> redraws;
    } steps[] = {
        {false, {FALSE}},
        {false, {FALSE}},
        {true, {FALSE}},
        {true, {FALSE, TRUE}},
        {true, {FALSE, TRUE, TRUE}}, // one unlock too many switches it on again, nothing more
        {false, {FALSE, TRUE, TRUE, FALSE}},
    };
    int i = 0;
    for (const Step& step : steps) {
        list.LockRedraw(step.unlock);
        EXPECT_EQ(list.redraws, step.redraws) << "step " << i++;
    }
    list.LockRedraw(true);
    ValidateRect(list.Handle(), nullptr);
    list.LockRedraw(false);
    list.LockRedraw(true);
    RECT update = {};
    EXPECT_TRUE(GetUpdateRect(list.Handle(), &update, FALSE)) << "the last unlock invalidates";
}

TEST_F(ListControls, ListCtrlTracksColumnWidthsAndOpensTheMenuOnShiftF10) {
    list.AddColumn("Name", LVCFMT_LEFT, 90, 0);
    list.AddColumn("Count", LVCFMT_LEFT, 60, 1);
    HWND header = list.GetHeader();
    HDITEMA item = {};
    item.mask = HDI_WIDTH;
    item.cxy = 77;
    SendMessageA(header, HDM_SETITEMA, 1, reinterpret_cast<LPARAM>(&item));
    NMHEADERA changed = {};
    changed.hdr = {header, static_cast<UINT_PTR>(GetDlgCtrlID(header)),
                   static_cast<UINT>(HDN_ITEMCHANGEDA)};
    changed.iItem = 1;
    changed.pitem = &item;
    list.SendMessage(WM_NOTIFY, changed.hdr.idFrom, reinterpret_cast<LPARAM>(&changed));
    EXPECT_EQ(list.TrackedColumnWidth(1), 60) << "posted, not yet read";
    EXPECT_TRUE(PumpUntil([&] { return list.TrackedColumnWidth(1) == 77; }));
    EXPECT_EQ(list.TrackedColumnWidth(0), 90);
    // A column the control does not have changes nothing.
    list.SendMessage(ZM_COLUMN_WIDTH_CHANGED, reinterpret_cast<WPARAM>(header), 5);
    list.SendMessage(ZM_COLUMN_WIDTH_CHANGED, reinterpret_cast<WPARAM>(header), -1);
    EXPECT_EQ(list.TrackedColumnWidth(1), 77);

    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE saved = keys[VK_SHIFT];
    struct Case {
        bool shift;
        size_t clicks;
    } cases[] = {{false, 0}, {true, 1}};
    for (const Case& c : cases) {
        keys[VK_SHIFT] = c.shift ? 0x80 : 0;
        SetKeyboardState(keys);
        list.rightClicks.clear();
        list.SendMessage(WM_SYSKEYDOWN, VK_F10, 0);
        Settle();
        EXPECT_EQ(list.rightClicks.size(), c.clicks) << "shift " << c.shift;
    }
    keys[VK_SHIFT] = saved;
    SetKeyboardState(keys);
    ASSERT_EQ(list.rightClicks.size(), 1u);
    POINT cursor = {};
    GetCursorPos(&cursor);
    ScreenToClient(list.Handle(), &cursor);
    EXPECT_EQ(list.rightClicks[0].first, static_cast<WPARAM>(MK_SHIFT));
    EXPECT_EQ(static_cast<short>(LOWORD(list.rightClicks[0].second)), cursor.x);
    EXPECT_EQ(static_cast<short>(HIWORD(list.rightClicks[0].second)), cursor.y);
}

TEST_F(ListControls, HotPlacesListShowsItsRecords) {
    places.AddColumns();
    RECT client = places.GetClientRect();
    int width = client.right - client.left;
    EXPECT_EQ(places.ColumnCount(), 3);
    EXPECT_EQ(places.GetColumnWidth(0), width / 10);
    EXPECT_EQ(places.GetColumnWidth(1), static_cast<int>(width * 0.65));
    EXPECT_EQ(places.GetColumnWidth(0) + places.GetColumnWidth(1) + places.GetColumnWidth(2),
              width);

    ZCHotPlaceRecord first{1, "a.test", 5};
    ZCHotPlaceRecord second{2, "b.test", 70000};
    EXPECT_EQ(places.AddRecord(&first), 0);
    EXPECT_EQ(places.AddRecord(&second), 1);
    auto cell = [&](int row, int column) {
        char text[64] = "";
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        places.SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(&item));
        return std::string(text);
    };
    EXPECT_EQ(cell(0, 0), "1");
    EXPECT_EQ(cell(0, 1), "a.test");
    EXPECT_EQ(cell(1, 2), "70000");
    EXPECT_EQ(places.GetCellText(reinterpret_cast<LPARAM>(&first), 3), "");
    EXPECT_TRUE(places.DeleteRecord(&first));
    EXPECT_FALSE(places.DeleteRecord(&first));
    EXPECT_EQ(places.GetItemCount(), 1);
    EXPECT_EQ(cell(0, 1), "b.test");

    // Whatever its header reports, the list is drawn again.
    ValidateRect(places.Handle(), nullptr);
    NMHDR notice = {places.GetHeader(), 0, static_cast<UINT>(NM_RELEASEDCAPTURE)};
    places.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
    RECT update = {};
    EXPECT_TRUE(GetUpdateRect(places.Handle(), &update, FALSE));
}

} // namespace
