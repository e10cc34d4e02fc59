// The one wrapper of the rich-text chat library's windows ("WndKivQel32Class"): every chat
// view, chat input and private-chat pane. It calls the library for its own window, scrolls to
// the end after appending when asked, maps the framework's edit commands to the library's, and
// hands the library's link and Enter notifications to the parent as WM_NOTIFY.
#pragma once

#include "FwWindow.h"
#include "KivQel.h"

#include <string>

// The WM_NOTIFY record of a library notification (code QELN_LINK or QELN_ENTER): the header
// (the window, its id, the code), then the library message's lParam (for QELN_LINK the
// QELLINK record, which the parent may change as the library allows).
struct ZCQelNotify {
    NMHDR header;
    LPARAM param;
};

class ZCQelWindow : public fw::FwWindow {
public:
    ZCQelWindow();
    ~ZCQelWindow() override;

    // The library's window as a child: libraryStyle QELS_VIEW for a chat view (0xE2C9), the
    // input's bits (0xA0C9) otherwise; windowStyle adds WS_ bits to WS_CHILD.
    bool Create(DWORD libraryStyle, DWORD windowStyle, const RECT& rect, HWND parent, UINT id);

    // After each append, bring the last line into view (the "ScrollChatDown" setting).
    void SetScrollToEnd(bool scroll) { m_scrollToEnd = scroll ? 1 : 0; }
    bool ScrollsToEnd() const { return m_scrollToEnd != 0; }

    DWORD SetWindowFlags(DWORD value, DWORD mask);
    void SetFlags(DWORD bits) { SetWindowFlags(bits, bits); }
    void ClearFlags(DWORD bits) { SetWindowFlags(~bits, bits); }
    DWORD GetWindowFlags() const;
    // The switches: an input of an ended conversation takes no typing (0x200); Enter sends the
    // line (0x80000 clear); graphical smileys (0x40000 clear); time stamps shown (0x200000).
    void SetInputEnded(bool ended);
    void SetEnterSends(bool sends);
    bool IsEnterSends() const { return !(GetWindowFlags() & QELF_ENTERBREAK); }
    void SetSmileys(bool on);
    bool HasSmileys() const { return !(GetWindowFlags() & QELF_NOSMILEYS); }
    void ShowTimestamps(bool on);
    bool AreTimestampsShown() const { return (GetWindowFlags() & QELF_TIMESTAMPS) != 0; }

    // Appends an HTML fragment (nothing for a null text); the flag is the library's flag byte.
    void AddTextAtEnd(const char* text, int flag);
    void AddTextAtEnd(const std::string& text, int flag);
    // The text with flag 0, then "<BR>" with flag 1.
    void AddTextAndLineBreak(const char* text);
    void SetTextLimit(DWORD maximum);
    // A view keeps at most this many lines, the oldest leaving first (0: the library's own).
    void SetLineLimit(DWORD lines);
    DWORD GetLineLimit() const;
    void ClearBuffer(bool flag);
    void SetMagnify(UINT percent);
    // The library's background, then a repaint without erasing.
    void SetWindowBkColor(COLORREF color);
    COLORREF GetWindowBkColor() const;
    void GetFontState(QELFONTSTATE* state) const;
    // The state, then the default font of its face, size, style and text colour.
    void SetFontState(const QELFONTSTATE* state);
    // The default font of the state's face, size and style in the colour, and that text colour.
    void SetDefaultFont(const QELFONTSTATE* state, COLORREF color);
    // A copy of the whole text as HTML (a view's appended HTML; an input's line).
    std::string GetBuffer() const;
    // Whether a buffer from GetBuffer holds nothing typed: empty, or the bare "<HTML>" the
    // library gives for an empty input.
    static bool IsBufferEmpty(const std::string& buffer);
    // Enables or greys the framework's edit commands of the menu as the library says.
    void EnableEditMenu(HMENU menu);
    // Enables or greys the menu's Save and Print as the library says of this window's text.
    void EnableFileMenu(HMENU menu);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(CREATESTRUCTA* create) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    void Switch(DWORD bits, bool set);
    LRESULT Notify(UINT code, LPARAM param);

    HMODULE m_threadSupport = nullptr; // kivqelwnd.dll, when this wrapper loaded it
    DWORD m_scrollToEnd = 0;
    // When the last Ctrl+End went with a scroll to the end.
    bool m_endKeysSent = false;
    DWORD m_endKeysTick = 0;
};
