// The hub's side of the connection to the chat service: the authorizer's reply,
// the engine's progress, reconnects and disconnects, the one-second timer, the own status and
// the requests the frames send through the hub.
#include "ZCDispatcherWindow.h"

#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "FwModule.h"
#include "FwTrace.h"
#include "IChatEngine.h"
#include "ZCClientCallbacks.h"
#include "ZCEngineRequests.h"
#include "ZCFrameRooms.h"
#include "ZCHubRecords.h"
#include "ZCInfoBox.h"
#include "ZCInputReader.h"
#include "ZCMessageText.h"
#include "ZCRoomNames.h"
#include "ZCScreenSaver.h"
#include "ZCWarningDialog.h"
#include "ZCWideText.h"
#include "ZIFrameControl.h"
#include "kivtolv_res.h"

#include <cstdio>

// The account whose locations ZM_GET_LOCATIONS asks for with a non-zero wParam: a setting of
// the build.
#ifndef KIV_LOCATIONS_ACCOUNT
#define KIV_LOCATIONS_ACCOUNT 1000
#endif

namespace {

HWND Browser(const ZCFrameRecord& frame) {
    return reinterpret_cast<HWND>(frame.browser);
}

// The input the idle check compares: the cursor, and each key's state with whether it was
// pressed since the last look. One reader per process, as there is one hub.
ZCInputState ReadSystemInput() {
    static ZCInputReader reader(ZCInputSource{[](uint32_t& tick) {
                                                  LASTINPUTINFO info = {sizeof info, 0};
                                                  if (!GetLastInputInfo(&info))
                                                      return false;
                                                  tick = info.dwTime;
                                                  return true;
                                              },
                                              [](int32_t& x, int32_t& y) {
                                                  POINT cursor = {0, 0};
                                                  GetCursorPos(&cursor);
                                                  x = cursor.x;
                                                  y = cursor.y;
                                              },
                                              [](int key) {
                                                  SHORT state = GetAsyncKeyState(key);
                                                  return static_cast<uint8_t>(
                                                      ((state & 0x8000) ? 0x80 : 0) | (state & 1));
                                              }});
    return reader.Read();
}

} // namespace

ZCFrameRecord* ZCDispatcherWindow::FindFrame(LPARAM browser) {
    return browser ? m_frames.Find(static_cast<ZCWindowId>(browser)) : nullptr;
}

bool ZCDispatcherWindow::LeaveJoinedRoom(const ZCFrameRecord& frame, uint32_t room) {
    const std::string name = room == ZX_DOMAIN_ROOM ? frame.domainRoom : frame.siteRoom;
    return LeaveRoom(name, Browser(frame), true, std::string(), room == ZX_DOMAIN_ROOM);
}

void ZCDispatcherWindow::ShowInfoBox(const std::string& text, UINT stringId) {
    ZCInfoBox::Show(m_infoBox, text, stringId);
}

void ZCDispatcherWindow::ShowWarningNote(UINT stringId, bool send, uint32_t number) {
    ZCNoteContext context{&Settings(), &m_openNotes, &m_session.quitting};
    auto* note = new ZCWarningDialog(context, stringId, send, number, Handle());
    note->Open();
}

LRESULT ZCDispatcherWindow::OnAuthorizerReply(WPARAM, LPARAM) {
    // Only what the program's own callback recorded counts; the message's parameters are
    // anybody's.
    std::unique_ptr<ZCAuthorizerAnswer> reply = ZCTakeAuthorizerReply();
    FW_TRACE("authorizer reply (posted)");
    if (!reply || reply->kind == ZCAuthorizerAnswerKind::None)
        return 0;
    if (reply->kind != ZCAuthorizerAnswerKind::Failure &&
        m_connection.State() != ZCONN_AUTH_ANSWERED) {
        // An attempt went out after it was answered: the new request's reply follows.
        FW_TRACE("authorizer reply dropped in state %d", static_cast<int>(m_connection.State()));
        return 0;
    }
    if (reply->kind == ZCAuthorizerAnswerKind::Failure) {
        if (!reply->failureText.empty())
            ShowInfoBox(reply->failureText);
        m_connection.SetState(ZCONN_IDLE);
        m_connection.SetReconnectCount(ZC_NO_MORE_RECONNECTS);
        if (m_engine)
            m_engine->Disconnect();
        Disconnect(false, true);
        return 0;
    }
    if (!m_engine)
        return 0;
    // Kept in network order: the first number of the dotted form in the lowest byte.
    uint32_t address = reply->address;
    m_connection.SetServerAddress((address >> 24) | ((address >> 8) & 0xFF00) |
                                  ((address << 8) & 0xFF0000) | (address << 24));
    char dotted[16];
    std::snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", (address >> 24) & 0xFF,
                  (address >> 16) & 0xFF, (address >> 8) & 0xFF, address & 0xFF);
    ZCBstr server = MakeWideText(dotted);
    HRESULT result = m_engine->Connect(server.Get(), reply->port, reply->ticket, ZAUTH_TICKET_SIZE);
    FW_TRACE("engine connect called");
    return SUCCEEDED(result) ? 1 : 0;
}

LRESULT ZCDispatcherWindow::OnConnectProgress(WPARAM, LPARAM) {
    if (m_connection.Closing())
        return 0;
    int32_t state = m_connection.State();
    FW_TRACE("engine progress in state %d", static_cast<int>(state));
    if (state < ZCONN_SERVICE_REQUESTED) {
        if (m_engine)
            m_engine->RequestChatService();
        m_connection.SetState(ZCONN_SERVICE_REQUESTED);
    } else if (state == ZCONN_SERVICE_REQUESTED) {
        m_connection.SetState(ZCONN_ONLINE);
        m_connection.SetReconnectCount(0);
        m_connection.SetRecovering(false);
        m_connection.EndAttempts();
        // Every frame comes in with the address its address bar shows now, those that waited
        // with their rooms emptied: a frame made while the program was not online had its
        // address ignored then. A frame in Offline stays out, its new page entering nothing;
        // one in its rooms keeps them.
        std::vector<ZCWindowId> pending;
        pending.swap(m_frames.Pending());
        for (ZCWindowId browser : pending) {
            if (ZCFrameRecord* frame = m_frames.Find(browser)) {
                frame->siteRoom.clear();
                frame->domainRoom.clear();
            }
        }
        std::vector<ZCWindowId> frames;
        for (const ZCFrameRecord& frame : m_frames.Records())
            frames.push_back(frame.browser);
        for (ZCWindowId browser : frames)
            ReadFrameAddress(reinterpret_cast<HWND>(browser), false);
    }
    return 1;
}

bool ZCDispatcherWindow::Reconnect() {
    uint32_t now = Now();
    if (now - m_connection.RequestTime() < ZC_RECONNECT_GUARD_MS)
        return true;
    m_connection.SetReconnectCount(static_cast<uint16_t>(m_connection.ReconnectCount() + 1));
    if (m_connection.ReconnectCount() > ZC_MAX_RECONNECTS)
        return false;
    // A loss noted before belongs to the connection this ends.
    m_connection.ForgetLoss();
    if (m_engine)
        m_engine->Disconnect();
    if (m_connection.Recovering()) {
        TellHeldRoomsConnecting();
    } else {
        // The frames that wait for the connection, when some do; else every frame. A frame told
        // may change the table, so each is registered again by its id.
        std::vector<ZCWindowId> frames = m_frames.Pending();
        if (frames.empty()) {
            for (const ZCFrameRecord& frame : m_frames.Records())
                frames.push_back(frame.browser);
        }
        for (ZCWindowId id : frames) {
            const HWND browser = reinterpret_cast<HWND>(id);
            ExecuteFrame(browser, ZXRoomCode(ZX_ROOM_RECONNECTING, ZX_SITE_ROOM), 1);
            ExecuteFrame(browser, ZXRoomCode(ZX_ROOM_RECONNECTING, ZX_DOMAIN_ROOM), 1);
            if (m_frames.Find(id))
                RegisterFrame(browser, std::string());
        }
    }
    m_connection.SetRequestTime(now);
    m_connection.NoteAttempt(now);
    m_connection.SetOffline(false);
    // A reconnect's request carries no statistics; it is tried once more when refused. It waits
    // for its reply before it goes, so that a quick reply finds it.
    m_connection.SetState(ZCONN_AUTH_REQUESTED);
    if (!SendAuthorization(2)) {
        m_connection.SetState(ZCONN_IDLE);
        return false;
    }
    return true;
}

void ZCDispatcherWindow::TellHeldRoomsConnecting() {
    // After a loss only the rooms that were joined or joining wait for the connection: a frame
    // without rooms (offline, or on a special page) is left as it is. A frame in Offline that
    // kept the domain room another frame holds does not enter it again: its rooms show
    // disconnected, so that it neither waits for them nor asks the user about them. A frame
    // told may change the table, so each is found again by its id.
    std::vector<ZCWindowId> frames;
    for (const ZCFrameRecord& frame : m_frames.Records())
        frames.push_back(frame.browser);
    for (ZCWindowId id : frames) {
        const HWND browser = reinterpret_cast<HWND>(id);
        const bool offline = FrameIsOffline(browser);
        for (uint32_t room : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM}) {
            const ZCFrameRecord* record = m_frames.Find(id);
            if (!record || FrameRoom(*record, room).empty())
                continue;
            if (offline) {
                ExecuteFrame(browser, ZXRoomCode(ZX_ROOM_DISCONNECTED, room));
                continue;
            }
            ExecuteFrame(browser, ZXRoomCode(ZX_ROOM_RECONNECTING, room), 0);
            ExecuteFrame(browser, ZXRoomCode(ZX_ROOM_CONNECTING, room), 0);
        }
        if (m_frames.Find(id))
            RegisterFrame(browser, std::string());
    }
}

void ZCDispatcherWindow::AttemptAgain() {
    // A new authorization within the same request time-out: the reconnect counter and the
    // request time stay, so that the time-out, the question and the give-up keep their times,
    // and the statistics count the reconnect's request only.
    m_connection.NoteAttempt(Now());
    if (m_engine)
        m_engine->Disconnect();
    m_connection.SetState(ZCONN_AUTH_REQUESTED);
    if (!SendAuthorization(2, {}, false))
        m_connection.SetState(ZCONN_IDLE);
}

LRESULT ZCDispatcherWindow::Disconnect(bool keepRooms, bool goOffline) {
    // The user's reconnect while a noted loss waits for the engine to hand on what it read: it
    // follows once that is done, so that nothing read is dropped and the rooms empty once.
    if (!keepRooms && !goOffline && m_connection.LossPending() &&
        !m_connection.LossDue(Now(), m_lastEngineReport)) {
        m_connection.DeferUsersReconnect();
        return 1;
    }
    m_connection.SetClosing(false);
    m_connection.SetRecovering(false);
    m_connection.EndAttempts();
    m_connection.ForgetLoss();
    if (!keepRooms) {
        for (ZCFrameRecord& frame : m_frames.Records()) {
            LeaveJoinedRoom(frame, ZX_SITE_ROOM);
            LeaveJoinedRoom(frame, ZX_DOMAIN_ROOM);
            if (goOffline) {
                frame.siteRoom.clear();
                frame.domainRoom.clear();
                if (m_control) {
                    m_control->Execute(Browser(frame),
                                       ZXRoomCode(ZX_ROOM_DISCONNECTED, ZX_SITE_ROOM), 0, nullptr,
                                       0);
                    m_control->Execute(Browser(frame),
                                       ZXRoomCode(ZX_ROOM_DISCONNECTED, ZX_DOMAIN_ROOM), 0, nullptr,
                                       0);
                }
            }
        }
    }
    m_connection.SetRequestTime(0);
    if (goOffline) {
        m_connection.SetOffline(true);
        return 0;
    }
    ZCInfoBox::Close(m_infoBox);
    m_connection.SetReconnectCount(0);
    m_clock.ClearAutoLoggedOut();
    m_connection.StartAttempts();
    FullReconnect();
    return 1;
}

void ZCDispatcherWindow::FullReconnect() {
    if (m_session.quitting)
        return;
    if (m_hotPlacesWindow)
        ::SendMessageA(m_hotPlacesWindow, WM_COMMAND, IDCANCEL, 0);
    // Engine reports are ignored meanwhile.
    m_session.quitting = true;
    Reconnect();
    m_session.quitting = false;
}

LRESULT ZCDispatcherWindow::OnDisconnect(WPARAM keepRooms, LPARAM goOffline) {
    return Disconnect(keepRooms == 1, goOffline == 1);
}

LRESULT ZCDispatcherWindow::OnReenterRooms(WPARAM browser, LPARAM form) {
    if (browser == 0 && form == 0) {
        FullReconnect();
        return 1;
    }
    return ReenterRooms(browser, form);
}

void ZCDispatcherWindow::OnConnectionTimer() {
    BCPropertyContainer& settings = Settings();
    ZCIdleSettings idle;
    idle.useAutoAway = settings.GetOwnProperty("UseAutoAwayTime")->GetBool() != 0;
    idle.autoAwayMinutes = static_cast<uint32_t>(settings.GetOwnProperty("AutoAwayTime")->GetInt());
    idle.useAutoLogout = settings.GetOwnProperty("UseAutoLogoutTime")->GetBool() != 0;
    idle.autoLogoutMinutes =
        static_cast<uint32_t>(settings.GetOwnProperty("AutoLogoutTime")->GetInt());
    uint32_t now = Now();
    const std::function<ZCInputState()>& input =
        m_input ? m_input : std::function<ZCInputState()>(&ReadSystemInput);
    ZCTickActions actions = m_clock.Tick(m_connection.Online(), !m_frames.Empty(), idle, input, now,
                                         m_connection.RequestTime());
    if (actions.comeBack)
        BroadcastAwayState(ZSTATUS_NONE);
    if (actions.goAway)
        BroadcastAwayState(ZSTATUS_AWAY);
    if (actions.autoLogout)
        AutoLogout();
    if (actions.keepAlive && m_engine)
        CheckEngineCall(m_engine->KeepAlive());
    if (actions.requestLost) {
        if (m_connection.Closing())
            Disconnect(false, true);
        else if (!Reconnect())
            GiveUpReconnect();
    }
    m_connection.NoteTick();
    if (m_connection.LossDue(now, m_lastEngineReport))
        PostMessage(ZM_CONNECTION_LOST, 0, 0);
    else if (m_connection.AttemptDue(now))
        AttemptAgain();
    if (actions.checkScreenSaver && SwitchScreenSaverOff())
        m_screenSaverWasOn = true;
}

void ZCDispatcherWindow::GiveUpReconnect() {
    static const UINT kLostByState[] = {IDS_NO_AUTHORIZATION, IDS_NO_AUTHORIZATION,
                                        IDS_NO_NAVIGATOR, IDS_NO_CHAT_SERVICE, IDS_NO_CHATROOM};
    int32_t state = m_connection.State();
    if (state >= 0 && state <= ZCONN_ONLINE)
        ShowInfoBox(std::string(), kLostByState[state]);
    Disconnect(false, true);
}

bool ZCDispatcherWindow::CheckEngineCall(HRESULT result) {
    // The engine has no report for a lost connection: its failing calls are how it shows.
    if (IsConnectionFailure(result) && m_connection.NoteLost())
        PostMessage(ZM_CONNECTION_LOST, 0, 0);
    return SUCCEEDED(result);
}

void ZCDispatcherWindow::NoteEngineReport() {
    m_lastEngineReport = Now();
    m_connection.NoteEngineReport();
}

void ZCDispatcherWindow::OnEngineClosed() {
    if (m_connection.NoteEngineClosed())
        PostMessage(ZM_CONNECTION_LOST, 0, 0);
}

LRESULT ZCDispatcherWindow::OnConnectionLost(WPARAM, LPARAM) {
    if (m_session.quitting)
        return 0;
    // A loss noted right after a request, or while the engine still hands on what it read,
    // waits: the connection timer comes back to it.
    if (m_connection.LossPending() && !m_connection.LossDue(Now(), m_lastEngineReport))
        return 0;
    // Only a loss the hub noted itself; one that a disconnect has dealt with meanwhile is gone.
    const bool usersReconnect = m_connection.TakeUsersReconnect();
    if (!m_connection.TakeLost())
        return 0;
    if (usersReconnect)
        return Disconnect(false, false);
    // The rooms that were in use wait for the connection: each frame asks for them again on
    // its timer and, after its retries, asks the user; they come in once the program is online
    // again.
    m_connection.SetRecovering(true);
    m_connection.StartAttempts();
    if (!Reconnect()) {
        GiveUpReconnect();
        return 0;
    }
    return 1;
}

void ZCDispatcherWindow::AutoLogout() {
    m_connection.SetState(ZCONN_IDLE);
    m_connection.SetReconnectCount(ZC_NO_MORE_RECONNECTS);
    Disconnect(false, true);
    if (m_engine)
        m_engine->Disconnect();
    int minutes = Settings().GetOwnProperty("AutoLogoutTime")->GetInt();
    std::string format = fw::FwModule::LoadString(IDS_AUTO_LOGOUT);
    char text[512];
    std::snprintf(text, sizeof text, format.c_str(), minutes);
    ShowInfoBox(text);
}

void ZCDispatcherWindow::BroadcastAwayState(uint32_t status) {
    if (!EngineOnline() || !m_control)
        return;
    bool away = status == ZSTATUS_AWAY;
    for (uint32_t room : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM}) {
        for (const ZCFrameRecord& frame : m_frames.Records()) {
            uint32_t code = ZXRoomCode(away ? ZX_AWAY_BEGIN : ZX_AWAY_END, room);
            int32_t answer = m_control->Execute(Browser(frame), code, 0, nullptr, 0);
            if (answer == static_cast<int32_t>(ZSTATUS_NONE))
                continue;
            const std::string& name = room == ZX_DOMAIN_ROOM ? frame.domainRoom : frame.siteRoom;
            ZCBstr wide = MakeWideText(name);
            DWORD restored = away ? static_cast<DWORD>(ZSTATUS_AWAY) : static_cast<DWORD>(answer);
            m_engine->SetRoomStatus(wide.Get(), restored);
        }
    }
}

LRESULT ZCDispatcherWindow::OnStatusChange(WPARAM status, LPARAM browser) {
    if (!EngineOnline())
        return 0;
    uint32_t own = static_cast<uint32_t>(status & 0xFFFF);
    if (own == ZSTATUS_OFFLINE)
        return LeaveFrameRooms((status >> 16) == 0 ? ZC_LEAVE_OFFLINE : ZC_LEAVE_WHOLE_DOMAIN,
                               reinterpret_cast<HWND>(browser));
    Settings().GetOwnProperty("StartStatus")->SetInt(static_cast<int32_t>(own));
    if (browser == 0)
        return 1;
    std::string room = GetFrameRoom(reinterpret_cast<HWND>(browser));
    if (room.empty())
        return 0;
    if (Settings().GetOwnProperty("ShowStatusWarning")->GetBool())
        ShowWarningNote(IDS_NOTE_STATUS);
    ZCBstr wide = MakeWideText(room);
    return SUCCEEDED(m_engine->SetRoomStatus(wide.Get(), static_cast<DWORD>(status))) ? 1 : 0;
}

LRESULT ZCDispatcherWindow::OnGrantNumber(WPARAM userId, LPARAM browser) {
    if (!EngineOnline() || !FindFrame(browser))
        return 0;
    std::string room = GetFrameRoom(reinterpret_cast<HWND>(browser));
    ZCBstr wide = MakeWideText(room);
    return SUCCEEDED(m_engine->GrantNumber(wide.Get(), static_cast<DWORD>(userId))) ? 1 : 0;
}

LRESULT ZCDispatcherWindow::OnQueryUserInterests(WPARAM userId, LPARAM room) {
    std::string name;
    if (!EngineOnline() ||
        !ReadMessageText(reinterpret_cast<const void*>(room), ZC_MAX_ADDRESS, name))
        return 0;
    ZCBstr wide = MakeWideText(name);
    return SUCCEEDED(m_engine->QueryUserInterests(wide.Get(), static_cast<DWORD>(userId))) ? 1 : 0;
}

LRESULT ZCDispatcherWindow::OnGetLocations(WPARAM account, LPARAM text) {
    if (!EngineOnline())
        return 0;
    HRESULT result;
    if (account != 0) {
        ZCBstr number = MakeWideText(std::to_string(KIV_LOCATIONS_ACCOUNT));
        ZCBstr none = MakeWideText("");
        result = m_engine->QueryLocations(number.Get(), none.Get(), 1);
    } else {
        std::string first;
        if (!ReadMessageText(reinterpret_cast<const void*>(text), ZC_MAX_ADDRESS, first))
            return 0;
        std::string rooms;
        for (const ZCFrameRecord& frame : m_frames.Records()) {
            if (m_control && !frame.siteRoom.empty() &&
                m_control->Execute(Browser(frame), ZXRoomCode(ZX_IS_ROOM_JOINED, ZX_SITE_ROOM), 0,
                                   nullptr, 0) != 0)
                rooms += frame.siteRoom + "\n";
        }
        ZCBstr wideFirst = MakeWideText(first);
        ZCBstr wideRooms = MakeWideText(rooms);
        result = m_engine->QueryLocations(wideFirst.Get(), wideRooms.Get(), 2);
    }
    return SUCCEEDED(result) ? 1 : 0;
}

LRESULT ZCDispatcherWindow::OnSendRoomMessage(const Record& record) {
    ZCBytes message;
    if (!EngineOnline() || !FindFrame(static_cast<LPARAM>(record.dwData)) ||
        !ReadRoomMessage(record.data, record.size, message))
        return 0;
    std::string room = GetFrameRoom(reinterpret_cast<HWND>(record.dwData));
    BYTE* block = TaskCopy(message.data, message.size);
    if (!block)
        return 0;
    ZCBstr wide = MakeWideText(room);
    return CheckEngineCall(
               m_engine->SendRoomData(wide.Get(), block, static_cast<DWORD>(message.size)))
               ? 1
               : 0;
}

LRESULT ZCDispatcherWindow::OnSendUserMessage(const Record& record) {
    ZCUserMessage message;
    const ZCFrameRecord* frame = FindFrame(static_cast<LPARAM>(record.dwData));
    if (!EngineOnline() || !frame || !ReadUserMessage(record.data, record.size, message))
        return 0;
    const HWND sender = Browser(*frame);
    std::string room = message.selector == ZCD_SELECT_CURRENT_ROOM ? GetFrameRoom(sender)
                       : message.selector == ZCD_SELECT_SITE_ROOM  ? frame->siteRoom
                                                                   : frame->domainRoom;
    BYTE* block = TaskCopy(message.message.data, message.message.size);
    if (!block)
        return 0;
    ZCBstr wide = MakeWideText(room);
    if (!CheckEngineCall(m_engine->SendUserData(wide.Get(), message.peer, block,
                                                static_cast<DWORD>(message.message.size))))
        return 0;
    ++m_statistics.counters[ZSTAT_PRIVATE_MESSAGES];
    // The other frames in the room keep the message too.
    std::vector<uint8_t> echo = MakeFrameBlock(message.message.data, message.message.size);
    if (echo.empty() || !m_control)
        return 1;
    for (HWND other : FramesInRoom(room, sender))
        ExecuteFrame(other, ZXRoomCode(ZX_PRIVATE_ECHO, RoomKindOf(room)),
                     static_cast<int32_t>(message.peer), echo.data(),
                     static_cast<uint32_t>(echo.size()));
    return 1;
}

LRESULT ZCDispatcherWindow::SendClientMessage(WPARAM warn, LPARAM number) {
    uint32_t to = static_cast<uint32_t>(number);
    if (to == m_session.ownerNumber)
        return 0;
    if (warn && Settings().GetOwnProperty("ShowKivMsgWarning")->GetBool()) {
        ShowWarningNote(IDS_NOTE_KIV_MESSAGE, true, to);
        return 1;
    }
    return m_client.SendMessage(to, "") ? 1 : 0;
}

LRESULT ZCDispatcherWindow::OnAddToContacts(WPARAM, LPARAM number) {
    uint32_t who = static_cast<uint32_t>(number);
    if (m_client.IsInContacts(who)) {
        ShowInfoBox(std::string(), IDS_ALREADY_CONTACT);
        return 0;
    }
    m_client.AddContact(who);
    return 1;
}
