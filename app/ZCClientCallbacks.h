// The messaging client's two notification callbacks. They may run on any thread of the client
// library: they only record the reply, write the connection state and post or send to the hub.
// The hub takes the authorizer's reply from here, never from a message's parameters, so that a
// ZM_AUTHORIZER_REPLY posted by any other process carries nothing.
#pragma once

#include "ZCAuthorizerAnswer.h"

#include <windows.h>

#include <memory>

class ZCConnection;

// The hub the callbacks report to, and its connection.
void ZCSetNotificationHub(HWND hub, ZCConnection* connection);
// Ends the reports to the hub of that connection, when it is the one they go to: its waiting
// reply is dropped and the next hub starts before its main initialisation again.
void ZCReleaseNotificationHub(const ZCConnection* connection);
// The client-offline report counts only once the main initialisation has finished.
void ZCSetMainInitialisationDone(bool done);

// The reply that the last notification recorded, once; null when none is waiting.
std::unique_ptr<ZCAuthorizerAnswer> ZCTakeAuthorizerReply();

// Notification 50: the authorizer's reply.
void __stdcall OnServiceNotification(const BYTE* data, DWORD length);
// Notification 9: the client's state.
void __stdcall OnClientStateNotification(DWORD code);
