#include "ZCDispatcherWindow.h"

#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "BCRegistry.h"
#include "BCServiceHost.h"
#include "FwModule.h"
#include "FwTrace.h"
#include "IChatEngine.h"
#include "ZCBrowserRules.h"
#include "ZCBrowserWindows.h"
#include "ZCClientCallbacks.h"
#include "ZCCommandLine.h"
#include "ZCEngineRequests.h"
#include "ZCHotKeys.h"
#include "ZCHubRecords.h"
#include "ZCInfoBox.h"
#include "ZCKivTolvWrapper.h"
#include "ZCLoginDialog.h"
#include "ZCMailAddress.h"
#include "ZCMessageText.h"
#include "ZCProgramConstants.h"
#include "ZCRegistryNames.h"
#include "ZCScreenSaver.h"
#include "ZCSettingsFile.h"
#include "ZCStatisticsForm.h"
#include "ZCStatisticsRegistry.h"
#include "ZCWideText.h"
#include "ZIFrameControl.h"
#include "ZIUrlOpener.h"
#include "kivtolv_res.h"

#include <ole2.h>
#include <shellapi.h>

#include <algorithm>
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
    {WM_TIMER, &ZCDispatcherWindow::OnTimerMessage, Text::None},
    {ZM_BROWSER_MOVED, &ZCDispatcherWindow::RelayBrowserMoved, Text::None},
    {ZM_BROWSER_PLACEMENT, &ZCDispatcherWindow::RelayBrowserPlacement, Text::None},
    {ZM_BROWSER_CLOSED, &ZCDispatcherWindow::OnBrowserClosed, Text::None},
    {ZM_IS_KNOWN_WINDOW, &ZCDispatcherWindow::IsKnownBrowserWindow, Text::None},
    {ZM_BROWSER_EVENT, &ZCDispatcherWindow::OnBrowserEvent, Text::None},
    {ZM_FIND_ADDRESS_BAR, &ZCDispatcherWindow::OnFindAddressBar, Text::None},
    {ZM_SITE_ROOM_LOCK, &ZCDispatcherWindow::OnSiteRoomLock, Text::None},
    {ZM_AUTHORIZER_REPLY, &ZCDispatcherWindow::OnAuthorizerReply, Text::None},
    {ZM_ENGINE_PROGRESS, &ZCDispatcherWindow::OnConnectProgress, Text::None},
    {ZM_GET_SERVER_IP, &ZCDispatcherWindow::OnGetServerAddress, Text::None},
    {ZM_COPY_ROOM_FROM_PEERS, &ZCDispatcherWindow::OnCopyRoomFromPeers, Text::None},
    {ZM_GET_ACTIVE_FRAME, &ZCDispatcherWindow::OnGetActiveFrame, Text::None},
    {ZM_SHOW_CLIENT_USER_INFO, &ZCDispatcherWindow::OnShowClientUserInfo, Text::None},
    {ZM_LEAVE_FRAME_ROOMS, &ZCDispatcherWindow::OnLeaveFrameRooms, Text::None},
    {ZM_QUIT, &ZCDispatcherWindow::OnQuit, Text::None},
    {ZM_FRAME_CLOSED, &ZCDispatcherWindow::OnFrameClosed, Text::None},
    {ZM_ADD_TO_CONTACTS, &ZCDispatcherWindow::OnAddToContacts, Text::None},
    {ZM_SET_STATUS, &ZCDispatcherWindow::OnStatusChange, Text::None},
    {ZM_PLAY_SOUND, &ZCDispatcherWindow::OnPlaySound, Text::Always},
    {ZM_PUBLIC_LINE_SENT, &ZCDispatcherWindow::OnPublicLineSent, Text::None},
    {ZM_QUERY_USER_INTERESTS, &ZCDispatcherWindow::OnQueryUserInterests, Text::Always},
    {ZM_SET_ENGINE_VALUE, &ZCDispatcherWindow::OnSetEngineValue, Text::None},
    {ZM_HOT_PLACES_QUERY, &ZCDispatcherWindow::QueryHotPlaces, Text::None},
    {ZM_OPEN_LINK, &ZCDispatcherWindow::OpenLink, Text::Always},
    {ZM_HOT_PLACES_CLOSED, &ZCDispatcherWindow::OnHotPlacesClosed, Text::None},
    {ZM_FRAME_ACTIVATED, &ZCDispatcherWindow::OnFrameActivated, Text::None},
    {ZM_TRAY_NOTIFY, &ZCDispatcherWindow::OnTrayNotify, Text::None},
    {ZM_SHOW_HOT_PLACES, &ZCDispatcherWindow::ShowHotPlaces, Text::None},
    {ZM_NAVIGATE, &ZCDispatcherWindow::NavigateFrame, Text::Always},
    {ZM_SHOW_PREFERENCES, &ZCDispatcherWindow::ShowPreferences, Text::None},
    {ZM_REENTER_ROOMS, &ZCDispatcherWindow::OnReenterRooms, Text::ReenterForm},
    {ZM_GRANT_NUMBER, &ZCDispatcherWindow::OnGrantNumber, Text::None},
    {ZM_SEND_CLIENT_MESSAGE, &ZCDispatcherWindow::SendClientMessage, Text::None},
    {ZM_DISCONNECT, &ZCDispatcherWindow::OnDisconnect, Text::None},
    {ZM_ENTER_ROOM, &ZCDispatcherWindow::OnEnterRoom, Text::None},
    {ZM_ROOM_PAUSED, &ZCDispatcherWindow::OnRoomPaused, Text::Always},
    {ZM_GET_STATE, &ZCDispatcherWindow::GetConnectionState, Text::None},
    {ZM_TOTAL_USERS, &ZCDispatcherWindow::OnTotalUsers, Text::Always},
    {ZM_GET_LOCATIONS, &ZCDispatcherWindow::OnGetLocations, Text::Always},
    {ZM_DEBUG_LOG, &ZCDispatcherWindow::OnDebugLog, Text::Always},
    {ZM_IS_IN_CONTACTS, &ZCDispatcherWindow::OnIsInContacts, Text::None},
    {ZM_INVITE_FRIEND, &ZCDispatcherWindow::InviteFriend, Text::Always},
    {ZM_PREFS_OWNER_INFO, &ZCDispatcherWindow::OnPrefsOwnerInfo, Text::None},
    {ZM_PREFS_CLOSED, &ZCDispatcherWindow::OnPrefsClosed, Text::None},
    {ZM_READ_FRAME_ADDRESS, &ZCDispatcherWindow::OnFrameAddress, Text::None},
    {ZM_HOT_PLACES_MODE, &ZCDispatcherWindow::OnHotPlacesMode, Text::None},
    {ZM_FRAME_TOPMOST, &ZCDispatcherWindow::OnFrameTopmost, Text::None},
    {ZM_CONNECTION_LOST, &ZCDispatcherWindow::OnConnectionLost, Text::None},
    {ZM_ADD_TRAY_ICON, &ZCDispatcherWindow::OnAddTrayIcon, Text::None},
    {ZM_FINISH_START, &ZCDispatcherWindow::OnFinishStart, Text::None},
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

ZCDispatcherWindow::ZCDispatcherWindow(BCPreferenceStore* store)
    : m_store(store ? store : BCPreferenceStore::GetModuleStore()) {
    SetAutoDelete(true);
    if (m_store)
        SetDefaultSchemeName(m_store->GetCollection());
}

ZCDispatcherWindow::~ZCDispatcherWindow() {
    // The notices and the module's windows point back into this object: they go first.
    m_session.quitting = true;
    CloseModuleWindows();
    m_dialogs.Unload();
    if (m_infoBox && ::IsWindow(m_infoBox))
        ::DestroyWindow(m_infoBox);
    std::vector<HWND> notes;
    notes.swap(m_openNotes);
    for (HWND note : notes)
        ::DestroyWindow(note);
    ZCReleaseNotificationHub(&m_connection);
    // A hub that ends without its shutdown leaves nothing of its start behind either.
    UndoStart();
    // The run is over: the live settings go back to their defaults.
    if (m_store)
        m_store->ResetAll();
}

BCPropertyContainer& ZCDispatcherWindow::Settings() {
    return m_store->GetCollection();
}

bool ZCDispatcherWindow::CreateHub() {
    std::string className = RegisterAnonymousClass(0);
    RECT none = {0, 0, 0, 0};
    return !className.empty() &&
           CreateEx(0, className.c_str(), kZCDispatcherWindowTitle, 0, none, nullptr, 0);
}

int ZCDispatcherWindow::FailStart(UINT stringId, const std::string& argument) {
    std::string text = fw::FwModule::LoadString(stringId);
    if (!argument.empty()) {
        std::vector<char> formatted(text.size() + argument.size() + 1);
        std::snprintf(formatted.data(), formatted.size(), text.c_str(), argument.c_str());
        text = formatted.data();
    }
    MessageBoxA(nullptr, text.c_str(), kZCCaption, MB_OK | MB_ICONERROR);
    return -1;
}

bool ZCDispatcherWindow::CreateControl() {
    if (m_control)
        return true;
    auto wrapper = std::make_unique<ZCKivTolvWrapper>();
    if (!wrapper->Create(Handle()))
        return false;
    m_wrapper = std::move(wrapper);
    m_control = m_wrapper.get();
    return true;
}

void ZCDispatcherWindow::DestroyControl() {
    if (m_wrapper) {
        m_wrapper->Destroy();
        if (m_control == m_wrapper.get())
            m_control = nullptr;
        m_wrapper.reset();
    }
}

int ZCDispatcherWindow::Start() {
    ZCSetNotificationHub(Handle(), &m_connection);
    if (!CreateControl())
        return -1;
    FW_TRACE("control created");
    if (InitializeSession() == -1) {
        DestroyControl();
        return -1;
    }
    // The hub answers its callers before the rest; the steps keep their order.
    m_finishPending = true;
    PostMessage(ZM_FINISH_START, 0, 0);
    return 0;
}

LRESULT ZCDispatcherWindow::OnFinishStart(WPARAM, LPARAM) {
    // Once only; a quit that came first leaves the rest undone.
    if (!m_finishPending)
        return 0;
    m_finishPending = false;
    if (m_loggedOut || m_session.quitting)
        return 0;
    FW_TRACE("finish start");
    OpenFirstPage();
    FW_TRACE("first page opened");
    CopyLayoutToWorkingKeys();
    if (m_control)
        m_control->Initialize(m_store, &m_statistics, m_session.ownerNumber);
    FW_TRACE("control initialized");
    RegisterWithWebSearch(true);
    if (SwitchScreenSaverOff())
        m_screenSaverWasOn = true;
    FW_TRACE("web search told, screen saver checked");
    m_filter.Install(true);
    FW_TRACE("filter installed");
    // A refused authorization has run the quit already; the loop then ends with what it
    // posted, and nothing more is started.
    if (RegisterHotKeysAndAuthorize(true) == -1)
        return 0;
    // In step with the frames' timers: one wake-up serves them all.
    SetAlignedTimer(ZC_TIMER_CONNECTION, ZC_TIMER_CONNECTION_MS);
    SetAlignedTimer(ZC_TIMER_FRAME_CHECK, ZC_TIMER_FRAME_CHECK_MS);
    FW_TRACE("start finished, timers set");
    return 1;
}

int ZCDispatcherWindow::InitializeSession() {
    m_session.quitting = false;
    m_threadDialogs.clear();

    DWORD version = 0;
    if (!m_client.Load() || !m_client.GetVersion(version))
        return FailStart(IDS_CLIENT_NOT_RUNNING);
    if (version < ZAPI_MIN_VERSION)
        return FailStart(IDS_UPDATE_CLIENT, std::string(KIV_SERVICE_HOST) + kZCDownloadPagePath);
    FW_TRACE("client API loaded, version read");

    if (!m_engine) {
        m_oleStarted = SUCCEEDED(OleInitialize(nullptr));
        IChatEngine* engine = nullptr;
        if (!m_oleStarted ||
            FAILED(CoCreateInstance(CLSID_ChatEngine, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IChatEngine, reinterpret_cast<void**>(&engine))) ||
            !engine)
            return FailStart(IDS_CONNECTION_FAILED);
        m_engine = engine;
    }
    FW_TRACE("OLE and the chat engine");

    ZCOwnerInfo owner;
    char folder[261] = "";
    if (!m_client.GetOwnerInfo(owner) || !RegReadString(HKEY_CURRENT_USER, kZCTavelonPrefsKey, "",
                                                        kZCInstallDirValue, folder, sizeof folder))
        return FailStart(IDS_NO_OWNER_INFO);
    m_session.ownerNumber = owner.number;
    m_session.secondId = owner.secondId;
    m_session.nickname = owner.nickname;
    m_installFolder = folder;

    FW_TRACE("owner info, install folder");
    if (!RegisterNotifications())
        return -1;
    FW_TRACE("client notifications");

    BCPropertyContainer& settings = Settings();
    m_settingsPath = SettingsFileName(m_installFolder, m_session.ownerNumber);
    // A nickname stored in the file wins over the client's; a file without one keeps the
    // client's (reading empties the sets first).
    bool loaded = LoadStore(*m_store, m_settingsPath);
    if (!m_store->GetPreferences().FindOwnProperty("NickName"))
        settings.GetOwnProperty("NickName")->SetStdString(m_session.nickname);
    settings.GetOwnProperty("KivTolvPath")->SetStdString(m_installFolder);
    ReadInstallDir(m_installFolder);
    if (!loaded) {
        ZCOwnerInterests interests;
        bool answered = m_client.GetOwnerInterests(interests);
        ApplyFirstRunDefaults(settings, m_installFolder, m_session.nickname,
                              answered ? &interests : nullptr);
    }
    CopyPrefsBackup(settings, true);
    FW_TRACE("settings file read (%s)", loaded ? "loaded" : "first run");

    int login = 0;
    if (!loaded || settings.GetOwnProperty("ShowLoginDialog")->GetBool() ||
        HasSettingsSwitch(m_commandLine))
        login = RunLoginDialog(0);
    else
        PrepareIdentity();
    CopyPrefsBackup(settings, true);
    m_session.loggedIn = true;
    ZCSetMainInitialisationDone(true);
    FW_TRACE("login done (%s)", login == 0 ? "silent" : "dialog");
    if (login == -1) {
        Logout(false);
        return -1;
    }
    return 0;
}

int ZCDispatcherWindow::ShowLoginDialog(int mode) {
    (void)mode; // the program's only mode
    ZCLoginContext context;
    context.store = m_store;
    context.settingsPath = m_settingsPath;
    context.client = &m_client;
    context.openPreferences = [this](HWND parent) { return OpenPreferencesModal(parent); };
    context.openHelp = [this](const std::string&) { OpenHelp(); };
    ZCLoginDialog dialog(m_session.ownerNumber, false, nullptr, context);
    return static_cast<int>(dialog.DoModal());
}

int ZCDispatcherWindow::RunLoginDialog(int mode) {
    int result = m_loginDialog ? m_loginDialog(mode) : ShowLoginDialog(mode);
    if (result != 1)
        return -1;
    m_session.loggedIn = true;
    PrepareIdentity();
    BCPropertyContainer& settings = Settings();
    if (!settings.GetOwnProperty("DontShowWhereWent")->GetBool() &&
        settings.GetOwnProperty("ShowURLGoNotification")->GetBool())
        ShowWarningNote(IDS_NOTE_URL_GO);
    return 1;
}

void ZCDispatcherWindow::PrepareIdentity() {
    m_identity = ::PrepareIdentity(Settings());
}

void ZCDispatcherWindow::OpenFirstPage() {
    DWORD quitOK = 0;
    std::string page;
    if (RegReadDword(HKEY_CURRENT_USER, OwnerKeyPath(m_session.ownerNumber).c_str(), "",
                     kZCQuitOKValue, &quitOK))
        page = GetCommandLineUrl(m_commandLine);
    else
        page = std::string("http://") + KIV_SERVICE_HOST + kZCNewUserPagePath;
    if (page.empty() && !IsBrowserOpen()) {
        const char* site = Settings().GetOwnProperty("DefaultSite")->GetString();
        page = site ? site : "";
    }
    if (!page.empty())
        ShellExecuteA(nullptr, "open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void ZCDispatcherWindow::CopyLayoutToWorkingKeys() {
    static const char* const kLayout[] = {"IsFloating", "FloatLocation", "FloatDimension",
                                          "BottomBar",  "LeftBar",       "LeftFloaterBar",
                                          "DockerSide", "DockerOffset",  "ShowBars"};
    BCPropertyContainer& settings = Settings();
    for (const char* name : kLayout) {
        BCPropertyValue* saved = settings.GetOwnProperty(name);
        BCPropertyValue* working = settings.GetOwnProperty((std::string(name) + "New").c_str());
        if (saved->GetType() == BCPT_UCHAR)
            working->SetUChar(saved->GetUChar());
        else if (saved->GetType() == BCPT_UINT)
            working->SetUInt(saved->GetUInt());
        else
            working->SetInt(saved->GetInt());
    }
}

bool ZCDispatcherWindow::RegisterNotifications() {
    m_client.SetNotification(ZAPI_NOTIFY_SERVICE_REPLY,
                             reinterpret_cast<void*>(&OnServiceNotification));
    m_client.SetNotification(ZAPI_NOTIFY_CLIENT_STATE,
                             reinterpret_cast<void*>(&OnClientStateNotification));
    return m_client.RegisterNotify();
}

bool ZCDispatcherWindow::SendAuthorization(int attempts, const std::vector<uint8_t>& payload,
                                           bool counted) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        RegisterNotifications();
        if (m_client.SendAuthorizationRequest(payload.empty() ? nullptr : payload.data(),
                                              payload.size())) {
            if (counted)
                ++m_statistics.counters[ZSTAT_AUTHORIZATIONS];
            return true;
        }
    }
    return false;
}

void ZCDispatcherWindow::RegisterWithWebSearch(bool on) {
    if (HWND bar = FindWindowA(nullptr, kZCWebSearchWindowTitle))
        ::SendMessageA(bar, ZM_WEBSEARCH_REGISTER, reinterpret_cast<WPARAM>(Handle()), on ? -1 : 0);
}

int ZCDispatcherWindow::RegisterHotKeysAndAuthorize(bool atStart) {
    RegisterHotKeys(Handle(), Settings());
    m_hotKeysRegistered = true;
    FW_TRACE("hot keys registered");
    // The statistics of an earlier day travel with the request of the start.
    std::vector<uint8_t> payload;
    const bool newPeriod = BuildStatisticsPayload(m_statistics, m_openedLinks, StatisticsStore(),
                                                  atStart, payload) == 1;
    m_connection.SetRequestTime(Now());
    m_connection.SetState(ZCONN_AUTH_REQUESTED);
    if (!SendAuthorization(5, payload)) {
        m_connection.SetState(ZCONN_IDLE);
        FailStart(IDS_AUTHORIZATION_NOT_SENT);
        OnQuit(0, 0);
        return -1;
    }
    payload.clear();
    StartSessionStatistics(m_statistics, m_openedLinks, StatisticsStore(), newPeriod);
    m_periodStarted = true;
    // The request that was just counted belongs to the new period: emptying the block lost it.
    if (newPeriod)
        ++m_statistics.counters[ZSTAT_AUTHORIZATIONS];
    FW_TRACE("authorization request sent");
    PostMessage(ZM_ADD_TRAY_ICON, 0, 0);
    return 0;
}

LRESULT ZCDispatcherWindow::OnAddTrayIcon(WPARAM, LPARAM) {
    // A logout that came first has nothing left to show it for.
    if (m_loggedOut || m_session.quitting || m_trayIcon.Shown())
        return 0;
    FW_TRACE("tray icon (posted)");
    m_trayIcon.Add(Handle(), ZC_TRAY_ICON_ID, ZM_TRAY_NOTIFY, IDB_TRAY, kZCTrayMaskColor,
                   kZCTrayTip);
    FW_TRACE("tray icon added");
    return 1;
}

ZIStatisticsStore& ZCDispatcherWindow::StatisticsStore() {
    if (m_statisticsStore)
        return *m_statisticsStore;
    if (!m_registryStatistics)
        m_registryStatistics = std::make_unique<ZCStatisticsRegistry>(m_session.ownerNumber);
    return *m_registryStatistics;
}

void ZCDispatcherWindow::Logout(bool withStatistics) {
    if (m_loggedOut)
        return;
    m_session.quitting = true;
    ZCInfoBox::Close(m_infoBox);
    std::vector<HWND> notes;
    notes.swap(m_openNotes);
    for (HWND note : notes)
        ::DestroyWindow(note);
    // The Vuv Irevud and Preferences windows go first; the logout goes on once they are gone.
    // One that is no longer a window is gone already, whether or not it said so.
    for (HWND* window : {&m_hotPlacesWindow, &m_preferencesWindow}) {
        if (*window && !::IsWindow(*window))
            *window = nullptr;
    }
    if (m_hotPlacesWindow && CloseThreadDialogs(m_hotPlacesWindow, true))
        return;
    if (m_preferencesWindow && CloseThreadDialogs(m_preferencesWindow, true))
        return;
    m_loggedOut = true;
    if (m_store && !m_settingsPath.empty())
        SaveStore(*m_store, m_settingsPath);
    if (m_control) {
        for (size_t i = m_frames.Count(); i-- > 0;)
            m_control->DeleteFrame(reinterpret_cast<HWND>(m_frames.Records()[i].browser));
    }
    m_frames.Clear();
    if (m_engine)
        m_engine->Disconnect();
    // Never released: the engine may already be going down with its client.
    m_engine = nullptr;
    if (m_oleStarted) {
        OleUninitialize();
        m_oleStarted = false;
    }
    m_trayIcon.Remove();
    RecordClosingStatistics();
    // A run whose period never started (its authorization never went out) leaves the stored
    // period as it was.
    if (withStatistics && m_periodStarted)
        StoreSessionStatistics(m_statistics, m_openedLinks, StatisticsStore());
    Shutdown();
}

void ZCDispatcherWindow::RecordClosingStatistics() {
    if (!m_store)
        return;
    BCPropertyContainer& settings = Settings();
    BCPropertyValue* categories = settings.GetOwnProperty("InterestCategory");
    uint32_t packed = 0;
    for (int i = 0; i < 4; ++i)
        packed |= static_cast<uint32_t>(categories->GetElement(i)->GetShort() & 0xFF) << (8 * i);
    m_statistics.counters[ZSTAT_INTEREST_CATEGORIES] = packed;
    const char* description = settings.GetOwnProperty("Description")->GetString();
    std::string text = description ? description : "";
    m_statistics.counters[ZSTAT_HAS_DESCRIPTION] = !text.empty() && text != kZCNoDescription;
    m_statistics.counters[ZSTAT_START_STATUS] =
        static_cast<uint8_t>(settings.GetOwnProperty("StartStatus")->GetInt());
    m_statistics.counters[ZSTAT_LINK_ENTRIES] =
        static_cast<uint32_t>(std::min(m_openedLinks.size(), ZSTAT_MAX_LINK_ENTRIES));
    OSVERSIONINFOA system = {};
    system.dwOSVersionInfoSize = sizeof system;
    GetVersionExA(&system);
    m_statistics.counters[ZSTAT_SYSTEM_KIND] =
        system.dwPlatformId == VER_PLATFORM_WIN32_NT ? 4 : (system.dwMinorVersion == 0 ? 2 : 1);
}

void ZCDispatcherWindow::Shutdown() {
    RegisterWithWebSearch(false);
    CloseModuleWindows();
    m_dialogs.Unload();
    KillTimer(ZC_TIMER_CONNECTION);
    KillTimer(ZC_TIMER_FRAME_CHECK);
    UndoStart();
    DestroyControl();
    PostQuitMessage(0);
}

void ZCDispatcherWindow::UndoStart() {
    // Each step as far as the start came: a start that stopped early leaves less to undo.
    m_filter.Install(false);
    if (m_screenSaverWasOn) {
        SwitchScreenSaverOn();
        m_screenSaverWasOn = false;
    }
    if (m_hotKeysRegistered && Handle()) {
        UnregisterHotKeys(Handle());
        m_hotKeysRegistered = false;
    }
}

namespace {

struct DialogSearch {
    std::vector<HWND>* list;
    bool added;
};

bool Listed(const std::vector<HWND>& list, HWND window) {
    for (HWND listed : list) {
        if (listed == window)
            return true;
    }
    return false;
}

BOOL CALLBACK CollectOwnedDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<DialogSearch*>(param);
    LONG style = GetWindowLongA(window, GWL_STYLE);
    HWND owner = GetWindow(window, GW_OWNER);
    if (IsWindowVisible(window) && (style & (WS_CAPTION | WS_DLGFRAME)) &&
        Listed(*search->list, owner) && !Listed(*search->list, window)) {
        search->list->push_back(window);
        search->added = true;
    }
    return TRUE;
}

} // namespace

bool ZCDispatcherWindow::CloseThreadDialogs(HWND window, bool post) {
    if (!window)
        return false;
    if (m_threadDialogs.empty())
        m_threadDialogs.push_back(window);
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    DialogSearch search{&m_threadDialogs, true};
    while (search.added) {
        search.added = false;
        EnumThreadWindows(thread, CollectOwnedDialog, reinterpret_cast<LPARAM>(&search));
    }
    std::vector<HWND> found;
    found.swap(m_threadDialogs);
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        ::SendMessageA(*it, WM_COMMAND, IDCANCEL, 0);
    if (post)
        PostMessage(ZM_FRAME_CLOSED, 1, 0);
    return true;
}

void ZCDispatcherWindow::SetEndRecord(End* end) {
    m_end = end;
    if (m_end)
        m_end->gone = false;
}

void ZCDispatcherWindow::PostNcDestroy() {
    if (m_end) {
        m_end->gone = true;
        m_end->ownerNumber = m_session.ownerNumber;
    }
    FwWindow::PostNcDestroy();
}

bool ZCDispatcherWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The shell started anew and lost every tray icon.
    if (message == ZCTrayIcon::TaskbarCreatedMessage()) {
        m_trayIcon.Restore();
        result = 0;
        return true;
    }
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
        if (entry.engineReport)
            NoteEngineReport();
        Record view = {copy->dwData, copy->lpData, copy->cbData};
        return (this->*entry.handler)(view);
    }
    return 1;
}

LRESULT ZCDispatcherWindow::OnTimerMessage(WPARAM id, LPARAM) {
    // Every timer but the frame check runs the connection's duties.
    if (id == ZC_TIMER_FRAME_CHECK)
        CheckFrames();
    else
        OnConnectionTimer();
    Default();
    return 0;
}

LRESULT ZCDispatcherWindow::OnShowClientUserInfo(WPARAM, LPARAM number) {
    m_client.ShowUserInfo(static_cast<uint32_t>(number));
    return 1;
}

LRESULT ZCDispatcherWindow::OnIsInContacts(WPARAM, LPARAM number) {
    return m_client.IsInContacts(static_cast<uint32_t>(number)) ? 1 : 0;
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

LRESULT ZCDispatcherWindow::OnGetServerAddress(WPARAM, LPARAM) {
    return static_cast<LRESULT>(m_connection.ServerAddress());
}

LRESULT ZCDispatcherWindow::OnQuit(WPARAM, LPARAM) {
    if (!m_session.loggedIn) {
        PostQuitMessage(0);
        return 1;
    }
    m_session.quitting = true;
    m_closedFrames = 0;
    if (m_frames.Empty()) {
        Logout(true);
        return 1;
    }
    // Each frame closes itself step by step and reports with ZM_FRAME_CLOSED when it is gone.
    std::vector<ZCFrameRecord> frames = m_frames.Records();
    for (const ZCFrameRecord& frame : frames) {
        HWND browser = reinterpret_cast<HWND>(frame.browser);
        LeaveJoinedRoom(frame, ZX_SITE_ROOM);
        LeaveJoinedRoom(frame, ZX_DOMAIN_ROOM);
        if (m_control)
            m_control->Execute(browser, ZX_CLOSE_FRAME,
                               browser == m_activeFrame ? ZX_CLOSE_QUIT_ACTIVE : ZX_CLOSE_QUIT,
                               nullptr, 0);
    }
    return 1;
}

LRESULT ZCDispatcherWindow::OnFrameClosed(WPARAM flag, LPARAM) {
    if (flag == 0) {
        ++m_closedFrames;
        if (m_closedFrames < m_frames.Count() || !m_session.quitting)
            return 1;
    }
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
// The room reports, the frame's address and the own information are in ZCDispatcherRooms.cpp.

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
    if (!ReadEngineError(static_cast<uint32_t>(record.dwData), record.data, record.size, error))
        return 1;
    // The engine's connection closed without the hub's disconnect: a failing call, which comes
    // after everything the engine read.
    if (error.value == ZCD_ENGINE_ERROR_CONNECTION_CLOSED)
        OnEngineClosed();
    else if (error.value == ZCD_ENGINE_ERROR_NO_HOT_PLACES && m_hotPlacesWindow)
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
    if (m_store && Settings().GetOwnProperty("SetWaitBeforeConnectNewURL")->GetBool()) {
        // The frame waits its time, then asks for the address with ZM_ENTER_ROOM (-1).
        if (m_control)
            m_control->Execute(frame, ZX_ROOM_CONNECTING, 1, nullptr, 0);
    } else {
        SendFrameUrl(frame, nullptr, true, false);
    }
    return 1;
}

LRESULT ZCDispatcherWindow::OnRoomKeepAlive(const Record& record) {
    std::string room;
    if (!ReadRecordText(record.data, record.size, ZC_MAX_ENGINE_TEXT, room) || !m_engine)
        return 0;
    ZCBstr name = MakeWideText(room);
    return CheckEngineCall(m_engine->JoinRoom(name.Get(), nullptr)) ? 1 : 0;
}

LRESULT ZCDispatcherWindow::OnMailTo(const Record& record) {
    // The address came from another user's link: only a mail address goes to the client's mail
    // (the chat views ask the same before they send it).
    std::string address;
    if (ReadRecordText(record.data, record.size, kMaxMessageText, address) &&
        IsMailAddress(address)) {
        if (m_urlOpener)
            m_urlOpener->MailTo(address);
        else
            m_client.MailTo(address);
    }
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

bool ZCDispatcherWindow::ReadAddressBar(HWND browser, std::string& text) {
    HWND edit = reinterpret_cast<HWND>(m_addressBars.EditOf(reinterpret_cast<ZCWindowId>(browser)));
    return edit && ReadEditText(edit, text);
}

void ZCDispatcherWindow::ReadFrameAddress(HWND browser, bool typed) {
    std::string text;
    if (ReadAddressBar(browser, text))
        SendFrameUrl(browser, text.c_str(), typed, true);
}

LRESULT ZCDispatcherWindow::OnFindAddressBar(WPARAM browser, LPARAM kind) {
    const int findKind = kind == ZC_FIND_EXPLORER_ONLY ? ZC_FIND_EXPLORER_ONLY : ZC_FIND_ANY_CLASS;
    FW_TRACE("find address bar of %p", reinterpret_cast<void*>(browser));
    HWND found =
        FindAddressBarEdit(m_addressBars, reinterpret_cast<HWND>(browser), findKind, Handle());
    if (found)
        m_statistics.counters[ZSTAT_BROWSER_KINDS] |= static_cast<uint32_t>(findKind);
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
    FW_TRACE("frame address (posted): the frame is made");
    RegisterFrame(frame, std::string(), reinterpret_cast<HWND>(edit));
    FW_TRACE("frame made");
    return StartFrameRooms(frame);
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
    ZCFrameRecord* record = m_frames.Find(reinterpret_cast<ZCWindowId>(browser));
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

// Every address typed into a browser comes here (chat links, most from other users, and the
// links the program opens): only a browser address is typed in, since Enter on anything else
// could start a program or a script.
bool ZCDispatcherWindow::TypeAddress(HWND browser, const std::string& address) {
    if (!IsBrowserAddress(address))
        return false;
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
    ZCLinkAction action =
        ChooseLinkAction(link, m_activeFrame != nullptr,
                         m_store && Settings().GetOwnProperty("OpenBannerInSameWindow")->GetBool());
    const bool opened =
        action == ZCLinkAction::NavigateActiveFrame ? TypeAddress(m_activeFrame, link.address)
        : action == ZCLinkAction::OpenThroughClient ? OpenThroughClient(link.address)
                                                    : false;
    if (!opened)
        action = ZCLinkAction::None;
    CountOpenedLink(m_statistics, m_openedLinks, link, action);
    return 1;
}

bool ZCDispatcherWindow::OpenThroughClient(const std::string& address) {
    return m_urlOpener ? m_urlOpener->OpenUrl(address) : m_client.OpenUrl(address);
}
