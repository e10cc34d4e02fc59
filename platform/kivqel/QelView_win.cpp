#include "QelView_win.h"

#include "QelRtf.h"
#include "QelSavePrint_win.h"
#include "QelShownText.h"

#include <commctrl.h>
#include <commdlg.h>
#include <richedit.h>
#include <usp10.h>

#include <algorithm>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qel {

namespace {

ATOM g_atom = 0;
UINT g_callMessage = 0;
std::atomic<LONG> g_views{0};
const char* g_richEditClass = nullptr;

constexpr UINT_PTR kFlushTimer = 0x51464C; // 'QFL'
constexpr UINT kFlushDelayMs = 25;
// Appended text waits for the timer at most this long, or this much of it, however busy the
// thread's queue is. The RichEdit takes a batch in one go, and the thread answers nothing
// meanwhile: a view that catches up with a busy room flushes a dozen lines or so at a time.
constexpr DWORD kFlushLatencyMs = 100;
constexpr size_t kFlushBytes = 8 * 1024;
// After a batch, the next waits at least this many times as long as that one took: a view that
// cannot keep up with its lines takes a quarter of the thread's time.
constexpr DWORD kFlushRest = 3;
// What a line costs the RichEdit, in letters' worth of its memory (under this Wine some 90 bytes
// a letter): each character, each piece the RichEdit cuts it into (TextPieces, some 800 bytes),
// each break (a paragraph holds some 2.8 KB) and each link. A view keeps lines of at most
// kCostPerLine a line of its limit, about what a room's ordinary lines cost, so that a flood of
// long, broken, many-coloured or random lines leaves it with fewer lines, not with more memory.
constexpr size_t kPieceCost = 10;
constexpr size_t kBreakCost = 32;
constexpr size_t kLinkCost = 16;
constexpr size_t kCostPerLine = 256;
constexpr size_t kLeastBudgetLines = 256;
constexpr size_t kDearLineWeight = 3;
// What the lines that go into the RichEdit in one stream may cost together: some 30 ordinary
// lines, about what a batch of kFlushBytes holds.
constexpr size_t kMostPartCost = 32 * kCostPerLine;
// The links one line may carry into the RichEdit (each is a change of format there that costs it
// a layout of its paragraph, some 2 ms for a line of 2 KB): more go in as plain text.
constexpr size_t kMostLinksPerLine = 4;
// The Ctrl+End keys that follow scrolls to the end and that the view takes as done, at most.
constexpr int kMaxEndKeysAhead = 256;
constexpr DWORD kViewLimit = 0x7FFFFFFE;
constexpr WPARAM kViewUndoLimit = 1;

QELFONTSTATE DefaultFont() {
    QELFONTSTATE state = {};
    state.size = 10;
    state.charset = ANSI_CHARSET;
    state.textColor = 0x000000;
    state.backColor = 0xFFFFFF;
    std::strcpy(state.face, "Arial");
    return state;
}

// Copies at most size - 1 characters and always ends the copy.
void CopyText(char* to, size_t size, const char* from) {
    size_t n = from ? strnlen(from, size - 1) : 0;
    std::memcpy(to, from ? from : "", n);
    std::memset(to + n, 0, size - n);
}

void CopyFace(char (&face)[32], const char* from) {
    CopyText(face, sizeof face, from);
}

UINT CodePageOf(BYTE charset) {
    CHARSETINFO info = {};
    if (charset != DEFAULT_CHARSET &&
        TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<ULONG_PTR>(charset)), &info,
                             TCI_SRCCHARSET))
        return info.ciACP;
    return CP_ACP;
}

LONG CharCount(const std::string& text, UINT codePage) {
    if (text.empty())
        return 0;
    int count =
        MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    return count > 0 ? count : static_cast<LONG>(text.size());
}

struct StreamSource {
    const std::string* text;
    size_t at;
};

DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
    StreamSource* source = reinterpret_cast<StreamSource*>(cookie);
    size_t left = source->text->size() - source->at;
    size_t n = std::min(left, static_cast<size_t>(size > 0 ? size : 0));
    std::memcpy(buffer, source->text->data() + source->at, n);
    source->at += n;
    *read = static_cast<LONG>(n);
    return 0;
}

// Messages that read or change the RichEdit's text, selection or scrolling: appended text
// goes in first, so that they see it.
bool NeedsPendingText(UINT message) {
    switch (message) {
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_SETTEXT:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_VSCROLL:
    case WM_HSCROLL:
        return true;
    default:
        return (message >= EM_GETSEL && message <= 0xFF) ||
               (message >= WM_USER && message < WM_USER + 0x200);
    }
}

using ScriptItemizeFunction = HRESULT(WINAPI*)(const WCHAR*, int, int, const SCRIPT_CONTROL*,
                                               const SCRIPT_STATE*, SCRIPT_ITEM*, int*);

// The system's script itemizer, loaded from the system folder the first time it is asked for;
// null without it.
ScriptItemizeFunction ScriptItemizer() {
    static const ScriptItemizeFunction itemize = []() -> ScriptItemizeFunction {
        char folder[MAX_PATH];
        UINT length = GetSystemDirectoryA(folder, MAX_PATH);
        if (length == 0 || length >= MAX_PATH - 16)
            return nullptr;
        HMODULE library = LoadLibraryA((std::string(folder, length) + "\\usp10.dll").c_str());
        return library ? reinterpret_cast<ScriptItemizeFunction>(
                             reinterpret_cast<void*>(GetProcAddress(library, "ScriptItemize")))
                       : nullptr;
    }();
    return itemize;
}

// The pieces the RichEdit cuts the text into: one for each script item (a run of letters, of
// digits, of each kind of punctuation), and at least one every kQelRtfPieceChars characters.
// Under this Wine each holds some 800 bytes of its own: 255 random ASCII characters make 164 of
// them and held 126 KB, 255 letters make one and held 27 KB.
size_t TextPieces(const std::string& text, UINT codePage) {
    const size_t pieces = text.size() / kQelRtfPieceChars + 1;
    const ScriptItemizeFunction itemize = ScriptItemizer();
    const int size = static_cast<int>(text.size());
    std::vector<WCHAR> wide(text.size() + 1);
    const int count =
        text.empty() ? 0 : MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), size);
    if (count <= 0)
        return pieces;
    std::vector<SCRIPT_ITEM> items(static_cast<size_t>(count) + 1);
    SCRIPT_CONTROL control = {};
    SCRIPT_STATE state = {};
    int found = 0;
    if (itemize &&
        itemize(wide.data(), count, count + 1, &control, &state, items.data(), &found) == S_OK)
        return pieces + static_cast<size_t>(found);
    // Without the itemizer, each change between letters and other characters.
    size_t changes = 0;
    for (int i = 1; i < count; ++i)
        changes += IsCharAlphaNumericW(wide[i]) != IsCharAlphaNumericW(wide[i - 1]);
    return pieces + changes;
}

// The lead bytes of a double-byte code page, none of another.
std::bitset<256> LeadBytesOf(UINT codePage) {
    std::bitset<256> lead;
    for (unsigned c = 0x80; c < 0x100; ++c)
        lead[c] = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(c)) != FALSE;
    return lead;
}

// A batch goes into a shown RichEdit with its drawing off, and the RichEdit is drawn once after
// it: else each of its steps (the text, each link's selection and format, the scroll) scrolls
// and paints the view on its own, which costs more than the text itself.
class RedrawPause {
public:
    explicit RedrawPause(HWND window) : m_window(window), m_paused(IsWindowVisible(window)) {
        if (m_paused)
            SendMessageA(m_window, WM_SETREDRAW, FALSE, 0);
    }
    ~RedrawPause() {
        if (!m_paused)
            return;
        SendMessageA(m_window, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    HWND m_window;
    bool m_paused;
};

// A key that only changes what other keys mean: RichEdit reads their state when those come.
bool IsModifier(WPARAM key) {
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
}

} // namespace

bool QelView::RegisterWindowClass(HINSTANCE instance) {
    g_callMessage = RegisterWindowMessageA("KivQel32.Call");
    WNDCLASSA wc = {};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = OuterProc;
    wc.cbWndExtra = sizeof(QelView*);
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = KIVQEL_CLASS_NAME;
    g_atom = RegisterClassA(&wc);
    return g_atom != 0 && g_callMessage != 0;
}

void QelView::UnregisterWindowClass(HINSTANCE instance) {
    UnregisterClassA(KIVQEL_CLASS_NAME, instance);
    g_atom = 0;
}

QelView* QelView::FromWindow(HWND window) {
    if (!window || !IsWindow(window) || !g_atom ||
        static_cast<ATOM>(GetClassLongPtrA(window, GCW_ATOM)) != g_atom)
        return nullptr;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId())
        return nullptr;
    return reinterpret_cast<QelView*>(GetWindowLongPtrA(window, 0));
}

bool QelView::RunOnWindowThread(HWND window, const std::function<void(QelView&)>& call) {
    QelView* view = FromWindow(window);
    if (!view)
        return false;
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
        call(*view);
        return true;
    }
    // A window of another thread (a private chat's panes): its own thread does the work.
    return SendMessageA(window, g_callMessage, 0, reinterpret_cast<LPARAM>(&call)) == 1;
}

QelView::QelView(HWND outer)
    : m_outer(outer), m_display((GetWindowLongA(outer, GWL_STYLE) & QELS_VIEW) != 0),
      m_font(DefaultFont()) {
    ++g_views;
}

QelView::~QelView() {
    --g_views;
}

LONG QelView::Count() {
    return g_views;
}

size_t QelView::KeptBytes() const {
    size_t bytes =
        m_kept.HeapBytes() + StringHeapBytes(m_buffer) + m_pending.capacity() * sizeof(QelRun);
    for (const QelRun& run : m_pending)
        bytes += StringHeapBytes(run.text) + StringHeapBytes(run.href) +
                 StringHeapBytes(run.format.face);
    return bytes;
}

LRESULT CALLBACK QelView::OuterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (message == WM_NCCREATE) {
            QelView* view = new QelView(window);
            SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(view));
        }
        QelView* view = reinterpret_cast<QelView*>(GetWindowLongPtrA(window, 0));
        if (!view)
            return DefWindowProcA(window, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrA(window, 0, 0);
            delete view;
            return DefWindowProcA(window, message, wParam, lParam);
        }
        return view->OnOuterMessage(message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

LRESULT CALLBACK QelView::ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    QelView* view = reinterpret_cast<QelView*>(GetWindowLongPtrA(GetParent(window), 0));
    WNDPROC previous =
        view ? view->m_childProc : reinterpret_cast<WNDPROC>(GetPropA(window, "KivQel32.Proc"));
    try {
        if (view && view->m_child == window)
            return view->OnChildMessage(message, wParam, lParam);
    } catch (...) {
        return 0;
    }
    return previous ? CallWindowProcA(previous, window, message, wParam, lParam)
                    : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT QelView::OnOuterMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == g_callMessage && g_callMessage) {
        (*reinterpret_cast<const std::function<void(QelView&)>*>(lParam))(*this);
        return 1;
    }
    switch (message) {
    case WM_CREATE:
        return CreateChild() ? 0 : -1;
    case WM_SIZE:
        if (m_child)
            MoveWindow(m_child, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        if (m_child)
            SetFocus(m_child);
        return 0;
    case WM_ENABLE:
        if (m_child)
            EnableWindow(m_child, static_cast<BOOL>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_VSCROLL:
        // Scrolling asked of the outer window (the mouse wheel of the callers) moves the text.
        if (m_child)
            Send(WM_VSCROLL, wParam, 0);
        return 0;
    case WM_TIMER:
        if (wParam == kFlushTimer) {
            // The timer goes on until the last batch has had its rest.
            if (Rested(GetTickCount()))
                Flush();
            return 0;
        }
        break;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->hwndFrom == m_child && header->code == EN_LINK)
            return OnLink(*reinterpret_cast<const ENLINK*>(lParam));
        break;
    }
    case QELN_LINK:
    case QELN_ENTER:
        return 0; // nobody subclassed the window to take them
    case WM_DESTROY:
        if (m_timerSet)
            KillTimer(m_outer, kFlushTimer);
        m_timerSet = false;
        m_pending.clear();
        break;
    }
    return DefWindowProcA(m_outer, message, wParam, lParam);
}

bool QelView::CreateChild() {
    if (!g_richEditClass) {
        if (LoadLibraryA("riched20.dll"))
            g_richEditClass = RICHEDIT_CLASSA;
        else
            return false;
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
    }
    RECT client;
    GetClientRect(m_outer, &client);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                  ES_NOHIDESEL | ES_SAVESEL;
    if (m_display)
        style |= ES_READONLY;
    m_child = CreateWindowExA(
        0, g_richEditClass, "", style, 0, 0, client.right, client.bottom, m_outer,
        reinterpret_cast<HMENU>(1),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(m_outer, GWLP_HINSTANCE)), nullptr);
    if (!m_child)
        return false;
    m_childProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ChildProc)));
    SetPropA(m_child, "KivQel32.Proc", reinterpret_cast<HANDLE>(m_childProc));
    Send(EM_SETEVENTMASK, 0, ENM_LINK);
    // A view keeps no undo: it forgets it after each change (ForgetUndo). Not by an undo limit of
    // 0, with which this Wine's RichEdit keeps some 0.4 KB of every line that leaves it, for good;
    // its limit is one change, with which the changes that come after a forgotten undo take
    // this Wine's RichEdit less than half the time they take with its own limit.
    if (m_display) {
        Send(EM_EXLIMITTEXT, 0, kViewLimit);
        Send(EM_SETUNDOLIMIT, kViewUndoLimit);
    }
    Send(EM_SETBKGNDCOLOR, 0, m_windowColor);
    ApplyFont(true);
    return true;
}

// Made for the first link tip shown: a window that shows none adds no popup to its top-level
// window (under Wine a window that owns a popup above it cannot be made topmost).
bool QelView::EnsureTip() {
    if (m_tip)
        return true;
    m_tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                            WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, m_outer, nullptr, nullptr, nullptr);
    if (!m_tip)
        return false;
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_outer;
    tool.uId = reinterpret_cast<UINT_PTR>(m_child);
    tool.lpszText = const_cast<char*>("");
    SendMessageA(m_tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageA(m_tip, TTM_SETMAXTIPWIDTH, 0, 400);
    return true;
}

LRESULT QelView::OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if ((!m_pending.empty() || m_scrollPending) && !m_flushing && NeedsPendingText(message))
        Flush();
    switch (message) {
    case WM_KEYUP:
    case WM_KEYDOWN:
        if (IsModifier(wParam))
            return 0;
        // The End of the Ctrl+End that follows a scroll to the end: the scroll does what it
        // asks, and RichEdit's own End costs it a layout of the whole text.
        if (wParam == VK_END && (m_scrollPending || m_endKeysAhead > 0)) {
            if (message == WM_KEYUP && m_endKeysAhead > 0)
                --m_endKeysAhead;
            return 0;
        }
        if (message == WM_KEYUP)
            break;
        m_swallowReturn = false;
        if (wParam == VK_RETURN && Editable() && !(m_flags & QELF_ENTERBREAK)) {
            m_swallowReturn = true;
            SendMessageA(m_outer, QELN_ENTER, 0, 0);
            return 0;
        }
        break;
    case WM_CHAR:
        if ((wParam == '\r' || wParam == '\n') && m_swallowReturn) {
            m_swallowReturn = false;
            return 0;
        }
        break;
    case WM_COMMAND:
        if (lParam == 0 && Command(LOWORD(wParam), HIWORD(wParam)))
            return 0;
        break;
    case WM_RBUTTONDOWN:
        m_skipContextMenu = false;
        break;
    case WM_CONTEXTMENU:
        if (m_skipContextMenu)
            m_skipContextMenu = false;
        else
            ShowContextMenu(lParam);
        return 0;
    case WM_MOUSEMOVE: {
        // A move over plain text sends no link notification: the tooltip of a link goes.
        m_linkSeen = false;
        LRESULT result = CallWindowProcA(m_childProc, m_child, message, wParam, lParam);
        if (!m_linkSeen && m_tipLink >= 0) {
            m_tipLink = -1;
            ShowTip("");
        }
        return result;
    }
    case WM_GETDLGCODE: {
        LRESULT code = CallWindowProcA(m_childProc, m_child, message, wParam, lParam);
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB)
            code &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
        return code;
    }
    }
    return CallWindowProcA(m_childProc, m_child, message, wParam, lParam);
}

LRESULT QelView::OnLink(const ENLINK& notice) {
    const QelKeptLines::Link* link = m_kept.LinkAt(notice.chrg.cpMin);
    if (!link)
        return 0;
    DWORD flags = 0;
    switch (notice.msg) {
    case WM_LBUTTONUP:
        flags = QELLINK_OPEN;
        break;
    case WM_LBUTTONDOWN:
        flags = QELLINK_PRESS;
        break;
    case WM_LBUTTONDBLCLK:
        flags = QELLINK_DBLCLK;
        break;
    case WM_RBUTTONUP:
        flags = QELLINK_MENU;
        break;
    case WM_MOUSEMOVE:
        m_linkSeen = true;
        if (m_tipLink == link->first)
            return 0;
        m_tipLink = link->first;
        flags = QELLINK_TIPTEXT | QELLINK_TIPSHOW;
        break;
    default:
        return 0;
    }
    QELLINK record = {};
    record.flags = flags;
    record.cch = sizeof record.text;
    CopyText(record.text, sizeof record.text, link->href.c_str());
    SendMessageA(m_outer, QELN_LINK, 0, reinterpret_cast<LPARAM>(&record));
    record.text[sizeof record.text - 1] = '\0';
    bool handled = (record.flags & QELLINK_HANDLED) != 0;
    // The context menu of the click comes next, unless the caller showed its own.
    if (flags == QELLINK_MENU)
        m_skipContextMenu = handled;
    if (flags & QELLINK_TIPSHOW)
        ShowTip(handled ? "" : record.text);
    return 0;
}

void QelView::ShowTip(const char* text) {
    m_tipText = text ? text : "";
    if (m_tipText.empty() ? !m_tip : !EnsureTip())
        return;
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = m_outer;
    tool.uId = reinterpret_cast<UINT_PTR>(m_child);
    tool.lpszText = const_cast<char*>(m_tipText.c_str());
    SendMessageA(m_tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    if (m_tipText.empty())
        SendMessageA(m_tip, TTM_POP, 0, 0);
}

void QelView::ShowContextMenu(LPARAM where) {
    if (!m_menuEnabled)
        return;
    POINT at = {static_cast<short>(LOWORD(where)), static_cast<short>(HIWORD(where))};
    if (where == static_cast<LPARAM>(-1)) {
        // From the keyboard: at the caret.
        GetCaretPos(&at);
        ClientToScreen(m_child, &at);
    }
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    auto add = [&](UINT command, const char* text, bool checked = false) {
        UINT flags = MF_STRING | MenuEnable(command) | (checked ? MF_CHECKED : 0);
        AppendMenuA(menu, flags, command, text);
    };
    add(QELCMD_UNDO, "&Undo");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    add(QELCMD_CUT, "Cu&t");
    add(QELCMD_COPY, "&Copy");
    add(QELCMD_PASTE, "&Paste");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    add(QELCMD_SELECTALL, "Select &All");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    add(QELCMD_FONT, "&Font...");
    add(QELCMD_SMILEYS, "Graphical &Smileys", !(m_flags & QELF_NOSMILEYS));
    add(QELCMD_TIMESTAMPS, "&Time Stamps", (m_flags & QELF_TIMESTAMPS) != 0);
    if (!m_display)
        add(QELCMD_ENTERSENDS, "&Enter Sends", !(m_flags & QELF_ENTERBREAK));
    // The child owns the menu: its subclasses see WM_INITMENUPOPUP and the chosen command.
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, m_child, nullptr);
    DestroyMenu(menu);
}

UINT QelView::MenuEnable(UINT command) {
    if (command == 0) {
        m_menuEnabled = false;
        return MF_ENABLED;
    }
    CHARRANGE selection = {};
    Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    bool selected = selection.cpMax > selection.cpMin;
    bool enabled = false;
    switch (command) {
    case QELCMD_UNDO:
        enabled = Editable() && Send(EM_CANUNDO) != 0;
        break;
    case QELCMD_CUT:
        enabled = Editable() && selected;
        break;
    case QELCMD_COPY:
        enabled = selected;
        break;
    case QELCMD_PASTE:
        enabled = Editable() && Send(EM_CANPASTE, CF_TEXT) != 0;
        break;
    case QELCMD_SELECTALL:
        enabled = TextLength() > 0;
        break;
    case QELCMD_FONT:
        enabled = !m_display;
        break;
    case QELCMD_SMILEYS:
    case QELCMD_TIMESTAMPS:
    case QELCMD_CLEAR:
    case QELCMD_SCROLLEND:
        enabled = true;
        break;
    case QELCMD_ENTERSENDS:
        enabled = !m_display;
        break;
    case QELCMD_SAVE:
    case QELCMD_PRINT:
        enabled = TextLength() > 0;
        break;
    }
    return enabled ? MF_ENABLED : MF_GRAYED;
}

bool QelView::Command(UINT command, WORD keys) {
    if (command == QELCMD_SCROLLEND) {
        // Scrolls with the next batch of text, or in a moment: one scroll for a burst of lines.
        m_scrollPending = true;
        // Only the keys that came with it are taken as done: a user's End still works.
        if (keys != QELSCROLL_WITHOUT_KEYS) {
            TakeQueuedCtrlEnd();
            if (m_endKeysAhead < kMaxEndKeysAhead)
                ++m_endKeysAhead;
        }
        if (!m_timerSet) {
            m_timerSet = SetTimer(m_outer, kFlushTimer, kFlushDelayMs, nullptr) != 0;
            if (!m_timerSet)
                Flush();
        }
        return true;
    }
    if (command == QELCMD_CLEAR) {
        Clear(false);
        return true;
    }
    if (MenuEnable(command) != MF_ENABLED)
        return false;
    switch (command) {
    case QELCMD_UNDO:
        Send(EM_UNDO);
        return true;
    case QELCMD_CUT:
        Send(WM_CUT);
        return true;
    case QELCMD_COPY:
        Send(WM_COPY);
        return true;
    case QELCMD_PASTE:
        // Only text: a chat line is written in one font.
        Send(EM_PASTESPECIAL, CF_TEXT, 0);
        return true;
    case QELCMD_SELECTALL: {
        CHARRANGE all = {0, -1};
        Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
        return true;
    }
    case QELCMD_FONT:
        return ChooseInputFont();
    case QELCMD_SMILEYS:
        SetFlags(m_flags ^ QELF_NOSMILEYS, QELF_NOSMILEYS);
        return true;
    case QELCMD_TIMESTAMPS:
        SetFlags(m_flags ^ QELF_TIMESTAMPS, QELF_TIMESTAMPS);
        return true;
    case QELCMD_ENTERSENDS:
        SetFlags(m_flags ^ QELF_ENTERBREAK, QELF_ENTERBREAK);
        return true;
    // The view may be gone when their dialogs return: nothing of it is used after them.
    case QELCMD_SAVE:
        return SaveTextAs(GetAncestor(m_outer, GA_ROOT), m_child, ShownTextOf(m_outer));
    case QELCMD_PRINT:
        return PrintText(GetAncestor(m_outer, GA_ROOT), m_child, ShownTextOf(m_outer));
    }
    return false;
}

// A view's lines as it shows them, read when the dialog is answered (lines come meanwhile),
// from the view, which may have gone by then; nothing for an input.
QelShownTextSource QelView::ShownTextOf(HWND outer) {
    return [outer](QelShownText& text) {
        QelView* view = FromWindow(outer);
        if (!view || !view->m_display)
            return false;
        text.lines = ShownLines(view->m_kept, (view->m_flags & QELF_TIMESTAMPS) != 0);
        text.codePage = CodePageOf(view->m_font.charset);
        text.laterRowIndentTwips = kQelLaterRowIndentTwips;
        return true;
    };
}

namespace {

BOOL ChooseFontOnDemand(CHOOSEFONTA* choose) {
    auto chooseFont = CommonDialogFunction<BOOL(WINAPI*)(CHOOSEFONTA*)>("ChooseFontA");
    return chooseFont && chooseFont(choose);
}

} // namespace

bool QelView::ChooseInputFont() {
    LOGFONTA font = {};
    HDC dc = GetDC(m_child);
    font.lfHeight = -MulDiv(m_font.size, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(m_child, dc);
    font.lfWeight = (m_font.style & QELFS_BOLD) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (m_font.style & QELFS_ITALIC) != 0;
    font.lfUnderline = (m_font.style & QELFS_UNDERLINE) != 0;
    font.lfStrikeOut = (m_font.style & QELFS_STRIKEOUT) != 0;
    font.lfCharSet = m_font.charset;
    CopyText(font.lfFaceName, LF_FACESIZE, m_font.face);
    CHOOSEFONTA choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = GetAncestor(m_outer, GA_ROOT);
    choose.lpLogFont = &font;
    choose.iPointSize = m_font.size * 10;
    choose.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    choose.rgbColors = m_font.textColor;
    if (!ChooseFontOnDemand(&choose))
        return false;
    QELFONTSTATE state = m_font;
    state.size = choose.iPointSize > 0 ? choose.iPointSize / 10 : m_font.size;
    state.style = (font.lfWeight >= FW_BOLD ? QELFS_BOLD : 0) | (font.lfItalic ? QELFS_ITALIC : 0) |
                  (font.lfUnderline ? QELFS_UNDERLINE : 0) |
                  (font.lfStrikeOut ? QELFS_STRIKEOUT : 0);
    state.charset = font.lfCharSet;
    state.textColor = choose.rgbColors;
    CopyFace(state.face, font.lfFaceName);
    SetFontState(state);
    return true;
}

DWORD QelView::SetFlags(DWORD value, DWORD mask) {
    DWORD before = m_flags;
    m_flags = (m_flags & ~mask) | (value & mask);
    DWORD changed = before ^ m_flags;
    if ((changed & QELF_READONLY) && !m_display)
        Send(EM_SETREADONLY, (m_flags & QELF_READONLY) != 0);
    if ((changed & QELF_TIMESTAMPS) && m_display)
        Rerender();
    return m_flags;
}

void QelView::AddText(const char* text, size_t length) {
    if (!text || length == 0)
        return;
    if (m_display)
        m_kept.AddFragment(text, length);
    bool wasEmpty = m_pending.empty();
    m_parser.Feed(text, length, m_pending);
    if (m_pending.empty())
        return;
    if (wasEmpty) {
        m_pendingSince = GetTickCount();
        m_pendingBytes = 0;
    }
    m_pendingBytes += length;
    // Appends wait a moment, so that a burst of lines goes into the RichEdit at once.
    const DWORD now = GetTickCount();
    const bool due = m_pendingBytes >= kFlushBytes || now - m_pendingSince >= kFlushLatencyMs;
    if (due && Rested(now)) {
        Flush();
    } else if (!m_timerSet) {
        m_timerSet = SetTimer(m_outer, kFlushTimer, kFlushDelayMs, nullptr) != 0;
        if (!m_timerSet)
            Flush();
    }
}

// A caller's Ctrl+End around the scroll to the end: Ctrl and End are down in the queue by now.
// The scroll does what they ask, so they leave the queue before the loop translates and
// dispatches them, which costs more than the scroll itself. Only keys of exactly that
// sequence are taken; the End's release still comes and is let go by.
void QelView::TakeQueuedCtrlEnd() {
    for (WPARAM key : {static_cast<WPARAM>(VK_CONTROL), static_cast<WPARAM>(VK_END)}) {
        MSG queued;
        if (!PeekMessageA(&queued, m_child, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE | PM_NOYIELD) ||
            queued.wParam != key)
            return;
        PeekMessageA(&queued, m_child, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE | PM_NOYIELD);
    }
}

// A view kept to a few lines holds them whatever they cost, up to what kLeastBudgetLines ordinary
// lines would.
size_t QelView::Budget() const {
    const size_t lines = std::max<size_t>(m_lineLimit, kLeastBudgetLines);
    return lines < SIZE_MAX / kCostPerLine ? lines * kCostPerLine : SIZE_MAX;
}

bool QelView::Rested(DWORD now) const {
    return now - m_flushedAt >= kFlushRest * m_flushTook;
}

// Each line's links beyond what a line may carry are taken out of the waiting runs, and what each
// line costs is counted. Answers the first run of each line that begins among them;
// lines[i].cost is its cost, head the cost of the runs before the first (they go on the newest
// line shown).
std::vector<QelView::WaitingLine> QelView::BoundWaitingLines(size_t* head) {
    const UINT codePage = CodePageOf(m_font.charset);
    std::vector<WaitingLine> lines;
    *head = 0;
    size_t links = 0;
    uint32_t anchor = 0;
    bool plain = false; // the link of the anchor is one too many: its text goes in plain
    for (size_t i = 0; i < m_pending.size(); ++i) {
        QelRun& run = m_pending[i];
        if (run.comment && !(m_flags & QELF_TIMESTAMPS))
            continue;
        if (run.lineStart) {
            lines.push_back({i, 0});
            links = 0;
            anchor = 0;
            plain = false;
        }
        const size_t breaks = static_cast<size_t>(std::count_if(
            run.text.begin(), run.text.end(), [](char c) { return c == '\n' || c == '\v'; }));
        size_t cost = kBreakCost * breaks;
        if (run.anchor && run.anchor != anchor) {
            anchor = run.anchor;
            plain = links >= kMostLinksPerLine;
            if (!plain) {
                ++links;
                cost += kLinkCost;
            }
        }
        if (run.anchor && plain) {
            run.anchor = 0;
            std::string().swap(run.href);
        }
        cost += run.text.size() + kPieceCost * TextPieces(run.text, codePage);
        (lines.empty() ? *head : lines.back().cost) += cost;
    }
    // A line that costs more than an ordinary one counts the more: a flood of such lines keeps
    // fewer of them, ordinary lines as many as before.
    for (WaitingLine& line : lines) {
        if (line.cost > kCostPerLine)
            line.cost += kDearLineWeight * (line.cost - kCostPerLine);
    }
    return lines;
}

// When more lines wait than the view keeps (by their number or their cost), only the newest of
// them go in: the older ones and the lines shown leave without being shown, and the RichEdit
// starts afresh. Every line the view keeps is shown: none leaves a gap among those it shows.
// Answers the first waiting line that goes in.
size_t QelView::FirstLineShown(const std::vector<WaitingLine>& lines) {
    const size_t budget = Budget();
    size_t kept = 0, cost = 0;
    while (kept < lines.size() && kept < m_lineLimit) {
        const size_t more = cost + lines[lines.size() - 1 - kept].cost;
        if (kept > 0 && more > budget)
            break;
        cost = more;
        ++kept;
    }
    if (kept == lines.size())
        return 0;
    m_kept.KeepOnlyNewest(kept);
    m_tipLink = -1;
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    return lines.size() - kept;
}

void QelView::Flush() {
    if (m_timerSet) {
        KillTimer(m_outer, kFlushTimer);
        m_timerSet = false;
    }
    if (m_flushing || !m_child)
        return;
    ++m_flushing;
    const DWORD began = GetTickCount();
    size_t headCost = 0;
    std::vector<WaitingLine> waiting;
    size_t skipTo = 0; // the runs before it leave unshown
    size_t firstLine = 0;
    if (m_display) {
        waiting = BoundWaitingLines(&headCost);
        firstLine = FirstLineShown(waiting);
        if (firstLine > 0) {
            // The RichEdit starts afresh: what would have gone on its lines goes with them.
            headCost = 0;
            skipTo = waiting[firstLine].run;
        }
    }
    std::vector<QelRtfRun> runs;
    std::vector<QelKeptLines::Link> links;
    std::vector<LONG> lineBreaks; // where the lines that the batch begins begin in it
    std::vector<size_t> lineRuns; // the first run of each of them
    uint32_t anchor = 0;
    LONG offset = 0;
    UINT codePage = CodePageOf(m_font.charset);
    for (size_t i = skipTo; i < m_pending.size(); ++i) {
        QelRun& run = m_pending[i];
        if (run.comment && !(m_flags & QELF_TIMESTAMPS))
            continue;
        QelRtfRun out;
        const QelTextFormat& format = run.format;
        out.text.swap(run.text);
        // An input's lines are its paragraphs: it shows no chat lines.
        if (!m_display)
            std::replace(out.text.begin(), out.text.end(), '\v', '\n');
        out.face = format.face.empty() ? m_font.face : format.face;
        out.points = format.points > 0 ? format.points : (m_font.size > 0 ? m_font.size : 10);
        out.charset = m_font.charset;
        out.color = format.color.set ? format.color.value : m_font.textColor;
        out.hasBack = format.back.set || m_backSet;
        out.back = format.back.set ? format.back.value : m_font.backColor;
        out.bold = format.bold || (m_font.style & QELFS_BOLD);
        out.italic = format.italic || (m_font.style & QELFS_ITALIC);
        out.underline = format.underline || (m_font.style & QELFS_UNDERLINE);
        out.strike = format.strike || (m_font.style & QELFS_STRIKEOUT);
        // Counted as the RichEdit will hold it: the control characters that the rich text
        // leaves out (a comment may carry any) take no place there.
        LONG chars = CharCount(RtfWrittenText(out.text), codePage);
        if (run.lineStart) {
            lineBreaks.push_back(offset);
            lineRuns.push_back(runs.size());
        }
        if (run.anchor) {
            if (run.anchor == anchor && !links.empty() && links.back().last == offset)
                links.back().last += chars;
            else
                links.push_back({offset, offset + chars, run.href});
            anchor = run.anchor;
        }
        offset += chars;
        runs.push_back(std::move(out));
    }
    m_pending.clear();
    m_pendingBytes = 0;
    if (!runs.empty()) {
        RedrawPause pause(m_child);
        // The selection and the scroll position stay, unless the view goes to its end anyway.
        bool keep = !m_scrollPending;
        CHARRANGE saved = {};
        POINT scroll = {};
        if (keep) {
            Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved));
            Send(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
        }
        bool caretAtEnd = saved.cpMin == saved.cpMax && saved.cpMax >= TextLength();
        // A view's lines go in a part at a time: this Wine's RichEdit marks each link of a long
        // stream the slower the longer the stream (4 times slower after 3,000 lines than after
        // 30), and a batch may hold thousands of lines.
        size_t run = 0, line = 0, link = 0;
        while (run < runs.size()) {
            const size_t lines =
                m_display ? LinesOfPart(waiting, firstLine + line, lineBreaks.size() - line)
                          : lineBreaks.size();
            const size_t runEnd =
                line + lines < lineRuns.size() ? lineRuns[line + lines] : runs.size();
            const LONG from = run == 0 ? 0 : lineBreaks[line];
            const LONG to = runEnd < runs.size() ? lineBreaks[line + lines] : offset;
            size_t linkEnd = link;
            while (linkEnd < links.size() && links[linkEnd].first < to)
                ++linkEnd;
            PutInPart(runs, run, runEnd, lineBreaks, line, line + lines, from, links, link, linkEnd,
                      run == 0 ? headCost : 0, waiting, firstLine, codePage,
                      keep ? &saved : nullptr, keep ? &scroll : nullptr);
            run = runEnd;
            line += lines;
            link = linkEnd;
        }
        if (!keep) {
            ScrollToEnd();
        } else {
            if (caretAtEnd && !m_display)
                saved.cpMin = saved.cpMax = TextLength();
            Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&saved));
            Send(EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
        }
    } else if (m_scrollPending) {
        ScrollToEnd();
    }
    m_scrollPending = false;
    m_flushedAt = GetTickCount();
    m_flushTook = m_flushedAt - began;
    --m_flushing;
}

// How many of the lines waiting from the first go into the RichEdit in one stream: those no
// dearer together than kMostPartCost, one at least.
size_t QelView::LinesOfPart(const std::vector<WaitingLine>& lines, size_t first, size_t left) {
    size_t count = 0;
    for (size_t cost = 0; count < left && (count == 0 || cost < kMostPartCost); ++count)
        cost += lines[first + count].cost;
    return count;
}

// The runs [run, runEnd) of a batch go in at the end, one stream, beginning the lines [line,
// lineEnd) and carrying the links [link, linkEnd), all counted in characters from the batch's
// start; from is where the runs begin there. The oldest lines beyond the limit then leave, and
// what the RichEdit recorded to undo it all is forgotten.
void QelView::PutInPart(std::vector<QelRtfRun>& runs, size_t run, size_t runEnd,
                        const std::vector<LONG>& lineBreaks, size_t line, size_t lineEnd, LONG from,
                        std::vector<QelKeptLines::Link>& links, size_t link, size_t linkEnd,
                        size_t headCost, const std::vector<WaitingLine>& waiting, size_t firstLine,
                        UINT codePage, CHARRANGE* selection, POINT* scroll) {
    std::vector<QelRtfRun> part(std::make_move_iterator(runs.begin() + run),
                                std::make_move_iterator(runs.begin() + runEnd));
    const std::bitset<256> leadBytes = LeadBytesOf(codePage);
    const std::string rtf = BuildRtf(part, leadBytes.any() ? &leadBytes : nullptr);
    const LONG start = TextLength() - from; // where the batch would begin
    CHARRANGE end = {start + from, start + from};
    Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    StreamSource source = {&rtf, 0};
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = ReadStream;
    Send(EM_STREAMIN, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&stream));
    if (m_display) {
        m_kept.AddCost(headCost);
        for (size_t i = line; i < lineEnd; ++i)
            m_kept.PlaceLine(start + lineBreaks[i], waiting[firstLine + i].cost);
    }
    // RichEdit keeps no address with a link: the table does. Text streamed in after a link
    // takes the link's effect under Wine: only the table's ranges get it, so the text is cleared
    // of it where a link ends where it begins (a change of format costs the RichEdit a layout of
    // what it covers).
    CHARFORMAT2A format = {};
    format.cbSize = sizeof format;
    format.dwMask = CFM_LINK;
    CHARRANGE batch = {start + from, -1};
    Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&batch));
    if (m_kept.LinkAt(start + from - 1))
        Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    if (m_display)
        HangLaterRows();
    format.dwEffects = CFE_LINK;
    for (size_t i = link; i < linkEnd; ++i) {
        QelKeptLines::Link& each = links[i];
        each.first += start;
        each.last += start;
        CHARRANGE range = {each.first, each.last};
        Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        m_kept.AddLink(std::move(each));
    }
    DropOldestLines(selection, scroll);
    ForgetUndo();
}

// Every line of a view hangs its later rows, whether its breaks or a wrap begin them, where no
// line begins: no text a line holds stands where a line's head does. Set on the selection (the
// lines of a batch and the one it went on with) once the text is in, not written in the
// stream: Wine's RichEdit drops a stream's paragraph format on its last paragraph.
void QelView::HangLaterRows() {
    PARAFORMAT2 format = {};
    format.cbSize = sizeof format;
    format.dwMask = PFM_STARTINDENT | PFM_OFFSET;
    format.dxStartIndent = 0;
    format.dxOffset = kQelLaterRowIndentTwips;
    Send(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
}

void QelView::Rerender() {
    // The reader's place: the line shown first, unless the view shows its end or goes there.
    const bool toEnd = m_scrollPending || ShowsEnd();
    const size_t firstShown = toEnd ? 0 : m_kept.LineAt(FirstShownChar());
    m_pending.clear();
    m_kept.ForgetPlaces();
    m_tipLink = -1;
    ++m_flushing;
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    ForgetUndo();
    --m_flushing;
    m_parser.Reset();
    // Fragment by fragment, as they came: a tag cut off at a fragment's end is dropped, and a
    // fragment that begins a line starts clean, as when they were appended. In batches, as
    // appended lines go in: the RichEdit takes one long stream in a time that grows faster than
    // its length.
    RedrawPause pause(m_child);
    size_t batch = 0;
    for (size_t i = 0; i < m_kept.Fragments(); ++i) {
        const std::string_view fragment = m_kept.Fragment(i);
        m_parser.Feed(fragment.data(), fragment.size(), m_pending);
        batch += fragment.size();
        if (batch >= kFlushBytes) {
            Flush();
            batch = 0;
        }
    }
    m_scrollPending = toEnd;
    Flush();
    if (!toEnd)
        ShowFirst(m_kept.LineTextStart(firstShown));
}

// The last character is in sight: the reader is at the end.
bool QelView::ShowsEnd() const {
    const LONG length = TextLength();
    if (length == 0)
        return true;
    POINTL at = {};
    Send(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), length - 1);
    RECT client = {};
    GetClientRect(m_child, &client);
    return at.y < client.bottom;
}

LONG QelView::FirstShownChar() const {
    const LRESULT row = Send(EM_GETFIRSTVISIBLELINE);
    const LRESULT at = Send(EM_LINEINDEX, static_cast<WPARAM>(row));
    return at > 0 ? static_cast<LONG>(at) : 0;
}

// Scrolls the row that holds the character to the top.
void QelView::ShowFirst(LONG at) {
    if (at < 0)
        return;
    POINTL place = {};
    POINT scroll = {};
    Send(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&place), at);
    Send(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    scroll.y = std::max(scroll.y + place.y, 0L);
    Send(EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
}

// The oldest lines beyond the limit leave the RichEdit (the view keeps no undo). The selection
// and the scroll position, when given, move with the text that stays, so that a view scrolled up
// goes on showing the same text.
void QelView::DropOldestLines(CHARRANGE* selection, POINT* scroll) {
    if (!m_display)
        return;
    const LONG cut = m_kept.DropOldestLines(m_lineLimit, Budget());
    if (cut <= 0)
        return;
    LONG height = 0;
    if (scroll) {
        POINTL at = {};
        POINT now = {};
        Send(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), cut);
        Send(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&now));
        height = at.y + now.y;
    }
    CHARRANGE gone = {0, cut};
    Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&gone));
    Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    if (selection) {
        selection->cpMin = std::max(selection->cpMin - cut, 0L);
        selection->cpMax = std::max(selection->cpMax - cut, 0L);
    }
    if (scroll)
        scroll->y = std::max(scroll->y - height, 0L);
    if (m_tipLink >= 0)
        m_tipLink = m_tipLink >= cut ? m_tipLink - cut : -1;
}

bool QelView::SetLineLimit(DWORD lines) {
    if (!m_display)
        return false;
    m_lineLimit = lines ? lines : QEL_VIEW_LINES;
    // A view that holds more already gives up its oldest lines at once.
    Flush();
    if (m_kept.Lines() <= m_lineLimit)
        return true;
    RedrawPause pause(m_child);
    ++m_flushing;
    CHARRANGE selection = {};
    POINT scroll = {};
    Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    Send(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    DropOldestLines(&selection, &scroll);
    ForgetUndo();
    Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    Send(EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    --m_flushing;
    return true;
}

void QelView::ScrollToEnd() {
    LONG length = TextLength();
    CHARRANGE end = {length, length};
    Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    Send(WM_VSCROLL, SB_BOTTOM, 0);
}

LONG QelView::TextLength() const {
    GETTEXTLENGTHEX ask = {GTL_NUMCHARS | GTL_PRECISE, 1200};
    LRESULT length = Send(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&ask), 0);
    return length > 0 ? static_cast<LONG>(length) : 0;
}

void QelView::SetTextLimit(DWORD maximum) {
    Send(EM_EXLIMITTEXT, 0, maximum);
}

void QelView::Clear(bool forgetUndo) {
    if (m_timerSet) {
        KillTimer(m_outer, kFlushTimer);
        m_timerSet = false;
    }
    // A cleared view gives its memory back: a busy room's view may have held megabytes.
    std::vector<QelRun>().swap(m_pending);
    m_pendingBytes = 0;
    m_scrollPending = false;
    m_kept.Clear();
    std::string().swap(m_buffer);
    m_parser.Reset();
    m_tipLink = -1;
    ShowTip("");
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    if (forgetUndo)
        Send(EM_EMPTYUNDOBUFFER);
    else
        ForgetUndo();
}

// What a view took in and gave up is forgotten, as it is written: what the RichEdit records to
// undo it is freed.
void QelView::ForgetUndo() {
    if (m_display)
        Send(EM_EMPTYUNDOBUFFER);
}

void QelView::SetWindowColor(COLORREF color) {
    m_windowColor = color;
    Send(EM_SETBKGNDCOLOR, 0, color);
}

void QelView::ApplyFont(bool all) {
    CHARFORMAT2A format = {};
    format.cbSize = sizeof format;
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE |
                    CFM_STRIKEOUT | CFM_CHARSET | CFM_LINK;
    format.yHeight = (m_font.size > 0 && m_font.size < 1600 ? m_font.size : 10) * 20;
    format.crTextColor = m_font.textColor & 0xFFFFFF;
    format.dwEffects = ((m_font.style & QELFS_BOLD) ? CFE_BOLD : 0) |
                       ((m_font.style & QELFS_ITALIC) ? CFE_ITALIC : 0) |
                       ((m_font.style & QELFS_UNDERLINE) ? CFE_UNDERLINE : 0) |
                       ((m_font.style & QELFS_STRIKEOUT) ? CFE_STRIKEOUT : 0);
    format.bCharSet = m_font.charset;
    CopyText(format.szFaceName, LF_FACESIZE, m_font.face);
    if (!m_display || m_backSet) {
        format.dwMask |= CFM_BACKCOLOR;
        format.crBackColor = m_font.backColor & 0xFFFFFF;
    }
    Send(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    // An input is written in one font: what is typed and what is there take it alike.
    if (all && !m_display)
        Send(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
}

void QelView::SetFontState(const QELFONTSTATE& state) {
    m_font = state;
    m_font.face[sizeof m_font.face - 1] = '\0';
    if (!m_font.face[0])
        std::strcpy(m_font.face, "Arial");
    ApplyFont(true);
}

void QelView::SetDefaultFont(const char* face, LONG size, DWORD style, COLORREF color) {
    if (face && face[0])
        CopyFace(m_font.face, face);
    if (size > 0)
        m_font.size = size;
    m_font.style = style;
    m_font.textColor = color;
    ApplyFont(true);
}

void QelView::SetTextColor(COLORREF color, bool all) {
    m_font.textColor = color;
    ApplyFont(all);
}

void QelView::SetTextBack(COLORREF color, bool all) {
    m_font.backColor = color;
    m_backSet = true;
    ApplyFont(all);
}

void QelView::SetMagnify(UINT percent) {
    if (percent < 10 || percent > 500)
        return;
    m_magnify = percent;
    if (percent == 100)
        Send(EM_SETZOOM, 0, 0);
    else
        Send(EM_SETZOOM, percent, 100);
}

const std::string& QelView::Buffer(bool forOtherThread) {
    // What waits goes in first: a view's lines beyond its limit leave with it.
    Flush();
    // A view's HTML is answered as it is, not copied, when the caller reads it before the next
    // call on the window; a caller on another thread reads it while the window goes on.
    if (m_display && !forOtherThread)
        return m_kept.Html();
    if (m_display) {
        m_buffer = m_kept.Html();
        return m_buffer;
    }
    int length = GetWindowTextLengthA(m_child);
    std::string text(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
    int got = GetWindowTextA(m_child, &text[0], static_cast<int>(text.size()));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    QelInputFont font;
    font.points = m_font.size;
    font.style = m_font.style;
    font.color = m_font.textColor;
    font.back = m_font.backColor;
    font.face.assign(m_font.face, strnlen(m_font.face, sizeof m_font.face));
    m_buffer = FormatInputHtml(text, font, m_windowColor);
    return m_buffer;
}

} // namespace qel
