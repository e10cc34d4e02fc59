// Resource ids of the frame's small displays: the status strip's images, the digit strips,
// the floating picture, the Internet Time and About dialogs with their controls and texts.
#pragma once

#define IDB_STATUS_STRIP 1504  // 16 wide: the status strip's images
#define IDM_STATUS_CHANGE 1506 // the status strip's menu (its click is enabled by it)
#define IDB_CLOCK_DIGITS 1507  // the Internet Time clock's digits: 11 cells
#define IDD_INTERNET_TIME 1519
#define IDD_ABOUT 1529
#define IDB_FLOATING_PICTURE 1562
#define IDB_COUNT_DIGITS 1564 // the user count displays' digits: 11 cells

// The Internet Time dialog's controls.
#define IDC_TIME_TO_LOCAL 1003
#define IDC_TIME_TO_BEATS 1004
#define IDC_TIME_EXPLANATION 1006
#define IDC_TIME_TITLE 1007
#define IDC_TIME_LABEL_FIRST 1008
#define IDC_TIME_LABEL_LAST 1012
#define IDC_TIME_HOW 1014
#define IDC_TIME_DAY 1015
#define IDC_TIME_MONTH 1016
#define IDC_TIME_MONTH_DAY 1017
#define IDC_TIME_BEAT 1018
#define IDC_TIME_HOUR 1019
#define IDC_TIME_MINUTE 1020
#define IDC_TIME_WORKS 1021
#define IDC_TIME_DAY_SPIN 1024
#define IDC_TIME_MONTH_SPIN 1025
#define IDC_TIME_MONTH_DAY_SPIN 1026
#define IDC_TIME_BEAT_SPIN 1027
#define IDC_TIME_HOUR_SPIN 1028
#define IDC_TIME_MINUTE_SPIN 1029
#define IDC_TIME_MEETINGS 41207

// The About box's controls.
#define IDC_ABOUT_VERSION 1008
#define IDC_ABOUT_SECOND_LINE 1009
#define IDC_ABOUT_HOME 1023
#define IDC_ABOUT_TERMS 1024

// Texts.
#define IDS_TIME_EXPLANATION 7491
#define IDS_TIME_HOW 7492
#define IDS_MEETINGS_PAGE 7494
#define IDS_MAKER_HOME_PAGE 7509
#define IDS_MAKER_LEGAL_PAGE 7523
#define IDS_ABOUT_VERSION 7537
