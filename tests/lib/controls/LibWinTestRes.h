// Resources of the window-class tests and the gallery.
#pragma once

#define IDB_FLAT_STRIP 9001
#define IDB_BITMAP_STRIP 9002
#define IDB_ANIM_STRIP 9003
#define IDB_STATUS_STRIP 9004
#define IDB_INTEREST_ICONS 9005
#define IDB_STATIC_IMAGE 9006
#define IDB_BANNER 9007
#define IDB_TRANSPARENT 9008
#define IDB_SHAPE 9009
#define IDB_FLAT_SOLID 9010

#define IDS_STATUS_LONG 9101
#define IDS_STATUS_SHORT 9102
#define IDS_MENU_PLAIN 9103
#define IDS_STATUS_ONE 9104
