// Resource ids of KivWebSr.dll.
#pragma once

// Strings.
#define IDS_CONTROL_NAME 1
#define IDS_PROPPAGE_NAME 2
#define IDS_FIELD_TIP 205
#define IDS_GO_TIP 208
#define IDS_LAUNCHING_SEARCH 209
#define IDS_LAUNCHING_HELP 240

// Dialogs.
#define IDD_ABOUT 100
#define IDC_ABOUT_PICTURE 6
#define IDC_ABOUT_TEXT 101
#define IDD_PROPPAGE 200

// Bitmaps: widths of their images in the comments.
#define IDB_TRAY 210               // 16
#define IDB_GRIP 220               // 7
#define IDB_OPTIONS 222            // 52, frames
#define IDB_GO 223                 // 19
#define IDB_ABOUT 230              // 40
#define IDB_GO_DISABLED 231        // 19
#define IDB_TOGGLE 234             // 8: up, pushed
#define IDB_SMALL_FLOATING 243     // 10: minimise, close, help
#define IDB_SMALL_FLOATING_HOT 244 // 10
#define IDB_SMALL_EMBEDDED 245     // 10: switch docking, close, help
#define IDB_SMALL_EMBEDDED_HOT 246 // 10
