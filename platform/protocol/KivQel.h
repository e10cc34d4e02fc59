// The rich-text chat library kivqel32.dll and its optional thread support kivqelwnd.dll: the
// window class, its styles, flags, messages, records and functions, as the library and its
// callers share them. Every function takes the library's (outer) window first; the outer
// window's first child is the RichEdit that shows and edits the text.
#pragma once

#include <windows.h>

// Registered as a global class when kivqel32.dll loads.
#define KIVQEL_CLASS_NAME "WndKivQel32Class"

// Library style bits of the outer window. A view shows appended HTML and cannot be typed
// into; any other window is an input.
constexpr DWORD QELS_VIEW = 0x4000;

// The lines a view keeps unless told otherwise (SetQelLineLimit): more than a conversation
// reaches, few enough that a flood leaves a view of about 65 MB under Wine. A line begins with
// each appended fragment that begins with "<BR>".
constexpr DWORD QEL_VIEW_LINES = 5000;

// Window flags (SetQelWindowFlags / GetQelWindowFlags).
constexpr DWORD QELF_READONLY = 0x200;      // an input that takes no more typing
constexpr DWORD QELF_NOSMILEYS = 0x40000;   // graphical smileys off (the library draws none)
constexpr DWORD QELF_ENTERBREAK = 0x80000;  // Enter inserts a line break; clear: Enter sends
constexpr DWORD QELF_TIMESTAMPS = 0x200000; // comments (the time stamps) are shown

// Sent to the outer window. QELN_LINK: lParam points to a QELLINK. QELN_ENTER: Enter was
// pressed in an input whose flag QELF_ENTERBREAK is clear; nothing was inserted.
constexpr UINT QELN_LINK = 0x442;
constexpr UINT QELN_ENTER = 0x448;

// A link under the mouse: text is the link's address, NUL-terminated within cch bytes. A
// caller that asks for the tooltip text may replace the text (cut to cch); the library then
// shows it. QELLINK_HANDLED set by the caller: the library does nothing more itself.
struct QELLINK {
    DWORD flags;
    DWORD cch;
    char text[260];
};
constexpr DWORD QELLINK_OPEN = 0x01;    // left click
constexpr DWORD QELLINK_TIPTEXT = 0x02; // with QELLINK_TIPSHOW: the tooltip text is asked for
constexpr DWORD QELLINK_TIPSHOW = 0x20;
constexpr DWORD QELLINK_PRESS = 0x100;  // the left button went down on the link
constexpr DWORD QELLINK_MENU = 0x200;   // right click: a menu for the link is asked for
constexpr DWORD QELLINK_DBLCLK = 0x400; // double click
constexpr DWORD QELLINK_HANDLED = 0x8000;

// The library's font state: 49 bytes, no padding. size in points.
#pragma pack(push, 1)
struct QELFONTSTATE {
    LONG size;
    DWORD style; // QELFS_ bits
    BYTE charset;
    COLORREF textColor;
    COLORREF backColor;
    char face[32]; // at most 31 characters and the NUL
};
#pragma pack(pop)
static_assert(sizeof(QELFONTSTATE) == 49, "QELFONTSTATE is 49 bytes");
constexpr DWORD QELFS_UNDERLINE = 1;
constexpr DWORD QELFS_BOLD = 2;
constexpr DWORD QELFS_ITALIC = 4;
constexpr DWORD QELFS_STRIKEOUT = 8;

// Library commands: WM_COMMAND to the first child (its context menu sends them there too), or
// through QelCommand. QelMenuEnable tells which of them may run now: Save and Print while the
// window holds any text.
constexpr UINT QELCMD_SCROLLEND = 589; // bring the last line into view
// The WM_COMMAND high word of a QELCMD_SCROLLEND that no Ctrl+End goes with: a caller that
// scrolls after each of a burst of appends sends the keys once for the burst.
constexpr WORD QELSCROLL_WITHOUT_KEYS = 2;
constexpr UINT QELCMD_PASTE = 591;
constexpr UINT QELCMD_COPY = 592;
constexpr UINT QELCMD_CUT = 594;
constexpr UINT QELCMD_PRINT = 607;   // the print dialog, then the whole text on the printer
constexpr UINT QELCMD_FONT = 608;    // the font dialog (inputs)
constexpr UINT QELCMD_SMILEYS = 612; // graphical smileys on or off
constexpr UINT QELCMD_UNDO = 614;
constexpr UINT QELCMD_SELECTALL = 615;
constexpr UINT QELCMD_INSERTLINK = 619; // not offered by this library: nothing happens
constexpr UINT QELCMD_TIMESTAMPS = 20711;
constexpr UINT QELCMD_ENTERSENDS = 20714;
constexpr UINT QELCMD_CLEAR = 20731; // empties the window (callers add it to the menu)
// The Save As dialog, then the whole text in the file chosen: plain text, or rich text.
constexpr UINT QELCMD_SAVE = 0x50A0;

extern "C" {
// The flags under the mask take the value's bits; answers the new flags.
DWORD WINAPI SetQelWindowFlags(HWND window, DWORD value, DWORD mask);
DWORD WINAPI GetQelWindowFlags(HWND window);
// Appends an HTML fragment of length bytes (not NUL-terminated) at the end. flag, reserved1,
// reserved2 and reserved3 are passed as 1 or 0, 0, 0xFF and 0; the library does not use them.
BOOL WINAPI QelAddTextAtEnd(HWND window, const char* text, DWORD length, BYTE flag, DWORD reserved1,
                            DWORD reserved2, DWORD reserved3);
BOOL WINAPI SetQelTextLimit(HWND window, DWORD maximum);
// A view keeps at most this many lines (0: QEL_VIEW_LINES), the oldest leaving first with their
// HTML and links; FALSE for an input. GetQelLineLimit: a view's limit, 0 for an input.
BOOL WINAPI SetQelLineLimit(HWND window, DWORD lines);
DWORD WINAPI GetQelLineLimit(HWND window);
// Empties the window; forgetUndo non-zero also forgets what could be undone.
BOOL WINAPI ClearQelBuffer(HWND window, BOOL forgetUndo);
BOOL WINAPI SetQelWindowBkColor(HWND window, COLORREF color);
BOOL WINAPI GetQelWindowBkColor(HWND window, COLORREF* color);
BOOL WINAPI GetQelFontState(HWND window, QELFONTSTATE* state);
// An input's text takes the state; a view's appended text that names no font of its own.
BOOL WINAPI SetQelFontState(HWND window, const QELFONTSTATE* state);
BOOL WINAPI SetQelDefaultFont(HWND window, const char* face, LONG size, DWORD style,
                              COLORREF textColor, DWORD reserved);
// The text colour, or background, of new text; all non-zero: of an input's whole text too.
BOOL WINAPI SetQelColor(HWND window, COLORREF color, BOOL all);
BOOL WINAPI SetQelBkColor(HWND window, COLORREF color, BOOL all);
// Magnification in percent (10 to 500); 100 shows the text as it is.
BOOL WINAPI SetQelMagnify(HWND window, UINT percent);
// The whole text as HTML, valid until the next call on the window: of a view the appended
// HTML in order, of an input its HTML form ("" when it holds nothing but blanks). length
// receives its length; first and what are passed as 0 and 0xFF (the whole text).
const char* WINAPI GetQelBuffer(HWND window, DWORD* length, DWORD* first, DWORD* what);
// MF_ENABLED or MF_GRAYED for a library command; command 0 switches the context menu off.
UINT WINAPI QelMenuEnable(HWND window, UINT command);
// Exported as ordinal 2 only: message WM_COMMAND with a library command; non-zero when the
// library carried it out (Save and Print: their dialog came up, whatever the user chose there).
LRESULT WINAPI QelCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
// For tests: the library's windows alive in the process, and the heap bytes a window keeps
// besides its RichEdit (its HTML, fragment ends, links, pending text; 0 for none of ours).
LONG WINAPI KivQel_ViewCount();
DWORD WINAPI KivQel_KeptBytes(HWND window);
}

// kivqelwnd.dll, bound by name at run time: once per window wrapper made and ended on a
// thread; nested calls on one thread are counted.
#define KIVQELWND_INIT_THREAD "KivQel_InitThread"
#define KIVQELWND_UNINIT_THREAD "KivQel_UninitThread"
typedef void(WINAPI* KivQelThreadProc)();
