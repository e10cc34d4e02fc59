#include "ZCWebSearchAboutDialog.h"

#include "BCBitmapUtil.h"
#include "FwGdi.h"
#include "KivWebSrRes.h"

namespace {

constexpr COLORREF kMask = RGB(255, 0, 255);

bool LoadStrip(fw::FwImageList& list, UINT bitmapId, int imageWidth) {
    HIMAGELIST images = nullptr;
    fw::FwClientDC screen(nullptr);
    fw::FwPalette palette(
        LoadBitmapImageList(screen.Handle(), &images, bitmapId, imageWidth, 1, 1, kMask));
    list.Attach(images);
    return images != nullptr;
}

} // namespace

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
    if (LoadStrip(m_icons, IDB_TRAY, 16)) {
        m_largeIcon = m_icons.ExtractIcon(0);
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_largeIcon));
    }
    if (LoadStrip(m_picture, IDB_ABOUT, 40) &&
        m_pictureWindow.Create("", WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50}, Handle(),
                               IDC_ABOUT_PICTURE))
        m_pictureWindow.SetImage(m_picture.Handle(), 0);
    return FwDialog::OnInitDialog();
}
