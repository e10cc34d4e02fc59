// A hidden message-only window on the engine's creating thread. The reader thread posts it a
// wake-up; the window hands over to its sink, which delivers the queued reports on that thread,
// so re-entry from the hub's handlers is safe. The sink delivers a bounded slice
// at a time and asks for the next one, so that the thread's message loop runs in between.
#pragma once

#include <windows.h>

class EngineReportSink {
public:
    virtual void DeliverQueued() = 0;

protected:
    ~EngineReportSink() = default;
};

class EngineReportWindow {
public:
    static constexpr UINT kWakeMessage = WM_APP + 1;

    explicit EngineReportWindow(EngineReportSink& sink);
    ~EngineReportWindow();
    EngineReportWindow(const EngineReportWindow&) = delete;
    EngineReportWindow& operator=(const EngineReportWindow&) = delete;

    HWND Handle() const { return m_window; }
    // Asks for another delivery once the thread's waiting input is handled, and its waiting
    // paint and timers at least every kGiveWayEveryMs.
    void ContinueLater();

private:
    static constexpr UINT_PTR kContinueTimer = 1;
    // How long slices follow each other while paint or timers wait.
    static constexpr DWORD kGiveWayEveryMs = 100;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnWake();
    LRESULT OnContinueTimer();

    EngineReportSink& m_sink;
    HWND m_window = nullptr;
    DWORD m_gaveWayAt = 0; // when paint and timers last had their turn
};
