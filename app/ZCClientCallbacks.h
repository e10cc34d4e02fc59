// The messaging client's two notification callbacks. They may run on any thread of the client
// library: they only record the reply and post or send to the hub window.
#pragma once

#include <windows.h>

// The hub they report to; the main initialisation tells them when it is done.
void ZCSetNotificationHub(HWND hub);
void ZCSetMainInitialisationDone(bool done);

// Notification 50: the authorizer's reply.
void __stdcall OnServiceNotification(const BYTE* data, DWORD length);
// Notification 9: the client's state.
void __stdcall OnClientStateNotification(DWORD code);
