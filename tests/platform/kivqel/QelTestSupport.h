// Windows of the rich-text chat library for the tests: a chat view and an input in a top-level
// window, the notifications each sends to its outer window, and reading its RichEdit back.
#pragma once

#include "FwTestSupport.h"
#include "KivQel.h"

#include <richedit.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qeltest {

// Library style bits of the chat views and of the chat input.
constexpr DWORD kViewStyle = 0xE2C9;
constexpr DWORD kInputStyle = 0xA0C9;

using fwtest::PumpUntil;

// What a library window sent to its outer window.
struct QelNotice {
    UINT message;
    DWORD flags;
    std::string text;
};

// A library window, with its outer window subclassed the way the callers do.
class QelWindow {
public:
    QelWindow(HWND parent, DWORD style, RECT rect = {0, 0, 300, 120}) {
        m_outer =
            CreateWindowExA(0, KIVQEL_CLASS_NAME, "Qel", WS_CHILD | WS_VISIBLE | style, rect.left,
                            rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                            reinterpret_cast<HMENU>(5001), GetModuleHandleA(nullptr), nullptr);
        if (m_outer) {
            SetPropA(m_outer, "QelTest", this);
            m_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
                m_outer, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&QelWindow::Proc)));
        }
    }
    ~QelWindow() {
        if (m_outer && IsWindow(m_outer))
            DestroyWindow(m_outer);
    }
    QelWindow(const QelWindow&) = delete;
    QelWindow& operator=(const QelWindow&) = delete;

    HWND Outer() const { return m_outer; }
    HWND Child() const { return GetWindow(m_outer, GW_CHILD); }
    std::vector<QelNotice>& Notices() { return m_notices; }
    // Answers a link notification: may change the record before the library reads it back.
    std::function<void(QELLINK&)> onLink;

    void Add(const std::string& html) {
        QelAddTextAtEnd(m_outer, html.data(), static_cast<DWORD>(html.size()), 1, 0, 0xFF, 0);
    }
    std::string Buffer() const {
        DWORD length = 0, first = 0, what = 0xFF;
        const char* text = GetQelBuffer(m_outer, &length, &first, &what);
        return text ? std::string(text, length) : std::string("(null)");
    }
    // The RichEdit's text, line breaks as '|' (reading it puts appended text in first).
    std::string Text() const {
        HWND child = Child();
        GETTEXTLENGTHEX ask = {GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
        LRESULT length = SendMessageA(child, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&ask), 0);
        std::string text(static_cast<size_t>(length) + 1, '\0');
        TEXTRANGEA range = {{0, static_cast<LONG>(length)}, &text[0]};
        LRESULT got = SendMessageA(child, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
        text.resize(static_cast<size_t>(got));
        for (char& c : text) {
            if (c == '\r')
                c = '|';
        }
        return text;
    }
    CHARFORMAT2A FormatAt(LONG at) const {
        CHARRANGE range = {at, at + 1};
        SendMessageA(Child(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        CHARFORMAT2A format = {};
        format.cbSize = sizeof format;
        SendMessageA(Child(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        return format;
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        QelWindow* self = static_cast<QelWindow*>(GetPropA(window, "QelTest"));
        if (message == QELN_ENTER) {
            self->m_notices.push_back({message, 0, ""});
            return 0;
        }
        if (message == QELN_LINK) {
            QELLINK* link = reinterpret_cast<QELLINK*>(lParam);
            self->m_notices.push_back({message, link->flags, link->text});
            if (self->onLink)
                self->onLink(*link);
            return 1;
        }
        if (message == WM_NCDESTROY)
            RemovePropA(window, "QelTest");
        return CallWindowProcA(self->m_previous, window, message, wParam, lParam);
    }

    HWND m_outer = nullptr;
    WNDPROC m_previous = nullptr;
    std::vector<QelNotice> m_notices;
};

// A top-level window to hold the library's windows.
class QelHost {
public:
    explicit QelHost(bool visible = false) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "QelTestHost";
        RegisterClassA(&wc);
        m_window = CreateWindowExA(0, wc.lpszClassName, "Qel test",
                                   WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0), 20, 20, 400,
                                   300, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~QelHost() { DestroyWindow(m_window); }
    HWND Window() const { return m_window; }

private:
    HWND m_window;
};

} // namespace qeltest
