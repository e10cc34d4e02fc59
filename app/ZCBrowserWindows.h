// Recognising the user's browser windows by their window classes and their program.
#pragma once

#include <windows.h>

// The first top-level browser window (a thick frame, a system menu and a menu bar, of a browser
// program, with a browser's classes), or null.
HWND IsBrowserOpen();
// Whether the window's program is a browser ("netscape.exe", "iexplore.exe" or "explorer.exe")
// and the window looks like one of its frames.
bool IsBrowserProcess(HWND window);
bool IsBrowserFrameClass(HWND window);
