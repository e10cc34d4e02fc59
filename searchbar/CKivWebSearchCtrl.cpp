#include "CKivWebSearchCtrl.h"

#include "ZCBrowserFinding.h"
#include "ZCOptionsMenuPlan.h"
#include "ZCSearchMenuPlan.h"
#include "ZCWebSearchAboutDialog.h"
#include "ZCWebSearchDispatcherWindow.h"
#include "ZCWebSearchProcess.h"
#include "ZCWebSearchProtocol.h"
#include "ZCWinRect.h"
#include "ZIWebSearchSink.h"

#include <shellapi.h>

#include <cstdio>

namespace {

const fw::FwControlInfo kControlInfo = {&CLSID_KivWebSearchCtrl, &DIID__DKivWebSearch,
                                        &DIID__DKivWebSearchEvents, kZCWebSearchMiscStatus};

constexpr UINT_PTR kBarTimer = 100;
constexpr UINT kBarTimerInterval = 100;

// Commands of the bar's children that no menu has: the tool's own page, without a text.
constexpr UINT kCommandToolOnly = 7;

constexpr char kNoToolsText[] = "Can not get search engines list";
constexpr char kNoFilterText[] = "Can't load Hook DLL";
constexpr char kErrorCaption[] = "Error";

template <class T> T* FromArgument(long value) {
    return reinterpret_cast<T*>(static_cast<uintptr_t>(static_cast<unsigned long>(value)));
}

} // namespace

CKivWebSearchCtrl::CKivWebSearchCtrl() : FwActiveXControl(kControlInfo) {}

CKivWebSearchCtrl::~CKivWebSearchCtrl() = default;

fw::FwDispatchBinding CKivWebSearchCtrl::Dispatch() {
    using Self = CKivWebSearchCtrl;
    static const fw::FwDispEntry<Self> entries[] = {
        {{kZCDispInit, L"Init", DISPATCH_METHOD, VT_BOOL, {VT_I4, VT_I4}}, &Self::Init},
        {{kZCDispSetRecentSearches,
          L"SetRecentSearches",
          DISPATCH_METHOD,
          VT_EMPTY,
          {VT_I4, VT_I4, VT_I4}},
         &Self::SetRecentSearches},
        {{kZCDispOnUpdateSitesList, L"OnUpdateSitesList", DISPATCH_METHOD, VT_EMPTY, {}},
         &Self::OnUpdateSitesList},
        {{kZCDispIsMinimized, L"IsMinimized", DISPATCH_METHOD, VT_BOOL, {}}, &Self::IsMinimized},
        {{kZCDispRestoreFromMinimize, L"RestoreFromMinimize", DISPATCH_METHOD, VT_EMPTY, {}},
         &Self::RestoreFromMinimize},
        {{kZCDispStretch, L"Stretch", DISPATCH_METHOD, VT_EMPTY, {VT_I4, VT_I4}}, &Self::Stretch},
    };
    static const fw::FwDispatchTable<Self> table(entries);
    return {&table, this};
}

bool CKivWebSearchCtrl::Floating() const {
    return !ZCWebSearchProcess::Get().Embedded();
}

HWND CKivWebSearchCtrl::MainProgramWindow() const {
    // A main program that went away without unregistering counts as gone.
    return m_mainProgram && ::IsWindow(m_mainProgram) ? m_mainProgram : nullptr;
}

bool CKivWebSearchCtrl::PreCreateControlWindow(CREATESTRUCTA& create) {
    ZCWebSearchProcess& process = ZCWebSearchProcess::Get();
    if (create.x == 0)
        process.SetEmbedded();
    create.style =
        process.Embedded() ? WS_CHILD : WS_POPUP | WS_CLIPCHILDREN | WS_BORDER | WS_THICKFRAME;
    create.dwExStyle = WS_EX_TOOLWINDOW;
    // The title marks the bar's own windows, whose edits are no browser's address bar.
    create.lpszName = kZCWebSearchBarTitle;
    return true;
}

bool CKivWebSearchCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<CKivWebSearchCtrl> table[] = {
        {WM_ERASEBKGND, &CKivWebSearchCtrl::OnEraseBackground},
        {WM_SIZE, &CKivWebSearchCtrl::OnSize},
        {WM_LBUTTONDOWN, &CKivWebSearchCtrl::OnLeftButtonDown},
        {WM_MOUSEMOVE, &CKivWebSearchCtrl::OnMouseMove},
        {WM_LBUTTONUP, &CKivWebSearchCtrl::OnLeftButtonUp},
        {WM_CAPTURECHANGED, &CKivWebSearchCtrl::OnCaptureChanged},
        {ZM_WEBSEARCH_TRAY, &CKivWebSearchCtrl::OnTrayMessage},
        {kZMShowComboMenu, &CKivWebSearchCtrl::OnShowComboMenu},
    };
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           OnPlacementMessage(message, wParam, lParam, result) ||
           FwActiveXControl::OnMessage(message, wParam, lParam, result);
}

bool CKivWebSearchCtrl::OnCommand(UINT id, UINT code, HWND control) {
    using Self = CKivWebSearchCtrl;
    static const fw::FwCommand<Self> table[] = {
        {kGoButtonId, kGoButtonId, &Self::OnGoCommand},
        {kOptionsButtonId, kOptionsButtonId, &Self::OnOptionsCommand},
        {kCommandToolOnly, kCommandToolOnly, &Self::OnToolOnlyCommand},
        {kSearchFieldId, kSearchFieldId, &Self::OnFieldEdited, CBN_EDITCHANGE},
        {kToolComboId, kGroupComboId, &Self::OnComboDropDown, CBN_DROPDOWN},
        {kZCFirstToolCommand, kZCLastToolCommand, &Self::OnToolCommand},
        {kZCCommandClose, kZCCommandClose, &Self::OnCloseCommand},
        {kZCCommandMinimize, kZCCommandDockAbove, &Self::OnDockingCommand},
        {kZCCommandNewSearch, kZCCommandNewSearch, &Self::OnNewSearchCommand},
        {kZCCommandAbout, kZCCommandAbout, &Self::OnAboutCommand},
        {kZCCommandRestore, kZCCommandRestore, &Self::OnDockingCommand},
        {kZCCommandAutoSubmit, kZCCommandAutoSubmit, &Self::OnAutoSubmitCommand},
        {kZCCommandClearRecent, kZCCommandClearRecent, &Self::OnClearRecentCommand},
        {kZCCommandHelp, kZCCommandHelp, &Self::OnHelpCommand},
    };
    return fw::FwRouteCommand(this, table, id, code, control) ||
           FwActiveXControl::OnCommand(id, code, control);
}

HRESULT CKivWebSearchCtrl::Init(fw::FwDispCall& call) {
    auto* sink = FromArgument<ZIWebSearchSink>(call.Long(0));
    HWND host = FromArgument<HWND__>(call.Long(1));
    call.SetBool(Start(sink, host));
    return S_OK;
}

bool CKivWebSearchCtrl::Start(ZIWebSearchSink* sink, HWND host) {
    if (m_closing || m_started || !Handle())
        return false;
    if (!sink && !host) {
        CloseBar();
        return true;
    }
    ZCWebSearchProcess& process = ZCWebSearchProcess::Get();
    if (Floating() && !StartFloating())
        return false;
    m_sink = sink;
    int32_t owner = 0;
    int32_t browserKind = kZCBrowserKindExplorer;
    if (m_sink)
        m_sink->GetOwnerInfo(&owner, &browserKind);
    process.SetOwnerNumber(owner);
    m_browserKind = browserKind;
    if (Floating()) {
        m_dispatcher = std::make_unique<ZCWebSearchDispatcherWindow>(*this, browserKind);
        if (!m_dispatcher->Create()) {
            m_dispatcher.reset();
            CloseBar();
            return false;
        }
        m_appBarRegistered = AppBarMessage(ABM_NEW, 0, 0, nullptr) != 0;
    }
    if (!LoadSearchTools())
        return Fail(kNoToolsText, "");
    process.SetHostWindow(host);
    if (!CreateChildren()) {
        CloseBar();
        return false;
    }
    m_started = true;
    // Whether the bar starts shown or in the tray, its field takes its keys.
    m_searchEdit.Subclass(m_searchField.GetEditWindow());
    m_searchEdit.SendMessage(kZMCreateFieldTip);
    RefreshSearchCombos();
    LayOut();
    SetTimer(kBarTimer, kBarTimerInterval);
    ReadPlacement();
    ApplySubjectOnly();
    ShowHint();
    UpdateZOrder();
    if (Floating() && !m_dockedToBrowser && m_settings.alwaysOnTop)
        SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowAtStart();
    if (Floating())
        m_trayIcon.Add(Handle());
    return true;
}

// One floating bar per desktop, and the filter library that tells it about browsers.
bool CKivWebSearchCtrl::StartFloating() {
    if (ZCWebSearchDispatcherWindow::Exists()) {
        CloseBar();
        return false;
    }
    DWORD error = 0;
    if (m_filter.Start(error))
        return true;
    char text[64];
    std::snprintf(text, sizeof text, "%d-%s", static_cast<int>(error), kZCFilterLibraryName);
    MessageBoxA(Handle(), text, "", MB_OK);
    // The host may have closed the bar while the box stood: no second box stands over nothing.
    if (!Handle())
        return false;
    return Fail(kNoFilterText, kErrorCaption);
}

bool CKivWebSearchCtrl::Fail(const char* text, const char* caption) {
    MessageBoxA(Handle(), text, caption, MB_OK | MB_ICONSTOP);
    CloseBar();
    return false;
}

void CKivWebSearchCtrl::CloseBar() {
    m_closingNotified = true;
    // A main program that frames the browser below the bar hears that the bar goes.
    if (m_dockedToBrowser)
        MainProgramSizes(TrackedBrowser());
    CancelAbout();
    m_closing = true;
    HWND parent = Handle() ? GetParent() : nullptr;
    if (parent)
        ::PostMessageA(parent, WM_CLOSE, 0, 0);
}

void CKivWebSearchCtrl::OnCloseCommand(UINT) {
    if (!Floating() && m_sink)
        m_sink->ForwardEvent(kZCForwardRequest, 0, 0);
    else
        CloseBar();
}

void CKivWebSearchCtrl::OnDestroy() {
    CancelAbout();
    FwActiveXControl::OnDestroy();
    SaveSearchTools();
    if (Floating() && m_searchField.Handle())
        WritePlacement();
    KillTimer(kBarTimer);
    m_searchEdit.Detach();
    DestroyChildren();
    if (Floating()) {
        m_trayIcon.Remove();
        if (m_appBarRegistered)
            AppBarMessage(ABM_REMOVE, 0, 0, nullptr);
        m_appBarRegistered = false;
        m_filter.Stop();
        HWND browser = TrackedBrowser();
        const bool mainProgramSizes = MainProgramWindow() && !m_settings.dockAbove;
        if (m_dockedToBrowser && browser && IsZoomed(browser) && !mainProgramSizes)
            MoveBrowser(browser, WorkAreaGivenBack(FromRect(WorkArea()), ZCBarOffsets{}));
    }
    if (m_dispatcher)
        m_dispatcher->DestroyWindow();
    m_dispatcher.reset();
}

void CKivWebSearchCtrl::OnTimer(UINT_PTR) {
    CheckMainProgram();
    TickAnimations();
}

LRESULT CKivWebSearchCtrl::OnEraseBackground(WPARAM wParam, LPARAM) {
    RECT client = GetClientRect();
    FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_MENU));
    return 1;
}

LRESULT CKivWebSearchCtrl::OnSize(WPARAM, LPARAM) {
    if (m_sink && m_childrenMade)
        LayOut();
    return 0;
}

// A press on the close button closes the bar, on the help button opens help, on the toggle shows
// or hides the search part. Floating, the minimise button takes the bar to the tray and a press
// elsewhere drags it; in the host's window the other presses are the host's to handle.
LRESULT CKivWebSearchCtrl::OnLeftButtonDown(WPARAM wParam, LPARAM lParam) {
    POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    HWND button = SmallButtonAt(at);
    // A press outside reaches the bar only while it holds the mouse for a button's hover look.
    const RECT client = GetClientRect();
    if (!PtInRect(&client, at)) {
        EndMouseTracking();
        return 0;
    }
    if (Floating() && !m_settings.shown)
        return 0;
    HWND browser = TrackedBrowser();
    if (Floating() && m_dockedToBrowser && browser)
        ::SetForegroundWindow(browser);
    if (button && button == m_closeButton.Handle()) {
        OnCloseCommand(kZCCommandClose);
    } else if (button && button == m_helpButton.Handle()) {
        Help();
    } else if (button && button == m_subjectToggle.Handle()) {
        m_togglePressed = true;
        SetTogglePushed(true);
        SetCapture(Handle());
        ToggleSubjectOnly();
    } else if (Floating()) {
        if (button && button == m_minimizeButton.Handle())
            OnDockingCommand(kZCCommandMinimize);
        else if (!button && !m_dockedToBrowser && m_started)
            StartDrag(at);
    } else if (m_sink) {
        if (button && button == m_minimizeButton.Handle())
            m_sink->ForwardEvent(kZCForwardRequest, kZCForwardRequest, kZCForwardRequest);
        else if (!button)
            m_sink->ForwardEvent(static_cast<int32_t>(wParam), at.x, at.y);
    }
    return 0;
}

namespace {

constexpr DWORD kForegroundWaitMs = 500;

// The browser is another process: it takes the foreground on its own thread, later than the
// call returns. Without waiting, it can come up over the bar that follows it.
void BringUpFirst(HWND browser) {
    if (!::SetForegroundWindow(browser))
        return;
    const DWORD start = ::GetTickCount();
    while (::GetForegroundWindow() != browser && ::GetTickCount() - start < kForegroundWaitMs) {
        // Messages other threads send this one meanwhile are answered; nothing else is taken.
        MSG message;
        ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
    }
}

} // namespace

void CKivWebSearchCtrl::OnAboutCommand(UINT) {
    ZCWebSearchProcess& process = ZCWebSearchProcess::Get();
    if (process.AboutOpen() || m_closing)
        return;
    // The host may close and release the bar while it waits for its browser (what other
    // threads send it is answered meanwhile) and while the box is open.
    fw::FwComPtr<IOleObject> keep(static_cast<IOleObject*>(this));
    // A docked bar shows the box over its browser: the browser comes up first, then the bar.
    HWND browser = TrackedBrowser();
    if (Floating() && m_dockedToBrowser && m_settings.shown && browser) {
        BringUpFirst(browser);
        if (m_closing || !Handle())
            return;
        ::SetForegroundWindow(Handle());
    }
    ZCWebSearchAboutDialog dialog(Handle());
    m_about = &dialog;
    process.SetAboutOpen(true);
    dialog.DoModal();
    process.SetAboutOpen(false);
    m_about = nullptr;
}

void CKivWebSearchCtrl::CancelAbout() {
    if (m_about)
        m_about->Cancel();
}
