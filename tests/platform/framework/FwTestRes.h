// Resource ids of the framework tests.
#pragma once

#define IDD_EXCHANGE 100
#define IDD_PAGE 101
#define IDD_MODELESS 102
#define IDC_NAME 1001
#define IDC_NUMBER 1002
#define IDC_FLAG 1003
#define IDC_RADIO1 1004
#define IDC_RADIO2 1005
#define IDC_RADIO3 1006
#define IDC_CHOICE 1007
#define IDC_AFTER 1008
#define IDC_PAGE_EDIT 1101
#define IDC_FIRST 1201
#define IDC_SECOND 1202
#define IDM_TEST 200
#define IDM_ITEM_A 210
#define IDM_ITEM_B 211
#define IDS_HELLO 300
#define IDS_LONG 301
