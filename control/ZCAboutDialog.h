// The control's About box: the version, the maker's home page and terms of service.
#pragma once

#include "FwDialog.h"

#include <functional>

class ZCAboutDialog : public fw::FwDialog {
public:
    // The version the box names.
    static constexpr int kMajor = 1;
    static constexpr int kMinor = 10;
    static constexpr int kBuild = 113;

    // openPage opens the page of a string through the frame's browser; noticeBox tells the
    // frame which box to close with it (the box's window, then null when it goes).
    ZCAboutDialog(HWND parent, std::function<void(UINT stringId)> openPage,
                  std::function<void(HWND)> noticeBox);

    // "Kiv Tolv Alpha Version 1.10 / Build 113".
    static std::string VersionText();

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnDestroy() override;

private:
    std::function<void(UINT)> m_openPage;
    std::function<void(HWND)> m_noticeBox;
    HICON m_smallIcon = nullptr;
};
