// The owner-drawn menu of the sixteen text colours: a swatch and the colour's name per item,
// the checked item's swatch outlined thickly. The commands are the colours' ids 1 to 16.
#pragma once

#include "FwMenu.h"

#include <windows.h>

struct ZCMenuColor {
    UINT id;
    const char* name;
    COLORREF color;
};

class ZCColorMenu : public fw::FwMenu {
public:
    static constexpr int kColorCount = 16;
    static const ZCMenuColor kColors[kColorCount];
    // The colour of a command, or CLR_INVALID for an id outside 1 to 16.
    static COLORREF ColorOf(UINT id);

    // The sixteen items, Black checked.
    bool Build();

    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
};
