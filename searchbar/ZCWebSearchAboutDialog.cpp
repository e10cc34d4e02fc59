#include "ZCWebSearchAboutDialog.h"

#include "KivWebSrRes.h"
#include "ZCWebSearchImages.h"

ZCWebSearchAboutDialog::ZCWebSearchAboutDialog(HWND bar) : FwDialog(IDD_ABOUT, bar) {}

ZCWebSearchAboutDialog::~ZCWebSearchAboutDialog() {
    if (m_largeIcon)
        DestroyIcon(m_largeIcon);
}

void ZCWebSearchAboutDialog::Cancel() {
    if (Handle())
        EndDialog(IDCANCEL);
}

BOOL ZCWebSearchAboutDialog::OnInitDialog() {
    if (LoadImageStrip(m_icons, IDB_TRAY, 16)) {
        m_largeIcon = m_icons.ExtractIcon(0);
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_largeIcon));
    }
    if (LoadImageStrip(m_picture, IDB_ABOUT, 40) &&
        m_pictureWindow.Create("", WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50}, Handle(),
                               IDC_ABOUT_PICTURE))
        m_pictureWindow.SetImage(m_picture.Handle(), 0);
    return FwDialog::OnInitDialog();
}
