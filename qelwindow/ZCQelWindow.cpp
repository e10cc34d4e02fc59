#include "ZCQelWindow.h"

#include "FwCommandIds.h"
#include "FwModule.h"

#include <cstring>

namespace {

// Appends this close after the last Ctrl+End belong to its burst (the library's flush waits
// about as long).
constexpr DWORD kEndKeysEveryMs = 25;

// The framework's commands and the library's.
struct CommandPair {
    UINT framework;
    UINT library;
};
const CommandPair kEditCommands[] = {
    {fw::ID_FILE_SAVE, QELCMD_SAVE},   {fw::ID_EDIT_UNDO, QELCMD_UNDO},
    {fw::ID_EDIT_CUT, QELCMD_CUT},     {fw::ID_EDIT_COPY, QELCMD_COPY},
    {fw::ID_EDIT_PASTE, QELCMD_PASTE}, {fw::ID_EDIT_SELECT_ALL, QELCMD_SELECTALL},
};
const CommandPair kFileCommands[] = {
    {fw::ID_FILE_SAVE, QELCMD_SAVE},
    {fw::ID_FILE_PRINT, QELCMD_PRINT},
};

template <size_t N>
void EnableMenuByLibrary(HWND window, HMENU menu, const CommandPair (&pairs)[N]) {
    if (!menu)
        return;
    for (const CommandPair& pair : pairs)
        EnableMenuItem(menu, pair.framework, MF_BYCOMMAND | QelMenuEnable(window, pair.library));
}

UINT LibraryCommand(UINT command) {
    for (const auto& entry : kEditCommands) {
        // Saving is only asked of the library for the menu state.
        if (entry.framework == command && entry.framework != fw::ID_FILE_SAVE)
            return entry.library;
    }
    return command;
}

// The thread support beside this module (never from the search path), or null.
HMODULE LoadThreadSupport() {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(fw::FwModule::Instance(), path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    char* slash = std::strrchr(path, '\\');
    const char name[] = "kivqelwnd.dll";
    size_t folder = slash ? static_cast<size_t>(slash - path + 1) : 0;
    if (folder + sizeof name > MAX_PATH)
        return nullptr;
    std::memcpy(path + folder, name, sizeof name);
    return LoadLibraryA(path);
}

void CallThreadSupport(HMODULE library, const char* name) {
    if (!library)
        return;
    auto call = reinterpret_cast<KivQelThreadProc>(GetProcAddress(library, name));
    if (call)
        call();
}

} // namespace

ZCQelWindow::ZCQelWindow() : m_threadSupport(LoadThreadSupport()) {
    CallThreadSupport(m_threadSupport, KIVQELWND_INIT_THREAD);
}

ZCQelWindow::~ZCQelWindow() {
    if (m_threadSupport) {
        CallThreadSupport(m_threadSupport, KIVQELWND_UNINIT_THREAD);
        FreeLibrary(m_threadSupport);
    }
}

bool ZCQelWindow::Create(DWORD libraryStyle, DWORD windowStyle, const RECT& rect, HWND parent,
                         UINT id) {
    return CreateEx(0, KIVQEL_CLASS_NAME, "Qel", WS_CHILD | windowStyle | (libraryStyle & 0xFFFF),
                    rect, parent, id);
}

DWORD ZCQelWindow::SetWindowFlags(DWORD value, DWORD mask) {
    return SetQelWindowFlags(Handle(), value, mask);
}

DWORD ZCQelWindow::GetWindowFlags() const {
    return GetQelWindowFlags(Handle());
}

void ZCQelWindow::Switch(DWORD bits, bool set) {
    if (set)
        SetFlags(bits);
    else
        ClearFlags(bits);
}

void ZCQelWindow::SetInputEnded(bool ended) {
    Switch(QELF_READONLY, ended);
}

void ZCQelWindow::SetEnterSends(bool sends) {
    Switch(QELF_ENTERBREAK, !sends);
}

void ZCQelWindow::SetSmileys(bool on) {
    Switch(QELF_NOSMILEYS, !on);
}

void ZCQelWindow::ShowTimestamps(bool on) {
    Switch(QELF_TIMESTAMPS, on);
}

void ZCQelWindow::AddTextAtEnd(const char* text, int flag) {
    if (!text)
        return;
    AddTextAtEnd(std::string(text), flag);
}

void ZCQelWindow::AddTextAtEnd(const std::string& text, int flag) {
    QelAddTextAtEnd(Handle(), text.data(), static_cast<DWORD>(text.size()), static_cast<BYTE>(flag),
                    0, 0xFF, 0);
    if (!m_scrollToEnd)
        return;
    HWND child = ::GetWindow(Handle(), GW_CHILD);
    if (!child)
        return;
    // Ctrl+End around the library's scroll-to-end command, once for a burst of appends: the
    // library scrolls once for all of them, and keys posted for each would fill the queue.
    const DWORD now = ::GetTickCount();
    if (m_endKeysSent && now - m_endKeysTick < kEndKeysEveryMs) {
        ::SendMessageA(child, WM_COMMAND, MAKEWPARAM(QELCMD_SCROLLEND, QELSCROLL_WITHOUT_KEYS), 0);
        return;
    }
    m_endKeysSent = true;
    m_endKeysTick = now;
    ::PostMessageA(child, WM_KEYDOWN, VK_CONTROL, 0x011D0001);
    ::PostMessageA(child, WM_KEYDOWN, VK_END, 0x014F0001);
    ::SendMessageA(child, WM_COMMAND, MAKEWPARAM(QELCMD_SCROLLEND, 1), 0);
    ::PostMessageA(child, WM_KEYUP, VK_END, static_cast<LPARAM>(0xC14F0001));
    ::PostMessageA(child, WM_KEYUP, VK_CONTROL, static_cast<LPARAM>(0xC11D0001));
}

void ZCQelWindow::AddTextAndLineBreak(const char* text) {
    AddTextAtEnd(text, 0);
    AddTextAtEnd("<BR>", 1);
}

void ZCQelWindow::SetTextLimit(DWORD maximum) {
    SetQelTextLimit(Handle(), maximum);
}

void ZCQelWindow::SetLineLimit(DWORD lines) {
    SetQelLineLimit(Handle(), lines);
}

DWORD ZCQelWindow::GetLineLimit() const {
    return GetQelLineLimit(Handle());
}

void ZCQelWindow::ClearBuffer(bool flag) {
    ClearQelBuffer(Handle(), flag ? 1 : 0);
}

void ZCQelWindow::SetMagnify(UINT percent) {
    SetQelMagnify(Handle(), percent);
}

void ZCQelWindow::SetWindowBkColor(COLORREF color) {
    SetQelWindowBkColor(Handle(), color);
    Invalidate(false);
}

COLORREF ZCQelWindow::GetWindowBkColor() const {
    COLORREF color = 0;
    GetQelWindowBkColor(Handle(), &color);
    return color;
}

void ZCQelWindow::GetFontState(QELFONTSTATE* state) const {
    if (state)
        GetQelFontState(Handle(), state);
}

void ZCQelWindow::SetFontState(const QELFONTSTATE* state) {
    if (!state)
        return;
    SetQelFontState(Handle(), state);
    SetQelDefaultFont(Handle(), state->face, state->size, state->style, state->textColor, 0);
}

void ZCQelWindow::SetDefaultFont(const QELFONTSTATE* state, COLORREF color) {
    if (!state)
        return;
    SetQelDefaultFont(Handle(), state->face, state->size, state->style, color, 0);
    SetQelColor(Handle(), color, 1);
}

std::string ZCQelWindow::GetBuffer() const {
    DWORD length = 0;
    DWORD first = 0;
    DWORD what = 0xFF;
    const char* text = GetQelBuffer(Handle(), &length, &first, &what);
    return text ? std::string(text, length) : std::string();
}

bool ZCQelWindow::IsBufferEmpty(const std::string& buffer) {
    return buffer.empty() || buffer == "<HTML>";
}

void ZCQelWindow::EnableEditMenu(HMENU menu) {
    EnableMenuByLibrary(Handle(), menu, kEditCommands);
}

void ZCQelWindow::EnableFileMenu(HMENU menu) {
    EnableMenuByLibrary(Handle(), menu, kFileCommands);
}

int ZCQelWindow::OnCreate(CREATESTRUCTA* create) {
    if (FwWindow::OnCreate(create) == -1)
        return -1;
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return 0;
}

bool ZCQelWindow::OnCommand(UINT id, UINT code, HWND control) {
    // The RichEdit's own notifications are not commands.
    if (!control) {
        WPARAM command = MAKEWPARAM(LibraryCommand(id), code);
        if (QelCommand(Handle(), WM_COMMAND, command, 0))
            return true;
    }
    return FwWindow::OnCommand(id, code, control);
}

LRESULT ZCQelWindow::Notify(UINT code, LPARAM param) {
    ZCQelNotify notify = {};
    notify.header.hwndFrom = Handle();
    notify.header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    notify.header.code = code;
    notify.param = param;
    HWND parent = GetParent();
    if (!parent)
        return 0;
    return ::SendMessageA(parent, WM_NOTIFY, notify.header.idFrom,
                          reinterpret_cast<LPARAM>(&notify));
}

LRESULT ZCQelWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case QELN_LINK:
    case QELN_ENTER:
        return Notify(message, lParam);
    case WM_MOUSEWHEEL: {
        short delta = static_cast<short>(HIWORD(wParam));
        PostMessage(WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        return Default();
    }
    default:
        return FwWindow::WindowProc(message, wParam, lParam);
    }
}
