// The hub's ways to the user besides the frames: the tray icon and its menu, the event sounds,
// the invitation through the messaging client and the help file. The hot keys' registration is
// in ZCHotKeys.cpp, their dispatch with the other handlers in ZCDispatcherWindow.cpp.
#include "ZCDispatcherWindow.h"

#include "FwMenu.h"
#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"
#include "FwModule.h"
#include "ZCHelpFile.h"
#include "ZCMessageText.h"
#include "ZCSoundChoice.h"
#include "kivtolv_res.h"

#include <cstdio>
#include <vector>

namespace {

// The longest event name and invitation address the hub reads from a message pointer.
constexpr size_t kMaxEventName = 64;
constexpr size_t kMaxInvitationAddress = 2048;
// The tray menu is the first popup of its resource.
constexpr char kTrayMenuName[] = "IDR_TRAY_MENU";

} // namespace

struct ZCDispatcherWindow::TrayCommand {
    UINT id;
    void (ZCDispatcherWindow::*handler)();
};

const ZCDispatcherWindow::TrayCommand ZCDispatcherWindow::kTrayCommands[] = {
    {IDM_TRAY_HOT_PLACES, &ZCDispatcherWindow::OnTrayHotPlaces},
    {IDM_TRAY_PREFERENCES, &ZCDispatcherWindow::OnTrayPreferences},
    {IDM_TRAY_INVITE, &ZCDispatcherWindow::OnTrayInvite},
    {IDM_TRAY_HELP, &ZCDispatcherWindow::OpenHelp},
    {IDM_TRAY_RECONNECT, &ZCDispatcherWindow::OnTrayReconnect},
    {IDM_TRAY_CLOSE, &ZCDispatcherWindow::OnTrayClose},
};

LRESULT ZCDispatcherWindow::OnTrayNotify(WPARAM id, LPARAM mouse) {
    if (id == ZC_TRAY_ICON_ID && static_cast<UINT>(mouse) == WM_RBUTTONUP)
        ShowTrayMenu();
    return 1;
}

void ZCDispatcherWindow::ShowTrayMenu() {
    UINT chosen = 0;
    {
        fw::FwMenu menu;
        if (!menu.Load(kTrayMenuName))
            return;
        HMENU popup = menu.SubMenu(0);
        if (!popup)
            return;
        // While a connection is being made, reconnecting would only start it again.
        const int32_t state = m_connection.State();
        if (!m_connection.Offline() && state >= ZCONN_AUTH_REQUESTED &&
            state <= ZCONN_SERVICE_REQUESTED)
            RemoveMenu(popup, IDM_TRAY_RECONNECT, MF_BYCOMMAND);
        ::SetForegroundWindow(Handle());
        POINT cursor = {};
        GetCursorPos(&cursor);
        chosen =
            static_cast<UINT>(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                             cursor.x, cursor.y, 0, Handle(), nullptr));
    }
    for (const TrayCommand& command : kTrayCommands) {
        if (command.id == chosen) {
            (this->*command.handler)();
            return;
        }
    }
}

void ZCDispatcherWindow::OnTrayHotPlaces() {
    ShowHotPlaces(0, 1);
}

void ZCDispatcherWindow::OnTrayPreferences() {
    ::SendMessageA(Handle(), ZM_SHOW_PREFERENCES, reinterpret_cast<WPARAM>(m_activeFrame), -1);
}

void ZCDispatcherWindow::OnTrayInvite() {
    SendInvitation(std::string());
}

void ZCDispatcherWindow::OnTrayReconnect() {
    if (m_store && Settings().GetOwnProperty("ShowReconnectWarning")->GetBool())
        ShowWarningNote(IDS_NOTE_RECONNECT);
    OnDisconnect(0, 0);
}

void ZCDispatcherWindow::OnTrayClose() {
    OnQuit(0, 0);
}

LRESULT ZCDispatcherWindow::OnPlaySound(WPARAM event, LPARAM) {
    std::string name;
    if (ReadMessageText(reinterpret_cast<const void*>(event), kMaxEventName, name))
        PlayEventSound(name);
    return 1;
}

void ZCDispatcherWindow::PlayEventSound(const std::string& event) {
    if (!m_store)
        return;
    std::string file = ChooseEventSound(Settings(), event);
    if (file.empty())
        return;
    // Each start of an asynchronous sound costs a thread: a busy room's lines sound once.
    const uint32_t now = m_soundClock ? m_soundClock() : ::GetTickCount();
    if (!m_soundBursts.Starts(file, now))
        return;
    (m_soundPlayer ? m_soundPlayer : &m_systemSound)->Play(file);
}

LRESULT ZCDispatcherWindow::InviteFriend(WPARAM address, LPARAM) {
    std::string text;
    if (address &&
        !ReadMessageText(reinterpret_cast<const void*>(address), kMaxInvitationAddress, text))
        return 0;
    return SendInvitation(text) ? 1 : 0;
}

bool ZCDispatcherWindow::SendInvitation(const std::string& address) {
    std::string text;
    if (address.empty()) {
        text = fw::FwModule::LoadString(IDS_INVITATION);
    } else {
        // Our own string is the format; the address is only ever its argument.
        const std::string format = fw::FwModule::LoadString(IDS_INVITATION_AT);
        std::vector<char> formatted(format.size() + address.size() + 1);
        std::snprintf(formatted.data(), formatted.size(), format.c_str(), address.c_str());
        text = formatted.data();
    }
    return m_client.SendMessage(0, text.c_str());
}

void ZCDispatcherWindow::OpenHelp() {
    if (!m_store)
        return;
    const std::string path = HelpFilePath(Settings());
    if (m_helpOpener)
        m_helpOpener(path);
    else
        WinHelpA(Handle(), path.c_str(), HELP_CONTENTS, 0);
}
