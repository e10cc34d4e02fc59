#include "ZCRightButtonBlocker.h"

LRESULT ZCRightButtonBlocker::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_RBUTTONDOWN)
        return 1;
    return FwWindow::WindowProc(message, wParam, lParam);
}
