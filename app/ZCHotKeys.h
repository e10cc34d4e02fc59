// The twelve system-wide hot keys that act on the active chat frame.
#pragma once

#include <windows.h>

class BCPropertyContainer;

// Registers for the window each hot key whose switch is on and whose key is not 0; a key that
// another program holds is silently not available.
void RegisterHotKeys(HWND window, BCPropertyContainer& settings);
// Unregisters ids 1 to 12.
void UnregisterHotKeys(HWND window);
