// The mouse and the keyboard as the user works them, for the tests that take the desktop: input
// goes to the window under the cursor or with the focus, in order, after anything posted to its
// thread.
#pragma once

#include <windows.h>

#include <string>

namespace kivtest {

inline POINT Centre(const RECT& rect) {
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The mouse moved to the point and the buttons given pressed or released there, in one event. A
// button sent on its own acts wherever the cursor is when it arrives, and under Wine that can be
// an earlier point: the process whose window the pointer crossed reports each of its moves back
// when it reads them from the display, which may be after later input (this is also why a
// cursor set by SetCursorPos reports its move late).
inline void Mouse(POINT at, DWORD buttons = 0) {
    const LONG width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    input.mi.dx = (at.x * 65536 + width - 1) / width;
    input.mi.dy = (at.y * 65536 + height - 1) / height;
    SendInput(1, &input, sizeof input);
}

inline void MoveMouse(POINT to) {
    Mouse(to);
}

inline void Click(POINT at) {
    Mouse(at, MOUSEEVENTF_LEFTDOWN);
    Mouse(at, MOUSEEVENTF_LEFTUP);
}

inline void Key(WORD key, bool down) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

inline void PressKey(WORD key) {
    Key(key, true);
    Key(key, false);
}

// Typed as characters, whatever the keyboard's layout.
inline void TypeText(const std::string& text) {
    for (char c : text) {
        INPUT input[2] = {};
        for (INPUT& key : input) {
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = static_cast<unsigned char>(c);
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof input[0]);
    }
}

inline GUITHREADINFO ThreadInfo(DWORD thread) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(thread, &info);
    return info;
}

inline HWND CaptureOf(DWORD thread) {
    return ThreadInfo(thread).hwndCapture;
}

inline HWND FocusOf(DWORD thread) {
    return ThreadInfo(thread).hwndFocus;
}

} // namespace kivtest
