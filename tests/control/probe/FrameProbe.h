// The frame probe: a hook library that reads a running program's chat frames from inside its
// process, the way no other process can (the chat views' HTML and the user lists' rows), and a
// small program that puts the hook on the frames' thread and asks through it. For the tests and
// the run command, which see two programs in two Wine prefixes.
//
// The program sends each frame the registered message kFrameProbeMessage with its own window as
// wParam and, for anything but reading, a global atom of the request as lParam (0 to read): the
// request's word, then its arguments, each after a kFrameProbeSeparator. The hook, inside the
// frame's process, answers with WM_COPYDATA to that window, dwData one of these codes:
//   kFrameProbeDump: the frame's state, lines of text:
//     "frame <window handle, hexadecimal> <window text>", "field <room name field>", then per
//     room N (0 site, 1 domain) "user N <nickname>" for each row in list order, "busy N
//     animated" or "busy N still" when the room's busy popup stands over its list (animated
//     while the room connects) and "view N <HTML>"; then "input <HTML>".
//   kFrameProbeSay ("say" TEXT): TEXT was typed into the frame's input and Enter pressed; the
//     answer is the input's HTML as the frame then sends it.
//   kFrameProbeOpen ("open" ROOM NICK): the row of NICK in room ROOM's list (0 site, 1 domain)
//     was selected and double-clicked, as the user opens that user; the answer is "opened". A
//     frame that does not list NICK there does not answer.
//   kFrameProbeChats ("chats" NICK): the private chats of the frame's process, per chat the
//     lines "chat <caption>", "history <HTML>", "input <HTML>", read once the chat with NICK
//     was brought to the front (a chat in the background shows new lines once the user brings
//     it up). Without a chat with NICK there is no answer.
//   kFrameProbeChatSay ("chatsay" NICK TEXT): TEXT was typed into the input of the private chat
//     with NICK, brought to the front, and Enter pressed; the answer is the input's HTML. Without
//     such a chat there is no answer.
// Line breaks inside a text are written as \n, a backslash as \\.
#pragma once

#include <windows.h>

constexpr ULONG_PTR kFrameProbeDump = 0x4B545044;    // 'KTPD'
constexpr ULONG_PTR kFrameProbeSay = 0x4B545053;     // 'KTPS'
constexpr ULONG_PTR kFrameProbeOpen = 0x4B54504F;    // 'KTPO'
constexpr ULONG_PTR kFrameProbeChats = 0x4B545043;   // 'KTPC'
constexpr ULONG_PTR kFrameProbeChatSay = 0x4B545054; // 'KTPT'
constexpr char kFrameProbeSeparator = '\x1F';
constexpr char kFrameProbeMessage[] = "KivTolvFrameProbe";
constexpr char kFrameProbeHookName[] = "FrameProbeHook";
constexpr char kFrameProbeLibrary[] = "KivTolvFrameProbe.dll";
constexpr char kFrameClass[] = "KivTolvFrameClass";
constexpr int kFrameInputId = 5002;
constexpr int kFrameStatusStripId = 5003;
constexpr char kPrivateChatCaption[] = "Personal Chat With ";
