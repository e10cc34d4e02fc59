// The flat image button of the chat frame's toolbars: an image of the shared list 1512 (or the
// button's own icon, bitmap or text), a border only while pressed, checked or hovered, a hover
// look that a 10 ms poll takes away once the cursor has left, and a tooltip whose text the
// frame supplies.
#pragma once

#include "FwControls.h"
#include "FwToolTip.h"

class ZCTipFlatButton : public fw::FwButton {
public:
    ZCTipFlatButton();
    ~ZCTipFlatButton() override = default;

    // Draws image index of the shared list, centred, the image width x height; no checked image.
    void SetImage(int index, int width, int height);
    // The same with an image shown while checked (0 = none).
    void SetImages(int index, int checkedIndex, int width, int height);
    void SetChecked(BOOL checked);
    BOOL IsChecked() const { return m_checked; }
    void SetFaceColor(COLORREF color);
    COLORREF FaceColor() const { return m_face; }
    // Without images: the icon shown while pressed or checked.
    void SetAlternateIcon(HICON icon) { m_alternateIcon = icon; }
    void SetFlat(bool flat) { m_flat = flat; }

    // The image index a paint draws now (the checked one while checked), -1 without images.
    int ShownImage() const;
    bool IsPressed() const { return m_pressed; }
    HWND ToolTipWindow() const { return m_toolTip.Handle(); }
    // One hover look for all buttons: only one button is under the cursor at a time.
    static bool IsHoverDrawn() { return s_hoverDrawn; }

protected:
    bool DrawItem(DRAWITEMSTRUCT* item) override;
    int OnCreate(CREATESTRUCTA* create) override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);

    void ReadSystemColors();
    // Face, border and content of the item state into the rectangle.
    void Paint(HDC dc, const RECT& rect, UINT state);
    void DrawBorder(HDC dc, const RECT& rect, UINT state);
    void DrawContent(HDC dc, const RECT& rect, UINT state);

    UINT m_itemState = 0;
    BOOL m_checked = FALSE;
    int m_image = 0;
    int m_checkedImage = 0;
    RECT m_imageRect = {};
    bool m_pressed = false;
    bool m_flat = true;
    bool m_imageMode = false;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    HICON m_alternateIcon = nullptr;
    COLORREF m_highlight = 0;
    COLORREF m_shadow = 0;
    COLORREF m_darkShadow = 0;
    COLORREF m_face = 0;
    COLORREF m_grayText = 0;
    COLORREF m_text = 0;
    bool m_faceSet = false;
    fw::FwToolTip m_toolTip;

    static bool s_hoverDrawn;
};
