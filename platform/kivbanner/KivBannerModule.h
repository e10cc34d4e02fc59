// What the banner control shares with its module, KivBanner.dll.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <string>

constexpr char kKivBannerWindowClass[] = "KivHttpControl";
constexpr DWORD kKivBannerMiscStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE |
                                       OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;

// The banners' window class of this module; false when it cannot be registered.
bool KivBannerRegisterWindowClass();
// Appends a line to the file named by KIVBANNER_LOG, when it is set.
void KivBannerLog(const std::string& line);
