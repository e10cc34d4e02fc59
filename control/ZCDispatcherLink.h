// How the frames, the room lists and the private chats answer the main program: private messages
// and WM_COPYDATA records to its hub, found by title and cached for the process.
// Every function may be called from any thread of the process; a send from a private chat's
// thread waits until the main thread has handled it. Nothing is sent while the window is absent.
#pragma once

#include "ZCMessageEnvelope.h"

#include <windows.h>

#include <string>

class BCPropertyContainer;

// The hub, or null. Only a window of this process is taken: a window of another
// program under the same title would otherwise get the user's chat lines and own information,
// and its answers would be trusted. A cached window that is gone is looked up again.
HWND FindDispatcher();
// Forgets the cached window (tests that make and destroy hubs).
void ForgetDispatcher();

// The window's answer; 0 when there is no window.
LRESULT SendToDispatcher(UINT message, WPARAM wParam, LPARAM lParam);
// False when there is no window or the post failed.
bool PostToDispatcher(UINT message, WPARAM wParam, LPARAM lParam);
// WM_COPYDATA with the record kind in wParam; the window's answer, 0 when there is none.
LRESULT SendCopyDataToDispatcher(ULONG_PTR dwData, uint32_t kind, const void* data, uint32_t size);

// ZCD_SEND_ROOM_MESSAGE: the message in a new sent envelope (no peer, the time now), dwData the
// browser window. The envelope when it was written and the window answered non-zero, else null.
BCRefPtr<ZCMessageEnvelope> SendRoomMessage(HWND browser, BCRefPtr<ZCChatMessage> message);
// ZCD_SEND_USER_MESSAGE: the same to one user, addressed by its room id in the room the
// selector names (ZCD_SELECT_CURRENT_ROOM, ZCD_SELECT_SITE_ROOM, else the domain room). The
// envelope's peer is the addressee. A null addressee or message sends nothing.
BCRefPtr<ZCMessageEnvelope> SendUserMessage(HWND browser, ZCChatUser* addressee,
                                            uint32_t addresseeId, BCRefPtr<ZCChatMessage> message,
                                            uint32_t selector);
// ZCD_ROOM_KEEPALIVE (the room name and a NUL) and ZCD_MAIL_TO (the address and a NUL); the
// window's answer.
LRESULT SendRoomKeepAlive(const std::string& room);
LRESULT SendMailTo(const std::string& address);
// ZCD_OWN_INFO: the set as a ZCOwnInfoRecord; dwData 0, or the browser window from the
// own-information dialog. 0 without sending when the record cannot be written.
LRESULT SendOwnInfo(ULONG_PTR dwData, BCPropertyContainer& set);
