// Saving and printing what a window of the library shows, through the system's common dialogs.
// Both work on the window's RichEdit by its handle alone: the dialogs are modal, and the window
// may be gone when they return.
#pragma once

#include "QelShownText.h"

#include <windows.h>

#include <functional>

namespace qel {

// What a view shows: its lines with their rows, in the code page of its characters.
struct QelShownText {
    QelShownLines lines;
    UINT codePage = CP_ACP;
    int laterRowIndentTwips = 0;
};
// Fills the text once the dialog was answered; false for a window that is no view (any more):
// its RichEdit's own text is taken then.
using QelShownTextSource = std::function<bool(QelShownText&)>;

// A function of the common dialog library, loaded from the system folder the first time one is
// asked for (with it comes the printing system's, which a process with a view would carry
// otherwise); null when it cannot be had.
FARPROC CommonDialogAddress(const char* name);
template <class Function> Function CommonDialogFunction(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(CommonDialogAddress(name)));
}

// The Save As dialog over owner, then the RichEdit's text written to the file chosen: plain
// text (a view's as it shows it, each later row of a line starting with blanks), or rich text
// when that type was chosen (a view's later rows hanging as it shows them). A file is replaced
// only by a whole new one. false when no dialog came up: another of these stands on the
// thread, or it failed.
bool SaveTextAs(HWND owner, HWND edit, const QelShownTextSource& shown);
// The print dialog over owner, then every page of the RichEdit's text on the printer chosen,
// the document named after owner's caption: as the RichEdit lays the pages out, or, where it
// lays out none, its plain text in its default font (a view's as it shows it, each later row of
// a line standing in as far as on the screen). false as for SaveTextAs.
bool PrintText(HWND owner, HWND edit, const QelShownTextSource& shown);

} // namespace qel
