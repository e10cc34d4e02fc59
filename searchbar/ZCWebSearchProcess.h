// What every search bar of the process shares: the window mode, the screen's metrics, the
// search tool list, the owner and the host window.
#pragma once

#include "ZCSearchEngine.h"

#include <windows.h>

#include <cstdint>

class ZCWebSearchProcess {
public:
    static ZCWebSearchProcess& Get();

    // A control window made at x = 0 makes the process embedded for good.
    bool Embedded() const { return m_embedded; }
    void SetEmbedded() { m_embedded = true; }
    // The icon title font is 8 pixels high.
    bool CompactMetrics() const;
    // What a combo's arrow takes beside its text: two scroll-bar widths.
    int ComboArrowAllowance() const;

    ZCSearchEngineList& SearchEngines() { return m_searchEngines; }
    int32_t OwnerNumber() const { return m_ownerNumber; }
    void SetOwnerNumber(int32_t owner) { m_ownerNumber = owner; }
    HWND HostWindow() const { return m_hostWindow; }
    void SetHostWindow(HWND window) { m_hostWindow = window; }
    // The registered message "AppBarNotify".
    UINT AppBarNotifyMessage() const;

    bool AboutOpen() const { return m_aboutOpen; }
    void SetAboutOpen(bool open) { m_aboutOpen = open; }
    // True once: the first SetRecentSearches of the process.
    bool TakeFirstRecentSearches();

private:
    ZCWebSearchProcess() = default;
    // Built when the library loads, for the whole process.
    static ZCWebSearchProcess s_process;

    // The class library's client version is this module's own; it is set before the first
    // object of the library is made.
    struct ClientVersion {
        ClientVersion();
    } m_clientVersion;
    bool m_embedded = false;
    ZCSearchEngineList m_searchEngines;
    int32_t m_ownerNumber = 0;
    HWND m_hostWindow = nullptr;
    bool m_aboutOpen = false;
    bool m_firstRecentSearches = true;
};
