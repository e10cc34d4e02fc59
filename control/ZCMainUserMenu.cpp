#include "ZCMainUserMenu.h"

#include "BCTextUtil.h"
#include "ZCChatFrame.h"
#include "ZCControlModule.h"
#include "ZCDispatcherLink.h"
#include "ZCMenuRes.h"
#include "ZCNoteDialog.h"
#include "ZCPopupMenu.h"

#include <memory>

namespace {

// Icons of the main menu strip (1532).
enum : int {
    kIconReconnect = 0,
    kIconUserInfo = 2,
    kIconShow = 3,
    kIconHotPlaces = 4,
    kIconHomePage = 5,
    kIconPreferences = 7,
    kIconHelp = 8,
    kIconClose = 9,
    kIconPage = 10,
    kIconHelpTopics = 13,
    kIconInvite = 14,
    kIconInternetTime = 15,
};

// The note before reconnecting ("ShowReconnectWarning").
constexpr uint32_t kReconnectNote = 7472;

struct Entry {
    UINT command; // 0: a separator
    int icon;
};

// The help sub-menu in its order.
const Entry kHelpEntries[] = {
    {IDS_MENU_HELP_TOPICS, kIconHelpTopics},
    {IDS_MENU_MESSAGE_BOARD, kIconPage},
    {IDS_MENU_FEEDBACK, kIconPage},
    {IDS_MENU_FAQ, kIconPage},
    {IDS_MENU_PRIVACY, kIconPage},
    {IDS_MENU_BUG_REPORT, kIconPage},
    {0, 0},
    {IDS_MENU_ABOUT, kIconHelp},
    {0, 0},
    {IDS_MENU_REACTIVATE_NOTES, kIconHelpTopics},
};

// The pages the menu opens in the frame's browser, by command.
const struct {
    UINT command;
    UINT page;
} kPages[] = {
    {IDS_MENU_LOUNGE, IDS_PAGE_LOUNGE},
    {IDS_MENU_HOME_PAGE, 7509},
    {IDS_MENU_MESSAGE_BOARD, IDS_PAGE_MESSAGE_BOARD},
    {IDS_MENU_FEEDBACK, IDS_PAGE_FEEDBACK},
    {IDS_MENU_FAQ, IDS_PAGE_FAQ},
    {IDS_MENU_PRIVACY, IDS_PAGE_PRIVACY},
    {IDS_MENU_BUG_REPORT, IDS_PAGE_BUG_REPORT},
};

// The view entries and the view modes they show.
const struct {
    UINT command;
    int32_t mode;
} kViews[] = {
    {IDS_MENU_VIEW_FULL, ZC_VIEW_BOTH},
    {IDS_MENU_VIEW_LIST, ZC_VIEW_LIST},
    {IDS_MENU_VIEW_CHAT, ZC_VIEW_CHAT},
    {IDS_MENU_VIEW_BUTTON, 0},
};

UINT ViewEntryOf(int32_t mode) {
    switch (mode) {
    case 0:
        return IDS_MENU_VIEW_BUTTON;
    case ZC_VIEW_LIST:
        return IDS_MENU_VIEW_LIST;
    case ZC_VIEW_CHAT:
        return IDS_MENU_VIEW_CHAT;
    default:
        return IDS_MENU_VIEW_FULL;
    }
}

void AddItem(BCMenu& menu, UINT command, HIMAGELIST images, int icon) {
    menu.AddItem(command, LoadResourceString(command).c_str(), images, icon, FALSE, nullptr);
}

} // namespace

const char* const ZCMainUserMenu::kNotes[15] = {
    "ShowLockNote",         "ShowUnlockNote",         "ShowLockedMoveNote",
    "ShowUserInfoChanged",  "ShowIgnoreWhisperNote",  "ShowIgnoreAllNote",
    "ShowReconnectWarning", "ShowStatusWarning",      "ShowHotWarning",
    "ShowKivMsgWarning",    "ShowIdentityWarning",    "ShowDomainIdentityWarning",
    "ShowBeepNote",         "ShowChooseButtonDialog", "ShowURLGoNotification",
};

ZCMainUserMenu::ZCMainUserMenu(ZCChatFrame* frame) : m_frame(frame) {}

ZCMainUserMenu::~ZCMainUserMenu() = default;

bool ZCMainUserMenu::Build() {
    if (!m_frame || !m_menu.CreatePopup())
        return false;
    // Owned here until their entries take them over.
    std::unique_ptr<BCMenu> view(static_cast<BCMenu*>(m_menu.NewMenu()));
    std::unique_ptr<BCMenu> help(static_cast<BCMenu*>(m_menu.NewMenu()));
    if (!view || !help || !ZCMenuTracking::LoadStrip(m_images, IDB_MAIN_MENU_ICONS))
        return false;
    HIMAGELIST images = m_images.Handle();

    AddItem(m_menu, IDS_MENU_HOT_PLACES, images, kIconHotPlaces);
    AddItem(m_menu, IDS_MENU_LOUNGE, images, kIconPage);
    AddItem(m_menu, IDS_MENU_HOME_PAGE, images, kIconHomePage);
    AddItem(m_menu, IDS_MENU_INVITE, images, kIconInvite);
    m_menu.AppendSeparator();

    for (const auto& entry : kViews)
        view->AppendStringItem(entry.command, nullptr);
    view->AppendSeparator();
    view->AppendStringItem(IDS_MENU_FLOATING, nullptr);
    if (m_frame->IsFloating())
        view->Check(IDS_MENU_FLOATING, MF_BYCOMMAND | MF_CHECKED);
    view->AppendSeparator();
    AddItem(*view,
            ZCControlModule::SettingBool("ViewInternetTime") ? IDS_MENU_HIDE_INTERNET_TIME
                                                             : IDS_MENU_SHOW_INTERNET_TIME,
            images, kIconInternetTime);
    view->Check(ViewEntryOf(m_frame->ViewMode()), MF_BYCOMMAND | MF_CHECKED);
    for (const Entry& entry : kHelpEntries) {
        if (entry.command)
            AddItem(*help, entry.command, images, entry.icon);
        else
            help->AppendSeparator();
    }

    m_viewMenu = view.get();
    m_menu.AddSubMenu(IDS_MENU_SHOW, LoadResourceString(IDS_MENU_SHOW).c_str(), images, kIconShow,
                      view.release(), FALSE, 0);
    const uint32_t room = m_frame->DisplayedRoom();
    ZCRoomUserList* list = m_frame->RoomList(room);
    if (list && m_frame->IsRoomConnected(room) && !m_frame->IsRoomConnecting(room) &&
        list->GetOwnUser())
        AddItem(m_menu, IDS_MENU_CHANGE_OWN_INFO, images, kIconUserInfo);
    AddItem(m_menu, IDS_MENU_PREFERENCES, images, kIconPreferences);
    m_menu.AppendSeparator();
    m_helpMenu = help.get();
    m_menu.AddSubMenu(IDS_MENU_HELP, LoadResourceString(IDS_MENU_HELP).c_str(), images, kIconHelp,
                      help.release(), FALSE, 0);
    m_menu.AppendSeparator();
    AddItem(m_menu, IDS_MENU_RECONNECT, images, kIconReconnect);
    AddItem(m_menu, IDS_MENU_CLOSE, images, kIconClose);

    // No reconnecting while a connection is being made.
    const LRESULT state = SendToDispatcher(ZM_GET_STATE, 0, 0);
    if (state >= ZCONN_AUTH_REQUESTED && state <= ZCONN_SERVICE_REQUESTED)
        m_menu.Delete(IDS_MENU_RECONNECT, MF_BYCOMMAND);
    return true;
}

int ZCMainUserMenu::Execute(POINT screen) {
    if (!m_frame)
        return 1;
    const UINT command =
        ZCMenuTracking::Track(m_menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen, m_frame->Handle());
    return Carry(command);
}

int ZCMainUserMenu::Carry(UINT command) {
    if (!m_frame || !m_frame->IsWindow())
        return 1;
    for (const auto& page : kPages) {
        if (page.command == command) {
            m_frame->OpenUrl(page.page, "");
            return 1;
        }
    }
    for (const auto& view : kViews) {
        if (view.command == command) {
            ShowView(view.mode);
            return 1;
        }
    }
    switch (command) {
    case IDS_MENU_HOT_PLACES:
        PostToDispatcher(ZM_SHOW_HOT_PLACES, 0, m_frame->DisplayedRoom() == ZX_SITE_ROOM ? 1 : 0);
        break;
    case IDS_MENU_INVITE: {
        const std::string room = m_frame->RoomName(ZX_SITE_ROOM);
        const bool connected = m_frame->IsRoomConnected(ZX_SITE_ROOM);
        SendToDispatcher(ZM_INVITE_FRIEND, connected ? reinterpret_cast<WPARAM>(room.c_str()) : 0,
                         0);
        break;
    }
    case IDS_MENU_FLOATING:
        m_frame->ToggleFloating();
        break;
    case IDS_MENU_HIDE_INTERNET_TIME:
    case IDS_MENU_SHOW_INTERNET_TIME:
        ZCControlModule::SetSettingUInt("ViewInternetTime",
                                        command == IDS_MENU_SHOW_INTERNET_TIME ? 1 : 0);
        m_frame->RefreshInternetTime();
        break;
    case IDS_MENU_CHANGE_OWN_INFO:
        if (ZCRoomUserList* list = m_frame->RoomList(m_frame->DisplayedRoom()))
            list->EditOwnInfo();
        break;
    case IDS_MENU_PREFERENCES:
        PostToDispatcher(ZM_SHOW_PREFERENCES, reinterpret_cast<WPARAM>(m_frame->Browser()), -1);
        break;
    case IDS_MENU_HELP:
    case IDS_MENU_HELP_TOPICS:
        OpenHelp();
        break;
    case IDS_MENU_ABOUT:
        m_frame->ShowAboutBox();
        return 0;
    case IDS_MENU_REACTIVATE_NOTES:
        for (const char* note : kNotes)
            ZCControlModule::SetSettingUInt(note, 1);
        break;
    case IDS_MENU_RECONNECT:
        Reconnect();
        break;
    case IDS_MENU_CLOSE:
        SendToDispatcher(ZM_QUIT, 0, 0);
        return 0;
    default:
        break;
    }
    return 1;
}

// The frame shows the panes of the mode; a floating frame comes forward too.
void ZCMainUserMenu::ShowView(int32_t mode) {
    m_frame->LockDesktopUpdate();
    if (m_frame->ViewMode() != mode)
        m_frame->SetShowState(mode);
    if (mode != 0 && m_frame->IsFloating()) {
        if (::IsIconic(m_frame->Handle()))
            ::ShowWindow(m_frame->Handle(), SW_RESTORE);
        else
            ::SetForegroundWindow(m_frame->Handle());
    }
    m_frame->UnlockDesktopUpdate();
}

std::string ZCMainUserMenu::HelpFilePath(const std::string& installFolder) {
    if (installFolder.empty())
        return "";
    const char last = installFolder.back();
    const bool separated = last == '\\' || last == '/';
    return installFolder + (separated ? "" : "\\") + "Help\\Tolv.hlp";
}

void ZCMainUserMenu::OpenHelp() {
    const std::string path = HelpFilePath(ZCControlModule::SettingText("KivTolvPath", ""));
    if (!path.empty())
        ::WinHelpA(m_frame->Handle(), path.c_str(), HELP_CONTENTS, 0);
}

void ZCMainUserMenu::Reconnect() {
    ZCShowNote(kReconnectNote, m_frame->Handle(), m_frame->Handle());
    SendToDispatcher(ZM_DISCONNECT, 0, 0);
}
