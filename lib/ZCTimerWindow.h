// A hidden window that flashes the taskbar buttons of a set of windows every half second.
#pragma once

#include "FwWindow.h"

#include <set>

class ZCTimerWindow : public fw::FwWindow {
public:
    ZCTimerWindow();
    ~ZCTimerWindow() override;

    // Starts flashing the window.
    void AddWindow(HWND window);
    // Stops flashing it.
    void RemoveWindow(HWND window);
    bool IsFlashing() const { return m_timer != 0; }
    size_t WindowCount() const { return m_windows.size(); }

protected:
    void OnTimer(UINT_PTR id) override;

private:
    UINT_PTR m_timer = 0;
    std::set<HWND> m_windows;
};

// Owns one timer window for its life.
class BCTimerWindowHolder {
public:
    BCTimerWindowHolder();
    ~BCTimerWindowHolder();
    BCTimerWindowHolder(const BCTimerWindowHolder&) = delete;
    BCTimerWindowHolder& operator=(const BCTimerWindowHolder&) = delete;

    void AddWindow(HWND window) { m_window->AddWindow(window); }
    void RemoveWindow(HWND window) { m_window->RemoveWindow(window); }
    ZCTimerWindow* Window() const { return m_window; }

private:
    ZCTimerWindow* m_window;
};
