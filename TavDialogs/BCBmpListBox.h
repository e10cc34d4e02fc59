// A list box with an image before each item's text, drawn by itself. The subclass says what an
// item's data stands for (GetItemText, GetItemImage); the images come from a borrowed image
// list. The list box needs LBS_OWNERDRAWFIXED; its items are as high as the font needs, at
// least 17 pixels.
#pragma once

#include "FwControls.h"
#include "ZCEntryGuard.h"

#include <string>

class BCBmpListBox : public ZCGuarded<fw::FwListBox> {
public:
    BCBmpListBox();

    HIMAGELIST GetImageList() const { return m_images; }
    // Borrowed; the previous list is returned.
    HIMAGELIST SetImageList(HIMAGELIST images);
    COLORREF GetBkColor() const { return m_background; }
    // Also paints the empty part of the list in that colour from then on.
    void SetBkColor(COLORREF color);

    virtual std::string GetItemText(LPARAM data) = 0;
    // -1 for none.
    virtual int GetItemImage(LPARAM data) = 0;

    // The height of an item for the window's font.
    int ItemHeightForFont() const;

protected:
    bool DrawItem(DRAWITEMSTRUCT* item) override;
    bool MeasureItem(MEASUREITEMSTRUCT* item) override;
    // The measuring that the system asks for comes before the list box is bound: the height is
    // set again once bound and whenever the font changes.
    void PreSubclassWindow() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnEraseBackground(WPARAM dc, LPARAM);
    LRESULT OnSetFont(WPARAM, LPARAM);
    int ImageWidth(int index) const;

    HIMAGELIST m_images = nullptr;
    bool m_customBackground = false;
    COLORREF m_background;
};
