// The exit code of kivtolv_browser_probe.exe <window in hex>: bits.
#pragma once

constexpr int kProbeBrowserProcess = 1; // IsBrowserProcess answered yes
constexpr int kProbeFirstBrowser = 2;   // IsBrowserOpen found this window
constexpr int kProbeProcessStatus = 4;  // the modules were read through the process-status library
constexpr int kProbeToolHelp = 8;       // the modules were read through the tool-help functions
constexpr int kProbeBadArguments = 64;
