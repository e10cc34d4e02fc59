// The hook of the frame probe, loaded into the program whose frames are probed (see
// FrameProbe.h). It only reads and types; it never keeps anything.
#include "FrameProbe.h"
#include "KivQel.h"

#include <commctrl.h>

#include <string>

namespace {

// Child ids of the frame.
constexpr int kSiteView = 5001, kInput = 5002, kSiteList = 5005, kDomainView = 5026,
              kDomainList = 5027, kRoomName = 7417;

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
        ATOM typed = static_cast<ATOM>(call->lParam);
        char text[256] = "";
        if (!typed)
            Answer(asker, kFrameProbeDump, Dump(call->hwnd), call->hwnd);
        else if (GlobalGetAtomNameA(typed, text, sizeof text))
            Answer(asker, kFrameProbeSay, Say(call->hwnd, text), call->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
