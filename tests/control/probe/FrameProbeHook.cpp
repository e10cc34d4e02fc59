// The hook of the frame probe, loaded into the program whose frames are probed (see
// FrameProbe.h). It only reads and types; it never keeps anything.
#include "FrameProbe.h"
#include "KivQel.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// Child ids of the frame.
constexpr int kSiteView = 5001, kInput = 5002, kSiteList = 5005, kDomainView = 5026,
              kDomainList = 5027, kRoomName = 7417;
// The busy popup over a room's list and its animation timer.
constexpr char kBusyTitle[] = "Kiv Tolv...";
constexpr UINT_PTR kBusyTimer = 1;
constexpr UINT kBusyTimerMs = 150;
// Child ids of a private chat.
constexpr int kChatHistory = 332, kChatInput = 333;

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string TextOf(HWND window) {
    char text[1024] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string BufferOf(HWND view) {
    if (!view)
        return std::string();
    DWORD length = 0, first = 0, what = 0xFF;
    const char* html = GetQelBuffer(view, &length, &first, &what);
    return html ? std::string(html, length) : std::string();
}

// The room's busy popup over its list: "animated" while the room connects, "still" once it is
// offline, "" without one. Its animation is the popup's timer 1, put back as the popup set it.
std::string BusyOf(HWND list) {
    HWND popup = FindWindowExA(list, nullptr, nullptr, kBusyTitle);
    if (!popup)
        return std::string();
    if (!KillTimer(popup, kBusyTimer))
        return "still";
    SetTimer(popup, kBusyTimer, kBusyTimerMs, nullptr);
    return "animated";
}

std::string Dump(HWND frame) {
    char handle[16] = "";
    wsprintfA(handle, "%08lX", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(frame)));
    std::string dump = "frame " + std::string(handle) + " " + Escaped(TextOf(frame)) + "\n";
    dump += "field " + Escaped(TextOf(GetDlgItem(frame, kRoomName))) + "\n";
    const int lists[] = {kSiteList, kDomainList}, views[] = {kSiteView, kDomainView};
    for (int room = 0; room < 2; ++room) {
        HWND list = GetDlgItem(frame, lists[room]);
        int rows = list ? ListView_GetItemCount(list) : 0;
        for (int row = 0; row < rows; ++row) {
            char nick[256] = "";
            ListView_GetItemText(list, row, 0, nick, sizeof nick);
            dump += "user " + std::to_string(room) + " " + Escaped(nick) + "\n";
        }
        const std::string busy = list ? BusyOf(list) : std::string();
        if (!busy.empty())
            dump += "busy " + std::to_string(room) + " " + busy + "\n";
        dump += "view " + std::to_string(room) + " " +
                Escaped(BufferOf(GetDlgItem(frame, views[room]))) + "\n";
    }
    dump += "input " + Escaped(BufferOf(GetDlgItem(frame, kInput))) + "\n";
    return dump;
}

// Typed as the user types: into the input's editing window, then Enter through the queue.
std::string Say(HWND frame, const std::string& text) {
    HWND input = GetDlgItem(frame, kInput);
    HWND typing = input ? GetWindow(input, GW_CHILD) : nullptr;
    if (!typing)
        return std::string();
    SendMessageA(typing, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    std::string html = BufferOf(input);
    PostMessageA(typing, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageA(typing, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001));
    return html;
}

// The row of the nickname in the room's list double-clicked, as the user opens that user: the
// click before a double click selects the row.
bool Open(HWND frame, const std::string& room, const std::string& nick) {
    HWND list = GetDlgItem(frame, room == "1" ? kDomainList : kSiteList);
    const int rows = list ? ListView_GetItemCount(list) : 0;
    for (int row = 0; row < rows; ++row) {
        char text[256] = "";
        ListView_GetItemText(list, row, 0, text, sizeof text);
        if (nick != text)
            continue;
        ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        RECT rect = {};
        ListView_GetItemRect(list, row, &rect, LVIR_BOUNDS);
        PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rect.left + 5, rect.top + 2));
        return true;
    }
    return false;
}

bool IsPrivateChat(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    const std::string text = TextOf(window);
    return pid == GetCurrentProcessId() &&
           text.compare(0, sizeof kPrivateChatCaption - 1, kPrivateChatCaption) == 0;
}

BOOL CALLBACK CollectChats(HWND window, LPARAM chats) {
    if (IsPrivateChat(window))
        reinterpret_cast<std::vector<HWND>*>(chats)->push_back(window);
    return TRUE;
}

std::vector<HWND> Chats() {
    std::vector<HWND> chats;
    EnumWindows(&CollectChats, reinterpret_cast<LPARAM>(&chats));
    return chats;
}

std::string DumpChats() {
    std::string dump;
    for (HWND chat : Chats()) {
        dump += "chat " + Escaped(TextOf(chat)) + "\n";
        dump += "history " + Escaped(BufferOf(GetDlgItem(chat, kChatHistory))) + "\n";
        dump += "input " + Escaped(BufferOf(GetDlgItem(chat, kChatInput))) + "\n";
    }
    return dump;
}

// The chat with the nickname, brought to the front as the user does to read or type in it; null
// when there is none.
HWND FrontChat(const std::string& nick) {
    const std::string caption = kPrivateChatCaption + nick + " ";
    for (HWND chat : Chats()) {
        if (TextOf(chat).compare(0, caption.size(), caption) == 0) {
            SetForegroundWindow(chat);
            return chat;
        }
    }
    return nullptr;
}

bool ChatSay(const std::string& nick, const std::string& text, std::string& html) {
    HWND chat = FrontChat(nick);
    HWND input = chat ? GetDlgItem(chat, kChatInput) : nullptr;
    HWND typing = input ? GetWindow(input, GW_CHILD) : nullptr;
    if (!typing)
        return false;
    SendMessageA(typing, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    html = BufferOf(input);
    PostMessageA(typing, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageA(typing, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001));
    return true;
}

std::vector<std::string> Split(const std::string& request) {
    std::vector<std::string> parts(1);
    for (char c : request) {
        if (c == kFrameProbeSeparator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

void Answer(HWND to, ULONG_PTR code, const std::string& text, HWND from) {
    COPYDATASTRUCT copy = {code, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
    SendMessageA(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&copy));
}

bool IsFrame(HWND window) {
    char name[64] = "";
    return GetClassNameA(window, name, sizeof name) && lstrcmpA(name, kFrameClass) == 0;
}

} // namespace

extern "C" LRESULT CALLBACK FrameProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT probe = RegisterWindowMessageA(kFrameProbeMessage);
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call && call->message == probe && IsFrame(call->hwnd)) {
        HWND asker = reinterpret_cast<HWND>(call->wParam);
        ATOM atom = static_cast<ATOM>(call->lParam);
        char text[256] = "";
        const std::vector<std::string> request = atom && GlobalGetAtomNameA(atom, text, sizeof text)
                                                     ? Split(text)
                                                     : std::vector<std::string>();
        const std::string word = request.empty() ? std::string() : request[0];
        std::string html;
        if (!atom)
            Answer(asker, kFrameProbeDump, Dump(call->hwnd), call->hwnd);
        else if (word == "say" && request.size() == 2)
            Answer(asker, kFrameProbeSay, Say(call->hwnd, request[1]), call->hwnd);
        else if (word == "open" && request.size() == 3 && Open(call->hwnd, request[1], request[2]))
            Answer(asker, kFrameProbeOpen, "opened", call->hwnd);
        else if (word == "chats" && request.size() == 2 && FrontChat(request[1]))
            Answer(asker, kFrameProbeChats, DumpChats(), call->hwnd);
        else if (word == "chatsay" && request.size() == 3 && ChatSay(request[1], request[2], html))
            Answer(asker, kFrameProbeChatSay, html, call->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
