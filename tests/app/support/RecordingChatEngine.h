// A stand-in for the chat engine in the hub's tests: every call is written down as one line,
// "Method(arg, arg)" with texts in quotes and data as its length, and answered with the result
// set for that method (S_OK unless told otherwise).
#pragma once

#include "IChatEngine.h"

#include <map>
#include <string>
#include <vector>

class RecordingChatEngine : public IChatEngine {
public:
    const std::vector<std::string>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }
    // The calls whose method has that name.
    std::vector<std::string> CallsOf(const std::string& method) const;
    void SetResult(const std::string& method, HRESULT result) { m_results[method] = result; }
    // The data blocks of SendRoomData and SendUserData, in order.
    const std::vector<std::vector<uint8_t>>& SentData() const { return m_sent; }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Reserved3() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved4() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved5() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved6() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved7() override { return E_NOTIMPL; }
    STDMETHODIMP Disconnect() override;
    STDMETHODIMP Reserved9() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved10() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved11() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved12() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved13() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved14() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved15() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved16() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved17() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved18() override { return E_NOTIMPL; }
    STDMETHODIMP JoinRoom(BSTR room, HWND target) override;
    STDMETHODIMP Reserved20() override { return E_NOTIMPL; }
    STDMETHODIMP SetEngineValue(DWORD zero, BYTE flag, WORD code, BSTR text, DWORD zero2) override;
    STDMETHODIMP Reserved22() override { return E_NOTIMPL; }
    STDMETHODIMP LeaveRoom(BSTR room) override;
    STDMETHODIMP Connect(BSTR address, DWORD port, const BYTE* ticket, DWORD ticketLength) override;
    STDMETHODIMP RequestChatService() override;
    STDMETHODIMP GrantNumber(BSTR room, DWORD userId) override;
    STDMETHODIMP SetRoomStatus(BSTR room, DWORD status) override;
    STDMETHODIMP SetIdentity(BSTR nickname, BSTR description, BYTE anonymous, DWORD status,
                             DWORD secondId) override;
    STDMETHODIMP SetInterest(LONG category, BSTR text) override;
    STDMETHODIMP PublishInfo(BSTR room) override;
    STDMETHODIMP QueryHotPlaces(LONG category, BYTE mode) override;
    STDMETHODIMP QueryUserInterests(BSTR room, DWORD userId) override;
    STDMETHODIMP KeepAlive() override;
    STDMETHODIMP SendUserData(BSTR room, DWORD userId, BYTE* data, DWORD length) override;
    STDMETHODIMP SendRoomData(BSTR room, BYTE* data, DWORD length) override;
    STDMETHODIMP QueryLocations(BSTR first, BSTR second, DWORD mode) override;

private:
    HRESULT Record(const std::string& method, const std::string& arguments);

    std::vector<std::string> m_calls;
    std::map<std::string, HRESULT> m_results;
    std::vector<std::vector<uint8_t>> m_sent;
};

// A UTF-16 text in quotes, "null" for none.
std::string Quoted(const wchar_t* text);
