// Where a menu item's slice of a banner comes from. A banner is a bitmap drawn as a vertical
// strip along the left edge of a menu, aligned to the menu's bottom.
#pragma once

struct BCBannerSlice {
    int blackRows;  // rows of the item's column from its top that are filled black
    int sourceY;    // the banner row copied to the first row below them
    int copiedRows; // how many rows are copied
};

// menuHeight: the measured height of the menu; bannerHeight: the bitmap's; itemHeightField:
// the item's height for the band; top and bottom: the item's edges counted from the menu's top.
BCBannerSlice BCComputeBannerSlice(int menuHeight, int bannerHeight, int itemHeightField, int top,
                                   int bottom);
