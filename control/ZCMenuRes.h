// Resource ids of the frames' popup menus: their icon strips and their texts. A menu entry's
// command id is the id of its text.
#pragma once

#define IDB_MENU_ICONS 1509      // 16 wide: the user menus and the chat settings
#define IDB_MAIN_MENU_ICONS 1532 // 16 wide: the main menu

// The own status menu and the status change menu (7430-7435 are the statuses 0-5).
#define IDS_MENU_ONLINE 7430
#define IDS_MENU_OFFLINE 7435
#define IDS_MENU_CHANGE_STATUS 7506
#define IDS_MENU_OWN_USER_INFO 7501

// The chat settings menu: each pair shows the entry while the setting is on, then while off.
#define IDS_MENU_DISABLE_SOUNDS 7527
#define IDS_MENU_ENABLE_SOUNDS 7528
#define IDS_MENU_HIDE_TIMESTAMP 7529
#define IDS_MENU_SHOW_TIMESTAMP 7530
#define IDS_MENU_HIDE_SYSTEM 7531
#define IDS_MENU_SHOW_SYSTEM 7532
#define IDS_MENU_HIDE_NUMBERS 7533
#define IDS_MENU_SHOW_NUMBERS 7534
#define IDS_MENU_SHOW_INTERNET_TIME 7540
#define IDS_MENU_HIDE_INTERNET_TIME 7541

// The main menu.
#define IDS_MENU_HOT_PLACES 7465
#define IDS_MENU_LOUNGE 7473
#define IDS_MENU_HOME_PAGE 7466
#define IDS_MENU_INVITE 7485
#define IDS_MENU_SHOW 7464
#define IDS_MENU_CHANGE_OWN_INFO 7457
#define IDS_MENU_PREFERENCES 7458
#define IDS_MENU_HELP 7467
#define IDS_MENU_RECONNECT 7468
#define IDS_MENU_CLOSE 7469
#define IDS_MENU_VIEW_FULL 7459
#define IDS_MENU_VIEW_LIST 7460
#define IDS_MENU_VIEW_CHAT 7461
#define IDS_MENU_VIEW_BUTTON 7462
#define IDS_MENU_FLOATING 7546
#define IDS_MENU_HELP_TOPICS 7474
#define IDS_MENU_FEEDBACK 7475
#define IDS_MENU_BUG_REPORT 7476
#define IDS_MENU_ABOUT 7477
#define IDS_MENU_MESSAGE_BOARD 7478
#define IDS_MENU_FAQ 7479
#define IDS_MENU_PRIVACY 7480
#define IDS_MENU_REACTIVATE_NOTES 7495

// The pages the main menu opens (7509, the home page, is the About box's too).
#define IDS_PAGE_BUG_REPORT 7519
#define IDS_PAGE_FEEDBACK 7520
#define IDS_PAGE_LOUNGE 7521
#define IDS_PAGE_MESSAGE_BOARD 7522
#define IDS_PAGE_FAQ 7525
#define IDS_PAGE_PRIVACY 7526

// The user menus.
#define IDS_MENU_PERSONAL_MESSAGE 7497
#define IDS_MENU_IGNORE_PERSONAL 7498
#define IDS_MENU_IGNORE_PUBLIC 7499
#define IDS_MENU_REQUEST_NUMBER 7500
#define IDS_MENU_SEND_CLIENT_MESSAGE 7502
#define IDS_MENU_ADD_TO_CONTACTS 7504
#define IDS_MENU_CLIENT_USER_INFO 7505
#define IDS_MENU_SEND_MY_NUMBER 7514
#define IDS_MENU_DONT_SHOW 7518
#define IDS_MENU_GET_LOCATIONS 7535
#define IDS_MENU_REQUEST_NUMBER_DATA 7542
