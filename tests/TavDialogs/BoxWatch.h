// Watching for the message box that a call shows over an owner window of this process: a timer
// of the thread finds it while the box runs its own loop, reads its caption and texts and closes
// it with OK (or the button asked for).
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dlgtest {

struct SeenBox {
    bool shown = false;
    std::string caption;
    std::vector<std::string> texts;
};

inline bool HasText(const SeenBox& box, const std::string& text) {
    return std::find(box.texts.begin(), box.texts.end(), text) != box.texts.end();
}

// The texts of a box, for a failure's message.
inline std::string BoxTexts(const SeenBox& box) {
    std::string all;
    for (const std::string& text : box.texts)
        all += "\"" + text + "\" ";
    return all;
}

class BoxWatch {
public:
    explicit BoxWatch(HWND owner, int button = IDOK) : m_owner(owner), m_button(button) {
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 30, &BoxWatch::OnTimer);
    }
    ~BoxWatch() {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;
    SeenBox seen;

private:
    static std::string WindowText(HWND window) {
        char text[512] = "";
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    static BOOL CALLBACK CollectText(HWND child, LPARAM box) {
        char className[32] = "";
        GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "Static") == 0 && !WindowText(child).empty())
            reinterpret_cast<SeenBox*>(box)->texts.push_back(WindowText(child));
        return TRUE;
    }
    static BOOL CALLBACK FindBox(HWND window, LPARAM self) {
        BoxWatch* watch = reinterpret_cast<BoxWatch*>(self);
        char className[16] = "";
        GetClassNameA(window, className, sizeof className);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != GetCurrentProcessId() || lstrcmpA(className, "#32770") != 0 ||
            GetWindow(window, GW_OWNER) != watch->m_owner)
            return TRUE;
        watch->seen.shown = true;
        watch->seen.caption = WindowText(window);
        EnumChildWindows(window, &CollectText, reinterpret_cast<LPARAM>(&watch->seen));
        PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(watch->m_button), 0);
        return FALSE;
    }
    // Only the owner's thread shows its boxes. A walk of every window on a busy desktop could
    // outlast the timer's period and so keep the thread's queue from ever running dry.
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        if (!s_current || s_current->seen.shown)
            return;
        const DWORD thread = GetWindowThreadProcessId(s_current->m_owner, nullptr);
        if (thread)
            EnumThreadWindows(thread, &FindBox, reinterpret_cast<LPARAM>(s_current));
    }

    static inline BoxWatch* s_current = nullptr;
    HWND m_owner;
    int m_button;
    UINT_PTR m_timer;
};

} // namespace dlgtest
