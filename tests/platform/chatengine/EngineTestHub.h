// Test side of the chat engine: a window titled like the dispatcher window that records what the
// engine sends it, a message pump with a deadline, and helpers to bring an engine online.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <functional>
#include <string>
#include <vector>

#include "IChatEngine.h"
#include "ZCEngineReports.h"

struct HubRecord {
    UINT message = 0;
    WPARAM wParam = 0; // the record kind for WM_COPYDATA, the flag for ZM_ROOM_PAUSED
    ULONG_PTR dwData = 0;
    std::vector<uint8_t> bytes;
    std::string text; // ZM_ROOM_PAUSED: the room; WM_COPYDATA: the text at the front
    const ZCUserInfoRecord* Record() const {
        return bytes.size() == sizeof(ZCUserInfoRecord)
                   ? reinterpret_cast<const ZCUserInfoRecord*>(bytes.data())
                   : nullptr;
    }
    std::vector<uint8_t> Tail() const // WM_COPYDATA: the bytes after the room and its NUL
    {
        size_t at = text.size() + 1;
        return at <= bytes.size() ? std::vector<uint8_t>(bytes.begin() + at, bytes.end())
                                  : std::vector<uint8_t>();
    }
};

class EngineTestHub {
public:
    explicit EngineTestHub(const char* title = kZCDispatcherWindowTitle);
    ~EngineTestHub();
    EngineTestHub(const EngineTestHub&) = delete;
    EngineTestHub& operator=(const EngineTestHub&) = delete;

    HWND Handle() const { return m_window; }
    // The WM_COPYDATA records of a kind (all kinds for ~0), in arrival order.
    std::vector<HubRecord> Copies(WPARAM kind = ~WPARAM(0)) const;
    size_t Count(UINT message) const;

    std::vector<HubRecord> records;
    // Called inside the window procedure for each record: for re-entry from a report.
    std::function<void(const HubRecord&)> onRecord;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_window = nullptr;
};

// Pumps messages until done() or the deadline; the result of done().
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 20000);

class Bstr {
public:
    explicit Bstr(const wchar_t* text) : m_text(text ? SysAllocString(text) : nullptr) {}
    explicit Bstr(const std::string& text);
    ~Bstr() { SysFreeString(m_text); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    operator BSTR() const { return m_text; }

private:
    BSTR m_text;
};

// The ticket of a fresh authorization from the simulator, empty on failure.
std::vector<uint8_t> FetchTicket(uint16_t port, uint32_t owner);
// Connects and asks for the service; true once both progress messages reached hub.
bool BringOnline(IChatEngine* engine, EngineTestHub& hub, uint16_t port, uint32_t owner);
// SetIdentity, four SetInterest (categories as given, -1 = empty), JoinRoom.
HRESULT EnterRoom(IChatEngine* engine, const std::string& room, HWND target,
                  const std::string& nick, BYTE anonymous = 0,
                  std::vector<LONG> categories = {-1, -1, -1, -1});
// The engine, created through its registration.
IChatEngine* CreateEngine();
// A copy in the COM task allocator, as the data slots take it over.
BYTE* TaskCopy(const std::vector<uint8_t>& bytes);
std::string ToHex(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> FromHex(const char* hex);
