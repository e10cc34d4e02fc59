// What a test can ask of a running browser stand-in: messages to one of its frame windows.
#pragma once

#include <windows.h>

namespace browser_standin {

// Posted; counted once the frame's thread has retrieved it. Posted messages are retrieved in
// order, so a counted sync means every message posted before it has been retrieved too.
constexpr UINT KBS_SYNC = WM_APP + 0x100;
// Sent; answers the number of KBS_SYNC handled by this frame.
constexpr UINT KBS_GET_SYNC_COUNT = WM_APP + 0x101;
// Sent; answers the frame's 1-based index once the frame and its children stand, else 0.
constexpr UINT KBS_GET_FRAME_INDEX = WM_APP + 0x102;
// Sent; answers the address-bar edit, or 0 for a frame without one.
constexpr UINT KBS_GET_ADDRESS_EDIT = WM_APP + 0x103;
// Sent; answers how often the frame has navigated (set its title to a new address).
constexpr UINT KBS_GET_NAVIGATIONS = WM_APP + 0x104;

// WM_COPYDATA commands to a frame: dwData is the command, the data a NUL-terminated text.
// Is the module named by the text loaded in the browser's process? 1 or 0.
constexpr ULONG_PTR KBS_CMD_MODULE_LOADED = 1;
// Loads the library at the path given and calls its SetWindow export with this frame; 1 when
// called.
constexpr ULONG_PTR KBS_CMD_CALL_SET_WINDOW = 2;

// The frame's title after a navigation: the address followed by this.
constexpr char kTitleSuffix[] = " - Browser";
// The frame's title before its first navigation.
constexpr char kInitialTitle[] = "Browser";

} // namespace browser_standin
