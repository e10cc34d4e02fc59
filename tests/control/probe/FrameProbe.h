// The frame probe: a hook library that reads a running program's chat frames from inside its
// process, the way no other process can (the chat views' HTML and the user lists' rows), and a
// small program that puts the hook on the frames' thread and asks through it. For the tests and
// the run command, which see two programs in two Wine prefixes.
//
// The program sends each frame the registered message kFrameProbeMessage with its own window as
// wParam and, to type, a global atom of the text as lParam (0 to read); the hook, inside the
// frame's process, answers with WM_COPYDATA to that window, dwData one of these codes:
//   kFrameProbeDump: the frame's state, lines of text:
//     "frame <window handle, hexadecimal> <window text>", "field <room name field>", then per
//     room N (0 site, 1 domain) "user N <nickname>" for each row in list order and
//     "view N <HTML>"; then "input <HTML>".
//     Line breaks inside a text are written as \n, a backslash as \\.
//   kFrameProbeSay: the atom's text was typed into the frame's input and Enter pressed; the
//     answer is the input's HTML as the frame then sends it.
#pragma once

#include <windows.h>

constexpr ULONG_PTR kFrameProbeDump = 0x4B545044; // 'KTPD'
constexpr ULONG_PTR kFrameProbeSay = 0x4B545053;  // 'KTPS'
constexpr char kFrameProbeMessage[] = "KivTolvFrameProbe";
constexpr char kFrameProbeHookName[] = "FrameProbeHook";
constexpr char kFrameProbeLibrary[] = "KivTolvFrameProbe.dll";
constexpr char kFrameClass[] = "KivTolvFrameClass";
