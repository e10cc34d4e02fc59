// The program's hidden hub window: every other module, the chat engine and the filter library
// talk to it with the messages and records of ZCDispatcherProtocol.h. It hosts the chat frame
// control, runs the start-up and ends the program in order.
#pragma once

#include "FwWindow.h"
#include "ZCAddressBarTable.h"
#include "ZCClientApi.h"
#include "ZCConnection.h"
#include "ZCConnectionClock.h"
#include "ZCDialogModuleBinding.h"
#include "ZCDispatcherProtocol.h"
#include "ZCFilterLibrary.h"
#include "ZCFrameTable.h"
#include "ZCIdentity.h"
#include "ZCLinkRules.h"
#include "ZCRoomTimer.h"
#include "ZCSession.h"
#include "ZCSessionStatistics.h"
#include "ZCSoundBursts.h"
#include "ZCSoundPlayer.h"
#include "ZCTrayIcon.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct IChatEngine;
class BCPreferenceStore;
class BCPropertyContainer;
class ZIFrameControl;
class ZCKivTolvWrapper;
class ZIStatisticsStore;
class ZIUrlOpener;

// The hub's own note to itself that the connection was lost: posted, so that the reconnect does
// not run inside the frame's or the timer's call that found the loss.
constexpr UINT ZM_CONNECTION_LOST = WM_APP + 1;
// The tray icon of the start, posted to the hub itself: the shell's answer is waited for once
// the hub answers its callers, not before.
constexpr UINT ZM_ADD_TRAY_ICON = WM_APP + 2;
// The rest of the start, posted to the hub itself by Start: it runs on the loop's first turn,
// once the hub answers its callers.
constexpr UINT ZM_FINISH_START = WM_APP + 3;

class ZCDispatcherWindow : public fw::FwWindow {
public:
    // The store is the program's one live preference store (the module's store by default).
    explicit ZCDispatcherWindow(BCPreferenceStore* store = nullptr);
    ~ZCDispatcherWindow() override;

    // The hidden window: a class without cursor, background or icon, no style, no parent,
    // titled kZCDispatcherWindowTitle. False when it cannot be made.
    bool CreateHub();
    // The program's arguments, for the first page and the "settings" switch.
    void SetCommandLine(const std::string& commandLine) { m_commandLine = commandLine; }

    // The start-up, right after the window was made: 0, or -1 when the program must end. What
    // cannot end it (the first page, the control's initialisation, the filter, hot keys, the
    // authorization, the timers) follows on the loop's first turn (ZM_FINISH_START); a refused
    // authorization then runs the quit.
    int Start();
    // The main initialisation: client, engine, owner, settings, login. 0 or -1.
    int InitializeSession();
    // Hot keys, the authorization request and the tray icon; 0, or -1 after starting the quit.
    int RegisterHotKeysAndAuthorize(bool atStart);
    // The modal login: 1 after OK, -1 otherwise.
    int RunLoginDialog(int mode);
    // The identity for the chat engine from the settings.
    void PrepareIdentity();
    // Saves, releases and records the session, then shuts down. Completes once, when neither
    // the Vuv Irevud nor the Preferences window is left.
    void Logout(bool withStatistics);
    // Unregisters, destroys the control and ends the message loop.
    void Shutdown();
    // Cancels the dialogs that the window owns on its thread; with post, the logout goes on
    // once they are gone. False without a window.
    bool CloseThreadDialogs(HWND window, bool post);

    // The connection (ZM_DISCONNECT): leaves every room unless keepRooms, then goes offline or
    // connects anew (full reconnect). 0 offline, 1 reconnecting.
    LRESULT Disconnect(bool keepRooms, bool goOffline);
    // Asks the authorizer again; false when no automatic reconnect is left or the request
    // cannot be sent.
    bool Reconnect();
    // Shows a notice in the one notice box: the string of stringId, or the text.
    void ShowInfoBox(const std::string& text, UINT stringId = 0);
    // Opens a warning note unless its setting switched it off; see ZCWarningDialog.
    void ShowWarningNote(UINT stringId, bool send = false, uint32_t number = 0);
    HWND InfoBox() const { return m_infoBox; }
    const std::vector<HWND>& OpenNotes() const { return m_openNotes; }

    // Where the connection's time and the user's input come from (tests drive them).
    void SetClock(std::function<uint32_t()> now) { m_now = std::move(now); }
    void SetInputSource(std::function<ZCInputState()> input) { m_input = std::move(input); }
    const ZCConnectionClock& Clock() const { return m_clock; }

    // In place of the login dialog (tests): its result (1 OK, anything else cancelled) for the
    // mode. Without one the start-up shows the dialog.
    using LoginDialog = std::function<int(int mode)>;
    void SetLoginDialog(LoginDialog dialog) { m_loginDialog = std::move(dialog); }
    // Who opens the help file (the help viewer by default).
    using HelpOpener = std::function<void(const std::string& path)>;
    void SetHelpOpener(HelpOpener opener) { m_helpOpener = std::move(opener); }
    // Where the event sounds go; borrowed, null for the system's player.
    void SetSoundPlayer(ZISoundPlayer* player) { m_soundPlayer = player; }
    // The millisecond tick the sounds' bursts are timed by (GetTickCount by default).
    using SoundClock = std::function<uint32_t()>;
    void SetSoundClock(SoundClock clock) { m_soundClock = std::move(clock); }
    // Where the statistics are kept; borrowed, null for the owner's registry values.
    void SetStatisticsStore(ZIStatisticsStore* store) { m_statisticsStore = store; }

    // The chat engine object; borrowed, never released. Dropped, nothing calls into it again.
    void SetEngine(IChatEngine* engine) { m_engine = engine; }
    IChatEngine* Engine() const { return m_engine; }
    void DropEngine() { m_engine = nullptr; }
    // The chat frame control; borrowed (the start-up makes the hosted one).
    void SetFrameControl(ZIFrameControl* control) { m_control = control; }

    ZCSession& Session() { return m_session; }
    ZCConnection& Connection() { return m_connection; }
    ZCFrameTable& Frames() { return m_frames; }
    ZCSessionStatistics& Statistics() { return m_statistics; }
    const ZCTrayIcon& TrayIcon() const { return m_trayIcon; }
    const ZCIdentity& Identity() const { return m_identity; }
    BCPropertyContainer& Settings();
    // The settings file of the session (set by the main initialisation).
    const std::string& SettingsPath() const { return m_settingsPath; }
    void SetSettingsPath(const std::string& path) { m_settingsPath = path; }

    // The browsers followed, with their address bars, and the links opened per list.
    ZCAddressBarTable& AddressBars() { return m_addressBars; }
    const ZCLinkList& OpenedLinks() const { return m_openedLinks; }
    // Who opens links outside the browsers, and mails, in place of the messaging client;
    // borrowed, null for the client.
    void SetUrlOpener(ZIUrlOpener* opener) { m_urlOpener = opener; }
    // Makes the frame the active one; a frame newly made active saves its layout.
    void SetActiveFrame(HWND frame);

    // Frames and rooms. A known frame gets the rooms of the address (true); an unknown one its
    // chat frame and a record (false).
    bool RegisterFrame(HWND frame, const std::string& address, HWND edit = nullptr);
    // Deletes the chat frame of the record at the index and drops the record.
    void RemoveFrameAt(size_t index);
    // The frame's current room: the one its event room names (its site or domain room); empty
    // for an unknown frame.
    std::string GetFrameRoom(HWND frame);
    // The frame's rooms for a new page's site room; true when they are entered, copied or kept.
    bool EnterFrameRooms(HWND frame, const std::string& siteRoom, bool typed);
    // Enters one room of the frame (ZM_ENTER_ROOM: 0 site, other values domain, -1 reads the
    // typed address); true when the join was asked for.
    bool EnterRoom(HWND frame, int32_t which);
    // Leaves the room, saying text into it first when there is one; with check only a room the
    // frame reports joined. True when the engine left it.
    bool LeaveRoom(const std::string& room, HWND frame, bool check, const std::string& text,
                   bool domain);
    // ZM_LEAVE_FRAME_ROOMS: ZC_LEAVE_* mode; 1 when all leaving succeeded, 0 for an unknown frame.
    LRESULT LeaveFrameRooms(uint32_t mode, HWND frame);
    // The identity from the settings again, published in the frame's current room.
    void PublishOwnInfo(HWND frame);
    // In place of the dialogs module's Vuv Irevud window (tests): opens one for the hub, or
    // answers null.
    using HotPlacesOpener = std::function<HWND(HWND hub)>;
    void SetHotPlacesOpener(HotPlacesOpener opener) { m_hotPlacesOpener = std::move(opener); }
    HWND HotPlacesWindow() const { return m_hotPlacesWindow; }
    HWND PreferencesWindow() const { return m_preferencesWindow; }

    // The dialogs module and what it calls back: the owner's interests from the client into the
    // settings, and the end of the modeless Preferences window (1 saved, 2 otherwise).
    const ZCDialogModuleBinding& DialogModule() const { return m_dialogs; }
    ZCDialogModuleBinding& DialogModule() { return m_dialogs; }
    void CopyOwnInterests();
    void PreferencesWindowClosed(int32_t result);

    // The tray menu at the cursor, and the chosen item's action.
    void ShowTrayMenu();
    // The event's sound from the settings, through the sound player; nothing when it has none.
    void PlayEventSound(const std::string& event);
    // The invitation to the messaging client's message window, without a recipient: with the
    // address where the user is, or without; true when the client took it.
    bool SendInvitation(const std::string& address);
    // The help file at its contents.
    void OpenHelp();

    // What outlives the object: filled in once the window's last message has gone and the
    // object has deleted itself. Attached, it says the object lives.
    struct End {
        bool gone = true;
        uint32_t ownerNumber = 0;
    };
    void SetEndRecord(End* end);

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool PreTranslateMessage(MSG* message) override;
    void PostNcDestroy() override;

private:
    // The private messages, one handler each; the answer is the message's result.
    LRESULT OnCopyData(WPARAM kind, LPARAM record);
    LRESULT OnEndSession(WPARAM ending, LPARAM flags);
    LRESULT OnHotKey(WPARAM id, LPARAM keys);
    LRESULT OnTrayNotify(WPARAM id, LPARAM mouse);
    LRESULT OnPlaySound(WPARAM event, LPARAM);
    LRESULT InviteFriend(WPARAM address, LPARAM);
    LRESULT OnTimerMessage(WPARAM id, LPARAM);
    LRESULT OnGetActiveFrame(WPARAM, LPARAM);
    LRESULT OnCopyRoomFromPeers(WPARAM, LPARAM browser);
    LRESULT OnGetServerAddress(WPARAM, LPARAM);
    LRESULT OnAuthorizerReply(WPARAM, LPARAM);
    LRESULT OnShowClientUserInfo(WPARAM, LPARAM number);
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
    LRESULT OnIsInContacts(WPARAM, LPARAM number);
    LRESULT OnConnectProgress(WPARAM, LPARAM);
    LRESULT OnDisconnect(WPARAM keepRooms, LPARAM goOffline);
    LRESULT OnReenterRooms(WPARAM browser, LPARAM form);
    LRESULT OnStatusChange(WPARAM status, LPARAM browser);
    LRESULT OnGrantNumber(WPARAM userId, LPARAM browser);
    LRESULT OnQueryUserInterests(WPARAM userId, LPARAM room);
    LRESULT OnGetLocations(WPARAM account, LPARAM text);
    LRESULT SendClientMessage(WPARAM warn, LPARAM number);
    LRESULT OnAddToContacts(WPARAM, LPARAM number);
    // Frames and rooms.
    LRESULT OnLeaveFrameRooms(WPARAM mode, LPARAM browser);
    LRESULT OnEnterRoom(WPARAM browser, LPARAM which);
    // ZM_REENTER_ROOMS but the full reconnect: one room of a frame, or a room by name, again.
    LRESULT ReenterRooms(WPARAM browser, LPARAM form);
    LRESULT OnSiteRoomLock(WPARAM locked, LPARAM browser);
    LRESULT OnFrameActivated(WPARAM, LPARAM browser);
    LRESULT OnRoomPaused(WPARAM paused, LPARAM room);
    LRESULT OnPublicLineSent(WPARAM, LPARAM browser);
    LRESULT ShowHotPlaces(WPARAM, LPARAM sites);
    LRESULT QueryHotPlaces(WPARAM category, LPARAM);
    // The dialogs module's windows.
    LRESULT ShowPreferences(WPARAM browser, LPARAM tab);
    LRESULT OnPrefsOwnerInfo(WPARAM, LPARAM defaults);
    LRESULT OnPrefsClosed(WPARAM, LPARAM saved);
    HWND OpenHotPlacesWindow();
    int OpenPreferencesModal(HWND parent);
    // Destroys what is left of the module's windows, which must not outlive its code.
    void CloseModuleWindows();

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

    // The connection.
    void OnConnectionTimer();
    // An engine call's result: a failure of the connection while online counts as the
    // connection lost, which is handled once the current message is done (ZM_CONNECTION_LOST).
    // Answers whether the call succeeded.
    bool CheckEngineCall(HRESULT result);
    LRESULT OnConnectionLost(WPARAM, LPARAM);
    // The engine's report that its connection closed without the hub's disconnect.
    void OnEngineClosed();
    // A report of the engine came: a loss waits while it still hands some on.
    void NoteEngineReport();
    // A reconnect after a loss: the rooms that were in use are set connecting.
    void TellHeldRoomsConnecting();
    // During a reconnect: a new authorization request, within the same reconnect.
    void AttemptAgain();
    // The frame's own status in its site room is Offline: the user chose it there.
    bool FrameIsOffline(HWND frame);
    // A frame other than this one waits for the connection: its page has rooms, it is not
    // Offline.
    bool AnotherFrameWaits(HWND frame);
    // The domain room of the frame's page: its record's, else the one that the page its address
    // bar shows enters (a loss empties the records); "" on a page without rooms.
    std::string PageDomainRoom(const ZCFrameRecord& frame);
    // The other frames whose pages are on that domain room, as PageDomainRoom finds them.
    std::vector<HWND> FramesOnDomain(const std::string& domain, HWND other);
    LRESULT OnAddTrayIcon(WPARAM, LPARAM);
    LRESULT OnFinishStart(WPARAM, LPARAM);
    // Reconnecting gave up: the notice of the state reached, and offline.
    void GiveUpReconnect();
    void BroadcastAwayState(uint32_t status);
    void AutoLogout();
    void FullReconnect();
    // Leaves the room of the frame when the frame reports it joined; true when left.
    bool LeaveJoinedRoom(const ZCFrameRecord& frame, uint32_t room);
    ZCFrameRecord* FindFrame(LPARAM browser);
    bool EngineOnline() const { return m_engine && m_connection.Online(); }
    uint32_t Now() const { return m_now ? m_now() : GetTickCount(); }

    // The client's notifications, and the authorization request (with the statistics payload
    // when there is one) in at most that many tries, each after registering the notifications
    // again; true when one was sent.
    bool RegisterNotifications();
    // counted: the request counts in the statistics (an attempt within a reconnect does not).
    bool SendAuthorization(int attempts, const std::vector<uint8_t>& payload = {},
                           bool counted = true);

    // The browser side's own steps.
    // Reads the address (the text given, else the typed one) and hands it to the hub as a
    // ZCD_FRAME_URL record when it is new; see ZCAddressBarTable::ReadAddress.
    void SendFrameUrl(HWND handle, const char* text, bool typed, bool store);
    // The browser's address-bar text, as the current address.
    void ReadFrameAddress(HWND browser, bool typed);
    // The text in the browser's address bar; false without a bar that answers.
    bool ReadAddressBar(HWND browser, std::string& text);
    // Types the address into the browser's address bar and presses Enter; false without one.
    bool TypeAddress(HWND browser, const std::string& address);
    // A browser whose address bar was just found and registered: the room states its frame
    // shows, and its rooms once the connection stands.
    LRESULT StartFrameRooms(HWND frame);
    void RelayToChatFrame(UINT message, HWND browser, LPARAM value);
    bool OpenThroughClient(const std::string& address);

    // The rooms' own steps.
    int32_t ExecuteFrame(HWND frame, uint32_t code, int32_t parameter = 0,
                         const void* data = nullptr, uint32_t size = 0);
    // The frame is in the room, other than the frame other (null: any frame).
    bool InRoom(const ZCFrameRecord& frame, const std::string& room, HWND other) const;
    // The browsers of the frames in the room, other than other, in table order.
    std::vector<HWND> FramesInRoom(const std::string& room, HWND other = nullptr) const;
    // The room's form of the code (N00 site, N01 domain) to every frame in the room.
    void ExecuteInRoom(const std::string& room, uint32_t code, int32_t parameter,
                       const void* data = nullptr, uint32_t size = 0);
    // The frame gets the room (of that kind) from the first other frame joined to it, with the
    // frame registered for the page first; false when no frame holds it.
    bool CopyRoomFromPeer(HWND frame, const std::string& siteRoom, const std::string& room,
                          uint32_t kind);
    // The frame waits for the connection.
    void AddPendingFrame(HWND frame);
    // The identity and the four interests for the engine; false when it refused one.
    bool TellEngineIdentity();
    // The record at the frame's special address: not chattable, its rooms suspended and left.
    void SuspendFrameRooms(HWND frame);
    void CheckFrames();
    void PlayRoomSound(const char* event);

    // The tray menu's items, one each.
    void OnTrayHotPlaces();
    void OnTrayPreferences();
    void OnTrayInvite();
    void OnTrayReconnect();
    void OnTrayClose();
    struct TrayCommand;
    static const TrayCommand kTrayCommands[];

    // Start-up pieces.
    bool CreateControl();
    int ShowLoginDialog(int mode);
    ZIStatisticsStore& StatisticsStore();
    int FailStart(UINT stringId, const std::string& argument = std::string());
    void OpenFirstPage();
    void CopyLayoutToWorkingKeys();
    void RegisterWithWebSearch(bool on);
    void RecordClosingStatistics();
    void DestroyControl();
    // Removes the filter, switches the screen saver back on and frees the hot keys, each only
    // as far as the start set it up.
    void UndoStart();

    struct MessageEntry;
    struct RecordEntry;
    static const MessageEntry kMessages[];
    static const RecordEntry kRecords[];

    BCPreferenceStore* m_store;
    std::string m_commandLine;
    ZCClientApi m_client;
    ZCFilterLibrary m_filter;
    std::unique_ptr<ZCKivTolvWrapper> m_wrapper;
    ZIFrameControl* m_control = nullptr;
    IChatEngine* m_engine = nullptr;
    bool m_oleStarted = false;
    LoginDialog m_loginDialog;
    HelpOpener m_helpOpener;
    ZCSystemSoundPlayer m_systemSound;
    ZISoundPlayer* m_soundPlayer = nullptr;
    SoundClock m_soundClock;
    ZCSoundBursts m_soundBursts;
    ZCTrayIcon m_trayIcon;
    ZIStatisticsStore* m_statisticsStore = nullptr;
    std::unique_ptr<ZIStatisticsStore> m_registryStatistics;
    // The statistics period of this run has started: only then is there one to store.
    bool m_periodStarted = false;
    ZCSession m_session;
    ZCConnection m_connection;
    ZCFrameTable m_frames;
    ZCSessionStatistics m_statistics;
    ZCIdentity m_identity;
    std::string m_installFolder;
    std::string m_settingsPath;
    // Frames that have closed since the quit began.
    size_t m_closedFrames = 0;
    bool m_loggedOut = false;
    // Start has posted ZM_FINISH_START and it has not run yet.
    bool m_finishPending = false;
    // The Vuv Irevud window's last query: category (-1 none yet) and mode (0 sites, 1 domains).
    int32_t m_hotPlacesCategory = -1;
    int32_t m_hotPlacesMode = 0;
    HWND m_hotPlacesWindow = nullptr;
    HWND m_preferencesWindow = nullptr;
    HWND m_activeFrame = nullptr;
    // The dialogs found while closing the Vuv Irevud or Preferences window.
    std::vector<HWND> m_threadDialogs;
    // The system screen saver was on at start (or found on again): switched on at the end.
    bool m_screenSaverWasOn = false;
    // The hot keys were registered for this window: freed at the end.
    bool m_hotKeysRegistered = false;
    ZCConnectionClock m_clock;
    std::function<uint32_t()> m_now;
    std::function<ZCInputState()> m_input;
    // The open notice box and warning notes.
    HWND m_infoBox = nullptr;
    std::vector<HWND> m_openNotes;
    End* m_end = nullptr;
    ZCAddressBarTable m_addressBars;
    ZCLinkList m_openedLinks;
    ZIUrlOpener* m_urlOpener = nullptr;
    ZCRoomTimer m_roomTimer;
    // "ConnectSite" sounds once in a run.
    bool m_connectSitePlayed = false;
    // When the engine's last report came (Now()): a loss waits while it still hands some on.
    uint32_t m_lastEngineReport = 0;
    HotPlacesOpener m_hotPlacesOpener;
    ZCDialogModuleBinding m_dialogs{*this};
};
