// The web search bar's outside vocabulary: its COM identity and dispatch ids, the messages of its
// message window and of the main program's hub, and the tray icon. The host's list of recent
// searches is laid out as ZCRecentSearchesLayout.
#pragma once

#include "ZCRecentSearchesLayout.h"

#include <windows.h>

#include <cstdint>

// COM identity.
constexpr GUID CLSID_KivWebSearchCtrl = {
    0x19A34456, 0x852D, 0x11D2, {0x88, 0xE8, 0x00, 0x10, 0x4B, 0x3E, 0x67, 0x0E}};
constexpr GUID LIBID_KIVWEBSEARCHLib = {
    0xEDDC2223, 0x92A4, 0x11D2, {0x88, 0xF2, 0x00, 0x10, 0x4B, 0x3E, 0x67, 0x0E}};
constexpr GUID DIID__DKivWebSearch = {
    0xEDDC2224, 0x92A4, 0x11D2, {0x88, 0xF2, 0x00, 0x10, 0x4B, 0x3E, 0x67, 0x0E}};
constexpr GUID DIID__DKivWebSearchEvents = {
    0xEDDC2225, 0x92A4, 0x11D2, {0x88, 0xF2, 0x00, 0x10, 0x4B, 0x3E, 0x67, 0x0E}};
constexpr GUID CLSID_KivWebSearchPropPage = {
    0xEDDC2226, 0x92A4, 0x11D2, {0x88, 0xF2, 0x00, 0x10, 0x4B, 0x3E, 0x67, 0x0E}};
constexpr char kZCWebSearchProgId[] = "KIVWEBSEARCH.KivWebSearchCtrl.1";
constexpr char kZCWebSearchPageProgId[] = "KIVWEBSEARCH.KivWebSearchPropPage.1";

// Dispatch methods; every argument is a 32-bit number. Stretch is served but not described in
// the type library.
constexpr LONG kZCDispInit = 1;              // (sink, host window) -> BOOL
constexpr LONG kZCDispSetRecentSearches = 2; // (recent, tool index, selected text or 0)
constexpr LONG kZCDispOnUpdateSitesList = 3; // ()
constexpr LONG kZCDispIsMinimized = 4;       // () -> BOOL
constexpr LONG kZCDispRestoreFromMinimize = 5;
constexpr LONG kZCDispStretch = 6; // (width, flag)

// The bar's message window, one per desktop, and the main program's.
constexpr char kZCWebSearchWindowTitle[] = "WebSearchDispatcherWindow";
constexpr char kZCMainProgramWindowTitle[] = "TavelonConnectorDispatcherWindow";

// Messages (WM_USER + n).
constexpr UINT ZM_BROWSER_MOVED = WM_USER + 0x01;              // bar -> main program
constexpr UINT ZM_WEBSEARCH_REGISTER = WM_USER + 0x04;         // main program -> bar window
constexpr UINT ZM_BAR_OFFSET_QUERY = WM_USER + 0x04;           // bar -> main program
constexpr UINT ZM_WEBSEARCH_WINDOW_EVENT = WM_USER + 0x64;     // filter -> bar window
constexpr UINT ZM_WEBSEARCH_WINDOW_EVENT_2 = WM_USER + 0x65;   // filter -> bar window
constexpr UINT ZM_WEBSEARCH_GET_ADDRESS_EDIT = WM_USER + 0x66; // any -> bar window
constexpr UINT ZM_WEBSEARCH_DOCK_TO = WM_USER + 0x67;          // bar window -> itself, any
constexpr LPARAM kZCRegisterMainProgram = -1;
constexpr LPARAM kZCUnregisterMainProgram = 0;

// The bar's tray icon.
constexpr UINT kZCWebSearchTrayIconId = 1111111;
constexpr UINT ZM_WEBSEARCH_TRAY = WM_USER + 0x1F;
constexpr char kZCWebSearchTrayTip[] = "Kiv Web Search";

// The outside filter library that reports other programs' windows to the bar window.
constexpr char kZCFilterLibraryName[] = "KivHook.dll";
constexpr char kZCFilterInstallExport[] = "InstallFilter"; // int __stdcall (int, int)
