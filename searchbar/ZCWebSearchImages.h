// The bar's image strips: a bitmap resource of this module as an image list of images of one
// width, magenta transparent.
#pragma once

#include "FwImageList.h"

bool LoadImageStrip(fw::FwImageList& list, UINT bitmapId, int imageWidth);
