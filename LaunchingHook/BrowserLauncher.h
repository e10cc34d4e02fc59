// Starts the main program for a browser frame, when the settings allow it.
#pragma once

#include "LaunchedWindowTable.h"

#include <windows.h>

// Makes the frame recompute its frame, as the browser sees a program attach.
void TouchFrame(HWND frame);

// Launches the main program for the frame when "AutoLaunch" is "Yes" and the install folder is
// set; the frame is then recorded as served.
void LaunchProgram(HWND frame, LaunchedWindowTable& served);
