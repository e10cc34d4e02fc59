#include "RecordingChatEngine.h"

#include <objbase.h>

#include <cstdio>

std::string Quoted(const wchar_t* text) {
    if (!text)
        return "null";
    std::string narrow;
    for (const wchar_t* c = text; *c; ++c)
        narrow += *c < 0x80 ? static_cast<char>(*c) : '?';
    return "\"" + narrow + "\"";
}

namespace {

std::string Number(unsigned long value) {
    return std::to_string(value);
}

std::string Signed(long value) {
    return std::to_string(value);
}

} // namespace

std::vector<std::string> RecordingChatEngine::CallsOf(const std::string& method) const {
    std::vector<std::string> found;
    for (const std::string& call : m_calls) {
        if (call.compare(0, method.size() + 1, method + "(") == 0)
            found.push_back(call);
    }
    return found;
}

HRESULT RecordingChatEngine::Record(const std::string& method, const std::string& arguments) {
    m_calls.push_back(method + "(" + arguments + ")");
    auto result = m_results.find(method);
    return result == m_results.end() ? S_OK : result->second;
}

STDMETHODIMP RecordingChatEngine::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IChatEngine)) {
        *object = this;
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP RecordingChatEngine::Disconnect() {
    return Record("Disconnect", "");
}

STDMETHODIMP RecordingChatEngine::JoinRoom(BSTR room, HWND target) {
    return Record("JoinRoom", Quoted(room) + ", " + (target ? "hub" : "0"));
}

STDMETHODIMP RecordingChatEngine::SetEngineValue(DWORD zero, BYTE flag, WORD code, BSTR text,
                                                 DWORD zero2) {
    return Record("SetEngineValue", Number(zero) + ", " + Number(flag) + ", " + Number(code) +
                                        ", " + Quoted(text) + ", " + Number(zero2));
}

STDMETHODIMP RecordingChatEngine::LeaveRoom(BSTR room) {
    return Record("LeaveRoom", Quoted(room));
}

STDMETHODIMP RecordingChatEngine::Connect(BSTR address, DWORD port, const BYTE* ticket,
                                          DWORD ticketLength) {
    // The ticket is a credential: only whether it came is written down.
    return Record("Connect", Quoted(address) + ", " + Number(port) + ", " +
                                 (ticket ? "ticket" : "null") + ", " + Number(ticketLength));
}

STDMETHODIMP RecordingChatEngine::RequestChatService() {
    return Record("RequestChatService", "");
}

STDMETHODIMP RecordingChatEngine::GrantNumber(BSTR room, DWORD userId) {
    return Record("GrantNumber", Quoted(room) + ", " + Number(userId));
}

STDMETHODIMP RecordingChatEngine::SetRoomStatus(BSTR room, DWORD status) {
    return Record("SetRoomStatus", Quoted(room) + ", " + Number(status));
}

STDMETHODIMP RecordingChatEngine::SetIdentity(BSTR nickname, BSTR description, BYTE anonymous,
                                              DWORD status, DWORD secondId) {
    return Record("SetIdentity", Quoted(nickname) + ", " + Quoted(description) + ", " +
                                     Number(anonymous) + ", " + Number(status) + ", " +
                                     Number(secondId));
}

STDMETHODIMP RecordingChatEngine::SetInterest(LONG category, BSTR text) {
    return Record("SetInterest", Signed(category) + ", " + Quoted(text));
}

STDMETHODIMP RecordingChatEngine::PublishInfo(BSTR room) {
    return Record("PublishInfo", Quoted(room));
}

STDMETHODIMP RecordingChatEngine::QueryHotPlaces(LONG category, BYTE mode) {
    return Record("QueryHotPlaces", Signed(category) + ", " + Number(mode));
}

STDMETHODIMP RecordingChatEngine::QueryUserInterests(BSTR room, DWORD userId) {
    return Record("QueryUserInterests", Quoted(room) + ", " + Number(userId));
}

STDMETHODIMP RecordingChatEngine::KeepAlive() {
    return Record("KeepAlive", "");
}

STDMETHODIMP RecordingChatEngine::SendUserData(BSTR room, DWORD userId, BYTE* data, DWORD length) {
    m_sent.emplace_back(data, data + (data ? length : 0));
    CoTaskMemFree(data); // the engine owns the block, whatever the result
    return Record("SendUserData", Quoted(room) + ", " + Number(userId) + ", " + Number(length));
}

STDMETHODIMP RecordingChatEngine::SendRoomData(BSTR room, BYTE* data, DWORD length) {
    m_sent.emplace_back(data, data + (data ? length : 0));
    CoTaskMemFree(data);
    return Record("SendRoomData", Quoted(room) + ", " + Number(length));
}

STDMETHODIMP RecordingChatEngine::QueryLocations(BSTR first, BSTR second, DWORD mode) {
    return Record("QueryLocations", Quoted(first) + ", " + Quoted(second) + ", " + Number(mode));
}
