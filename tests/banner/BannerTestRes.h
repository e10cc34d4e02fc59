// Resource ids of the banner host's tests.
#pragma once

// Dialogs with the banner's placeholder: naming the banner's class id, naming a class id that
// nothing serves, and naming none.
#define IDD_BANNER 110
#define IDD_BANNER_UNSERVED 111
#define IDD_BANNER_UNNAMED 112
#define IDC_BANNER 1080
