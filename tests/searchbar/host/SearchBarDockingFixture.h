// What the tests of the floating bar among browser stand-ins share: a saved placement, an
// Explorer stand-in where they want it, the bar started for an owner, and the bar's place
// beside a browser.
#pragma once

#include "SearchBarHostFixture.h"
#include "ZCSearchBarDocking.h"
#include "ZCWebSearchProtocol.h"

#include <gtest/gtest.h>

#include <string>

namespace kivtest {

constexpr UINT kMinimizeCommand = 45221;
constexpr UINT kNotDockingCommand = 45223;
constexpr UINT kDockBelowCommand = 45224;
constexpr UINT kDockAboveCommand = 45225;

// The saved placement: 458 wide, always on top, at (300, 600).
constexpr DWORD kSize = 0x00FF01CA;
constexpr DWORD kPosition = 300 | 600 << 16;
constexpr RECT kFloating = {300, 600, 758, 636};
// Shown, docking enabled above; below; not docking.
constexpr DWORD kDockingAbove = 0xFFFFFF00;
constexpr DWORD kDockingBelow = 0xFFFF0000;
constexpr DWORD kNotDocking = 0x00FFFF00;
// Docked above the Explorer stand-in that OpenBrowser opens.
constexpr RECT kDockedAbove = {100, 164, 900, 200};

inline RECT WorkAreaNow() {
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

inline RECT Rect(const ZCRect& rect) {
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

inline ZCRect Of(const RECT& rect) {
    return ZCRect{rect.left, rect.top, rect.right, rect.bottom};
}

// The bar's place beside the browser as it stands now.
inline RECT Beside(HWND browser, bool above, ZCBarOffsets offsets = {}) {
    return Rect(BarBesideBrowser(Of(WindowRect(browser)), above, offsets));
}

inline HWND Handle(LRESULT answer) {
    return reinterpret_cast<HWND>(answer);
}

inline LPARAM Param(HWND window) {
    return reinterpret_cast<LPARAM>(window);
}

class SearchBarDockingTest : public ::testing::Test {
protected:
    void SetUp() override { lists.Write(kSearchList); }

    void SavePlacement(const OwnerRegistry& owner, DWORD docked) {
        owner.WriteDword("WebSearchSizeAndZOrder", kSize);
        owner.WriteDword("WebSearchWindowPos", kPosition);
        owner.WriteDword("WebSearchDockedState", docked);
    }

    // An Explorer stand-in whose frame stands at (100, 200)-(900, 700).
    HWND OpenBrowser(BrowserProcess& browser, const std::string& options = "") {
        if (!browser.Open("iexplore", options))
            return nullptr;
        HWND frame = browser.Frame();
        SetWindowPos(frame, nullptr, 100, 200, 800, 500, SWP_NOZORDER | SWP_NOACTIVATE);
        return WaitRect(frame, RECT{100, 200, 900, 700}) ? frame : nullptr;
    }

    // A bar that docks above an Explorer stand-in as it starts; call with
    // ASSERT_NO_FATAL_FAILURE.
    void StartDocked(const OwnerRegistry& owner, BrowserProcess& browser, SearchHost& host) {
        SavePlacement(owner, kDockingAbove);
        ASSERT_TRUE(OpenBrowser(browser));
        StartBar(host, owner);
        ASSERT_TRUE(WaitRect(host.Bar(), kDockedAbove)) << Describe(WindowRect(host.Bar()));
    }

    // Closed by its close command, the bar lets its host end cleanly.
    void CloseBar(SearchHost& host) {
        PostCommand(host.Bar(), kCloseCommand);
        EXPECT_EQ(host.WaitExit(), 0);
    }

    // A value the bar saved; ~0 when there is none.
    DWORD Saved(const OwnerRegistry& owner, const char* name) {
        DWORD value = ~0u;
        owner.ReadDword(name, value);
        return value;
    }

    void StartBar(SearchHost& host, const OwnerRegistry& owner) {
        StartBarWith(host, "--owner " + std::to_string(owner.Owner()));
    }

    LRESULT DockedPlacement(SearchHost& host, HWND browser) {
        return host.ToBarWindow(ZM_WEBSEARCH_REGISTER, 0, Param(browser));
    }

    SearchListFile lists;
};

} // namespace kivtest
