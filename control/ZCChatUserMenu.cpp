#include "ZCChatUserMenu.h"

#include "BCTextUtil.h"
#include "ZCClientActionsMenu.h"
#include "ZCDispatcherProtocol.h"
#include "ZCMenuRes.h"

#include <memory>

namespace {

// Icons of the general strip (1509).
enum : int {
    kIconPersonalMessage = 0,
    kIconSendMessage = 1,
    kIconSendMyNumber = 3,
    kIconClientUserInfo = 4,
    kIconRequestNumber = 5,
    kIconDontShow = 7,
    kIconUserInfo = 8,
    kIconAddToContacts = 9,
};

} // namespace

ZCChatUserMenu::ZCChatUserMenu(const BCRefPtr<ZCChatUser>& user,
                               const BCRefPtr<ZCChatUser>& ownUser, ZCChatFrame* frame, HWND owner)
    : ZCPopupMenu(user, frame, owner), m_ownUser(ownUser) {}

bool ZCChatUserMenu::Build() {
    if (!m_user || !m_ownUser || !CreatePopup())
        return false;
    const bool anonymous = m_user->IsAnonymous();
    const bool inContacts = !anonymous && ZCIsInContacts(m_user->GetNumber());
    std::unique_ptr<BCMenu> ignore(NewSubMenu());
    if (!ignore || !ZCMenuTracking::LoadStrip(m_images, IDB_MENU_ICONS))
        return false;
    HIMAGELIST images = m_images.Handle();
    auto add = [&](UINT command, int icon) {
        m_menu.AddItem(command, LoadResourceString(command).c_str(), images, icon, FALSE, nullptr);
    };

    const bool ownInvisible = m_ownUser->GetStatus() == ZSTATUS_INVISIBLE;
    const bool noPersonal = ownInvisible || m_user->GetStatus() == ZSTATUS_OCCUPIED;
    add(IDS_MENU_PERSONAL_MESSAGE, kIconPersonalMessage);
    if (anonymous) {
        add(IDS_MENU_REQUEST_NUMBER, kIconRequestNumber);
    } else {
        add(IDS_MENU_SEND_CLIENT_MESSAGE, kIconSendMessage);
        if (!inContacts) {
            m_menu.AppendSeparator();
            add(IDS_MENU_ADD_TO_CONTACTS, kIconAddToContacts);
        }
    }
    m_menu.AppendSeparator();
    ignore->AppendStringItem(IDS_MENU_IGNORE_PERSONAL, nullptr);
    ignore->AppendStringItem(IDS_MENU_IGNORE_PUBLIC, nullptr);
    ignore->Check(IDS_MENU_IGNORE_PERSONAL,
                  MF_BYCOMMAND | (m_user->IsIgnoringPersonal() ? MF_CHECKED : MF_UNCHECKED));
    ignore->Check(IDS_MENU_IGNORE_PUBLIC,
                  MF_BYCOMMAND | (m_user->IsIgnoringPublic() ? MF_CHECKED : MF_UNCHECKED));
    m_menu.AddSubMenu(IDS_MENU_DONT_SHOW, LoadResourceString(IDS_MENU_DONT_SHOW).c_str(), images,
                      kIconDontShow, ignore.release(), FALSE, 0);
    m_menu.AppendSeparator();
    add(IDS_MENU_OWN_USER_INFO, kIconUserInfo);
    if (!anonymous)
        add(IDS_MENU_CLIENT_USER_INFO, kIconClientUserInfo);
    if (m_ownUser->IsAnonymous() && !m_user->IsNumberGranted()) {
        m_menu.AppendSeparator();
        add(IDS_MENU_SEND_MY_NUMBER, kIconSendMyNumber);
    }

    // Entries that are not in the menu are not affected.
    const UINT personal = MF_BYCOMMAND | (noPersonal ? MF_GRAYED : MF_ENABLED);
    m_menu.Enable(IDS_MENU_PERSONAL_MESSAGE, personal);
    m_menu.Enable(IDS_MENU_REQUEST_NUMBER, personal);
    m_menu.Enable(IDS_MENU_SEND_MY_NUMBER, MF_BYCOMMAND | (ownInvisible ? MF_GRAYED : MF_ENABLED));
    return true;
}
