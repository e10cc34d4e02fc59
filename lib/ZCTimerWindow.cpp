#include "ZCTimerWindow.h"

#include "BCWindowConstants.h"

ZCTimerWindow::ZCTimerWindow() {
    std::string windowClass = RegisterAnonymousClass(0);
    CreateEx(0, windowClass.c_str(), "", 0, RECT{0, 0, 0, 0}, nullptr, 0);
}

ZCTimerWindow::~ZCTimerWindow() {
    if (m_timer && Handle())
        KillTimer(BCT_FLASH);
    m_timer = 0;
}

void ZCTimerWindow::AddWindow(HWND window) {
    if (!window)
        return;
    m_windows.insert(window);
    if (!m_timer && Handle())
        m_timer = SetTimer(BCT_FLASH, kBCFlashMs);
}

void ZCTimerWindow::RemoveWindow(HWND window) {
    m_windows.erase(window);
    if (window && ::IsWindow(window))
        FlashWindow(window, FALSE);
    if (m_windows.empty() && m_timer) {
        KillTimer(BCT_FLASH);
        m_timer = 0;
    }
}

void ZCTimerWindow::OnTimer(UINT_PTR id) {
    if (id != BCT_FLASH)
        return;
    // Handles, not objects: a member destroyed without being removed is dropped.
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (::IsWindow(*it)) {
            FlashWindow(*it, TRUE);
            ++it;
        } else {
            it = m_windows.erase(it);
        }
    }
    if (m_windows.empty() && m_timer) {
        KillTimer(BCT_FLASH);
        m_timer = 0;
    }
}

BCTimerWindowHolder::BCTimerWindowHolder() : m_window(new ZCTimerWindow) {}

BCTimerWindowHolder::~BCTimerWindowHolder() {
    delete m_window;
}
