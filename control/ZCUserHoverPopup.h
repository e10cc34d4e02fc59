// The small yellow window over a room user list that shows more about the user under the mouse:
// the details over the nickname, an interest's name and text over its icon, the whole public
// message over a cut cell. The list decides what to show, where and for how long. Its window
// text is its lines joined by line feeds.
#pragma once

#include "FwGdi.h"
#include "FwWindow.h"

#include <cstdint>
#include <string>
#include <vector>

class ZCUserHoverPopup : public fw::FwWindow {
public:
    // Hidden, top-most, 10 by 10 pixels, owned by the list.
    bool Create(HWND list);

    // One line: over the cell (screen coordinates) when one is given, else below the cursor.
    // Nothing when this row and region are shown already.
    void ShowText(const std::string& text, int32_t row, int32_t region, const RECT* cell);
    // Up to ZC_HOVER_MAX_LINES lines below the cursor.
    void ShowLines(const std::vector<std::string>& lines, int32_t row, int32_t region);
    // Measures the text (the result becomes the width and line height): wider than the
    // rectangle?
    bool TextExceedsWidth(const std::string& text, const RECT& rect);
    // Hidden, and no row is shown.
    void HideAndForget();
    bool IsShown(int32_t row, int32_t region) const {
        return row == m_shownRow && region == m_shownRegion;
    }
    int32_t ShownRow() const { return m_shownRow; }
    int32_t ShownRegion() const { return m_shownRegion; }
    bool IsAtCursor() const { return m_atCursor; }
    const std::vector<std::string>& Lines() const { return m_lines; }

protected:
    void OnPaint() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    SIZE Measure(const std::string& text) const;
    void Place(int x, int y, int width, int height);

    std::vector<std::string> m_lines = {std::string()};
    int m_width = 0;
    int m_lineHeight = 0;
    int32_t m_shownRow = -1;
    int32_t m_shownRegion = -1;
    fw::FwFont m_font;
    bool m_atCursor = true;
};
