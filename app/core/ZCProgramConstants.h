// Fixed names of the program: its caption and the service's web site.
#pragma once

// The caption of every message box of the program.
constexpr char kZCCaption[] = "Kiv Tolv";

// Pages of the service's web site (its host is the build's KIV_SERVICE_HOST) that the program
// opens or names.
constexpr char kZCNewUserPagePath[] = "/clientrho/kivtolv/newuser.html";
constexpr char kZCDownloadPagePath[] = "/download";

// The tray icon's tip, and the colour its image strip marks transparent (a COLORREF).
constexpr char kZCTrayTip[] = "Kiv Tolv - Hit those Net waves with a buddy!";
constexpr unsigned long kZCTrayMaskColor = 0xC0C0C0;
