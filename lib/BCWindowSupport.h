// Small pieces that the class library's window classes share.
#pragma once

#include "FwToolTip.h"

#include <windows.h>
#include <commctrl.h>

// An image list of images imageWidth wide from the bitmap resource (own module first, then the
// program's), magenta transparent; null when the bitmap is missing.
HIMAGELIST BCLoadImageStrip(UINT bitmapId, int imageWidth, int growCount);
// The tooltip of a button whose parent supplies the text: one tool for the whole button.
void BCCreateButtonToolTip(fw::FwToolTip& toolTip, HWND button);
// Hands a mouse move of the window to its tooltip.
void BCRelayMouseMove(fw::FwToolTip& toolTip, HWND window, WPARAM wParam, LPARAM lParam);
// The same for a button whose tooltip is made at the first mouse move over it (with that
// automatic delay in ms, or the control's own when negative): only a hover needs it, and a
// chat frame's score of buttons is made much sooner without a tooltip window each.
void BCRelayMouseMoveMakingToolTip(fw::FwToolTip& toolTip, HWND button, WPARAM wParam,
                                   LPARAM lParam, int automaticDelayMs = -1);
// Whether the cursor lies inside the window's rectangle, or its client rectangle.
bool BCCursorInWindow(HWND window);
bool BCCursorInClient(HWND window);
// Realizes the palette on the window as its foreground palette, then puts the previous one
// back in the background; the count of the first realization.
UINT BCRealizeForegroundPalette(HWND window, HPALETTE palette);
