// The logged-in session of the program: who the owner is and how far the start and the end
// have come.
#pragma once

#include <cstdint>
#include <string>

struct ZCSession {
    uint32_t ownerNumber = 0; // 0 until the main initialisation has read it
    uint32_t secondId = 0;
    std::string nickname;
    bool loggedIn = false; // the login (dialog or silent) is done
    bool quitting = false; // quit or logout runs; engine reports are ignored meanwhile
};
