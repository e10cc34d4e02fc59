#include "EngineReportWindow.h"

#include <atomic>

#include "EngineLog.h"

namespace {

constexpr char kClassName[] = "KivChatEngReportWindow";

// The class is registered while any window of it lives, so that it never outlives the module.
std::atomic<long> g_windows{0};

HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

} // namespace

EngineReportWindow::EngineReportWindow(EngineReportSink& sink) : m_sink(sink) {
    HINSTANCE module = ThisModule();
    if (++g_windows == 1) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &EngineReportWindow::WindowProc;
        windowClass.hInstance = module;
        windowClass.lpszClassName = kClassName;
        RegisterClassA(&windowClass);
    }
    m_window =
        CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, this);
    if (!m_window)
        EngineLog::Format("report window: cannot create (%lu)", GetLastError());
}

EngineReportWindow::~EngineReportWindow() {
    if (m_window)
        DestroyWindow(m_window);
    if (--g_windows == 0)
        UnregisterClassA(kClassName, ThisModule());
}

LRESULT CALLBACK EngineReportWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    try {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self =
            reinterpret_cast<EngineReportWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == WM_NCDESTROY)
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        if (self && message == kWakeMessage)
            return self->OnWake();
        if (self && message == WM_TIMER && wParam == kContinueTimer)
            return self->OnContinueTimer();
    } catch (...) {
        EngineLog::Line("report window: a delivery failed");
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT EngineReportWindow::OnWake() {
    m_sink.DeliverQueued();
    return 0;
}

LRESULT EngineReportWindow::OnContinueTimer() {
    KillTimer(m_window, kContinueTimer);
    m_gaveWayAt = GetTickCount();
    m_sink.DeliverQueued();
    return 0;
}

void EngineReportWindow::ContinueLater() {
    if (!m_window)
        return;
    // Posted messages come before input, paint and timers: a wake posted while those wait would
    // keep them waiting, and a timer comes after them. But nearly every slice leaves some window
    // to paint, and the timer comes tens of milliseconds behind that paint: the slices follow
    // each other by posted wakes for a while, and give way to paint and timers now and then.
    const DWORD waiting = HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT | QS_TIMER));
    const bool givesWay =
        (waiting & QS_INPUT) != 0 ||
        ((waiting & (QS_PAINT | QS_TIMER)) != 0 && GetTickCount() - m_gaveWayAt >= kGiveWayEveryMs);
    if (givesWay && SetTimer(m_window, kContinueTimer, USER_TIMER_MINIMUM, nullptr))
        return;
    PostMessageA(m_window, kWakeMessage, 0, 0);
}
