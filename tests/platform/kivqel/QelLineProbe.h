// The rows a window of the rich-text chat library shows, as a reader meets them: where each row
// begins (its first character, and how far from the left it stands), whether a line of the view
// (a paragraph of the RichEdit) begins there or a break or a wrap within a line does, and its
// text; and the colours that a run of characters is drawn in. Works on a window of another
// thread of the process too (a private chat's panes).
#pragma once

#include <windows.h>

#include <richedit.h>

#include <ostream>
#include <string>
#include <vector>

namespace qeltest {

struct QelRowSeen {
    LONG first = 0;         // its first character
    LONG x = 0;             // where that character stands, from the RichEdit's left
    bool lineStart = false; // a line begins with it: the first row, or one after a paragraph
    std::string text;       // its characters, without the paragraph end
};

inline void PrintTo(const QelRowSeen& row, std::ostream* out) {
    *out << (row.lineStart ? "line" : "row") << " at x " << row.x << ": \""
         << row.text.substr(0, 60) << (row.text.size() > 60 ? "...\"" : "\"");
}

inline HWND QelChild(HWND outer) {
    return GetWindow(outer, GW_CHILD);
}

inline LONG QelTextLength(HWND outer) {
    GETTEXTLENGTHEX ask = {GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
    return static_cast<LONG>(
        SendMessageA(QelChild(outer), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&ask), 0));
}

// The RichEdit's characters [first, last), a break within a line as a blank (as Wine's RichEdit
// gives it).
inline std::string QelTextOf(HWND outer, LONG first, LONG last) {
    if (last <= first)
        return std::string();
    std::string text(static_cast<size_t>(last - first) * 2 + 1, '\0');
    TEXTRANGEA range = {{first, last}, &text[0]};
    LRESULT got =
        SendMessageA(QelChild(outer), EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    for (char& c : text) {
        if (c == '\v')
            c = ' ';
    }
    return text;
}

// Every row the RichEdit lays out, in order (reading it puts appended text in first).
inline std::vector<QelRowSeen> QelRows(HWND outer) {
    HWND child = QelChild(outer);
    // A read puts in what waits a part at a time when much waits: read until nothing more came.
    LONG length = QelTextLength(outer);
    for (LONG again = QelTextLength(outer); again != length; again = QelTextLength(outer))
        length = again;
    const std::string text = QelTextOf(outer, 0, length);
    const LONG count = static_cast<LONG>(SendMessageA(child, EM_GETLINECOUNT, 0, 0));
    std::vector<QelRowSeen> rows;
    for (LONG i = 0; i < count; ++i) {
        QelRowSeen row;
        row.first = static_cast<LONG>(SendMessageA(child, EM_LINEINDEX, i, 0));
        if (row.first < 0)
            break;
        POINTL at = {};
        SendMessageA(child, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), row.first);
        row.x = at.x;
        row.lineStart = row.first == 0 || (row.first <= static_cast<LONG>(text.size()) &&
                                           text[row.first - 1] == '\r');
        rows.push_back(row);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const LONG end = i + 1 < rows.size() ? rows[i + 1].first : length;
        if (static_cast<size_t>(rows[i].first) > text.size()) {
            rows.resize(i); // laid out past the text read: nothing of it to show
            break;
        }
        rows[i].text = text.substr(static_cast<size_t>(rows[i].first),
                                   static_cast<size_t>(std::max(end - rows[i].first, 0L)));
        if (!rows[i].text.empty() && rows[i].text.back() == '\r')
            rows[i].text.pop_back();
    }
    return rows;
}

// The rows' text: '|' before each line but the first, '/' before each later row of a line.
inline std::string QelRowsText(const std::vector<QelRowSeen>& rows) {
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            text += rows[i].lineStart ? "|" : "/";
        text += rows[i].text;
    }
    return text;
}

// The colours the characters [first, last) are drawn in (RGB COLORREFs): their text colour and
// their background, the window's own where they have none; false when they differ among them.
inline bool QelColorsOf(HWND outer, LONG first, LONG last, COLORREF* text, COLORREF* back) {
    HWND child = QelChild(outer);
    CHARRANGE saved = {};
    SendMessageA(child, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved));
    CHARRANGE range = {first, last};
    SendMessageA(child, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2A format = {};
    format.cbSize = sizeof format;
    SendMessageA(child, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    SendMessageA(child, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&saved));
    if (!(format.dwMask & CFM_COLOR) || !(format.dwMask & CFM_BACKCOLOR))
        return false;
    *text = (format.dwEffects & CFE_AUTOCOLOR) ? GetSysColor(COLOR_WINDOWTEXT) : format.crTextColor;
    if (format.dwEffects & CFE_AUTOBACKCOLOR) {
        // The window's background: what EM_SETBKGNDCOLOR set, read back by setting it again.
        const COLORREF window = static_cast<COLORREF>(SendMessageA(child, EM_SETBKGNDCOLOR, 0, 0));
        SendMessageA(child, EM_SETBKGNDCOLOR, 0, window);
        *back = window;
    } else {
        *back = format.crBackColor;
    }
    return true;
}

} // namespace qeltest
