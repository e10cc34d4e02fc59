// The chat engine stand-in: IChatEngine over the simulator's chat connection. Slots turn into
// frames; the reports the simulator sends back reach the windows given to JoinRoom, on the
// creating thread, through EngineReportWindow.
#pragma once

#include <map>
#include <string>

#include "ChatServiceWire.h"
#include "EngineConnection.h"
#include "EngineReportWindow.h"
#include "IChatEngine.h"
#include "StandinCom.h"

class ChatEngine final : public IChatEngine, public standin::RefCounted, private EngineReportSink {
public:
    ChatEngine();
    ~ChatEngine() override;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return AddRefImpl(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseImpl(); }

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
    enum Stage { kOffline, kConnected, kServed };
    struct Room {
        std::string spelling;
        HWND target;
    };

    // Reports delivered in one turn of the message loop at most, and the time they may take.
    static constexpr int kSliceItems = 256;
    static constexpr DWORD kSliceMs = 15;

    void DeliverQueued() override;
    void Deliver(const EngineItem& item);
    void DeliverReport(const EngineItem& item);
    void DeliverPaused(const EngineItem& item);
    // Tells the hub that the connection closed unasked (ZCD_ENGINE_ERROR).
    void ReportClosed();
    void Progress(const char* step);
    HWND TargetFor(const std::string& route) const;
    // The hub of this process, found by its title.
    static HWND FindHub();
    // The common refusals: another thread, or a stage not reached.
    HRESULT Check(Stage needed) const;
    HRESULT SendFrame(Stage needed, const std::vector<uint8_t>& frame);
    // A user's line: held back (E_PENDING) while the reader is behind at its bound.
    HRESULT SendLine(const std::vector<uint8_t>& frame);
    HRESULT Finish(HRESULT result, const std::string& call) const;

    DWORD m_thread;
    EngineReportWindow m_window;
    EngineConnection m_connection;
    Stage m_stage = kOffline;
    kivsim::Identity m_identity;
    int m_nextInterest = 0;
    std::map<std::string, Room> m_rooms;
    HWND m_lastTarget = nullptr;
};
