// Resource ids of the user dialogs: the skinned user-information dialogs, the number exchange
// dialogs and the notes.
#pragma once

#define IDD_NOTE 1508
#define IDB_MENU_LEFT 1521  // 29 wide
#define IDB_MENU_RIGHT 1522 // 29 wide
#define IDD_USER_MENU_SELECTION 1523
#define IDD_REQUEST_NUMBER 1526
#define IDD_NUMBER_REQUEST 1527
#define IDD_SEND_NUMBER 1528
#define IDB_OWN_INFO_STRIP 1536
#define IDD_USER_INFO 1537
#define IDD_CHANGE_USER_INFO 1538
#define IDB_TITLE_LEFT 1539
#define IDB_PROFILE_BUTTON 1540 // 168 wide
#define IDB_CLOSE_BUTTON 1541   // 58 wide
#define IDB_REQUEST_BUTTON 1542 // 168 wide
#define IDB_TITLE_RIGHT 1543
#define IDB_TITLE_TILE 1544
#define IDB_OK_BUTTON 1545     // 54 wide
#define IDB_CANCEL_BUTTON 1546 // 60 wide
#define IDC_OWN_INFO_STRIP 1547

// Controls.
#define IDC_UD_NICKNAME 1000
#define IDC_UD_NUMBER 1001
#define IDC_UD_LOGIN_NUMBER 1001
#define IDC_UD_DESCRIPTION 1005
#define IDC_UD_INTERESTS 1006
#define IDC_UD_CHOOSE_MESSAGE 1007
#define IDC_UD_PROFILE 1008
#define IDC_UD_STATUS 1009
#define IDC_UD_WITH_NUMBER 1014
#define IDC_UD_ANONYMOUS 1015
#define IDC_UD_SHOW_WHERE_WENT 1004
#define IDC_UD_REQUEST 1020
#define IDC_UD_ADDITIONAL 1040
#define IDC_NR_REASON_IN 1000 // the request's and the note's first control
#define IDC_NR_REASON_SHOWN 1001
#define IDC_NR_REASON_SEND 1002
#define IDC_NR_GROUP 1003
#define IDC_NR_TEXT 1005
#define IDC_NR_DECLINE 3
#define IDC_NOTE_DONT_SHOW 1000
#define IDC_NOTE_TEXT 1001
#define IDC_MS_LEFT 1000
#define IDC_MS_DONT_SHOW 1002
#define IDC_MS_RIGHT 1003
#define IDC_MS_LEFT_PICTURE 1521
#define IDC_MS_RIGHT_PICTURE 1522

// The description presets' menu commands.
#define IDM_UD_PRESET_FIRST 2728
#define IDM_UD_PRESET_LAST 2747

// Texts (with the notes 7452-7454, 7472 and 7543; 7439 and the frame's notes are the input's).
#define IDS_SEND_WITHOUT_REASON 7449
#define IDS_NUMBER_SENT_GROUP 7516
#define IDS_NUMBER_SENT_CAPTION 7517
#define IDS_NUMBER_SENT_TEXT 7524
