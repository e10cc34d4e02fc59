// Resource ids of the chat frame control, shared by its .rc and its code. Ids come in blocks:
// 1501-1561 images and dialogs of the control; strings later from 7400.
#pragma once

#define IDB_TOOLBOX 1501 // named at registration; the module has no such picture
#define IDD_PROPPAGE 1502
#define IDD_HANDLE_TAB 1505

#define IDB_HANDLE_TAB_FACES 1510    // 66 wide: faces for the right and left edges
#define IDB_FRAME_ANIMATIONS 1511    // 63 wide
#define IDB_FRAME_BUTTONS 1512       // 38 wide
#define IDB_LANE_ANIMATION 1513      // 24 wide: the expanded lane's connecting animation
#define IDB_HANDLE_TAB_FACES_TB 1514 // 66 wide: faces for the bottom and top edges
#define IDB_STATUS_ICONS 1515        // 16 wide
#define IDB_INTERNET_TIME 1518       // 88 wide
#define IDB_INVITE 1520              // 88 wide
#define IDI_FRAME 1524
#define IDB_CAPTION_BUTTONS 1550 // 82 wide

// The pane frame: corners and edges.
#define IDB_PANE_BOTTOM 1552
#define IDB_PANE_TOP_RIGHT 1553
#define IDB_PANE_LEFT 1555
#define IDB_PANE_RIGHT 1556
#define IDB_PANE_TOP_LEFT 1558
#define IDB_PANE_TOP 1559
#define IDB_PANE_BOTTOM_RIGHT 1560
#define IDB_PANE_BOTTOM_LEFT 1561

#define IDC_PROPPAGE_TEXT 1601

// The handle tab's tooltip.
#define IDS_HANDLE_TAB_TIP 7421

// The private chat window (ZCPrivateChat.rc): its dialog, menu and accelerators share one id.
#define IDD_PRIVATE_CHAT 1525
#define IDI_PRIVATE_CHAT 1535
