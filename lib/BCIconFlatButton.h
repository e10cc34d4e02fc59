// Flat push buttons drawn entirely from one image of an image list: normal, hot, down and
// disabled looks, a hover look while the cursor is over them, a checked state and a tooltip
// whose text the parent supplies.
#pragma once

#include "FwControls.h"
#include "FwImageList.h"
#include "FwToolTip.h"

class BCIconFlatButton : public fw::FwButton {
public:
    BCIconFlatButton();
    ~BCIconFlatButton() override;

    // Draws from a list someone else owns; the palette is read from the pointer now and not
    // owned. The focus rectangle is switched off; the mask colour is not used.
    void SetImageList(const HPALETTE* sharedPalette, HIMAGELIST list, int baseIndex, int imageWidth,
                      COLORREF maskColor);
    // The same with explicit hot and down images.
    void SetImageListStates(const HPALETTE* sharedPalette, HIMAGELIST list, int baseIndex,
                            int hotIndex, int downIndex, int imageWidth, COLORREF maskColor);
    // Fills the button's own list from the bitmap resource and keeps its palette.
    bool LoadImages(UINT bitmapId, int imageWidth, COLORREF maskColor, BOOL focusRect);

    void SetChecked(BOOL checked);
    void SetBkColor(COLORREF color);
    BOOL IsChecked() const { return m_checked; }
    bool IsHoverShown() const { return m_hoverShown; }
    // The resting image's index in the list.
    int BaseImage() const { return m_baseIndex; }
    HWND ToolTipWindow() const { return m_toolTip.Handle(); }

protected:
    bool DrawItem(DRAWITEMSTRUCT* item) override;
    int OnCreate(CREATESTRUCTA* create) override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);

    int NormalImage() const { return m_baseIndex; }
    int HotImage() const { return m_hotIndexPlus1 ? m_hotIndexPlus1 - 1 : m_baseIndex + 1; }
    int DownImage() const { return m_downIndexPlus1 ? m_downIndexPlus1 - 1 : m_baseIndex + 2; }
    int DisabledImage() const { return m_baseIndex + 3; }
    // The hover and focus look: hot, or down while checked.
    int HighlightImage() const { return m_checked ? DownImage() : HotImage(); }
    // Draws the image at (0, 0) of the DC, under the button's palette.
    void DrawImage(HDC dc, int index) const;
    // Fills the item rectangle and draws the image straight onto the window.
    void DrawDirect(int index);
    HIMAGELIST ListInUse() const { return m_list; }

    bool m_pressed = false;

private:
    void ReleasePalette();

    COLORREF m_bkColor;
    UINT m_itemState = 0;
    BOOL m_checked = FALSE;
    bool m_hoverShown = false;
    BOOL m_focusRect = TRUE;
    int m_baseIndex = 0;
    int m_hotIndexPlus1 = 0;
    int m_downIndexPlus1 = 0;
    RECT m_itemRect = {};
    int m_imageWidth = 0;
    fw::FwImageList m_ownList;
    HIMAGELIST m_list = nullptr;
    bool m_ownsPalette = true;
    HPALETTE m_palette = nullptr;
    fw::FwToolTip m_toolTip;
};

// A flat button that keeps its hover look while it has the keyboard focus.
class BCFocusIconButton : public BCIconFlatButton {
public:
    bool HasFocus() const { return m_hasFocus; }

protected:
    bool DrawItem(DRAWITEMSTRUCT* item) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnFocusMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnFocusTimer(WPARAM wParam, LPARAM lParam);

    bool m_hasFocus = false;
};
