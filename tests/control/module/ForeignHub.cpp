// A window of another program under the dispatcher window's title, answering every message with
// 77, until its main thread is told to quit: the control must not take it for its hub.
#include "ZCEngineReports.h"

#include <windows.h>

namespace {

LRESULT CALLBACK AnswerEverything(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA || (message >= WM_USER && message < 0x8000))
        return 77;
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &AnswerEverything;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "TolvForeignHub";
    RegisterClassA(&windowClass);
    if (!CreateWindowExA(0, windowClass.lpszClassName, kZCDispatcherWindowTitle, WS_POPUP, 0, 0, 0,
                         0, nullptr, nullptr, instance, nullptr))
        return 1;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
