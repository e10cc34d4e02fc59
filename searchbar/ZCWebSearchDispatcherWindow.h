// The floating bar's hidden message window "WebSearchDispatcherWindow": its address for other
// programs (the main program registers there) and, by its title, the mark that a floating bar
// runs on this desktop.
#pragma once

#include "FwWindow.h"

#include <cstdint>

class CKivWebSearchCtrl;

class ZCWebSearchDispatcherWindow : public fw::FwWindow {
public:
    ZCWebSearchDispatcherWindow(CKivWebSearchCtrl& bar, int32_t browserKind);

    bool Create();
    // Whether a window with the title already stands on the desktop.
    static bool Exists();

    HWND TrackedBrowser() const { return m_browser; }
    int32_t PreferredBrowserKind() const { return m_preferredKind; }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnRegister(WPARAM wParam, LPARAM lParam);

    CKivWebSearchCtrl& m_bar;
    HWND m_browser = nullptr;
    int32_t m_preferredKind;
    int32_t m_foundKind = 0;
    bool m_pendingExplorer = false;
};
