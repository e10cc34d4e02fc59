// Saving and printing what a window of the library shows, through the system's common dialogs.
// Both work on the window's RichEdit by its handle alone: the dialogs are modal, and the window
// may be gone when they return.
#pragma once

#include <windows.h>

namespace qel {

// A function of the common dialog library, loaded from the system folder the first time one is
// asked for (with it comes the printing system's, which a process with a view would carry
// otherwise); null when it cannot be had.
FARPROC CommonDialogAddress(const char* name);
template <class Function> Function CommonDialogFunction(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(CommonDialogAddress(name)));
}

// The Save As dialog over owner, then the RichEdit's text written to the file chosen: plain
// text, or rich text when that type was chosen. A file is replaced only by a whole new one.
// false when no dialog came up: another of these stands on the thread, or it failed.
bool SaveTextAs(HWND owner, HWND edit);
// The print dialog over owner, then every page of the RichEdit's text on the printer chosen,
// the document named after owner's caption: as the RichEdit lays the pages out, or, where it
// lays out none, its plain text in its default font. false as for SaveTextAs.
bool PrintText(HWND owner, HWND edit);

} // namespace qel
