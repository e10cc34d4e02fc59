// Resource ids of TavDialog.dll.
#pragma once

// The Preferences dialog and its tab strip.
#define IDD_PREFERENCES 1015
#define IDC_PREFS_TABS 1000

// The Vuv Irevud dialog.
#define IDD_HOT_PLACES 1016
