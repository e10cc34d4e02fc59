// A static control showing one image and a caption of one or more lines.
#pragma once

#include "FwControls.h"
#include "FwImageList.h"

class BCStaticBitmap : public fw::FwStatic {
public:
    BCStaticBitmap() = default;
    ~BCStaticBitmap() override;

    // Draws from a list someone else owns.
    void SetImage(HIMAGELIST list, int index);
    // The whole bitmap resource as the one image of a list of its own, magenta transparent.
    bool LoadImage(UINT bitmapId);
    void SetColors(COLORREF text, COLORREF background);
    void SetTextColor(COLORREF text);
    void SetVCenter(BOOL center) { m_vCenter = center ? 1 : 0; }
    void SetImageLeft(int pixels) { m_imageLeft = pixels; }
    RECT GetImageRect() const { return m_imageRect; }

protected:
    void OnPaint() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);
    void ReleaseOwned();
    void CacheImageSize();

    int m_imageIndex = 0;
    bool m_ownsList = false;
    HIMAGELIST m_list = nullptr;
    HPALETTE m_palette = nullptr;
    RECT m_imageRect = {};
    bool m_customColors = false;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = 0;
    unsigned char m_vCenter = 0;
    int m_imageLeft = 0;
};
