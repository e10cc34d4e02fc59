// String ids of the chat input, the frame's commands and the frame's timer. The texts are in
// ZCInputStrings.rc.
#pragma once

// Refusals of a typed line or a beep.
#define IDS_MESSAGE_TOO_LONG 7439
#define IDS_INVISIBLE_STATUS 7441 // in ZCUserStrings.rc
#define IDS_ROOM_PAUSED 7447
#define IDS_ROOM_AVAILABLE 7448
#define IDS_NOT_CONNECTED 7486
#define IDS_USER_NOT_AVAILABLE 7471 // in ZCUserStrings.rc
// Notes the user may turn off.
#define IDS_NOTE_UNLOCK 7450
#define IDS_NOTE_LOCK 7451
#define IDS_NOTE_BEEPS 7483
// The frame timer's question after repeated failures to enter a room.
#define IDS_ASK_RECONNECT 7544

// Tooltips of the frame's controls.
#define IDS_TIP_EXPAND 7409
#define IDS_TIP_MAIN_MENU 7415
#define IDS_TIP_TOGGLE_CHAT 7416
#define IDS_TIP_LOCK_ROOM 7419
#define IDS_TIP_RATE_METER 7425
#define IDS_TIP_HIDE_LIST 7426
#define IDS_TIP_HIDE_CHAT 7427
#define IDS_TIP_HOT_PLACES 7428
#define IDS_TIP_TEXT_COLOR 7442
#define IDS_TIP_HYPERLINK 7443
#define IDS_TIP_BEEP 7444
#define IDS_TIP_BACK_COLOR 7481
#define IDS_TIP_TOGGLE_LIST 7482
#define IDS_TIP_CHAT_SETTINGS 7484
#define IDS_TIP_INVITE 7493
#define IDS_TIP_DOCKING 7545
#define IDS_TIP_DOMAIN_ACTIVITY 7547
#define IDS_TIP_SITE_ACTIVITY 7548
#define IDS_TIP_HIDE_BOTH 7549
#define IDS_TIP_SHOW_DOMAIN 7550
#define IDS_TIP_SHOW_SITE 7551
