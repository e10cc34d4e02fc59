#include "BCColorButton.h"
#include "LibWinTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace libwintest;

namespace {

constexpr UINT kColorId = 200;
constexpr UINT kFirst = 301, kSecond = 302, kThird = 303;

// A host that runs one step on every tick of its timer while a menu is open.
class MenuHost : public Host {
public:
    std::function<void()> step;

protected:
    void OnTimer(UINT_PTR id) override {
        HWND menu = FindWindowA("#32768", nullptr);
        if (step && menu && IsWindowVisible(menu)) {
            KillTimer(id);
            auto run = step;
            step = nullptr;
            run();
        }
    }
};

struct Chosen {
    std::vector<UINT> commands;
    static void Record(UINT command, void* context) {
        static_cast<Chosen*>(context)->commands.push_back(command);
    }
};

HMENU ThreeItems() {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, kFirst, "First");
    AppendMenuA(menu, MF_STRING, kSecond, "Second");
    AppendMenuA(menu, MF_STRING, kThird, "Third");
    return menu;
}

TEST(ColorButton, FillsItsInnerRectangleInsideAPushFrame) {
    Host host;
    BCColorButton button;
    ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, RECT{20, 20, 80, 60}, host.Handle(),
                              kColorId));
    EXPECT_TRUE(PixelBecomes(button.Handle(), 30, 20, RGB(255, 255, 255))) << "white at first";
    button.SetColor(RGB(0, 255, 0));
    EXPECT_TRUE(PixelBecomes(button.Handle(), 30, 20, RGB(0, 255, 0)));
    EXPECT_TRUE(PixelBecomes(button.Handle(), 1, 1, RGB(0, 255, 0))) << "inner rectangle from 1";
    EXPECT_NE(Pixel(button.Handle(), 0, 0), RGB(0, 255, 0)) << "the frame's edge";
    EXPECT_NE(Pixel(button.Handle(), 59, 39), RGB(0, 255, 0)) << "the frame's far edge";
}

TEST(ColorButton, WrappedCaptionIsCentredVertically) {
    Host host;
    BCColorButton button;
    ASSERT_TRUE(button.Create("Hi", WS_VISIBLE | BS_OWNERDRAW, RECT{20, 20, 100, 100},
                              host.Handle(), kColorId));
    button.SetColor(RGB(255, 255, 255));
    ASSERT_TRUE(PixelBecomes(button.Handle(), 5, 5, RGB(255, 255, 255)));
    ASSERT_TRUE(PaintsDone());
    auto rowHasText = [&](int y) {
        for (int x = 2; x < 76; ++x) {
            if (Pixel(button.Handle(), x, y) != RGB(255, 255, 255))
                return true;
        }
        return false;
    };
    bool top = false, middle = false;
    for (int y = 2; y < 14; ++y)
        top = top || rowHasText(y);
    for (int y = 30; y < 48; ++y)
        middle = middle || rowHasText(y);
    EXPECT_FALSE(top) << "nothing at the top";
    EXPECT_TRUE(middle) << "the caption in the middle";
}

TEST(ColorButton, PressOpensItsMenuAndReportsTheChoice) {
    MenuHost host;
    ASSERT_TRUE(TakeForeground(host.Handle()));
    Chosen chosen;
    BCColorButton button;
    ASSERT_TRUE(button.Create("Colour", WS_VISIBLE | BS_OWNERDRAW, RECT{20, 20, 100, 50},
                              host.Handle(), kColorId));
    button.SetMenu(ThreeItems(), &Chosen::Record, &chosen);
    ASSERT_TRUE(PaintsDone());
    struct Case {
        const char* name;
        std::function<void()> inMenu;
        UINT expected;
    } cases[] = {
        {"dismissed", [] { EndMenu(); }, 0},
        {"second item",
         [&] {
             HWND focus = GetFocus() ? GetFocus() : host.Handle();
             for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN})
                 PostMessageA(focus, WM_KEYDOWN, key, 0);
         },
         kSecond},
    };
    for (const Case& c : cases) {
        chosen.commands.clear();
        host.step = c.inMenu;
        host.SetTimer(1, 20);
        SendMessageA(button.Handle(), BM_SETSTATE, TRUE, 0);
        ASSERT_TRUE(PaintsDone()) << c.name;
        SendMessageA(button.Handle(), BM_SETSTATE, FALSE, 0);
        ASSERT_TRUE(PumpUntil([&] { return !chosen.commands.empty(); })) << c.name;
        EXPECT_EQ(chosen.commands, std::vector<UINT>{c.expected}) << c.name;
    }
    // A new menu replaces the old one, which goes.
    HMENU second = ThreeItems();
    button.SetMenu(second, &Chosen::Record, &chosen);
    EXPECT_TRUE(IsMenu(second));
}

} // namespace
