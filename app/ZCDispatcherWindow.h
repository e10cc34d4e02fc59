// The program's hidden hub window: every other module, the chat engine and the filter library
// talk to it with the messages and records of ZCDispatcherProtocol.h. It hosts the chat frame
// control, runs the start-up and ends the program in order.
#pragma once

#include "FwWindow.h"
#include "ZCAddressBarTable.h"
#include "ZCConnection.h"
#include "ZCDispatcherProtocol.h"
#include "ZCFrameRecord.h"
#include "ZCLinkRules.h"
#include "ZCSession.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct IChatEngine;
class ZIFrameControl;
class ZIUrlOpener;

class ZCDispatcherWindow : public fw::FwWindow {
public:
    ZCDispatcherWindow();
    ~ZCDispatcherWindow() override;

    // The hidden window: a class without cursor, background or icon, no style, no parent,
    // titled kZCDispatcherWindowTitle. False when it cannot be made.
    bool CreateHub();
    // The start-up, right after the window was made: 0, or -1 when the program must end.
    int Start();
    // Saves, releases and records the session, then shuts down.
    void Logout(bool withStatistics);
    // Unregisters, destroys the control and ends the message loop.
    void Shutdown();

    // The chat engine object; borrowed, never released. Dropped, nothing calls into it again.
    void SetEngine(IChatEngine* engine) { m_engine = engine; }
    IChatEngine* Engine() const { return m_engine; }
    void DropEngine() { m_engine = nullptr; }
    // The chat frame control; borrowed.
    void SetFrameControl(ZIFrameControl* control) { m_control = control; }

    ZCSession& Session() { return m_session; }
    ZCConnection& Connection() { return m_connection; }

    // The browsers followed, with their address bars, and what the browser side counted.
    ZCAddressBarTable& AddressBars() { return m_addressBars; }
    const ZCBrowserCounts& BrowserCounts() const { return m_browserCounts; }
    // Who opens links outside the browsers (the messaging client); borrowed, may be null.
    void SetUrlOpener(ZIUrlOpener* opener) { m_urlOpener = opener; }
    // Makes the frame the active one; a frame newly made active saves its layout.
    void SetActiveFrame(HWND frame);

    // What outlives the object: filled in once the window's last message has gone and the
    // object has deleted itself.
    struct End {
        bool gone = true;
        uint32_t ownerNumber = 0;
    };
    void SetEndRecord(End* end) { m_end = end; }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool PreTranslateMessage(MSG* message) override;
    void PostNcDestroy() override;

private:
    // The private messages, one handler each; the answer is the message's result.
    LRESULT OnCopyData(WPARAM kind, LPARAM record);
    LRESULT OnEndSession(WPARAM ending, LPARAM flags);
    LRESULT OnHotKey(WPARAM id, LPARAM keys);
    LRESULT OnGetActiveFrame(WPARAM, LPARAM);
    LRESULT OnCopyRoomFromPeers(WPARAM, LPARAM browser);
    LRESULT OnGetServerAddress(WPARAM, LPARAM);
    LRESULT OnAuthorizerReply(WPARAM, LPARAM);
    LRESULT OnQuit(WPARAM, LPARAM);
    LRESULT OnFrameClosed(WPARAM flag, LPARAM);
    LRESULT OnSetEngineValue(WPARAM type, LPARAM value);
    LRESULT OnHotPlacesClosed(WPARAM, LPARAM value);
    LRESULT OnHotPlacesMode(WPARAM, LPARAM mode);
    LRESULT GetConnectionState(WPARAM, LPARAM);
    LRESULT OnTotalUsers(WPARAM text, LPARAM count);
    LRESULT OnDebugLog(WPARAM first, LPARAM second);
    // Browser windows and their address bars.
    LRESULT OnFindAddressBar(WPARAM browser, LPARAM kind);
    LRESULT OnFrameAddress(WPARAM edit, LPARAM browser);
    LRESULT IsKnownBrowserWindow(WPARAM window, LPARAM);
    LRESULT OnBrowserEvent(WPARAM browser, LPARAM type);
    LRESULT OnBrowserClosed(WPARAM browser, LPARAM);
    LRESULT RelayBrowserMoved(WPARAM browser, LPARAM flag);
    LRESULT RelayBrowserPlacement(WPARAM browser, LPARAM value);
    LRESULT OnFrameTopmost(WPARAM browser, LPARAM flag);
    LRESULT NavigateFrame(WPARAM address, LPARAM browser);
    LRESULT OpenLink(WPARAM command, LPARAM address);
    // Messages whose work needs the frames, browsers, notices, tray, sounds or dialogs, none of
    // which the hub has yet: the answer for a browser window that no frame belongs to, or for
    // a request that cannot be served.
    LRESULT AnswerZero(WPARAM, LPARAM) { return 0; }
    LRESULT AnswerOne(WPARAM, LPARAM) { return 1; }

    // The WM_COPYDATA records, one handler each; the answer is the message's result.
    struct Record {
        uintptr_t dwData;
        const void* data;
        size_t size;
    };
    LRESULT OnRoomRecord(const Record& record);
    LRESULT OnRoomDataRecord(const Record& record);
    LRESULT OnUserInfoRecord(const Record& record);
    LRESULT OnUserInterestsRecord(const Record& record);
    LRESULT OnHotPlacesRecord(const Record& record);
    LRESULT OnHotPlacesDomainsRecord(const Record& record);
    LRESULT OnEngineErrorRecord(const Record& record);
    LRESULT OnTypedAddressRecord(const Record& record);
    LRESULT OnFrameUrlRecord(const Record& record);
    LRESULT OnSendRoomMessage(const Record& record);
    LRESULT OnSendUserMessage(const Record& record);
    LRESULT OnRoomKeepAlive(const Record& record);
    LRESULT OnMailTo(const Record& record);
    LRESULT OnOwnInfoRecord(const Record& record);
    LRESULT OnTraceRecord(const Record& record);

    // The browser side's own steps.
    // Reads the address (the text given, else the typed one) and hands it to the hub as a
    // ZCD_FRAME_URL record when it is new; see ZCAddressBarTable::ReadAddress.
    void SendFrameUrl(HWND handle, const char* text, bool typed, bool store);
    // The browser's address-bar text, as the current address.
    void ReadFrameAddress(HWND browser, bool typed);
    // Types the address into the browser's address bar and presses Enter; false without one.
    bool TypeAddress(HWND browser, const std::string& address);
    // A browser whose address bar was just found: its chat frame, then its rooms.
    void RegisterFrame(HWND frame, HWND edit);
    LRESULT StartFrameRooms(HWND frame);
    ZCFrameRecord* FindFrameRecord(HWND frame);
    void RelayToChatFrame(UINT message, HWND browser, LPARAM value);

    struct MessageEntry;
    struct RecordEntry;
    static const MessageEntry kMessages[];
    static const RecordEntry kRecords[];

    ZIFrameControl* m_control = nullptr;
    IChatEngine* m_engine = nullptr;
    ZCSession m_session;
    ZCConnection m_connection;
    // The Vuv Irevud window's last query: category (-1 none yet) and mode (0 sites, 1 domains).
    int32_t m_hotPlacesCategory = -1;
    int32_t m_hotPlacesMode = 0;
    HWND m_hotPlacesWindow = nullptr;
    HWND m_activeFrame = nullptr;
    End* m_end = nullptr;
    ZCAddressBarTable m_addressBars;
    std::vector<ZCFrameRecord> m_frames;
    ZCBrowserCounts m_browserCounts;
    ZIUrlOpener* m_urlOpener = nullptr;
};
