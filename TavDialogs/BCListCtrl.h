// A report-style list view that draws its rows itself: each cell's text, image and icon come
// from virtual operations on the row's item data, texts shortened with "..." to fit their
// column. It tracks its columns' widths, nests redraw locks, opens the context menu at the
// mouse on Shift+F10, and sorts by a column when its header is clicked. It needs LVS_REPORT
// and LVS_OWNERDRAWFIXED.
#pragma once

#include "BCVector.h"
#include "FwControls.h"
#include "ZCEntryGuard.h"

#include <string>

// Posted by the control to itself after its header reports a changed item: wParam the header
// window, lParam the column.
constexpr UINT ZM_COLUMN_WIDTH_CHANGED = WM_USER + 1000;

class BCListCtrl : public ZCGuarded<fw::FwListView> {
public:
    BCListCtrl();

    // After the existing columns; the new column's index, or -1.
    int AddColumn(const std::string& text, int format, int width, int subItem);
    void DeleteAllColumns();
    int ColumnCount() const { return m_columnCount; }
    // The width the control draws the column with; 0 outside the columns.
    int TrackedColumnWidth(int column) const;

    // Column 0 inserts a row at that position (text from the cell operations, the image and the
    // item data); another column only makes that cell's text come from them.
    int SetItem(int row, int column, LPARAM data, int image);
    int GetSelectedItem() const;
    // The selected row's item data, 0 with none.
    LPARAM GetSelectedItemData() const;
    // Remembers the row as the selected one, selects it and redraws at once.
    void SelectItem(int index);
    // Locks nest: redrawing is off from the first lock until as many unlocks.
    void LockRedraw(bool unlock);
    // The rows in the order of the column's texts (numbers by value).
    void SortByColumn(int column, bool ascending);

    virtual std::string GetCellText(LPARAM data, int column) = 0;
    // An image of the small image list, -1 for none.
    virtual int GetCellImage(LPARAM data, int column) { return -1; }
    // Drawn 16 x 16 in place of the image; null for none.
    virtual HICON GetCellIcon(LPARAM data, int column) { return nullptr; }
    // Deletes every row and forgets the selected one.
    virtual void DeleteAllItems();

    // Shortens the text in its buffer with "..." to fit into width - 4 pixels of the DC's font;
    // with no character left the text stays as it was. True when shortened.
    static bool CompactText(HDC dc, char* text, size_t bufferSize, int width);

protected:
    bool DrawItem(DRAWITEMSTRUCT* item) override;
    bool OnReflectedNotify(NMHDR* header, LRESULT& result) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnColumnWidthChanged(WPARAM header, LPARAM column);
    LRESULT OnSysKeyDown(WPARAM key, LPARAM);
    void DrawCell(HDC dc, const RECT& cell, LPARAM data, int column, int rowImage,
                  HIMAGELIST images);
    void AnswerDisplayInfo(NMLVDISPINFOA* info);
    static int CALLBACK CompareRows(LPARAM a, LPARAM b, LPARAM sort);

    BCVector<int32_t> m_widths;
    int m_selected = -1;
    int m_lockCount = 0;
    int m_columnCount = 0;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};
