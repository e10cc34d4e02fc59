// The chat frame under the mouse (on the desktop, one at a time): the list handle dragged and
// dropped or cancelled, the height handle that only a maximized browser's frame drags, and the
// flat buttons' hover look that follows the cursor from one button to the next.
#include "ZCFrameLayoutSupport.h"

using namespace frametest;

namespace {

class FrameMouse : public FrameFixture {
protected:
    // A mouse move of the drag, to the screen point, as the handle holding the mouse gets it.
    static void PostMoveTo(HWND handle, int x, int y) {
        POINT at = {x, y};
        ScreenToClient(handle, &at);
        PostMessageA(handle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }
};

TEST_F(FrameMouse, TheListHandleDragsTheListWithinItsLimitsAndEscapeLeavesIt) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    // A wide browser, so that the list may reach its widest.
    ResizeBrowser(browser, f, 900, 480);
    HWND handle = DragHandle(f, true);
    ASSERT_TRUE(handle);
    const RECT w = WindowRectOf(f);
    // The outline's left edge, 8 to the right and in client coordinates, less the border.
    const int lb = InputOf(frame).leftBorder;
    const struct {
        const char* name;
        int x;     // where the drag goes, from the frame's left edge
        UINT end;  // the message that ends it
        int width; // the list width afterwards
    } drags[] = {
        {"dropped", 300, WM_LBUTTONUP, 300 + 8 - 2 * lb},
        {"dropped beyond 561", 700, WM_LBUTTONUP, 561},
        {"dropped below 104", 20, WM_LBUTTONUP, 104},
        {"escaped", 400, WM_KEYDOWN, 104},
        {"right button", 400, WM_RBUTTONDOWN, 104},
    };
    for (const auto& drag : drags) {
        const RECT before = WindowRectOf(handle);
        PostMoveTo(handle, w.left + drag.x, (before.top + before.bottom) / 2);
        PostMessageA(handle, drag.end, drag.end == WM_KEYDOWN ? VK_ESCAPE : 0, 0);
        SendMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageA(handle, WM_LBUTTONUP, 0, 0);
        EXPECT_NE(GetCapture(), handle) << drag.name;
        EXPECT_EQ(frame.PaneSizes().listWidth, drag.width) << drag.name;
        EXPECT_EQ(WindowRectOf(browser), Hole(w, drag.width, 160)) << drag.name;
    }
    // The outline stopped at the limit: 561 from the frame's left edge.
    PostMoveTo(handle, w.left + 900, w.top + 100);
    PostMessageA(handle, WM_KEYDOWN, VK_ESCAPE, 0);
    ZCDragHandleButton* button =
        dynamic_cast<ZCDragHandleButton*>(fw::FwWindow::FromHandlePermanent(handle));
    ASSERT_TRUE(button);
    SendMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(button->Outline().left, w.left + 561);
    SendMessageA(handle, WM_LBUTTONUP, 0, 0);

    // Over the handle the mouse is held (for the sizing cursor), away from it let go.
    SendMessageA(handle, WM_MOUSEMOVE, 0, MAKELPARAM(1, 10));
    EXPECT_EQ(GetCapture(), handle);
    SendMessageA(handle, WM_MOUSEMOVE, 0, MAKELPARAM(40, 10));
    EXPECT_NE(GetCapture(), handle);
    // The height handle of a frame around a browser that is not maximized does nothing.
    HWND height = DragHandle(f, false);
    ASSERT_TRUE(height);
    SendMessageA(height, WM_MOUSEMOVE, 0, MAKELPARAM(10, 1));
    EXPECT_NE(GetCapture(), height);
    const int chat = frame.PaneSizes().chatHeight;
    PostMessageA(height, WM_LBUTTONUP, 0, 0);
    SendMessageA(height, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 1));
    EXPECT_EQ(frame.PaneSizes().chatHeight, chat);
    SendMessageA(height, WM_LBUTTONUP, 0, 0);
}

TEST_F(FrameMouse, TheHoverLookFollowsTheCursorFromButtonToButtonButNotOntoACheckedOne) {
    HWND browser = BrowserWithFrame();
    HWND f = Frame(browser)->Handle();
    HWND color = GetDlgItem(f, ZC_ID_TEXT_COLOR);
    HWND link = GetDlgItem(f, ZC_ID_HYPERLINK);
    HWND lock = GetDlgItem(f, ZC_ID_LOCK_ROOM);
    auto centre = [](HWND window) {
        const RECT rect = WindowRectOf(window);
        SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    };
    // The raised border's top-left corner shows the hover look.
    auto hovered = [](HWND window) {
        return ClientPixel(window, 0, 0) == GetSysColor(COLOR_BTNHIGHLIGHT);
    };
    auto resting = [](HWND window) { return ClientPixel(window, 0, 0) == ZC_FRAME_FACE_COLOR; };
    centre(color);
    ASSERT_TRUE(PumpUntil([&] { return hovered(color); }));
    EXPECT_TRUE(ZCTipFlatButton::IsHoverDrawn());
    // Straight onto the next one: the first goes back to rest, then the second lights up.
    centre(link);
    EXPECT_TRUE(PumpUntil([&] { return hovered(link) && resting(color); }));
    // A checked button keeps its sunken look under the cursor.
    auto* lockButton = dynamic_cast<ZCTipFlatButton*>(fw::FwWindow::FromHandlePermanent(lock));
    ASSERT_TRUE(lockButton);
    lockButton->SetChecked(TRUE);
    centre(lock);
    EXPECT_TRUE(PumpUntil([&] { return resting(link); }));
    EXPECT_FALSE(PumpUntil([&] { return hovered(lock); }, 300));
    EXPECT_EQ(ClientPixel(lock, 0, 0), GetSysColor(COLOR_BTNSHADOW));
    SetCursorPos(0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !ZCTipFlatButton::IsHoverDrawn(); }));
}

// The foreground window's class and text, to tell who took the activation.
std::string ForegroundName() {
    char name[64] = "", text[64] = "";
    HWND window = GetForegroundWindow();
    GetClassNameA(window, name, sizeof name);
    GetWindowTextA(window, text, sizeof text);
    return std::string(name) + " \"" + text + "\"";
}

// A docked frame hands the activation to its browser when a button goes down in it or in one
// of its children; a floating frame keeps it.
TEST_F(FrameMouse, ADockedFrameHandsTheActivationToItsBrowser) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    // The display's focus events of an activation come back late; one handled after a press
    // would take the foreground back. So the activation counts once they have come and gone.
    auto activate = [](HWND window) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            SetForegroundWindow(window);
            if (!PumpUntil([&] { return GetForegroundWindow() == window; }))
                continue;
            PumpUntil([] { return false; }, 250);
            if (GetForegroundWindow() == window)
                return true;
        }
        return false;
    };
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
    } presses[] = {
        {"left in the frame", WM_LBUTTONDOWN, MK_LBUTTON},
        {"right in the frame", WM_RBUTTONDOWN, MK_RBUTTON},
        {"middle in a child", WM_PARENTNOTIFY, WM_MBUTTONDOWN},
        {"left in a child", WM_PARENTNOTIFY, WM_LBUTTONDOWN},
    };
    for (const auto& press : presses) {
        ASSERT_TRUE(activate(f)) << press.name;
        SendMessageA(f, press.message, press.wParam, MAKELPARAM(20, 200));
        EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == browser; })) << press.name;
    }
    // A child's other notices leave the activation where it is.
    ASSERT_TRUE(activate(f));
    SendMessageA(f, WM_PARENTNOTIFY, WM_CREATE, 0);
    EXPECT_EQ(GetForegroundWindow(), f);

    Click(f, ZC_ID_DOCKING);
    ASSERT_TRUE(frame.IsFloating());
    ASSERT_TRUE(activate(f));
    SendMessageA(f, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 200));
    SendMessageA(f, WM_PARENTNOTIFY, WM_LBUTTONDOWN, MAKELPARAM(20, 200));
    EXPECT_FALSE(PumpUntil([&] { return GetForegroundWindow() != f; }, 300))
        << "the foreground went to " << ForegroundName();
}

} // namespace
