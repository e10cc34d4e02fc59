// One window of the class "WndKivQel32Class": the outer window, its RichEdit child, and what
// the library keeps for it (flags, font state, the appended HTML, the links).
#pragma once

#include "KivQel.h"
#include "QelHtml.h"
#include "QelKeptLines.h"
#include "QelRtf.h"
#include "QelSavePrint_win.h"

#include <richedit.h>

#include <functional>
#include <string>
#include <vector>

namespace qel {

class QelView {
public:
    static bool RegisterWindowClass(HINSTANCE instance);
    static void UnregisterWindowClass(HINSTANCE instance);
    // The view of a window of the class in this process, or null. Use the view only on the
    // window's own thread.
    static QelView* FromWindow(HWND window);
    // Runs the call on the window's thread with its view; false when the window is none of
    // ours.
    static bool RunOnWindowThread(HWND window, const std::function<void(QelView&)>& call);
    // Views and inputs alive in the process, and the heap bytes one keeps besides its RichEdit
    // (its HTML, fragment ends, links, pending text and last buffer answer): for tests.
    static LONG Count();
    size_t KeptBytes() const;

    DWORD SetFlags(DWORD value, DWORD mask);
    DWORD Flags() const { return m_flags; }
    void AddText(const char* text, size_t length);
    void SetTextLimit(DWORD maximum);
    // A view keeps at most this many lines (0: QEL_VIEW_LINES), the oldest leaving first;
    // false for an input.
    bool SetLineLimit(DWORD lines);
    DWORD LineLimit() const { return m_display ? m_lineLimit : 0; }
    void Clear(bool forgetUndo);
    void SetWindowColor(COLORREF color);
    COLORREF WindowColor() const { return m_windowColor; }
    const QELFONTSTATE& FontState() const { return m_font; }
    void SetFontState(const QELFONTSTATE& state);
    void SetDefaultFont(const char* face, LONG size, DWORD style, COLORREF color);
    void SetTextColor(COLORREF color, bool all);
    void SetTextBack(COLORREF color, bool all);
    void SetMagnify(UINT percent);
    // The GetQelBuffer answer, valid until the next call on the window.
    const std::string& Buffer(bool forOtherThread);
    UINT MenuEnable(UINT command);
    // keys: how a QELCMD_SCROLLEND came, with its Ctrl+End (1) or QELSCROLL_WITHOUT_KEYS.
    bool Command(UINT command, WORD keys = 1);

private:
    explicit QelView(HWND outer);
    ~QelView();
    QelView(const QelView&) = delete;
    QelView& operator=(const QelView&) = delete;
    static LRESULT CALLBACK OuterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnOuterMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateChild();
    bool EnsureTip();
    LRESULT OnLink(const ENLINK& link);
    void ShowTip(const char* text);
    void ShowContextMenu(LPARAM where);
    bool ChooseInputFont();

    void TakeQueuedCtrlEnd();
    // A line that begins among the runs waiting: its first run, and what it costs the RichEdit.
    struct WaitingLine {
        size_t run;
        size_t cost;
    };
    std::vector<WaitingLine> BoundWaitingLines(size_t* head);
    size_t FirstLineShown(const std::vector<WaitingLine>& lines);
    bool Rested(DWORD now) const;
    // What the lines of the view may cost together.
    size_t Budget() const;
    void Flush();
    static size_t LinesOfPart(const std::vector<WaitingLine>& lines, size_t first, size_t left);
    void PutInPart(std::vector<QelRtfRun>& runs, size_t run, size_t runEnd,
                   const std::vector<LONG>& lineBreaks, size_t line, size_t lineEnd, LONG from,
                   std::vector<QelKeptLines::Link>& links, size_t link, size_t linkEnd,
                   size_t headCost, const std::vector<WaitingLine>& waiting, size_t firstLine,
                   UINT codePage, CHARRANGE* selection, POINT* scroll);
    void HangLaterRows();
    static QelShownTextSource ShownTextOf(HWND outer);
    void Rerender();
    bool ShowsEnd() const;
    LONG FirstShownChar() const;
    void ShowFirst(LONG at);
    void DropOldestLines(CHARRANGE* selection, POINT* scroll);
    void ForgetUndo();
    void ScrollToEnd();
    void ApplyFont(bool all);
    bool Editable() const { return !m_display && !(m_flags & QELF_READONLY); }
    LONG TextLength() const;
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_child, message, wParam, lParam);
    }

    HWND m_outer;
    HWND m_child = nullptr;
    WNDPROC m_childProc = nullptr;
    HWND m_tip = nullptr;
    bool m_display;
    DWORD m_flags = 0;
    QELFONTSTATE m_font;
    bool m_backSet = false; // a text background was set for appended text
    COLORREF m_windowColor = 0xFFFFFF;
    UINT m_magnify = 100;
    bool m_menuEnabled = true;
    bool m_skipContextMenu = false; // the caller answered the right click on a link
    // A view's appended HTML (also its GetQelBuffer answer) and its lines; any window's links.
    QelKeptLines m_kept;
    DWORD m_lineLimit = QEL_VIEW_LINES;
    std::string m_buffer; // an input's last GetQelBuffer answer
    QelHtmlParser m_parser;
    std::vector<QelRun> m_pending; // appended, not yet in the RichEdit
    size_t m_pendingBytes = 0;
    DWORD m_pendingSince = 0;
    bool m_timerSet = false;
    DWORD m_flushedAt = 0; // when the last batch went in, and how long it took
    DWORD m_flushTook = 0;
    bool m_scrollPending = false;
    int m_endKeysAhead = 0; // End keys of the callers' Ctrl+End still to come
    int m_flushing = 0;
    bool m_swallowReturn = false;
    bool m_linkSeen = false;
    LONG m_tipLink = -1;
    std::string m_tipText;
};

} // namespace qel
