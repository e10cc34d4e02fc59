// "User Menu Selection": which mouse button opens the user menus, and whether the question comes
// again. The room list stores the answers ("LeftButtonOpensMenu", "ShowChooseButtonDialog")
// after OK.
#pragma once

#include "FwDialog.h"
#include "FwImageList.h"

#include <windows.h>

class ZCUserMenuSelectionDialog : public fw::FwDialog {
public:
    ZCUserMenuSelectionDialog(bool leftButtonOpensMenu, HWND parent);
    ~ZCUserMenuSelectionDialog() override;

    bool LeftButtonOpensMenu() const { return m_left; }
    bool ShowAgain() const { return m_showAgain; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void ShowPicture(int id, UINT bitmap, int index);

    bool m_left;
    bool m_showAgain = true;
    fw::FwImageList m_pictures[2];
    HICON m_icons[2] = {nullptr, nullptr};
};
