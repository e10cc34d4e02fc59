// What the stand-in of the messaging client's API library offers beyond the real library's
// functions (KivMapi.h), for tests only.
#pragma once

#include <windows.h>

extern "C" {
// Stops the link to the chat-service simulator, forgets contacts, registrations and callbacks,
// and makes the next call read the configuration again (kivclient.ini beside the library, or the
// file named by the environment variable KIVMAPI_INI).
void WINAPI KIVAPIStandin_Reset(void);
}
