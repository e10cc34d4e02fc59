// Resource ids of the dialog framework's tests.
#pragma once

// A tabbed, resizable dialog and its two pages.
#define IDD_TABBED 100
#define IDD_PAGE_ONE 101
#define IDD_PAGE_TWO 102
#define IDD_MODAL_FRAME 103
#define IDC_TABS 1000
#define IDC_PAGE_ONE_EDIT 2001
#define IDC_PAGE_ONE_CORNER 2002
#define IDC_PAGE_TWO_EDIT 2101
#define IDC_PAGE_TWO_CHECK 2102

// The lists and the tab strip on one dialog.
#define IDD_LISTS 120
#define IDC_BMP_LIST 3001
#define IDC_LIST_CTRL 3002
#define IDC_HOT_PLACES 3003
#define IDC_LIST_TABS 3004

// A strip of two 16 x 16 images: image 0 red, image 1 blue, on magenta.
#define IDB_TWO_IMAGES 200
// A 100 x 10 bitmap.
#define IDB_WIDE 201

// Texts of MessageBoxFromIds.
#define IDS_TEXT 300
#define IDS_CAPTION 301
