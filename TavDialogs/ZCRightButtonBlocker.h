// Subclasses a window that is to show no context menu of its own: it swallows the window's right
// mouse button presses.
#pragma once

#include "FwWindow.h"

class ZCRightButtonBlocker : public fw::FwWindow {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
