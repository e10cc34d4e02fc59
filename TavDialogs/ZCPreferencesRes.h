// Resource ids of the Preferences dialog, its pages and the dialogs they open (the dialog itself
// and its tab strip are in TavDialog_res.h).
#pragma once

// The pages' templates, and the preset dialog of the Login page.
#define IDD_PREFS_GENERAL 1001
#define IDD_PREFS_INTERESTS 1002
#define IDD_PREFS_LOGIN 1003
#define IDD_PRESET 1009
#define IDD_PREFS_ADVANCED 1011
#define IDD_PREFS_PRIVACY 1017
#define IDD_PREFS_SOUND 1020

// The tab images (16 pixels each, magenta transparent) and the dialog's small icon.
#define IDB_PREFS_TABS 1012
#define IDI_PREFERENCES 1025

#define IDS_FIELD_OUT_OF_RANGE 6209 // "This field is out of range (%d - %d)"
#define IDS_TYPE_A_NICKNAME 6214

// The Preferences dialog's own buttons (OK and Cancel are IDOK and IDCANCEL).
#define IDC_PREFS_COPY_OWN_INFO 1007
#define IDC_PREFS_SET_DEFAULTS 1008

// The Login page.
#define IDC_LOGIN_PAGE_NICKNAME 1000
#define IDC_LOGIN_PAGE_AUTO_LOGIN 1001
#define IDC_LOGIN_PAGE_MESSAGE 1005
#define IDC_LOGIN_PAGE_EDIT_PRESET 1011
#define IDC_LOGIN_PAGE_WITH_NUMBER 1015
#define IDC_LOGIN_PAGE_ANONYMOUS 1016
#define IDC_LOGIN_PAGE_START_PAGE 1017
#define IDC_LOGIN_PAGE_STATUS 1018
#define IDC_LOGIN_PAGE_PRESETS 1019
#define IDC_LOGIN_PAGE_AUTO_LAUNCH 1029
#define IDC_LOGIN_PAGE_NOTE 1069

// The preset dialog.
#define IDC_PRESET_LABEL 1000
#define IDC_PRESET_MESSAGE 1005

// The Interests page: each row's check box, "Edit" button and display, rows 0 to 3.
#define IDC_INTEREST_EDIT_0 1007
#define IDC_INTEREST_EDIT_1 1008
#define IDC_INTEREST_EDIT_2 1009
#define IDC_INTEREST_EDIT_3 1010
#define IDC_INTERESTS_COPY 1011
#define IDC_INTEREST_CHECK_0 1012
#define IDC_INTEREST_CHECK_1 1013
#define IDC_INTEREST_CHECK_2 1014
#define IDC_INTEREST_CHECK_3 1015
#define IDC_INTEREST_SHOW_0 1016
#define IDC_INTEREST_SHOW_1 1017
#define IDC_INTEREST_SHOW_3 1018
#define IDC_INTEREST_SHOW_2 1020
#define IDC_INTERESTS_NOTE 1068
