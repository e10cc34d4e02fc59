// A window of another program under the dispatcher window's title, answering every message with
// 77, until it is closed: the control must not take it for its hub. With "--churn EVENT" the
// program instead makes and destroys such windows one after the other until the named event is
// set, as other programs' hubs come and go while the control looks for its own.
#include "ZCEngineReports.h"

#include <windows.h>

#include <cstring>

namespace {

LRESULT CALLBACK AnswerEverything(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA || (message >= WM_USER && message < 0x8000))
        return 77;
    if (message == WM_DESTROY && !GetPropA(window, "churn"))
        PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeHub(HINSTANCE instance) {
    return CreateWindowExA(0, "TolvForeignHub", kZCDispatcherWindowTitle, WS_POPUP, 0, 0, 0, 0,
                           nullptr, nullptr, instance, nullptr);
}

int Churn(HINSTANCE instance, const char* eventName) {
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, eventName);
    if (!stop)
        return 1;
    while (WaitForSingleObject(stop, 0) == WAIT_TIMEOUT) {
        HWND window = MakeHub(instance);
        if (!window)
            return 1;
        SetPropA(window, "churn", reinterpret_cast<HANDLE>(1));
        DestroyWindow(window);
    }
    CloseHandle(stop);
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &AnswerEverything;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "TolvForeignHub";
    RegisterClassA(&windowClass);
    const char kChurn[] = "--churn ";
    if (std::strncmp(commandLine, kChurn, sizeof kChurn - 1) == 0)
        return Churn(instance, commandLine + sizeof kChurn - 1);
    if (!MakeHub(instance))
        return 1;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
