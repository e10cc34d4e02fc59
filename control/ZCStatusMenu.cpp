#include "ZCStatusMenu.h"

#include "BCTextUtil.h"
#include "ZCControlRes.h"
#include "ZCMenuRes.h"

namespace {

constexpr uint32_t kStatusCount = 6;
constexpr int kUserInfoIcon = 8;

} // namespace

ZCStatusMenu::ZCStatusMenu(const BCRefPtr<ZCChatUser>& ownUser, ZCChatFrame* frame, HWND owner)
    : ZCPopupMenu(ownUser, frame, owner) {}

int ZCStatusMenu::StatusIcon(uint32_t status, bool anonymous) {
    static const int kIcons[kStatusCount] = {0, 4, 5, 6, 7, 2};
    if (status == 0 || status >= kStatusCount)
        return anonymous ? 1 : 0;
    return kIcons[status];
}

bool ZCStatusMenu::Build() {
    if (!m_user || !CreatePopup())
        return false;
    m_subMenu = NewSubMenu();
    if (!m_subMenu)
        return false;
    if (!ZCMenuTracking::LoadStrip(m_images, IDB_MENU_ICONS) ||
        !ZCMenuTracking::LoadStrip(m_statusImages, IDB_STATUS_ICONS)) {
        m_subMenu->Release();
        m_subMenu = nullptr;
        return false;
    }
    const bool anonymous = m_user->IsAnonymous();
    for (uint32_t status = 0; status < kStatusCount; ++status) {
        const UINT command = kFirstStatusCommand + status;
        m_subMenu->AddItem(command, LoadResourceString(command).c_str(), m_statusImages.Handle(),
                           StatusIcon(status, anonymous), FALSE, nullptr);
    }
    const uint32_t status = m_user->GetStatus();
    if (status < kStatusCount)
        CheckMenuRadioItem(m_subMenu->Handle(), 0, kStatusCount - 1, status, MF_BYPOSITION);
    // The entry owns the sub-menu from here on, also when it could not be added.
    m_menu.AddSubMenu(IDS_MENU_CHANGE_STATUS, LoadResourceString(IDS_MENU_CHANGE_STATUS).c_str(),
                      m_statusImages.Handle(), StatusIcon(status, anonymous), m_subMenu, FALSE, 0);
    m_subMenu = nullptr;
    m_menu.AppendSeparator();
    m_menu.AddItem(IDS_MENU_OWN_USER_INFO, LoadResourceString(IDS_MENU_OWN_USER_INFO).c_str(),
                   m_images.Handle(), kUserInfoIcon, FALSE, nullptr);
    return m_menu.Count() == 3;
}
