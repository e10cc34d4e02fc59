// The header of a room's user list: a bold font, and the sort column's item drawn by us with a
// triangle that points up while the order ascends and down while it descends.
#pragma once

#include "FwControls.h"
#include "FwGdi.h"

#include <cstdint>

class ZCSortHeaderCtrl : public fw::FwHeader {
public:
    static constexpr COLORREF kBackground = 0xC8C8C8;

    // On: the header's font becomes "Tahoma", height -11, bold.
    void SetBoldFont(bool on);
    bool IsBoldFont() const { return m_boldFont; }
    // Returns the previous sort column. The column's item is drawn by us from now on (unless it
    // shows a bitmap).
    int32_t SetSortColumn(int32_t column, bool ascending);
    int32_t GetSortColumn() const { return m_sortColumn; }
    bool IsAscending() const { return m_ascending; }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnPaint() override;
    bool DrawItem(DRAWITEMSTRUCT* item) override;

private:
    void DrawSortMark(HDC dc, const RECT& item, int unit) const;

    bool m_boldFont = false;
    fw::FwFont m_font;
    int32_t m_sortColumn = -1;
    bool m_ascending = true;
};
