#include "FwControls.h"
#include "FwGdi.h"
#include "FwMenu.h"
#include "FwTestSupport.h"
#include "FwToolTip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using fw::FwWindow;

namespace {

constexpr UINT kCombo = 7000, kButton = 7001, kList = 7002, kStatic = 7003, kPlain = 7004;

class ParentWindow : public FwWindow {
public:
    std::vector<std::string> seen;
    ParentWindow() {
        CreateEx(0, RegisterAnonymousClass(0).c_str(), "parent", WS_POPUP | WS_VISIBLE,
                 RECT{0, 0, 300, 200}, nullptr, 0);
    }

protected:
    bool OnCommand(UINT id, UINT code, HWND) override {
        seen.push_back("command " + std::to_string(id) + "/" + std::to_string(code));
        return true;
    }
    bool OnNotify(NMHDR* header, LRESULT& result) override {
        seen.push_back("notify " + std::to_string(static_cast<int>(header->code)));
        result = 0;
        return true;
    }
};

class SelectionCombo : public fw::FwComboBox {
public:
    std::vector<UINT> reflected;

protected:
    bool OnReflectedCommand(UINT code) override {
        if (code != CBN_SELCHANGE)
            return false;
        reflected.push_back(code);
        return true;
    }
    bool OnReflectedNotify(NMHDR* header, LRESULT& result) override {
        if (header->code != static_cast<UINT>(NM_RETURN))
            return false;
        reflected.push_back(header->code);
        result = 1;
        return true;
    }
};

class DrawnButton : public fw::FwButton {
public:
    int draws = 0;

protected:
    bool DrawItem(DRAWITEMSTRUCT* item) override {
        ++draws;
        fw::FwDC(item->hDC).FillSolidRect(item->rcItem, RGB(0, 128, 0));
        return true;
    }
};

class MeasuredList : public fw::FwListBox {
public:
    int measures = 0;

protected:
    bool MeasureItem(MEASUREITEMSTRUCT* item) override {
        ++measures;
        item->itemHeight = 23;
        return true;
    }
};

class ColouredStatic : public fw::FwStatic {
public:
    fw::FwBrush brush{CreateSolidBrush(RGB(1, 2, 3))};

protected:
    HBRUSH CtlColor(HDC, UINT type) override {
        return type == CTLCOLOR_STATIC ? brush.Get() : nullptr;
    }
};

TEST(FwReflection, ChildObjectsTakeTheirMessagesBeforeTheParent) {
    ParentWindow parent;
    SelectionCombo combo;
    ASSERT_TRUE(
        combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, RECT{0, 0, 100, 100}, parent.Handle(), kCombo));
    DrawnButton button;
    ASSERT_TRUE(button.Create("b", WS_VISIBLE | BS_OWNERDRAW, RECT{0, 30, 60, 50}, parent.Handle(),
                              kButton));
    MeasuredList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED, RECT{0, 60, 100, 120}, parent.Handle(),
                            kList));
    ColouredStatic coloured;
    ASSERT_TRUE(coloured.Create("s", WS_VISIBLE, RECT{110, 0, 150, 20}, parent.Handle(), kStatic));
    fw::FwStatic plain;
    ASSERT_TRUE(plain.Create("p", WS_VISIBLE, RECT{110, 30, 150, 50}, parent.Handle(), kPlain));

    EXPECT_GE(list.measures, 1) << "measured at its creation, before CreateWindow returned";
    EXPECT_EQ(SendMessageA(list.Handle(), LB_GETITEMHEIGHT, 0, 0), 23);
    button.Invalidate();
    UpdateWindow(button.Handle());
    EXPECT_GE(button.draws, 1);

    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        UINT notifyCode;
        std::vector<std::string> parentSees;
        size_t comboTakes;
    } cases[] = {
        {"taken selection change", WM_COMMAND, MAKEWPARAM(kCombo, CBN_SELCHANGE), 0, {}, 1},
        {"untaken command",
         WM_COMMAND,
         MAKEWPARAM(kCombo, CBN_DROPDOWN),
         0,
         {"command 7000/" + std::to_string(CBN_DROPDOWN)},
         0},
        {"taken notification", WM_NOTIFY, kCombo, static_cast<UINT>(NM_RETURN), {}, 1},
        {"untaken notification",
         WM_NOTIFY,
         kCombo,
         static_cast<UINT>(NM_CLICK),
         {"notify " + std::to_string(static_cast<int>(NM_CLICK))},
         0},
    };
    for (const Case& c : cases) {
        parent.seen.clear();
        combo.reflected.clear();
        NMHDR header = {combo.Handle(), kCombo, c.notifyCode};
        LPARAM lParam = c.message == WM_COMMAND ? reinterpret_cast<LPARAM>(combo.Handle())
                                                : reinterpret_cast<LPARAM>(&header);
        LRESULT result = SendMessageA(parent.Handle(), c.message, c.wParam, lParam);
        EXPECT_EQ(parent.seen, c.parentSees) << c.name;
        EXPECT_EQ(combo.reflected.size(), c.comboTakes) << c.name;
        if (c.notifyCode == static_cast<UINT>(NM_RETURN)) {
            EXPECT_EQ(result, 1) << c.name << ": the child's result";
        }
    }

    HDC dc = GetDC(parent.Handle());
    EXPECT_EQ(reinterpret_cast<HBRUSH>(SendMessageA(parent.Handle(), WM_CTLCOLORSTATIC,
                                                    reinterpret_cast<WPARAM>(dc),
                                                    reinterpret_cast<LPARAM>(coloured.Handle()))),
              coloured.brush.Get());
    EXPECT_NE(reinterpret_cast<HBRUSH>(SendMessageA(parent.Handle(), WM_CTLCOLORSTATIC,
                                                    reinterpret_cast<WPARAM>(dc),
                                                    reinterpret_cast<LPARAM>(plain.Handle()))),
              coloured.brush.Get());
    ReleaseDC(parent.Handle(), dc);
}

class RecordingMenu : public fw::FwMenu {
public:
    std::vector<ULONG_PTR> measured, drawn;
    void MeasureItem(MEASUREITEMSTRUCT* item) override {
        measured.push_back(item->itemData);
        item->itemWidth = 80;
        item->itemHeight = 21;
    }
    void DrawItem(DRAWITEMSTRUCT* item) override { drawn.push_back(item->itemData); }
};

// Closes the open menu once its items have been drawn.
class MenuOwner : public ParentWindow {
public:
    const RecordingMenu* watched = nullptr;

protected:
    void OnTimer(UINT_PTR id) override {
        if (watched && watched->drawn.size() >= 2) {
            KillTimer(id);
            EndMenu();
        }
    }
};

TEST(FwMenuRouting, OwnerDrawnItemsReachTheirOwnMenuWithTwoMenusAlive) {
    MenuOwner owner;
    SetForegroundWindow(owner.Handle());
    RecordingMenu first, second;
    ASSERT_TRUE(first.CreatePopup());
    ASSERT_TRUE(second.CreatePopup());
    // The same ids in both menus: only the item data tells them apart.
    first.AppendOwnerDrawn(1, 0xA1);
    first.AppendOwnerDrawn(2, 0xA2);
    second.AppendOwnerDrawn(1, 0xB1);
    second.AppendOwnerDrawn(2, 0xB2);
    struct Case {
        const char* name;
        RecordingMenu* tracked;
        RecordingMenu* other;
        std::vector<ULONG_PTR> data;
    } cases[] = {{"first menu", &first, &second, {0xA1, 0xA2}},
                 {"second menu", &second, &first, {0xB1, 0xB2}}};
    for (const Case& c : cases) {
        first.measured.clear();
        first.drawn.clear();
        second.measured.clear();
        second.drawn.clear();
        owner.watched = c.tracked;
        owner.SetTimer(1, 20);
        UINT chosen = c.tracked->Track(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, 50, 50,
                                       owner.Handle());
        EXPECT_EQ(chosen, 0u) << c.name;
        EXPECT_EQ(c.tracked->measured, c.data) << c.name;
        ASSERT_GE(c.tracked->drawn.size(), 2u) << c.name;
        EXPECT_TRUE(c.other->measured.empty()) << c.name;
        EXPECT_TRUE(c.other->drawn.empty()) << c.name;
    }
}

TEST(FwToolTipTexts, NeedTextIsAnsweredInBothFormsWithinTheBuffer) {
    std::string longText(100, 'x');
    struct Case {
        const char* name;
        UINT code;
        std::string text;
        size_t expectedLength;
    } cases[] = {
        {"narrow", static_cast<UINT>(TTN_NEEDTEXTA), "Send a Beep!", 12},
        {"wide", static_cast<UINT>(TTN_NEEDTEXTW), "Send a Beep!", 12},
        {"narrow, cut", static_cast<UINT>(TTN_NEEDTEXTA), longText, 79},
        {"wide, cut", static_cast<UINT>(TTN_NEEDTEXTW), longText, 79},
    };
    for (const Case& c : cases) {
        union {
            NMTTDISPINFOA narrow;
            NMTTDISPINFOW wide;
        } info = {};
        info.narrow.hdr.code = c.code;
        ASSERT_TRUE(fw::FwToolTip::AnswerNeedText(&info.narrow.hdr, c.text)) << c.name;
        if (c.code == static_cast<UINT>(TTN_NEEDTEXTA)) {
            EXPECT_EQ(std::string(info.narrow.lpszText), c.text.substr(0, c.expectedLength))
                << c.name;
        } else {
            EXPECT_EQ(wcslen(info.wide.lpszText), c.expectedLength) << c.name;
            EXPECT_EQ(info.wide.lpszText[0], L'S' + (c.text[0] == 'x' ? L'x' - L'S' : 0)) << c.name;
        }
    }
    NMHDR other = {nullptr, 0, static_cast<UINT>(NM_CLICK)};
    EXPECT_FALSE(fw::FwToolTip::AnswerNeedText(&other, "x"));

    ParentWindow owner;
    fw::FwButton tool;
    ASSERT_TRUE(tool.Create("t", WS_VISIBLE, RECT{0, 0, 20, 20}, owner.Handle(), 1));
    fw::FwToolTip tip;
    ASSERT_TRUE(tip.Create(owner.Handle()));
    EXPECT_TRUE(tip.GetStyle() & TTS_ALWAYSTIP);
    EXPECT_TRUE(tip.AddTool(tool.Handle(), nullptr));
    EXPECT_EQ(tip.SendMessage(TTM_GETTOOLCOUNT), 1);
}

int CALLBACK ByData(LPARAM x, LPARAM y, LPARAM) {
    return static_cast<int>(x - y);
}

TEST(FwControlWrappers, ListsTabsAndRichEdit) {
    ParentWindow parent;
    fw::FwListView view;
    ASSERT_TRUE(view.Create(WS_VISIBLE | LVS_REPORT, RECT{0, 0, 200, 100}, parent.Handle(), 1));
    view.InsertColumn(0, "Name", 80);
    view.InsertItem(0, "b", 20);
    view.InsertItem(1, "a", 10);
    EXPECT_EQ(view.GetItemCount(), 2);
    EXPECT_EQ(view.FindByData(10), 1);
    view.SortItems(&ByData, 0);
    EXPECT_EQ(view.GetItemData(0), 10);
    EXPECT_EQ(view.FindByData(99), -1);
    EXPECT_NE(view.GetHeader(), nullptr);

    fw::FwComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, RECT{0, 0, 100, 100}, parent.Handle(), 2));
    combo.AddString("first");
    EXPECT_EQ(combo.GetLBText(0), "first");
    EXPECT_EQ(combo.GetLBText(5), "");
    EXPECT_NE(combo.GetEditWindow(), nullptr);

    fw::FwTabStrip tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, RECT{0, 0, 200, 100}, parent.Handle(), 3));
    tabs.InsertItem(0, "Login", -1, 77);
    EXPECT_EQ(tabs.GetItemParam(0), 77);

    fw::FwRichEdit field;
    ASSERT_NE(fw::FwRichEdit::LoadLibraryClass(), nullptr);
    ASSERT_TRUE(field.Create(WS_VISIBLE | ES_MULTILINE | ES_CENTER, RECT{0, 0, 100, 20},
                             parent.Handle(), 7417));
    field.SetReadOnly(true);
    EXPECT_TRUE(field.GetStyle() & ES_READONLY);
}

TEST(FwGdiHelpers, HalftoneBrushAlternatesAndMetricsAreRead) {
    fw::FwMemoryDC dc(nullptr, 8, 8);
    RECT all = {0, 0, 8, 8};
    SetTextColor(dc.Handle(), RGB(0, 0, 0));
    SetBkColor(dc.Handle(), RGB(255, 255, 255));
    FillRect(dc.Handle(), &all, fw::FwHalftoneBrush());
    EXPECT_EQ(fw::FwHalftoneBrush(), fw::FwHalftoneBrush()) << "one shared brush";
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_NE(GetPixel(dc.Handle(), x, y), GetPixel(dc.Handle(), x + 1, y))
                << x << "," << y;
    NONCLIENTMETRICSA metrics;
    ASSERT_TRUE(fw::FwNonClientMetrics(metrics));
    EXPECT_NE(metrics.lfCaptionFont.lfHeight, 0);
}

} // namespace
