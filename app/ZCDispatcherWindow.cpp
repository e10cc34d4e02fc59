#include "ZCDispatcherWindow.h"

#include "BCException.h"
#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "IChatEngine.h"
#include "ZCBrowserFinder.h"
#include "ZCBrowserRules.h"
#include "ZCEngineRequests.h"
#include "ZCHubRecords.h"
#include "ZCMessageText.h"
#include "ZCWideText.h"
#include "ZIFrameControl.h"
#include "ZIUrlOpener.h"

#include <cstdio>

namespace {

// Longest text the hub takes from a message pointer.
constexpr size_t kMaxMessageText = 4096;

// The diagnostic file of ZM_DEBUG_LOG.
constexpr char kDebugLogFile[] = "c:\\a.txt";

// Whether a message's parameters hold a text pointer; ZM_REENTER_ROOMS only in its text form.
enum class Text { None, Always, ReenterForm };

// A setting of the live store that is on; off while no store is there.
bool BrowserSettingOn(const char* name) {
    BCPreferenceStore* store = BCPreferenceStore::GetModuleStore();
    if (!store)
        return false;
    try {
        return store->GetCollection().GetProperty(name)->GetBool();
    } catch (const BCException&) {
        return false;
    }
}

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
    {ZM_BROWSER_MOVED, &ZCDispatcherWindow::RelayBrowserMoved, Text::None},
    {ZM_BROWSER_PLACEMENT, &ZCDispatcherWindow::RelayBrowserPlacement, Text::None},
    {ZM_BROWSER_CLOSED, &ZCDispatcherWindow::OnBrowserClosed, Text::None},
    {ZM_IS_KNOWN_WINDOW, &ZCDispatcherWindow::IsKnownBrowserWindow, Text::None},
    {ZM_BROWSER_EVENT, &ZCDispatcherWindow::OnBrowserEvent, Text::None},
    {ZM_FIND_ADDRESS_BAR, &ZCDispatcherWindow::OnFindAddressBar, Text::None},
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
    {ZM_OPEN_LINK, &ZCDispatcherWindow::OpenLink, Text::Always},
    {ZM_HOT_PLACES_CLOSED, &ZCDispatcherWindow::OnHotPlacesClosed, Text::None},
    {ZM_FRAME_ACTIVATED, &ZCDispatcherWindow::AnswerOne, Text::None},
    {ZM_TRAY_NOTIFY, &ZCDispatcherWindow::AnswerOne, Text::None},
    {ZM_SHOW_HOT_PLACES, &ZCDispatcherWindow::AnswerZero, Text::None},
    {ZM_NAVIGATE, &ZCDispatcherWindow::NavigateFrame, Text::Always},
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
    {ZM_READ_FRAME_ADDRESS, &ZCDispatcherWindow::OnFrameAddress, Text::None},
    {ZM_HOT_PLACES_MODE, &ZCDispatcherWindow::OnHotPlacesMode, Text::None},
    {ZM_FRAME_TOPMOST, &ZCDispatcherWindow::OnFrameTopmost, Text::None},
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
    // The text counts only when it ends within the record; the navigation half has none.
    std::string text;
    ReadRecordText(record.data, record.size, record.size, text);
    HWND frame = reinterpret_cast<HWND>(m_addressBars.TypedHandshake(record.dwData, text));
    if (!frame)
        return 1;
    if (BrowserSettingOn("SetWaitBeforeConnectNewURL")) {
        // The frame waits its time, then asks for the address with ZM_ENTER_ROOM (-1).
        if (m_control)
            m_control->Execute(frame, ZX_ROOM_CONNECTING, 1, nullptr, 0);
    } else {
        SendFrameUrl(frame, nullptr, true, false);
    }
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

// --- Browser windows and address bars -----------------------------------------------------

namespace {

// Longest address the hub reads from a message pointer.
constexpr size_t kMaxAddressText = 2048;
// The browser's address bar is another process's window: a hung browser must not hang the hub.
constexpr UINT kBrowserSendTimeoutMs = 5000;
// The Enter key as the browser gets it from the keyboard.
constexpr WPARAM kEnterKey = 13;
constexpr LPARAM kEnterKeyData = 0x1C0001;

// The text of the browser's address-bar edit, at most 255 characters.
bool ReadEditText(HWND edit, std::string& text) {
    char buffer[ZC_ADDRESS_TEXT_SIZE] = {};
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutA(edit, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                               SMTO_ABORTIFHUNG, kBrowserSendTimeoutMs, &length))
        return false;
    buffer[sizeof buffer - 1] = '\0';
    text = buffer;
    return true;
}

} // namespace

void ZCDispatcherWindow::SetActiveFrame(HWND frame) {
    if (frame == m_activeFrame)
        return;
    m_activeFrame = frame;
    if (frame && m_control)
        m_control->Execute(frame, ZX_SAVE_LAYOUT, 0, nullptr, 0);
}

void ZCDispatcherWindow::SendFrameUrl(HWND handle, const char* text, bool typed, bool store) {
    std::string address = text ? text : "";
    if (address.size() >= ZC_ADDRESS_TEXT_SIZE)
        address.resize(ZC_ADDRESS_TEXT_SIZE - 1);
    ZCWindowId frame =
        m_addressBars.ReadAddress(reinterpret_cast<ZCWindowId>(handle), address, store);
    if (!frame)
        return;
    std::vector<uint8_t> bytes = MakeFrameUrlRecord(address, typed);
    COPYDATASTRUCT copy = {frame, static_cast<DWORD>(bytes.size()), bytes.data()};
    ::SendMessageA(Handle(), WM_COPYDATA, ZCD_FRAME_URL, reinterpret_cast<LPARAM>(&copy));
}

void ZCDispatcherWindow::ReadFrameAddress(HWND browser, bool typed) {
    HWND edit = reinterpret_cast<HWND>(m_addressBars.EditOf(reinterpret_cast<ZCWindowId>(browser)));
    std::string text;
    if (edit && ReadEditText(edit, text))
        SendFrameUrl(browser, text.c_str(), typed, true);
}

LRESULT ZCDispatcherWindow::OnFindAddressBar(WPARAM browser, LPARAM kind) {
    const int findKind = kind == ZC_FIND_EXPLORER_ONLY ? ZC_FIND_EXPLORER_ONLY : ZC_FIND_ANY_CLASS;
    HWND found =
        FindAddressBarEdit(m_addressBars, reinterpret_cast<HWND>(browser), findKind, Handle());
    if (found)
        m_browserCounts.browserKinds |= static_cast<uint8_t>(findKind);
    return reinterpret_cast<LRESULT>(found);
}

LRESULT ZCDispatcherWindow::OnFrameAddress(WPARAM edit, LPARAM browser) {
    HWND frame = reinterpret_cast<HWND>(browser);
    if (edit == 0 || static_cast<LONG_PTR>(edit) == -1) {
        ReadFrameAddress(frame, static_cast<LONG_PTR>(edit) == -1);
        return 1;
    }
    // Only the pair that the address-bar search registered: the hub posts this to itself.
    if (m_addressBars.EditOf(reinterpret_cast<ZCWindowId>(frame)) != edit)
        return 0;
    RegisterFrame(frame, reinterpret_cast<HWND>(edit));
    return StartFrameRooms(frame);
}

ZCFrameRecord* ZCDispatcherWindow::FindFrameRecord(HWND frame) {
    for (ZCFrameRecord& record : m_frames) {
        if (record.frame == reinterpret_cast<ZCWindowId>(frame))
            return &record;
    }
    return nullptr;
}

void ZCDispatcherWindow::RegisterFrame(HWND frame, HWND edit) {
    // With an empty address: the rooms name themselves once an address is read.
    if (ZCFrameRecord* known = FindFrameRecord(frame)) {
        known->siteRoom.clear();
        known->domainRoom.clear();
        return;
    }
    ZCFrameRecord record;
    record.frame = reinterpret_cast<ZCWindowId>(frame);
    record.chatWindow =
        reinterpret_cast<ZCWindowId>(m_control ? m_control->AddFrame(frame) : nullptr);
    record.edit = reinterpret_cast<ZCWindowId>(edit);
    m_frames.push_back(record);
}

LRESULT ZCDispatcherWindow::StartFrameRooms(HWND frame) {
    // The rooms' side of a new browser goes here: the room states the frame shows, special
    // addresses and the largest number of frames. The address itself is read only online;
    // otherwise the rooms are entered once the connection is ready.
    if (m_connection.Offline())
        return 2;
    if (!m_connection.Online())
        return 1;
    ReadFrameAddress(frame, false);
    return 0;
}

LRESULT ZCDispatcherWindow::IsKnownBrowserWindow(WPARAM window, LPARAM) {
    return m_addressBars.IsKnown(window) ? 1 : 0;
}

LRESULT ZCDispatcherWindow::OnBrowserEvent(WPARAM browser, LPARAM type) {
    if (!m_addressBars.IsFrame(browser))
        return 0;
    for (uint32_t answered : ZC_BROWSER_EVENTS_ANSWERED_AT_ONCE) {
        if (static_cast<uint32_t>(type) == answered)
            return 1;
    }
    return m_control ? m_control->Execute(reinterpret_cast<HWND>(browser), ZX_GET_DOCK_POSITION, 0,
                                          nullptr, 0)
                     : 0;
}

LRESULT ZCDispatcherWindow::OnBrowserClosed(WPARAM browser, LPARAM) {
    if (!m_addressBars.IsFrame(browser))
        return 1;
    m_addressBars.Remove(browser);
    // The frame closes itself and reports back with ZM_LEAVE_FRAME_ROOMS.
    if (m_control)
        m_control->Execute(reinterpret_cast<HWND>(browser), ZX_CLOSE_FRAME, ZX_CLOSE_BROWSER_GONE,
                           nullptr, 0);
    return 1;
}

void ZCDispatcherWindow::RelayToChatFrame(UINT message, HWND browser, LPARAM value) {
    ZCFrameRecord* record = FindFrameRecord(browser);
    if (record && record->chatWindow)
        ::SendMessageA(reinterpret_cast<HWND>(record->chatWindow), message, 0, value);
}

LRESULT ZCDispatcherWindow::RelayBrowserMoved(WPARAM browser, LPARAM flag) {
    RelayToChatFrame(ZM_BROWSER_MOVED, reinterpret_cast<HWND>(browser), flag);
    return 1;
}

LRESULT ZCDispatcherWindow::RelayBrowserPlacement(WPARAM browser, LPARAM value) {
    RelayToChatFrame(ZM_BROWSER_PLACEMENT, reinterpret_cast<HWND>(browser), value);
    return 1;
}

LRESULT ZCDispatcherWindow::OnFrameTopmost(WPARAM browser, LPARAM flag) {
    if (m_activeFrame && m_control)
        m_control->Execute(reinterpret_cast<HWND>(browser), ZX_SET_TOPMOST,
                           static_cast<int32_t>(flag), nullptr, 0);
    return 1;
}

bool ZCDispatcherWindow::TypeAddress(HWND browser, const std::string& address) {
    HWND edit = reinterpret_cast<HWND>(m_addressBars.EditOf(reinterpret_cast<ZCWindowId>(browser)));
    if (!edit)
        return false;
    DWORD_PTR ignored = 0;
    if (!::SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(address.c_str()),
                               SMTO_ABORTIFHUNG, kBrowserSendTimeoutMs, &ignored))
        return false;
    ::SetForegroundWindow(::GetAncestor(edit, GA_ROOT));
    ::PostMessageA(edit, WM_KEYDOWN, kEnterKey, kEnterKeyData);
    ::PostMessageA(edit, WM_KEYUP, kEnterKey, kEnterKeyData);
    ReadFrameAddress(browser, true);
    return true;
}

LRESULT ZCDispatcherWindow::NavigateFrame(WPARAM address, LPARAM browser) {
    std::string text;
    if (ReadMessageText(reinterpret_cast<const void*>(address), kMaxAddressText, text))
        TypeAddress(reinterpret_cast<HWND>(browser), StripDomainPrefix(text));
    return 1;
}

LRESULT ZCDispatcherWindow::OpenLink(WPARAM command, LPARAM address) {
    std::string text;
    if (address)
        ReadMessageText(reinterpret_cast<const void*>(address), kMaxAddressText, text);
    ZCLink link = ParseLink(static_cast<uint32_t>(command), text);
    ZCLinkAction action = ChooseLinkAction(link, m_activeFrame != nullptr,
                                           BrowserSettingOn("OpenBannerInSameWindow"));
    const bool opened = action == ZCLinkAction::NavigateActiveFrame
                            ? TypeAddress(m_activeFrame, link.address)
                        : action == ZCLinkAction::OpenThroughClient
                            ? m_urlOpener && m_urlOpener->OpenUrl(link.address)
                            : false;
    if (!opened)
        action = ZCLinkAction::None;
    m_browserCounts.CountOpenedLink(link, action);
    return 1;
}
