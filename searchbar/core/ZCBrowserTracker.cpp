#include "ZCBrowserTracker.h"

ZCWindowId ZCBrowserTracker::FindBrowserWindow(ZCWindowId skip) {
    if (m_tracked && !skip)
        return m_tracked;
    const ZCFoundBrowser found = FindBrowserFrame(m_site.Desktop(), m_preferredKind, skip);
    m_tracked = found.window;
    if (found.window)
        m_foundKind = found.kind;
    return m_tracked;
}

ZCWindowId ZCBrowserTracker::OnWindowEvent(uint32_t message, ZCWindowId window) {
    if (!m_site.BarShown()) {
        // Hidden in the tray the bar only notices that its browser goes.
        if (message == kZCEventDestroy && window == m_tracked && IsFrame(window, false))
            MoveOn();
        return 0;
    }
    switch (message) {
    case kZCEventStyleChanged:
        if (!IsExplorerFrame(m_site.Desktop(), window, true, true))
            return 0;
        if (window == m_tracked)
            MoveOn();
        else
            m_pendingExplorer = true;
        return Continue(message, window);
    case kZCEventDestroy:
        if (window == m_tracked && IsFrame(window, false))
            MoveOn();
        return m_tracked;
    default:
        return Continue(message, window);
    }
}

ZCWindowId ZCBrowserTracker::Continue(uint32_t message, ZCWindowId window) {
    if (!m_tracked) {
        const bool sized = message == kZCEventSize && m_pendingExplorer;
        if (message == kZCEventCreate || sized) {
            if (IsFrame(window, m_pendingExplorer)) {
                if (m_pendingExplorer) {
                    m_pendingExplorer = false;
                    m_site.PostDockTo(window);
                } else {
                    m_site.DockTo(FindBrowserWindow(0));
                }
            }
            return m_tracked;
        }
    }
    const ZIBrowserDesktop& desktop = m_site.Desktop();
    if (window && window == m_tracked) {
        if (!desktop.HasMenu(window) || !desktop.HasThickFrame(window))
            MoveOn();
        if (m_tracked)
            m_site.Follow(m_tracked);
    } else if (message == kZCEventActivate) {
        Activate(window);
    }
    return m_tracked;
}

// Another browser taken up by the user; not when the click that activated it was on its close
// button.
void ZCBrowserTracker::Activate(ZCWindowId window) {
    if (!IsFrame(window, false) || !m_site.Desktop().HasMenu(window) ||
        m_site.PressedOnClose(window))
        return;
    const ZCWindowId previous = m_tracked;
    m_previous = previous;
    m_tracked = window;
    m_site.DockTo(window);
    m_site.UpdateZOrder();
    m_site.Follow(window);
    if (previous && m_site.IsMaximized(previous))
        m_site.GiveWorkAreaBack(previous);
}
