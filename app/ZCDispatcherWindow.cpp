#include "ZCDispatcherWindow.h"

#include "IChatEngine.h"
#include "ZCEngineRequests.h"
#include "ZCHubRecords.h"
#include "ZCMessageText.h"
#include "ZCWideText.h"
#include "ZIFrameControl.h"

#include <cstdio>

namespace {

// Longest text the hub takes from a message pointer.
constexpr size_t kMaxMessageText = 4096;

// The diagnostic file of ZM_DEBUG_LOG.
constexpr char kDebugLogFile[] = "c:\\a.txt";

// Whether a message's parameters hold a text pointer; ZM_REENTER_ROOMS only in its text form.
enum class Text { None, Always, ReenterForm };

} // namespace

struct ZCDispatcherWindow::MessageEntry {
    UINT message;
    LRESULT (ZCDispatcherWindow::*handler)(WPARAM, LPARAM);
    Text text;
};

// Every message of the hub. ZM_BAR_OFFSET_QUERY is not among them: the web search bar gets the
// default answer 0.
const ZCDispatcherWindow::MessageEntry ZCDispatcherWindow::kMessages[] = {
    {WM_COPYDATA, &ZCDispatcherWindow::OnCopyData, Text::None},
    {WM_HOTKEY, &ZCDispatcherWindow::OnHotKey, Text::None},
    {WM_ENDSESSION, &ZCDispatcherWindow::OnEndSession, Text::None},
    {ZM_BROWSER_MOVED, &ZCDispatcherWindow::AnswerOne, Text::None},
    {ZM_BROWSER_PLACEMENT, &ZCDispatcherWindow::AnswerOne, Text::None},
    {ZM_BROWSER_CLOSED, &ZCDispatcherWindow::AnswerOne, Text::None},
    {ZM_IS_KNOWN_WINDOW, &ZCDispatcherWindow::AnswerZero, Text::None},
    {ZM_BROWSER_EVENT, &ZCDispatcherWindow::AnswerZero, Text::None},
    {ZM_FIND_ADDRESS_BAR, &ZCDispatcherWindow::AnswerZero, Text::None},
    {ZM_SITE_ROOM_LOCK, &ZCDispatcherWindow::AnswerOne, Text::None},
    {ZM_AUTHORIZER_REPLY, &ZCDispatcherWindow::OnAuthorizerReply, Text::None},
    {ZM_ENGINE_PROGRESS, &ZCDispatcherWindow::AnswerOne, Text::None},
    {ZM_GET_SERVER_IP, &ZCDispatcherWindow::OnGetServerAddress, Text::None},
    {ZM_COPY_ROOM_FROM_PEERS, &ZCDispatcherWindow::OnCopyRoomFromPeers, Text::None},
    {ZM_GET_ACTIVE_FRAME, &ZCDispatcherWindow::OnGetActiveFrame, Text::None},
    {ZM_SHOW_CLIENT_USER_INFO, &ZCDispatcherWindow::AnswerOne, Text::None},
    {ZM_LEAVE_FRAME_ROOMS, &ZCDispatcherWindow::AnswerZero, Text::None},
    {ZM_QUIT, &ZCDispatcherWindow::OnQuit, Text::None},
    {ZM_FRAME_CLOSED, &ZCDispatcherWindow::OnFrameClosed, Text::None},
    {ZM_ADD_TO_CONTACTS, &ZCDispatcherWindow::AnswerZero, Text::None},
    {ZM_SET_STATUS, &ZCDispatcherWindow::AnswerZero, Text::None},
    {ZM_PLAY_SOUND, &ZCDispatcherWindow::AnswerOne, Text::Always},
    {ZM_PUBLIC_LINE_SENT, &ZCDispatcherWindow::AnswerZero, Text::None},
    {ZM_QUERY_USER_INTERESTS, &ZCDispatcherWindow::AnswerZero, Text::Always},
    {ZM_SET_ENGINE_VALUE, &ZCDispatcherWindow::OnSetEngineValue, Text::None},
    {ZM_HOT_PLACES_QUERY, &ZCDispatcherWindow::AnswerZero, Text::None},
    {ZM_OPEN_LINK, &ZCDispatcherWindow::AnswerOne, Text::Always},
    {ZM_HOT_PLACES_CLOSED, &ZCDispatcherWindow::OnHotPlacesClosed, Text::None},
    {ZM_FRAME_ACTIVATED, &ZCDispatcherWindow::AnswerOne, Text::None},
    {ZM_TRAY_NOTIFY, &ZCDispatcherWindow::AnswerOne, Text::None},
    {ZM_SHOW_HOT_PLACES, &ZCDispatcherWindow::AnswerZero, Text::None},
    {ZM_NAVIGATE, &ZCDispatcherWindow::AnswerOne, Text::Always},
    {ZM_SHOW_PREFERENCES, &ZCDispatcherWindow::AnswerOne, Text::None},
    {ZM_REENTER_ROOMS, &ZCDispatcherWindow::AnswerOne, Text::ReenterForm},
    {ZM_GRANT_NUMBER, &ZCDispatcherWindow::AnswerZero, Text::None},
    {ZM_SEND_CLIENT_MESSAGE, &ZCDispatcherWindow::AnswerZero, Text::None},
    {ZM_DISCONNECT, &ZCDispatcherWindow::AnswerZero, Text::None},
    {ZM_ENTER_ROOM, &ZCDispatcherWindow::AnswerZero, Text::None},
    {ZM_ROOM_PAUSED, &ZCDispatcherWindow::AnswerOne, Text::Always},
    {ZM_GET_STATE, &ZCDispatcherWindow::GetConnectionState, Text::None},
    {ZM_TOTAL_USERS, &ZCDispatcherWindow::OnTotalUsers, Text::Always},
    {ZM_GET_LOCATIONS, &ZCDispatcherWindow::AnswerZero, Text::Always},
    {ZM_DEBUG_LOG, &ZCDispatcherWindow::OnDebugLog, Text::Always},
    {ZM_IS_IN_CONTACTS, &ZCDispatcherWindow::AnswerZero, Text::None},
    {ZM_INVITE_FRIEND, &ZCDispatcherWindow::AnswerZero, Text::Always},
    {ZM_PREFS_OWNER_INFO, &ZCDispatcherWindow::AnswerOne, Text::None},
    {ZM_PREFS_CLOSED, &ZCDispatcherWindow::AnswerOne, Text::None},
    {ZM_READ_FRAME_ADDRESS, &ZCDispatcherWindow::AnswerOne, Text::None},
    {ZM_HOT_PLACES_MODE, &ZCDispatcherWindow::OnHotPlacesMode, Text::None},
    {ZM_FRAME_TOPMOST, &ZCDispatcherWindow::AnswerOne, Text::None},
};

struct ZCDispatcherWindow::RecordEntry {
    uint32_t kind;
    LRESULT (ZCDispatcherWindow::*handler)(const Record&);
    // A report of the chat engine: ignored while the hub is quitting.
    bool engineReport;
};

// Every record kind of the hub; any other kind answers 1 and does nothing.
const ZCDispatcherWindow::RecordEntry ZCDispatcherWindow::kRecords[] = {
    {ZCD_TYPED_ADDRESS, &ZCDispatcherWindow::OnTypedAddressRecord, false},
    {ZCD_FRAME_URL, &ZCDispatcherWindow::OnFrameUrlRecord, false},
    {ZCD_ROOM_JOINED, &ZCDispatcherWindow::OnRoomRecord, true},
    {ZCD_ROOM_DATA, &ZCDispatcherWindow::OnRoomDataRecord, true},
    {ZCD_USER_INFO, &ZCDispatcherWindow::OnUserInfoRecord, true},
    {ZCD_SEND_ROOM_MESSAGE, &ZCDispatcherWindow::OnSendRoomMessage, false},
    {ZCD_SEND_USER_MESSAGE, &ZCDispatcherWindow::OnSendUserMessage, false},
    {ZCD_ROOM_KEEPALIVE, &ZCDispatcherWindow::OnRoomKeepAlive, false},
    {ZCD_MAIL_TO, &ZCDispatcherWindow::OnMailTo, false},
    {ZCD_TRACE_USER_JOINED, &ZCDispatcherWindow::OnTraceRecord, true},
    {ZCD_TRACE_USER_LEFT, &ZCDispatcherWindow::OnTraceRecord, true},
    {ZCD_TRACE_GROUP_JOINED, &ZCDispatcherWindow::OnTraceRecord, true},
    {ZCD_TRACE_GROUP_LEADER_QUIT, &ZCDispatcherWindow::OnTraceRecord, true},
    {ZCD_HOT_PLACES_SITES, &ZCDispatcherWindow::OnHotPlacesRecord, true},
    {ZCD_USER_INTERESTS, &ZCDispatcherWindow::OnUserInterestsRecord, true},
    {ZCD_OWN_INFO, &ZCDispatcherWindow::OnOwnInfoRecord, false},
    {ZCD_ENGINE_ERROR, &ZCDispatcherWindow::OnEngineErrorRecord, true},
    {ZCD_HOT_PLACES_DOMAINS, &ZCDispatcherWindow::OnHotPlacesDomainsRecord, true},
};

ZCDispatcherWindow::ZCDispatcherWindow() {
    SetAutoDelete(true);
}

ZCDispatcherWindow::~ZCDispatcherWindow() = default;

bool ZCDispatcherWindow::CreateHub() {
    std::string className = RegisterAnonymousClass(0);
    RECT none = {0, 0, 0, 0};
    return !className.empty() &&
           CreateEx(0, className.c_str(), kZCDispatcherWindowTitle, 0, none, nullptr, 0);
}

int ZCDispatcherWindow::Start() {
    return 0;
}

void ZCDispatcherWindow::Logout(bool withStatistics) {
    (void)withStatistics;
    m_session.quitting = true;
    Shutdown();
}

void ZCDispatcherWindow::Shutdown() {
    PostQuitMessage(0);
}

void ZCDispatcherWindow::PostNcDestroy() {
    if (m_end) {
        m_end->gone = true;
        m_end->ownerNumber = m_session.ownerNumber;
    }
    FwWindow::PostNcDestroy();
}

bool ZCDispatcherWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    for (const MessageEntry& entry : kMessages) {
        if (entry.message == message) {
            result = (this->*entry.handler)(wParam, lParam);
            return true;
        }
    }
    return false;
}

bool ZCDispatcherWindow::PreTranslateMessage(MSG* message) {
    // A message that carries a text pointer is only ever sent; one found in the queue was
    // posted by someone else and is dropped.
    if (message->hwnd != Handle())
        return false;
    for (const MessageEntry& entry : kMessages) {
        if (entry.message != message->message)
            continue;
        if (entry.text == Text::Always)
            return true;
        if (entry.text == Text::ReenterForm) {
            LONG_PTR form = message->lParam;
            return form != 0 && form != -1 && form != 1 && form != 2;
        }
        return false;
    }
    return false;
}

LRESULT ZCDispatcherWindow::OnCopyData(WPARAM kind, LPARAM record) {
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(record);
    if (!copy || (copy->cbData && !copy->lpData))
        return 1;
    for (const RecordEntry& entry : kRecords) {
        if (entry.kind != kind)
            continue;
        if (entry.engineReport && m_session.quitting)
            return 1;
        Record view = {copy->dwData, copy->lpData, copy->cbData};
        return (this->*entry.handler)(view);
    }
    return 1;
}

LRESULT ZCDispatcherWindow::OnEndSession(WPARAM, LPARAM) {
    Default();
    return OnQuit(0, 0);
}

LRESULT ZCDispatcherWindow::OnHotKey(WPARAM id, LPARAM) {
    if (m_activeFrame && m_control)
        m_control->Execute(m_activeFrame, ZX_HOT_KEY, static_cast<int32_t>(id), nullptr, 0);
    return 1;
}

LRESULT ZCDispatcherWindow::OnGetActiveFrame(WPARAM, LPARAM) {
    if (!m_session.loggedIn)
        return -1;
    return reinterpret_cast<LRESULT>(m_activeFrame);
}

LRESULT ZCDispatcherWindow::OnCopyRoomFromPeers(WPARAM, LPARAM browser) {
    if (browser == 0)
        return static_cast<LRESULT>(m_session.ownerNumber);
    return 1;
}

LRESULT ZCDispatcherWindow::OnGetServerAddress(WPARAM, LPARAM) {
    return static_cast<LRESULT>(m_connection.ServerAddress());
}

LRESULT ZCDispatcherWindow::OnAuthorizerReply(WPARAM, LPARAM) {
    // The reply is taken only from the program's own notification callback; nothing of a
    // message's own parameters is trusted. No reply is waiting.
    return 0;
}

LRESULT ZCDispatcherWindow::OnQuit(WPARAM, LPARAM) {
    if (!m_session.loggedIn) {
        PostQuitMessage(0);
        return 1;
    }
    m_session.quitting = true;
    // No frame is open: the logout runs at once.
    Logout(true);
    return 1;
}

LRESULT ZCDispatcherWindow::OnFrameClosed(WPARAM flag, LPARAM) {
    if (flag == 0 && !m_session.quitting)
        return 1;
    Logout(true);
    return 1;
}

LRESULT ZCDispatcherWindow::OnSetEngineValue(WPARAM type, LPARAM value) {
    if (m_session.quitting)
        return 1;
    if (!m_engine || !m_connection.Online())
        return 0;
    ZCEngineValueCall call =
        MakeEngineValueCall(static_cast<uint32_t>(type), static_cast<int32_t>(value));
    ZCBstr text;
    if (call.hasText)
        text = MakeWideText(call.text);
    HRESULT hr = m_engine->SetEngineValue(0, call.flag, call.code, text.Get(), 0);
    return SUCCEEDED(hr) ? 1 : 0;
}

LRESULT ZCDispatcherWindow::OnHotPlacesClosed(WPARAM, LPARAM) {
    m_hotPlacesWindow = nullptr;
    return 1;
}

LRESULT ZCDispatcherWindow::OnHotPlacesMode(WPARAM, LPARAM mode) {
    m_hotPlacesMode = mode ? 1 : 0;
    return 1;
}

LRESULT ZCDispatcherWindow::GetConnectionState(WPARAM, LPARAM) {
    return m_connection.ReportedState();
}

LRESULT ZCDispatcherWindow::OnTotalUsers(WPARAM, LPARAM) {
    // The count is only ever formatted into a text that nobody sees; the text pointer is not
    // read.
    return 1;
}

LRESULT ZCDispatcherWindow::OnDebugLog(WPARAM first, LPARAM second) {
    // Only a sender of this thread may have its texts written: another process could point the
    // hub at any of its memory.
    if (!IsOwnThreadSend())
        return 1;
    std::string a, b;
    if (!ReadMessageText(reinterpret_cast<const void*>(first), kMaxMessageText, a) ||
        !ReadMessageText(reinterpret_cast<const void*>(second), kMaxMessageText, b))
        return 1;
    if (FILE* file = std::fopen(kDebugLogFile, "a")) {
        std::fprintf(file, "%s %s", a.c_str(), b.c_str());
        std::fclose(file);
    }
    return 1;
}

// --- Records ------------------------------------------------------------------------------
// No frame is in any room yet: a well-formed room record finds no frame and is dropped.

LRESULT ZCDispatcherWindow::OnRoomRecord(const Record& record) {
    ZCRoomRecord room;
    ReadRoomRecord(record.data, record.size, room);
    return 1;
}

LRESULT ZCDispatcherWindow::OnRoomDataRecord(const Record& record) {
    ZCRoomRecord room;
    ReadRoomData(record.data, record.size, room);
    return 1;
}

LRESULT ZCDispatcherWindow::OnUserInfoRecord(const Record& record) {
    ZCUserInfoRecord info;
    ReadUserInfo(record.data, record.size, info);
    return 1;
}

LRESULT ZCDispatcherWindow::OnUserInterestsRecord(const Record& record) {
    std::string room;
    std::vector<uint8_t> encoded;
    ReadUserInterests(record.data, record.size, static_cast<uint32_t>(record.dwData), room,
                      encoded);
    return 1;
}

LRESULT ZCDispatcherWindow::OnHotPlacesRecord(const Record& record) {
    // Passed on only to an open Vuv Irevud window, and only when every entry is there.
    if (m_hotPlacesWindow &&
        CheckHotPlaces(static_cast<uint32_t>(record.dwData), record.data, record.size, false)) {
        COPYDATASTRUCT copy = {record.dwData, static_cast<DWORD>(record.size),
                               const_cast<void*>(record.data)};
        ::SendMessageA(m_hotPlacesWindow, ZM_HOT_PLACES_RESULT, reinterpret_cast<WPARAM>(&copy), 0);
    }
    return 1;
}

LRESULT ZCDispatcherWindow::OnHotPlacesDomainsRecord(const Record& record) {
    if (m_hotPlacesWindow &&
        CheckHotPlaces(static_cast<uint32_t>(record.dwData), record.data, record.size, true)) {
        COPYDATASTRUCT copy = {record.dwData, static_cast<DWORD>(record.size),
                               const_cast<void*>(record.data)};
        ::SendMessageA(m_hotPlacesWindow, ZM_HOT_PLACES_RESULT, reinterpret_cast<WPARAM>(&copy), 1);
    }
    return 1;
}

LRESULT ZCDispatcherWindow::OnEngineErrorRecord(const Record& record) {
    ZCEngineError error;
    if (ReadEngineError(static_cast<uint32_t>(record.dwData), record.data, record.size, error) &&
        error.value == ZCD_ENGINE_ERROR_NO_HOT_PLACES && m_hotPlacesWindow)
        ::SendMessageA(m_hotPlacesWindow, ZM_HOT_PLACES_ERROR, error.category,
                       ZCD_ENGINE_ERROR_NO_HOT_PLACES);
    return 1;
}

LRESULT ZCDispatcherWindow::OnTypedAddressRecord(const Record& record) {
    // No address bar is registered yet: neither half of the handshake finds its entry.
    std::string text;
    ReadRecordText(record.data, record.size, ZC_MAX_ADDRESS, text);
    return 1;
}

LRESULT ZCDispatcherWindow::OnFrameUrlRecord(const Record& record) {
    std::string address;
    bool typed = false;
    ReadFrameUrl(record.data, record.size, address, typed);
    return 1;
}

LRESULT ZCDispatcherWindow::OnSendRoomMessage(const Record& record) {
    // The message goes to the current room of the frame, and no frame is registered: not sent.
    ZCBytes message;
    ReadRoomMessage(record.data, record.size, message);
    return 0;
}

LRESULT ZCDispatcherWindow::OnSendUserMessage(const Record& record) {
    ZCUserMessage message;
    ReadUserMessage(record.data, record.size, message);
    return 0;
}

LRESULT ZCDispatcherWindow::OnRoomKeepAlive(const Record& record) {
    std::string room;
    if (!ReadRecordText(record.data, record.size, ZC_MAX_ENGINE_TEXT, room) || !m_engine)
        return 0;
    ZCBstr name = MakeWideText(room);
    return SUCCEEDED(m_engine->JoinRoom(name.Get(), nullptr)) ? 1 : 0;
}

LRESULT ZCDispatcherWindow::OnMailTo(const Record& record) {
    std::string address;
    ReadRecordText(record.data, record.size, kMaxMessageText, address);
    return 1;
}

LRESULT ZCDispatcherWindow::OnOwnInfoRecord(const Record& record) {
    ZCOwnInfo info;
    ReadOwnInfo(record.data, record.size, info);
    return 1;
}

LRESULT ZCDispatcherWindow::OnTraceRecord(const Record&) {
    // Trace reports have no effect.
    return 1;
}
