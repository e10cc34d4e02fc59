// The system's screen saver, which the program keeps off while it runs. Each change is broadcast
// to the other programs, not saved.
#pragma once

// Switches the screen saver off when it is on; true when it was on.
bool SwitchScreenSaverOff();
void SwitchScreenSaverOn();
