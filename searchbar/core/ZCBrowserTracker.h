// The browser the bar follows, and what the window events that the filter library reports of
// other programs' windows do to it and to the bar. Events come from any process and may name
// any window, one that is gone or no browser included. Window-free.
#pragma once

#include "ZCBrowserFinding.h"

#include <cstdint>

// The window messages that the filter library reports, by their numbers.
constexpr uint32_t kZCEventCreate = 0x0001;
constexpr uint32_t kZCEventDestroy = 0x0002;
constexpr uint32_t kZCEventSize = 0x0005;
constexpr uint32_t kZCEventActivate = 0x0006;
constexpr uint32_t kZCEventStyleChanged = 0x007D;

// What the tracker asks of the desktop and has the bar do.
class ZIBrowserTrackerSite {
public:
    virtual const ZIBrowserDesktop& Desktop() const = 0;
    // Whether the last message's position lies on the window's close button.
    virtual bool PressedOnClose(ZCWindowId window) = 0;
    virtual bool IsMaximized(ZCWindowId window) = 0;

    virtual bool BarShown() = 0;
    // Undocks from the browser and docks to the next one; that one, or 0.
    virtual ZCWindowId UndockAndMoveOn(ZCWindowId browser) = 0;
    virtual void DockTo(ZCWindowId browser) = 0;
    virtual void Follow(ZCWindowId browser) = 0;
    virtual void UpdateZOrder() = 0;
    // The browser, maximised, gets the work area that the docked bar took back.
    virtual void GiveWorkAreaBack(ZCWindowId browser) = 0;
    // Asks the bar's window, later, to track and dock to the browser.
    virtual void PostDockTo(ZCWindowId browser) = 0;

protected:
    ~ZIBrowserTrackerSite() = default;
};

class ZCBrowserTracker {
public:
    ZCBrowserTracker(ZIBrowserTrackerSite& site, int32_t preferredKind)
        : m_site(site), m_preferredKind(preferredKind) {}

    ZCWindowId Tracked() const { return m_tracked; }
    void Track(ZCWindowId browser) { m_tracked = browser; }
    // The browser tracked before the last switch by activation.
    ZCWindowId Previous() const { return m_previous; }
    int32_t PreferredKind() const { return m_preferredKind; }
    int32_t FoundKind() const { return m_foundKind; }

    // The tracked browser when skip is 0 and one is tracked; else the first browser frame other
    // than skip, which becomes the tracked one.
    ZCWindowId FindBrowserWindow(ZCWindowId skip);

    // A message of a window: the tracked browser afterwards, or 0 when the event was ignored.
    ZCWindowId OnWindowEvent(uint32_t message, ZCWindowId window);

private:
    bool IsFrame(ZCWindowId window, bool thickFrameOptional) const {
        return IsBrowserFrame(m_site.Desktop(), window, thickFrameOptional);
    }
    void MoveOn() { m_tracked = m_site.UndockAndMoveOn(m_tracked); }
    // Steps for any message once the tracked browser may have changed.
    ZCWindowId Continue(uint32_t message, ZCWindowId window);
    void Activate(ZCWindowId window);

    ZIBrowserTrackerSite& m_site;
    ZCWindowId m_tracked = 0;
    ZCWindowId m_previous = 0;
    int32_t m_preferredKind;
    int32_t m_foundKind = kZCBrowserKindExplorer;
    // An Explorer window that was not tracked changed its style: its next size change may make
    // it a browser.
    bool m_pendingExplorer = false;
};
