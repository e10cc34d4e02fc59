// What the banner tests host it in: a parent window, a dialog with the banner's placeholder, a
// site that records the banner's events, and the state of the banner's module.
#pragma once

#include "KivBanner.h"

#include "FwControlSite.h"
#include "FwWindow.h"

#include <string>
#include <utility>
#include <vector>

namespace kivbannertest {

constexpr UINT kFrameBannerId = 5007;
constexpr int kDialogId = 100;
constexpr UINT kPlaceholderId = 1080;

class Parent : public fw::FwWindow {
public:
    Parent() {
        CreateEx(0, RegisterAnonymousClass(0).c_str(), "banner host", WS_POPUP,
                 RECT{0, 0, 300, 200}, nullptr, 0);
    }
};

class RecordingSite : public fw::FwControlSite {
public:
    std::vector<std::pair<DISPID, std::string>> events;
    HRESULT OnEvent(DISPID id, DISPPARAMS* params) override {
        events.emplace_back(id, fw::FwEventArg(params, 0).ToString());
        return S_OK;
    }
};

inline INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// The test program's dialog 100, not shown; null when it cannot be made.
inline HWND CreateHostDialog() {
    return CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kDialogId), nullptr,
                              &PlainDialogProc, 0);
}

// No object of the banner's module is alive (true when the module is not loaded).
inline bool BannerModuleIdle() {
    HMODULE module = GetModuleHandleA("KivBanner.dll");
    if (!module)
        return true;
    auto canUnload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
    return canUnload && canUnload() == S_OK;
}

inline std::string WindowText(HWND window) {
    std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(
        static_cast<size_t>(GetWindowTextA(window, &text[0], static_cast<int>(text.size()))));
    return text;
}

inline RECT RectIn(HWND window, HWND parent) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace kivbannertest
