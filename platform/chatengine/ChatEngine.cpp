#include "ChatEngine.h"

#include <cstdio>

#include "EngineLog.h"
#include "EngineText.h"
#include "ZCEngineReports.h"

using kivsim::WireWriter;

namespace {

// Frees a block handed over to the engine, whatever becomes of the call.
class TaskMemBlock {
public:
    explicit TaskMemBlock(void* block) : m_block(block) {}
    ~TaskMemBlock() { CoTaskMemFree(m_block); }
    TaskMemBlock(const TaskMemBlock&) = delete;
    TaskMemBlock& operator=(const TaskMemBlock&) = delete;

private:
    void* m_block;
};

std::string Hr(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

std::string Num(unsigned long value) {
    return std::to_string(value);
}

// The entries of a Vuv Irevud answer as " address users" each, read no further than its bytes:
// the log shows what the program was told.
std::string HotPlacesText(const std::vector<uint8_t>& bytes, uint32_t value, bool domains) {
    std::string text;
    size_t at = 0;
    const size_t countSize = domains ? 4 : 2;
    for (uint32_t entry = 0; entry < value >> 16; ++entry) {
        if (bytes.size() - at < 2)
            break;
        at += 2;
        size_t end = at;
        while (end < bytes.size() && bytes[end] != 0)
            ++end;
        if (end == bytes.size() || bytes.size() - end - 1 < 2 + countSize)
            break;
        std::string address(bytes.begin() + at, bytes.begin() + end);
        at = end + 1 + 2;
        uint32_t users = 0;
        for (size_t i = 0; i < countSize; ++i)
            users |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
        at += countSize;
        text += " " + kivsim::LogQuoted(address) + " " + std::to_string(users);
    }
    return text;
}

std::string Window(HWND window) {
    char text[16];
    std::snprintf(text, sizeof text, "%p", static_cast<void*>(window));
    return text;
}

// Every slot body runs inside this: no exception may leave a COM method.
template <class Body> HRESULT Guarded(const char* slot, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        try {
            EngineLog::Format("%s failed inside", slot);
        } catch (...) {
        }
        return E_UNEXPECTED;
    }
}

} // namespace

ChatEngine::ChatEngine() : m_thread(GetCurrentThreadId()), m_window(*this) {
    EngineLog::Line("engine created");
}

ChatEngine::~ChatEngine() {
    m_connection.Stop();
    EngineLog::Line("engine released");
}

STDMETHODIMP ChatEngine::QueryInterface(REFIID iid, void** out) {
    return standin::QueryOne<IChatEngine>(this, IID_IChatEngine, iid, out);
}

HRESULT ChatEngine::Check(Stage needed) const {
    // The engine is an apartment object: its state and its window belong to one thread.
    if (GetCurrentThreadId() != m_thread)
        return RPC_E_WRONG_THREAD;
    return m_stage >= needed ? S_OK : E_FAIL;
}

HRESULT ChatEngine::SendFrame(Stage needed, const std::vector<uint8_t>& frame) {
    HRESULT result = Check(needed);
    if (FAILED(result))
        return result;
    return m_connection.Send(frame) ? S_OK : E_FAIL;
}

HRESULT ChatEngine::SendLine(const std::vector<uint8_t>& frame) {
    HRESULT result = Check(kServed);
    if (FAILED(result))
        return result;
    // A close behind what the reader has not read shows only once it is read: a line sent now
    // might go to a socket the service has left, and be lost without a word.
    if (m_connection.Behind() && !m_connection.Closed())
        return E_PENDING;
    return m_connection.Send(frame) ? S_OK : E_FAIL;
}

HRESULT ChatEngine::Finish(HRESULT result, const std::string& call) const {
    EngineLog::Line(call + " -> " + Hr(result));
    return result;
}

STDMETHODIMP ChatEngine::Disconnect() {
    return Guarded("Disconnect", [&] {
        if (GetCurrentThreadId() != m_thread)
            return Finish(RPC_E_WRONG_THREAD, "Disconnect()");
        m_connection.Stop();
        m_stage = kOffline;
        m_rooms.clear();
        return Finish(S_OK, "Disconnect()");
    });
}

STDMETHODIMP ChatEngine::Connect(BSTR address, DWORD port, const BYTE* ticket, DWORD ticketLength) {
    return Guarded("Connect", [&] {
        std::string dotted = EngineText::ToAnsi(address);
        // The ticket is a credential: the log shows its first 4 bytes at most.
        std::string call = "Connect(" + kivsim::LogQuoted(dotted) + ", " + Num(port) + ", ticket " +
                           (ticket && ticketLength >= 4 ? kivsim::TicketTag(ticket, 4) + "..."
                                                        : std::string("(none)")) +
                           ", " + Num(ticketLength) + ")";
        if (GetCurrentThreadId() != m_thread)
            return Finish(RPC_E_WRONG_THREAD, call);
        uint32_t server = 0;
        if (!address || !EngineText::ParseDotted(dotted, server) || port == 0 || port > 65535 ||
            !ticket || ticketLength != kivsim::kTicketSize)
            return Finish(E_INVALIDARG, call);
        if (m_connection.Active())
            return Finish(E_UNEXPECTED, call);
        m_stage = kOffline;
        m_rooms.clear();
        bool started = m_connection.Start(server, static_cast<uint16_t>(port), ticket,
                                          m_window.Handle(), EngineReportWindow::kWakeMessage);
        return Finish(started ? S_OK : E_FAIL, call);
    });
}

STDMETHODIMP ChatEngine::RequestChatService() {
    return Guarded("RequestChatService", [&] {
        HRESULT result = Check(kConnected);
        if (SUCCEEDED(result) && m_stage != kConnected)
            result = E_FAIL; // granted already
        if (SUCCEEDED(result))
            result = SendFrame(kConnected, WireWriter(kivsim::kService).Frame());
        return Finish(result, "RequestChatService()");
    });
}

STDMETHODIMP ChatEngine::JoinRoom(BSTR room, HWND target) {
    return Guarded("JoinRoom", [&] {
        std::string spelling = EngineText::ToAnsi(room);
        std::string call = "JoinRoom(" + kivsim::LogQuoted(spelling) + ", " + Window(target) + ")";
        if (spelling.empty() || (target && !IsWindow(target)))
            return Finish(E_INVALIDARG, call);
        if (!target)
            return Finish(SendFrame(kServed, WireWriter(kivsim::kRenew).Str(spelling).Frame()),
                          call);
        HRESULT result =
            SendFrame(kServed, WireWriter(kivsim::kJoin).Str(spelling).Ident(m_identity).Frame());
        if (SUCCEEDED(result)) {
            m_rooms[kivsim::RoomKey(spelling)] = Room{spelling, target};
            m_lastTarget = target;
        }
        return Finish(result, call);
    });
}

STDMETHODIMP ChatEngine::LeaveRoom(BSTR room) {
    return Guarded("LeaveRoom", [&] {
        std::string spelling = EngineText::ToAnsi(room);
        std::string call = "LeaveRoom(" + kivsim::LogQuoted(spelling) + ")";
        if (spelling.empty())
            return Finish(E_INVALIDARG, call);
        HRESULT result = SendFrame(kServed, WireWriter(kivsim::kLeave).Str(spelling).Frame());
        if (SUCCEEDED(result))
            m_rooms.erase(kivsim::RoomKey(spelling));
        return Finish(result, call);
    });
}

STDMETHODIMP ChatEngine::SetEngineValue(DWORD zero, BYTE flag, WORD code, BSTR text, DWORD zero2) {
    return Guarded("SetEngineValue", [&] {
        std::string value = EngineText::ToAnsi(text);
        std::string call = "SetEngineValue(" + Num(zero) + ", " + Num(flag) + ", " + Num(code) +
                           ", " + (text ? kivsim::LogQuoted(value) : std::string("null")) + ", " +
                           Num(zero2) + ")";
        return Finish(
            SendFrame(kConnected,
                      WireWriter(kivsim::kSetValue).U8(flag).U16(code).Str(value).Frame()),
            call);
    });
}

STDMETHODIMP ChatEngine::GrantNumber(BSTR room, DWORD userId) {
    return Guarded("GrantNumber", [&] {
        std::string spelling = EngineText::ToAnsi(room);
        std::string call = "GrantNumber(" + kivsim::LogQuoted(spelling) + ", " + Num(userId) + ")";
        if (spelling.empty())
            return Finish(E_INVALIDARG, call);
        return Finish(
            SendFrame(kServed, WireWriter(kivsim::kGrant).Str(spelling).U32(userId).Frame()), call);
    });
}

STDMETHODIMP ChatEngine::SetRoomStatus(BSTR room, DWORD status) {
    return Guarded("SetRoomStatus", [&] {
        std::string spelling = EngineText::ToAnsi(room);
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%lX", static_cast<unsigned long>(status));
        std::string call = "SetRoomStatus(" + kivsim::LogQuoted(spelling) + ", " + hex + ")";
        if (spelling.empty())
            return Finish(E_INVALIDARG, call);
        return Finish(
            SendFrame(kServed, WireWriter(kivsim::kStatus).Str(spelling).U32(status).Frame()),
            call);
    });
}

STDMETHODIMP ChatEngine::SetIdentity(BSTR nickname, BSTR description, BYTE anonymous, DWORD status,
                                     DWORD secondId) {
    return Guarded("SetIdentity", [&] {
        kivsim::Identity identity;
        identity.nick = EngineText::ToAnsi(nickname);
        identity.description = EngineText::ToAnsi(description);
        identity.anonymous = anonymous ? 1 : 0;
        identity.status = status;
        identity.secondId = secondId;
        std::string call = "SetIdentity(" + kivsim::LogQuoted(identity.nick) + ", " +
                           kivsim::LogQuoted(identity.description) + ", " + Num(anonymous) + ", " +
                           Num(status) + ", " + Num(secondId) + ")";
        HRESULT result = Check(kOffline);
        if (SUCCEEDED(result)) {
            m_identity = identity;
            m_nextInterest = 0;
        }
        return Finish(result, call);
    });
}

STDMETHODIMP ChatEngine::SetInterest(LONG category, BSTR text) {
    return Guarded("SetInterest", [&] {
        std::string value = EngineText::ToAnsi(text);
        std::string call =
            "SetInterest(" + std::to_string(category) + ", " + kivsim::LogQuoted(value) + ")";
        HRESULT result = Check(kOffline);
        if (SUCCEEDED(result) && (category < -1 || category > 0x7FFF))
            result = E_INVALIDARG;
        if (SUCCEEDED(result) && m_nextInterest >= kivsim::kInterestSlots)
            result = E_FAIL; // four slots after each SetIdentity
        if (SUCCEEDED(result)) {
            kivsim::Interest& slot = m_identity.interests[m_nextInterest++];
            slot.category = static_cast<int16_t>(category);
            slot.text = value;
        }
        return Finish(result, call);
    });
}

STDMETHODIMP ChatEngine::PublishInfo(BSTR room) {
    return Guarded("PublishInfo", [&] {
        std::string spelling = EngineText::ToAnsi(room);
        std::string call = "PublishInfo(" + kivsim::LogQuoted(spelling) + ")";
        if (spelling.empty())
            return Finish(E_INVALIDARG, call);
        return Finish(
            SendFrame(kServed,
                      WireWriter(kivsim::kPublish).Str(spelling).Ident(m_identity).Frame()),
            call);
    });
}

STDMETHODIMP ChatEngine::QueryHotPlaces(LONG category, BYTE mode) {
    return Guarded("QueryHotPlaces", [&] {
        std::string call = "QueryHotPlaces(" + std::to_string(category) + ", " + Num(mode) + ")";
        if (mode > 1)
            return Finish(E_INVALIDARG, call);
        return Finish(
            SendFrame(kServed, WireWriter(kivsim::kQueryHot).I32(category).U8(mode).Frame()), call);
    });
}

STDMETHODIMP ChatEngine::QueryUserInterests(BSTR room, DWORD userId) {
    return Guarded("QueryUserInterests", [&] {
        std::string spelling = EngineText::ToAnsi(room);
        std::string call =
            "QueryUserInterests(" + kivsim::LogQuoted(spelling) + ", " + Num(userId) + ")";
        if (spelling.empty())
            return Finish(E_INVALIDARG, call);
        return Finish(
            SendFrame(kServed,
                      WireWriter(kivsim::kQueryInterests).Str(spelling).U32(userId).Frame()),
            call);
    });
}

STDMETHODIMP ChatEngine::KeepAlive() {
    return Guarded("KeepAlive", [&] {
        return Finish(SendFrame(kConnected, WireWriter(kivsim::kKeepAlive).Frame()), "KeepAlive()");
    });
}

STDMETHODIMP ChatEngine::SendUserData(BSTR room, DWORD userId, BYTE* data, DWORD length) {
    TaskMemBlock block(data);
    return Guarded("SendUserData", [&] {
        std::string spelling = EngineText::ToAnsi(room);
        std::string call = "SendUserData(" + kivsim::LogQuoted(spelling) + ", " + Num(userId) +
                           ", " + Num(length) + " bytes)";
        if (!data && length)
            return Finish(E_POINTER, call);
        if (spelling.empty() || length > kivsim::kMaxData)
            return Finish(E_INVALIDARG, call);
        return Finish(
            SendLine(
                WireWriter(kivsim::kUserData).Str(spelling).U32(userId).Blob(data, length).Frame()),
            call);
    });
}

STDMETHODIMP ChatEngine::SendRoomData(BSTR room, BYTE* data, DWORD length) {
    TaskMemBlock block(data);
    return Guarded("SendRoomData", [&] {
        std::string spelling = EngineText::ToAnsi(room);
        std::string call =
            "SendRoomData(" + kivsim::LogQuoted(spelling) + ", " + Num(length) + " bytes)";
        if (!data && length)
            return Finish(E_POINTER, call);
        if (spelling.empty() || length > kivsim::kMaxData)
            return Finish(E_INVALIDARG, call);
        return Finish(
            SendLine(WireWriter(kivsim::kRoomData).Str(spelling).Blob(data, length).Frame()), call);
    });
}

STDMETHODIMP ChatEngine::QueryLocations(BSTR first, BSTR second, DWORD mode) {
    return Guarded("QueryLocations", [&] {
        std::string a = EngineText::ToAnsi(first), b = EngineText::ToAnsi(second);
        std::string call = "QueryLocations(" + kivsim::LogQuoted(a) + ", " + kivsim::LogQuoted(b) +
                           ", " + Num(mode) + ")";
        if (mode != 1 && mode != 2)
            return Finish(E_INVALIDARG, call);
        return Finish(
            SendFrame(kConnected,
                      WireWriter(kivsim::kQueryLocations).Str(a).Str(b).U32(mode).Frame()),
            call);
    });
}

namespace {

struct HubSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindHubWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<HubSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char title[64];
    if (process == search->process && GetWindowTextA(window, title, sizeof title) > 0 &&
        lstrcmpA(title, kZCDispatcherWindowTitle) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND ChatEngine::FindHub() {
    // Only a window of this process: the records carry pointers that are valid only here.
    HubSearch search = {GetCurrentProcessId(), nullptr};
    EnumWindows(&FindHubWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ChatEngine::TargetFor(const std::string& route) const {
    if (!route.empty()) {
        auto room = m_rooms.find(kivsim::RoomKey(route));
        if (room != m_rooms.end() && IsWindow(room->second.target))
            return room->second.target;
    }
    if (m_lastTarget && IsWindow(m_lastTarget))
        return m_lastTarget;
    return FindHub();
}

void ChatEngine::Progress(const char* step) {
    HWND hub = FindHub();
    if (!hub) {
        EngineLog::Format("progress (%s): no dispatcher window", step);
        return;
    }
    PostMessageA(hub, ZM_ENGINE_PROGRESS, 0, 0);
    EngineLog::Format("progress (%s) posted to %p", step, static_cast<void*>(hub));
}

void ChatEngine::DeliverQueued() {
    // One item at a time and no lock held while it is sent: a handler may call the engine, or
    // pump messages in a modal loop, which delivers the next items from a nested wake-up. A
    // slice is bounded in items and time; what is left waits for the next turn, after the
    // thread's other messages, so that a busy room never starves input, paint or timers.
    AddRef(); // a handler may release the last other reference
    try {
        const DWORD start = GetTickCount();
        EngineItem item;
        for (int delivered = 1; m_connection.Pop(item); ++delivered) {
            Deliver(item);
            if (delivered >= kSliceItems || GetTickCount() - start >= kSliceMs)
                break;
        }
        if (m_connection.HasQueued())
            m_window.ContinueLater();
    } catch (...) {
        EngineLog::Line("delivery failed");
    }
    Release();
}

void ChatEngine::Deliver(const EngineItem& item) {
    switch (item.kind) {
    case EngineItem::kOk:
        if (item.answered == kivsim::kHello && m_stage == kOffline) {
            m_stage = kConnected;
            Progress("connected");
        } else if (item.answered == kivsim::kService && m_stage == kConnected) {
            m_stage = kServed;
            Progress("service granted");
        }
        break;
    case EngineItem::kErr:
        EngineLog::Format("service refused request %u: %s", item.answered,
                          kivsim::LogQuoted(item.text).c_str());
        break;
    case EngineItem::kReport:
        DeliverReport(item);
        break;
    case EngineItem::kPaused:
        DeliverPaused(item);
        break;
    case EngineItem::kClosed:
        // From now on the calls fail. The close comes after every report the engine read, and
        // the program hears of it as an engine error of its own value; a close the program
        // asked for (Disconnect) is never delivered.
        EngineLog::Line("connection lost: " + item.text);
        m_connection.Stop();
        m_stage = kOffline;
        m_rooms.clear();
        ReportClosed();
        break;
    }
}

void ChatEngine::ReportClosed() {
    HWND hub = FindHub();
    if (!hub) {
        EngineLog::Line("close not reported: no dispatcher window");
        return;
    }
    COPYDATASTRUCT record = {ZCD_ENGINE_ERROR_CONNECTION_CLOSED << 16, 0, nullptr};
    EngineLog::Format("report %u/%u, close, to %p", ZCD_ENGINE_ERROR,
                      static_cast<unsigned>(record.dwData), static_cast<void*>(hub));
    SendMessageA(hub, WM_COPYDATA, ZCD_ENGINE_ERROR, reinterpret_cast<LPARAM>(&record));
}

void ChatEngine::DeliverReport(const EngineItem& item) {
    HWND target = TargetFor(item.text);
    if (!target) {
        EngineLog::Format("report %u/%u dropped: no window", item.reportKind, item.value);
        return;
    }
    COPYDATASTRUCT record;
    record.dwData = item.value;
    record.cbData = static_cast<DWORD>(item.bytes.size());
    record.lpData = const_cast<uint8_t*>(item.bytes.data());
    const bool hotPlaces =
        item.reportKind == ZCD_HOT_PLACES_SITES || item.reportKind == ZCD_HOT_PLACES_DOMAINS;
    EngineLog::Format(
        "report %u/%u, %u bytes, to %p%s", item.reportKind, item.value,
        static_cast<unsigned>(item.bytes.size()), static_cast<void*>(target),
        hotPlaces ? HotPlacesText(item.bytes, item.value, item.reportKind == ZCD_HOT_PLACES_DOMAINS)
                        .c_str()
                  : "");
    SendMessageA(target, WM_COPYDATA, item.reportKind, reinterpret_cast<LPARAM>(&record));
}

void ChatEngine::DeliverPaused(const EngineItem& item) {
    HWND target = TargetFor(item.text);
    auto room = m_rooms.find(kivsim::RoomKey(item.text));
    std::string spelling = room != m_rooms.end() ? room->second.spelling : item.text;
    if (!target || spelling.empty()) {
        EngineLog::Line("pause dropped: no window");
        return;
    }
    EngineLog::Format("pause %u of %s to %p", item.value, kivsim::LogQuoted(spelling).c_str(),
                      static_cast<void*>(target));
    SendMessageA(target, ZM_ROOM_PAUSED, item.value, reinterpret_cast<LPARAM>(spelling.c_str()));
}
