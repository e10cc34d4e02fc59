#include "ZCAboutDialog.h"

#include "BCTextUtil.h"
#include "FwModule.h"
#include "ZCControlRes.h"
#include "ZCStaticsRes.h"

#include <cstdio>

ZCAboutDialog::ZCAboutDialog(HWND parent, std::function<void(UINT)> openPage,
                             std::function<void(HWND)> noticeBox)
    : FwDialog(IDD_ABOUT, parent), m_openPage(std::move(openPage)),
      m_noticeBox(std::move(noticeBox)) {}

std::string ZCAboutDialog::VersionText() {
    const std::string format = LoadResourceString(IDS_ABOUT_VERSION);
    char text[128] = {};
    std::snprintf(text, sizeof text, format.c_str(), kMajor, kMinor, kBuild);
    return text;
}

BOOL ZCAboutDialog::OnInitDialog() {
    FwDialog::OnInitDialog();
    m_smallIcon = static_cast<HICON>(
        LoadImageA(fw::FwModule::FindResourceModule(MAKEINTRESOURCEA(IDI_FRAME), RT_GROUP_ICON),
                   MAKEINTRESOURCEA(IDI_FRAME), IMAGE_ICON, 16, 16, 0));
    if (m_smallIcon)
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon));
    if (m_noticeBox)
        m_noticeBox(Handle());
    SetDlgItemTextA(Handle(), IDC_ABOUT_VERSION, VersionText().c_str());
    return TRUE;
}

bool ZCAboutDialog::OnCommand(UINT id, UINT code, HWND control) {
    if (code == BN_CLICKED && (id == IDC_ABOUT_HOME || id == IDC_ABOUT_TERMS)) {
        if (m_openPage)
            m_openPage(id == IDC_ABOUT_HOME ? IDS_MAKER_HOME_PAGE : IDS_MAKER_LEGAL_PAGE);
        EndDialog(IDOK);
        return true;
    }
    return FwDialog::OnCommand(id, code, control);
}

void ZCAboutDialog::OnDestroy() {
    if (m_noticeBox)
        m_noticeBox(nullptr);
    if (m_smallIcon)
        DestroyIcon(m_smallIcon);
    m_smallIcon = nullptr;
    FwDialog::OnDestroy();
}
