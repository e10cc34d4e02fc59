// The COM identity of the chat frame control module: the main program creates the control by
// its class id (ZIFrameControl.h, with the dispatch methods), and tests check what registration
// wrote.
#pragma once

#include "ZIFrameControl.h"

#include <windows.h>

// Type library KIVTOLVWRAPPERLib, version 1.0.
constexpr GUID LIBID_KIVTOLVWRAPPERLib = {
    0xF1E57765, 0xB5F5, 0x11D3, {0xAF, 0x85, 0x00, 0x90, 0x27, 0x36, 0x68, 0x5A}};
constexpr WORD kZCTypeLibMajor = 1;
constexpr WORD kZCTypeLibMinor = 0;
// Dispatch interface _DKivTolvWrapper and event interface _DKivTolvWrapperEvents (no events).
constexpr IID DIID__DKivTolvWrapper = {
    0xF1E57766, 0xB5F5, 0x11D3, {0xAF, 0x85, 0x00, 0x90, 0x27, 0x36, 0x68, 0x5A}};
constexpr IID DIID__DKivTolvWrapperEvents = {
    0xF1E57767, 0xB5F5, 0x11D3, {0xAF, 0x85, 0x00, 0x90, 0x27, 0x36, 0x68, 0x5A}};
// The control's property page.
constexpr CLSID CLSID_KivTolvWrapperPropPage = {
    0xF1E57769, 0xB5F5, 0x11D3, {0xAF, 0x85, 0x00, 0x90, 0x27, 0x36, 0x68, 0x5A}};

constexpr char kZCControlProgId[] = "KIVTOLVWRAPPER.KivTolvWrapperCtrl.1";
constexpr char kZCControlTypeName[] = "KivTolvWrapper Control";
constexpr char kZCPropPageProgId[] = "KIVTOLVWRAPPER.KivTolvWrapperPropPage.1";
constexpr char kZCPropPageTypeName[] = "KivTolvWrapper Property Page";

// OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
// OLEMISC_SETCLIENTSITEFIRST.
constexpr DWORD kZCControlMiscStatus = 0x20091;

// What the control posts itself to load the shared images after its container's start.
constexpr UINT ZM_LOAD_SHARED_IMAGES = WM_APP + 1;

// The frames' window class and their window.
constexpr char kZCFrameClassName[] = "KivTolvFrameClass";
constexpr UINT kZCFrameClassStyle = CS_DBLCLKS | CS_OWNDC | CS_GLOBALCLASS; // 0x4028
constexpr char kZCFrameTitle[] = "Kiv Tolv Chatroom";
constexpr DWORD kZCFrameStyle = WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU |
                                WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX; // 0x82CF0000
