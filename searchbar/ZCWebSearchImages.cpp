#include "ZCWebSearchImages.h"

#include "BCBitmapUtil.h"
#include "FwGdi.h"

bool LoadImageStrip(fw::FwImageList& list, UINT bitmapId, int imageWidth) {
    HIMAGELIST images = nullptr;
    fw::FwClientDC screen(nullptr);
    fw::FwPalette palette(LoadBitmapImageList(screen.Handle(), &images, bitmapId, imageWidth, 1, 1,
                                              RGB(255, 0, 255)));
    list.Attach(images);
    return images != nullptr;
}
