#include "ZCStatusChangeMenu.h"

#include "BCTextUtil.h"
#include "ZCControlRes.h"
#include "ZCPopupMenu.h"
#include "ZCSharedImages.h"

namespace {

// The command and its icon in the status icons (1515); Online has a second one for a user
// whose number is not shown.
struct Entry {
    UINT command;
    int icon;
};

const Entry kEntries[] = {{7430, 0}, {7431, 4}, {7432, 5}, {7433, 6}, {7434, 7}, {7435, 2}};
constexpr int kAnonymousOnlineIcon = 1;
constexpr UINT kOfflineCommand = 7435;

} // namespace

ZCStatusChangeMenu::ZCStatusChangeMenu(HWND owner, bool anonymous, bool offlineOnly)
    : m_owner(owner), m_anonymous(anonymous ? 1 : 0), m_offlineOnly(offlineOnly ? 1 : 0) {}

ZCStatusChangeMenu::~ZCStatusChangeMenu() = default;

bool ZCStatusChangeMenu::Build() {
    m_images = ZCSharedImages::List(IDB_STATUS_ICONS);
    if (!m_images || !m_menu.CreatePopup())
        return false;
    for (const Entry& entry : kEntries) {
        if (m_offlineOnly && entry.command != kOfflineCommand)
            continue;
        const int icon =
            entry.command == kFirstCommand && m_anonymous ? kAnonymousOnlineIcon : entry.icon;
        const std::string text = LoadResourceString(entry.command);
        m_menu.AddItem(entry.command, text.c_str(), m_images, icon, FALSE, nullptr);
    }
    return m_menu.Count() > 0;
}

UINT ZCStatusChangeMenu::Track(POINT screen) {
    return ZCMenuTracking::Track(m_menu, TPM_RIGHTBUTTON, screen, m_owner);
}
