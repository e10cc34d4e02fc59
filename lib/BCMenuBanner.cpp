#include "BCMenuBanner.h"

BCBannerSlice BCComputeBannerSlice(int menuHeight, int bannerHeight, int itemHeightField, int top,
                                   int bottom) {
    int itemHeight = bottom - top;
    int band = menuHeight > bannerHeight ? bannerHeight : itemHeightField;
    BCBannerSlice slice;
    if (menuHeight - top > band) {
        // The item's top lies above the band: only the part that reaches into it shows banner.
        int reaching = band - menuHeight + bottom;
        if (reaching < 1) {
            slice.blackRows = itemHeight;
            slice.sourceY = 0;
            slice.copiedRows = 0;
        } else {
            slice.blackRows = itemHeight - reaching;
            slice.sourceY = bannerHeight - band;
            slice.copiedRows = reaching;
        }
    } else {
        slice.blackRows = 0;
        slice.sourceY = bannerHeight - menuHeight + top;
        slice.copiedRows = itemHeight;
    }
    return slice;
}
