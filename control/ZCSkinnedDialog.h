// The base of the chat frame's user dialogs in their skinned look: a modal dialog that draws its
// whole background itself without flicker, is dragged by a band at its top, colours its static
// controls, realises its palette and can be closed from another thread (ZM_CLOSE_DIALOG).
#pragma once

#include "BCInterBitmap.h"
#include "FwDialog.h"
#include "FwGdi.h"
#include "FwImageList.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

class ZCInterestList;

constexpr COLORREF ZC_SKIN_BACKGROUND = 0x00FFCC99;
constexpr COLORREF ZC_SKIN_FACE = 0x00CCFFFF;
constexpr COLORREF ZC_SKIN_MASK = 0x00FF00FF;

class ZCSkinnedDialog : public fw::FwDialog {
public:
    ZCSkinnedDialog(UINT templateId, HWND parent);

    COLORREF BackgroundColor() const { return m_background; }
    int DragBandHeight() const { return m_dragBand; }
    // The last popup of this dialog that took the activation from it (0 when none).
    HWND InnerWindow() const { return m_inner; }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    HBRUSH OnCtlColor(HDC dc, HWND child, UINT type) override;
    // Draws the skin into a memory picture of the client area.
    virtual void PaintBackground(HDC dc, const RECT& client) = 0;

    void SetDragBandHeight(int height) { m_dragBand = height; }
    // The title strip's three pieces (left end, right end, tile); the palette of the left end
    // becomes the dialog's, and the band is the tile's height.
    void LoadTitleStrip();
    // The tile from x = 2 while x is left of tileEnd (clipped to clipRight), then both ends.
    void DrawTitleStrip(HDC dc, int clipRight, int clipBottom, int tileEnd, int rightEdge) const;
    int TitleHeight() const { return m_titleHeight; }
    // A message box with the caption "Kiv Tolv" over the dialog.
    int ShowBox(UINT stringId, UINT style) const;
    // The interest rows in the place of the dialog's control, with the messaging client's icons,
    // on the skin's colour; null when they cannot be made.
    std::unique_ptr<BCInterBitmap> MakeInterestRows(UINT id, BOOL readOnly,
                                                    const ZCInterestList& list);
    // Four rows of codes and keywords, named from the list.
    static void FillInterestRows(BCInterBitmap& rows, const int16_t codes[kBCInterestRows],
                                 const std::string keywords[kBCInterestRows],
                                 const ZCInterestList& list, BCInterestEditProc edit);
    // The focused control is the one with that id.
    bool FocusIs(int id) const;

private:
    LRESULT OnEraseBackground(HDC dc);
    LRESULT OnQueryNewPalette();
    void OnMouse(UINT message, LPARAM lParam);
    LRESULT OnCloseRequest();

    bool m_dragging = false;
    POINT m_dragStart = {};
    COLORREF m_background = ZC_SKIN_BACKGROUND;
    fw::FwPalette m_palette;
    fw::FwBrush m_brush;
    int m_dragBand = 0;
    HWND m_inner = nullptr;
    fw::FwImageList m_titleLeft, m_titleRight, m_titleTile;
    int m_titleHeight = 0;
};

// The image list's first image's size ({0, 0} without one).
SIZE ZCImageSize(HIMAGELIST list);
