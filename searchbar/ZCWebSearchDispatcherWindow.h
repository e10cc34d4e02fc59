// The floating bar's hidden message window "WebSearchDispatcherWindow": its address for other
// programs (the main program registers there, the filter library reports other programs'
// windows there, anyone may hand it a search text) and, by its title, the mark that a floating
// bar runs on this desktop. It owns the bar's notion of the browser it follows.
#pragma once

#include "FwWindow.h"
#include "ZCBrowserTracker.h"
#include "ZCLiveBrowserDesktop.h"

#include <cstdint>

class CKivWebSearchCtrl;

class ZCWebSearchDispatcherWindow : public fw::FwWindow, private ZIBrowserTrackerSite {
public:
    ZCWebSearchDispatcherWindow(CKivWebSearchCtrl& bar, int32_t browserKind);

    bool Create();
    // Whether a window with the title already stands on the desktop.
    static bool Exists();

    HWND TrackedBrowser() const { return ToWindow(m_tracker.Tracked()); }
    HWND PreviousBrowser() const { return ToWindow(m_tracker.Previous()); }
    int32_t PreferredBrowserKind() const { return m_tracker.PreferredKind(); }
    // The tracked browser, or the first browser found other than skip.
    HWND FindBrowserWindow(HWND skip);
    void Track(HWND browser) { m_tracker.Track(ZCLiveBrowserDesktop::ToId(browser)); }
    bool IsBrowserFrame(HWND window) const;
    // The address-bar edit of the tracked browser, or null.
    HWND AddressEdit() const;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    static HWND ToWindow(ZCWindowId id) { return ZCLiveBrowserDesktop::ToWindow(id); }

    LRESULT OnRegister(WPARAM wParam, LPARAM lParam);
    LRESULT OnWindowEvent(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetAddressEdit(WPARAM wParam, LPARAM lParam);
    LRESULT OnDockTo(WPARAM wParam, LPARAM lParam);
    LRESULT OnCopyData(WPARAM wParam, LPARAM lParam);

    // ZIBrowserTrackerSite
    const ZIBrowserDesktop& Desktop() const override { return m_desktop; }
    bool PressedOnClose(ZCWindowId window) override;
    bool IsMaximized(ZCWindowId window) override;
    bool BarShown() override;
    ZCWindowId UndockAndMoveOn(ZCWindowId browser) override;
    void DockTo(ZCWindowId browser) override;
    void Follow(ZCWindowId browser) override;
    void UpdateZOrder() override;
    void GiveWorkAreaBack(ZCWindowId browser) override;
    void PostDockTo(ZCWindowId browser) override;

    CKivWebSearchCtrl& m_bar;
    ZCLiveBrowserDesktop m_desktop;
    ZCBrowserTracker m_tracker;
    // A window event is under way: moving a browser makes it report again meanwhile.
    bool m_inWindowEvent = false;
};
