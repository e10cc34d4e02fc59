#include "ZCUserMenuSelectionDialog.h"

#include "BCBitmapUtil.h"
#include "ZCSkinnedDialog.h"
#include "ZCUserDialogRes.h"

namespace {

constexpr int kPictureWidth = 29;

} // namespace

ZCUserMenuSelectionDialog::ZCUserMenuSelectionDialog(bool leftButtonOpensMenu, HWND parent)
    : fw::FwDialog(IDD_USER_MENU_SELECTION, parent), m_left(leftButtonOpensMenu) {}

ZCUserMenuSelectionDialog::~ZCUserMenuSelectionDialog() {
    for (HICON icon : m_icons) {
        if (icon)
            DestroyIcon(icon);
    }
}

void ZCUserMenuSelectionDialog::ShowPicture(int id, UINT bitmap, int index) {
    HDC dc = ::GetDC(Handle());
    HIMAGELIST list = nullptr;
    DeleteObject(LoadBitmapImageList(dc, &list, bitmap, kPictureWidth, 1, 0, ZC_SKIN_MASK));
    ::ReleaseDC(Handle(), dc);
    m_pictures[index].Attach(list);
    m_icons[index] = list ? ImageList_GetIcon(list, 0, ILD_NORMAL) : nullptr;
    if (m_icons[index])
        SendDlgItemMessageA(Handle(), id, STM_SETICON, reinterpret_cast<WPARAM>(m_icons[index]), 0);
}

BOOL ZCUserMenuSelectionDialog::OnInitDialog() {
    BOOL result = fw::FwDialog::OnInitDialog();
    ShowPicture(IDC_MS_LEFT_PICTURE, IDB_MENU_LEFT, 0);
    ShowPicture(IDC_MS_RIGHT_PICTURE, IDB_MENU_RIGHT, 1);
    CheckRadioButton(Handle(), IDC_MS_LEFT, IDC_MS_RIGHT, m_left ? IDC_MS_LEFT : IDC_MS_RIGHT);
    return result;
}

void ZCUserMenuSelectionDialog::OnOK() {
    m_left = IsDlgButtonChecked(Handle(), IDC_MS_LEFT) == BST_CHECKED;
    m_showAgain = IsDlgButtonChecked(Handle(), IDC_MS_DONT_SHOW) != BST_CHECKED;
    EndDialog(IDOK);
}
