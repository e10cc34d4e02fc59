// The owner-drawn tab strip of the tabbed dialogs: every tab carries an application value (0
// when none was given); the selected tab's text is bold and its tab is joined to the page below.
// Each tab shows a 16 x 16 icon, its value when that is not 0 (an icon handle), else its image
// of the strip's image list, centred with its text. The strip needs TCS_OWNERDRAWFIXED. It
// never paints over the visible windows behind it in its display area (the pages of a tabbed
// dialog), so a repaint of the strip alone leaves the page shown in it as it was.
#pragma once

#include "FwControls.h"
#include "ZCEntryGuard.h"

#include <string>

class BCTabCtrl : public ZCGuarded<fw::FwTabStrip> {
public:
    // The value is set to 0 when the description does not ask for one.
    int InsertItem(int position, TCITEMA item);
    int InsertItem(int position, const std::string& text, int image = -1, LPARAM value = 0);
    // Every field given: text, image, value and state.
    int InsertItem(int position, const std::string& text, int image, LPARAM value, DWORD state,
                   DWORD stateMask);

    HIMAGELIST GetImageList() const;

protected:
    bool DrawItem(DRAWITEMSTRUCT* item) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnPaintMessage(WPARAM dc, LPARAM);
    // Takes what the visible windows behind the strip show out of its update region.
    void ValidateWindowsBehind();
    void DrawTab(HDC dc, const RECT& rect, int index, bool selected);
};
