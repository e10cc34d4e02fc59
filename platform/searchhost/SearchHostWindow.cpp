#include "SearchHostWindow.h"

#include "StandinLog.h"
#include "ZCWebSearchProtocol.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr UINT kRunQueued = WM_APP + 1;
constexpr UINT kBarId = 100;
constexpr UINT kTargetEditId = 101;
constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT_PTR kReleaseTimer = 2;

long AsArgument(const void* pointer) {
    return static_cast<long>(reinterpret_cast<uintptr_t>(pointer));
}

std::string DescribeMenu(HMENU menu);

// One item as "id text flags", the way the menu shows it; a sub-menu as its text and its items
// in braces.
std::string DescribeItem(HMENU menu, int position) {
    MENUITEMINFOA item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU;
    GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &item);
    char text[128] = "";
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    if (item.hSubMenu)
        return "\"" + std::string(text) + "\" { " + DescribeMenu(item.hSubMenu) + " }";
    std::string line = std::to_string(item.wID);
    if (item.fType & MFT_SEPARATOR)
        return line + " separator";
    if (item.fType & MFT_OWNERDRAW)
        line += " ownerdraw";
    else
        line += " \"" + std::string(text) + "\"";
    if (item.fState & MFS_CHECKED)
        line += " checked";
    if (item.fState & MFS_DISABLED)
        line += " disabled";
    return line;
}

std::string DescribeMenu(HMENU menu) {
    std::string line;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        line += (i == 0 ? "" : " | ") + DescribeItem(menu, i);
    return line;
}

struct MenuWindowSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindMenuWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<MenuWindowSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (process == search->process && IsWindowVisible(window) && std::string(name) == "#32768") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectToolTip(HWND window, LPARAM param) {
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) == TOOLTIPS_CLASSA)
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

} // namespace

SearchHostWindow::SearchHostWindow(const SearchHostOptions& options) : m_options(options) {}

void SearchHostWindow::Log(const std::string& line) const {
    standin::AppendLogLine(m_options.logPath, line);
}

bool SearchHostWindow::Create() {
    RegisterNamedClass(kSearchHostClass, 0, nullptr, LoadCursor(nullptr, IDC_ARROW),
                       reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const int height = m_options.embedded ? 160 : 90;
    if (!CreateEx(0, kSearchHostClass, "Kiv Search Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                  RECT{40, 700, 40 + 640, 700 + height}, nullptr, 0))
        return false;
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "", WS_CHILD | WS_VISIBLE, 8, 8, 300, 22,
                                Handle(), reinterpret_cast<HMENU>(kTargetEditId), nullptr, nullptr);
    m_targetEdit = edit;
    m_sink = std::make_unique<SearchHostSink>(
        m_options.owner, m_options.browserKind, [this](const std::string& line) { Log(line); },
        [this] { PostMessage(WM_CLOSE); });
    m_sink->m_targetEdit = edit;
    const RECT rect = {m_options.left, m_options.top, m_options.right, m_options.bottom};
    HRESULT hr = m_site.Create(CLSID_KivWebSearchCtrl, rect, Handle(), kBarId);
    Log("Host " + std::string(m_options.embedded ? "embedded " : "floating ") +
        HandleText(Handle()) + " edit " + HandleText(edit));
    Log("Created " + HandleText(m_site.Window()) +
        " hr=" + HandleText(reinterpret_cast<void*>(hr)));
    if (m_options.init) {
        m_queue.push_back("init");
        PostMessage(kRunQueued);
    }
    if (m_options.closeAfter > 0)
        SetTimer(kCloseTimer, static_cast<UINT>(m_options.closeAfter) * 1000);
    return true;
}

bool SearchHostWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<SearchHostWindow> table[] = {
        {WM_COPYDATA, &SearchHostWindow::OnCopyData},
        {kRunQueued, &SearchHostWindow::OnRunQueued},
    };
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwWindow::OnMessage(message, wParam, lParam, result);
}

// Commands run one at a time, after the sender's call has returned: a call of the bar may show
// a message box, whose loop would otherwise run the next command inside this one.
LRESULT SearchHostWindow::OnCopyData(WPARAM, LPARAM lParam) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!data || !data->lpData || data->cbData > 4096)
        return 0;
    std::string command(static_cast<const char*>(data->lpData), data->cbData);
    command = command.substr(0, command.find('\0'));
    if (command == "menu") {
        DumpMenu();
        return 1;
    }
    // The client's own timers run in whatever loop the thread is in, a call of the bar's
    // included: set at once, they can close the bar while that call waits.
    const std::vector<std::string> parts = SplitCommand(command);
    if (parts[0] == "closein" || parts[0] == "releasein") {
        SetTimer(parts[0] == "closein" ? kCloseTimer : kReleaseTimer,
                 static_cast<UINT>(parts.size() > 1 ? std::atol(parts[1].c_str()) : 0));
        return 1;
    }
    m_queue.push_back(command);
    PostMessage(kRunQueued);
    return 1;
}

LRESULT SearchHostWindow::OnRunQueued(WPARAM, LPARAM) {
    if (m_running || m_queue.empty())
        return 0;
    std::string command = m_queue.front();
    m_queue.pop_front();
    m_running = true;
    Run(command);
    m_running = false;
    if (!m_queue.empty())
        PostMessage(kRunQueued);
    return 0;
}

void SearchHostWindow::Run(const std::string& command) {
    const std::vector<std::string> parts = SplitCommand(command);
    const std::string& name = parts[0];
    auto number = [&](size_t i) { return i < parts.size() ? std::atol(parts[i].c_str()) : 0L; };
    if (name == "init")
        CallInit(AsArgument(m_sink.get()), AsArgument(Handle()));
    else if (name == "init0")
        CallInit(0, 0);
    else if (name == "recent" || name == "recentnull")
        CallRecent(parts);
    else if (name == "recentlist")
        CallRecentList(static_cast<long>(number(1)));
    else if (name == "update")
        CallLogged("OnUpdateSitesList", kZCDispOnUpdateSitesList, {});
    else if (name == "isminimized")
        CallLogged("IsMinimized", kZCDispIsMinimized, {});
    else if (name == "restore")
        CallLogged("RestoreFromMinimize", kZCDispRestoreFromMinimize, {});
    else if (name == "stretch")
        CallLogged("Stretch", kZCDispStretch, {fw::FwVariant(number(1)), fw::FwVariant(number(2))});
    else if (name == "close")
        PostMessage(WM_CLOSE);
    else if (name == "tips")
        DumpToolTips();
    else
        Log("Unknown command " + command);
}

void SearchHostWindow::CallInit(long sink, long host) {
    fw::FwVariant result;
    HRESULT hr =
        m_site.Caller().Call(kZCDispInit, {fw::FwVariant(sink), fw::FwVariant(host)}, result.Out());
    if (FAILED(hr))
        Log("Init failed " + HandleText(reinterpret_cast<void*>(hr)));
    else
        Log(std::string("Init -> ") + (result.ToBool() ? "1" : "0"));
}

// recent|TOOL|SELECTED|TEXT|TEXT...: the recent texts and the selected text ("-" for none);
// recentnull|TOOL hands the bar no list at all.
void SearchHostWindow::CallRecent(const std::vector<std::string>& parts) {
    const SearchHostRecentList recent(
        std::vector<std::string>(parts.begin() + std::min<size_t>(parts.size(), 3), parts.end()));
    const bool none = parts[0] == "recentnull";
    const char* selected = parts.size() > 2 && parts[2] != "-" ? parts[2].c_str() : nullptr;
    const long tool = parts.size() > 1 ? std::atol(parts[1].c_str()) : 0;
    CallLogged("SetRecentSearches", kZCDispSetRecentSearches,
               {fw::FwVariant(none ? 0L : AsArgument(recent.Address())), fw::FwVariant(tool),
                fw::FwVariant(AsArgument(selected))});
}

// The client's own recent searches, as it hands them to the bar, with no text selected.
void SearchHostWindow::CallRecentList(long tool) {
    const SearchHostRecentList list(m_sink->RecentSearches());
    CallLogged("SetRecentSearches", kZCDispSetRecentSearches,
               {fw::FwVariant(AsArgument(list.Address())), fw::FwVariant(tool), fw::FwVariant(0L)});
}

void SearchHostWindow::CallLogged(const char* name, DISPID id,
                                  const std::vector<fw::FwVariant>& args) {
    fw::FwVariant result;
    HRESULT hr = m_site.Caller().Call(id, args, result.Out());
    std::string line = std::string(name) +
                       (SUCCEEDED(hr) ? "" : " failed " + HandleText(reinterpret_cast<void*>(hr)));
    if (SUCCEEDED(hr) && result.Type() != VT_EMPTY)
        line += std::string(" -> ") + (result.ToBool() ? "1" : "0");
    Log(line);
}

void SearchHostWindow::DumpMenu() {
    MenuWindowSearch search = {GetCurrentProcessId(), nullptr};
    EnumWindows(FindMenuWindow, reinterpret_cast<LPARAM>(&search));
    HMENU menu = search.found
                     ? reinterpret_cast<HMENU>(::SendMessageA(search.found, MN_GETHMENU, 0, 0))
                     : nullptr;
    if (!menu) {
        Log("Menu none");
        return;
    }
    Log("Menu " + DescribeMenu(menu));
    EndMenu();
}

// The texts the tooltips of this thread give now, by their tools' windows.
void SearchHostWindow::DumpToolTips() {
    std::vector<HWND> tips;
    EnumThreadWindows(GetCurrentThreadId(), CollectToolTip, reinterpret_cast<LPARAM>(&tips));
    std::string line = "Tips";
    for (HWND tip : tips) {
        const int count = static_cast<int>(::SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            TOOLINFOA info = {};
            info.cbSize = TTTOOLINFOA_V2_SIZE;
            if (!::SendMessageA(tip, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&info)))
                continue;
            char text[256] = "";
            info.lpszText = text;
            ::SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
            line += " | " + HandleText(reinterpret_cast<void*>(info.uId)) + " " + QuoteText(text);
        }
    }
    Log(line);
}

// The client quits: it closes the bar the way the bar asks it to, whatever the bar is doing. Or
// it closes and releases the bar alone and goes on.
void SearchHostWindow::OnTimer(UINT_PTR id) {
    KillTimer(id);
    if (id == kReleaseTimer) {
        Log("Releasing by the timer");
        CloseBar();
        return;
    }
    Log("Closing by the timer");
    PostMessage(WM_CLOSE);
}

// The bar asks for this by posting WM_CLOSE to its parent (or, embedded, through the sink).
void SearchHostWindow::OnClose() {
    Log("WM_CLOSE");
    CloseBar();
    DestroyWindow();
}

void SearchHostWindow::CloseBar() {
    if (m_closed)
        return;
    m_closed = true;
    m_site.Destroy();
    Log("Closed site-references=" + std::to_string(m_site.SiteReferences()));
}

void SearchHostWindow::OnDestroy() {
    CloseBar();
    PostQuitMessage(0);
}
