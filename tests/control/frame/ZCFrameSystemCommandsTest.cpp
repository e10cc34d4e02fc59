// The frame's answers to the system: the screen saver's command swallowed in both modes, and a
// docked frame's minimize passed to its browser (a floating one minimizes itself). The palette
// query is answered on a display of 256 colours (ZCFramePaletteTest.cpp).
#include "ZCFrameLayoutSupport.h"

using namespace frametest;

namespace {

class FrameSystemCommands : public FrameFixture {
protected:
    static LRESULT Command(HWND frame, WPARAM command) {
        return SendMessageA(frame, WM_SYSCOMMAND, command, 0);
    }
    // What the commands may change: both windows' places and show states, and the panes.
    struct Looks {
        RECT frame, browser;
        bool frameShown, frameIconic, frameZoomed, browserIconic, browserZoomed;
        int32_t viewMode;
        bool operator==(const Looks& o) const {
            return frame == o.frame && browser == o.browser && frameShown == o.frameShown &&
                   frameIconic == o.frameIconic && frameZoomed == o.frameZoomed &&
                   browserIconic == o.browserIconic && browserZoomed == o.browserZoomed &&
                   viewMode == o.viewMode;
        }
    };
    static Looks LooksOf(ZCChatFrame& frame, HWND browser) {
        HWND f = frame.Handle();
        return {WindowRectOf(f),
                WindowRectOf(browser),
                IsWindowVisible(f) != FALSE,
                IsIconic(f) != FALSE,
                IsZoomed(f) != FALSE,
                IsIconic(browser) != FALSE,
                IsZoomed(browser) != FALSE,
                frame.ViewMode()};
    }
};

TEST_F(FrameSystemCommands, TheScreenSaverIsSwallowedDockedAndFloating) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    for (bool floating : {false, true}) {
        SCOPED_TRACE(floating ? "floating, maximized" : "docked");
        if (floating) {
            Click(f, ZC_ID_DOCKING);
            ASSERT_TRUE(frame.IsFloating());
            Command(f, SC_MAXIMIZE);
            ASSERT_TRUE(IsZoomed(f));
        }
        const Looks before = LooksOf(frame, browser);
        // The low four bits are the system's own; the command is the same.
        for (WPARAM command : {WPARAM(SC_SCREENSAVE), WPARAM(SC_SCREENSAVE | 2)}) {
            EXPECT_EQ(Command(f, command), 0);
            Pump();
            EXPECT_TRUE(LooksOf(frame, browser) == before) << command;
        }
    }
    // The maximize it left alone is still undone as it was remembered.
    Command(f, SC_RESTORE);
    EXPECT_FALSE(IsZoomed(f));
}

TEST_F(FrameSystemCommands, ADockedFramesMinimizeMinimizesItsBrowserAFloatingOneItself) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    const RECT browserBefore = WindowRectOf(browser);

    EXPECT_EQ(Command(f, SC_MINIMIZE), 0);
    EXPECT_TRUE(PumpUntil([&] { return IsIconic(browser) != FALSE; })) << "the browser went down";
    EXPECT_FALSE(IsIconic(f)) << "the frame follows its browser's notices, not the command";
    // The browser's placement notice, relayed as the main program relays it, hides the frame;
    // restored the same way, both come back where they were.
    EXPECT_EQ(SendMessageA(f, ZM_BROWSER_PLACEMENT, 0, ZC_PLACEMENT_HIDDEN), 1);
    EXPECT_FALSE(IsWindowVisible(f));
    EXPECT_EQ(Command(f, SC_RESTORE), 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsIconic(browser); }));
    EXPECT_EQ(SendMessageA(f, ZM_BROWSER_PLACEMENT, 0, ZC_PLACEMENT_REDOCK_IF_MOVED), 1);
    EXPECT_TRUE(IsWindowVisible(f));
    EXPECT_EQ(WindowRectOf(browser), browserBefore);
    EXPECT_EQ(WindowRectOf(f),
              Docked(browserBefore, frame.PaneSizes().listWidth, frame.PaneSizes().chatHeight));

    // Floating, the frame is a window of its own.
    Click(f, ZC_ID_DOCKING);
    ASSERT_TRUE(frame.IsFloating());
    Command(f, SC_MINIMIZE);
    EXPECT_TRUE(PumpUntil([&] { return IsIconic(f) != FALSE; }));
    EXPECT_FALSE(IsIconic(browser));
    Command(f, SC_RESTORE);
    EXPECT_TRUE(PumpUntil([&] { return !IsIconic(f); }));
}

} // namespace
