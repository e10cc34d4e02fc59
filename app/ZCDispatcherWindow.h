// The program's hidden hub window: every other module, the chat engine and the filter library
// talk to it with the messages and records of ZCDispatcherProtocol.h. It hosts the chat frame
// control, runs the start-up and ends the program in order.
#pragma once

#include "FwWindow.h"
#include "ZCConnection.h"
#include "ZCDispatcherProtocol.h"
#include "ZCSession.h"

#include <windows.h>

#include <cstdint>
#include <string>

struct IChatEngine;
class ZIFrameControl;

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
};
