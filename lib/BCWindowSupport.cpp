#include "BCWindowSupport.h"

#include "BCWindowConstants.h"
#include "FwModule.h"

HIMAGELIST BCLoadImageStrip(UINT bitmapId, int imageWidth, int growCount) {
    LPCSTR name = MAKEINTRESOURCEA(bitmapId);
    HINSTANCE module = fw::FwModule::FindResourceModule(name, MAKEINTRESOURCEA(2)); // RT_BITMAP
    if (!module)
        return nullptr;
    return ImageList_LoadImageA(module, name, imageWidth, growCount, kBCMaskColor, IMAGE_BITMAP,
                                LR_CREATEDIBSECTION);
}

void BCCreateButtonToolTip(fw::FwToolTip& toolTip, HWND button) {
    if (!toolTip.Create(button))
        return;
    toolTip.AddTool(button, LPSTR_TEXTCALLBACKA);
    toolTip.Activate(true);
}

void BCRelayMouseMove(fw::FwToolTip& toolTip, HWND window, WPARAM wParam, LPARAM lParam) {
    if (!toolTip.Handle())
        return;
    MSG relayed = {window, WM_MOUSEMOVE, wParam, lParam, 0, {LOWORD(lParam), HIWORD(lParam)}};
    toolTip.RelayEvent(&relayed);
}

void BCRelayMouseMoveMakingToolTip(fw::FwToolTip& toolTip, HWND button, WPARAM wParam,
                                   LPARAM lParam, int automaticDelayMs) {
    // Not while the mouse is captured: a window made then takes a press's capture away.
    if (!toolTip.Handle() && !GetCapture()) {
        BCCreateButtonToolTip(toolTip, button);
        if (toolTip.Handle() && automaticDelayMs >= 0)
            toolTip.SetDelayTime(TTDT_AUTOMATIC, automaticDelayMs);
    }
    BCRelayMouseMove(toolTip, button, wParam, lParam);
}

bool BCCursorInWindow(HWND window) {
    POINT cursor;
    RECT bounds;
    return GetCursorPos(&cursor) && GetWindowRect(window, &bounds) && PtInRect(&bounds, cursor);
}

bool BCCursorInClient(HWND window) {
    POINT cursor;
    RECT client;
    if (!GetCursorPos(&cursor) || !ScreenToClient(window, &cursor) ||
        !GetClientRect(window, &client))
        return false;
    return PtInRect(&client, cursor) != FALSE;
}

UINT BCRealizeForegroundPalette(HWND window, HPALETTE palette) {
    HDC dc = GetDC(window);
    HPALETTE previous = SelectPalette(dc, palette, FALSE);
    UINT count = RealizePalette(dc);
    SelectPalette(dc, previous, TRUE);
    RealizePalette(dc);
    ReleaseDC(window, dc);
    return count;
}
