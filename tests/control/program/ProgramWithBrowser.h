// What the tests of kivtolv.exe with TOLVWRAP.dll share: a run of the program with one browser
// and the chat frame it gets, read from outside the program.
#pragma once

#include "KivTolvHarness.h"
#include "ZCControlFixture.h"
#include "ZCControlIds.h"

#include <windows.h>

namespace programtest {

inline RECT RectOf(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

// A run of the program with one browser and the frame it gets.
struct RunWithBrowser {
    kivtest::ProgramRun run;
    kivtest::BrowserProcess browser;
    HWND frame = nullptr;

    bool Start(kivtest::ProgramSetup& setup) {
        setup.Apply();
        if (!run.Launch() || !run.WaitStarted() || !browser.Open("iexplore", "--no-navigate"))
            return false;
        kivtest::WaitUntil([&] {
            frame = kivtest::FindWindowOf(run.Pid(), [](HWND window) {
                return tolvtest::ClassOf(window) == kZCFrameClassName && IsWindowVisible(window);
            });
            return frame != nullptr;
        });
        return frame != nullptr;
    }
    // The browser closes: its frame writes the layout, and the program, left without a frame,
    // ends and saves its settings.
    long End() {
        PostMessageA(browser.Frame(), WM_CLOSE, 0, 0);
        kivtest::WaitUntil([&] { return !IsWindow(frame); });
        return run.WaitExit();
    }
};

} // namespace programtest
