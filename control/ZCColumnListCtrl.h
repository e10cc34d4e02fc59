// The owner-drawn report list a room's user list is made of: one row per user (the row's item
// data is the ZCChatUser, held by the room's user array, not by the row), the sort header, the
// sort order, and the column widths written to the application profile when it is destroyed.
#pragma once

#include "BCRefPtr.h"
#include "FwControls.h"
#include "FwGdi.h"
#include "ZCSortHeaderCtrl.h"
#include "ZCUserSort.h"

#include <string>

class ZCChatUser;

// String table ids of the column titles.
enum : uint32_t {
    ZCS_COLUMN_NICKNAME = 7412,    // "Nickname"
    ZCS_COLUMN_NUMBER = 7413,      // "Kiv#/ID#"
    ZCS_COLUMN_INTEREST = 7414,    // "Interest"
    ZCS_COLUMN_DESCRIPTION = 7429, // "Public Message"
};

class ZCColumnListCtrl : public fw::FwListView {
public:
    static constexpr COLORREF kSelectionColor = 0xC864C8;
    static constexpr COLORREF kNormalColor = 0xFFFFFF;
    static constexpr char kProfileSection[] = "Settings";
    static constexpr char kProfileEntry[] = "Control";

    ZCColumnListCtrl();

    // The row of the user, -1 for none.
    int32_t FindItemByData(const ZCChatUser* user) const;
    // Null outside 0 .. row count - 1.
    BCRefPtr<ZCChatUser> GetItemUser(int32_t index) const;
    void DeleteItemByData(const ZCChatUser* user);
    // A row at the top for the user, then every row in the current order. An update of a user
    // does not move its row. While the rows are in order the new one is put in its place and
    // found again by a binary search: a join or leave costs O(log n) comparisons.
    void InsertUserRow(const BCRefPtr<ZCChatUser>& user);
    void SortRows();
    // A user's fields changed: its row may stand out of order until the next sort.
    void MarkRowsUnordered() { m_rowsInOrder = false; }
    // "%d," per header item; written when the list is destroyed.
    std::string FormatColumnWidths() const;
    void SaveColumnWidths();

    ZCSortOrder& GetSortOrder() { return m_order; }
    ZCSortHeaderCtrl& GetSortHeader() { return m_header; }
    HBRUSH GetNormalBrush() const { return m_normalBrush.Get(); }
    HBRUSH GetSelectionBrush() const { return m_selectionBrush.Get(); }

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    void PreSubclassWindow() override;
    void OnDestroy() override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    bool MeasureItem(MEASUREITEMSTRUCT* item) override;
    // A click on a header item: that column sorts, flipping its direction when it already did.
    virtual void OnHeaderItemClick(int32_t column);

private:
    static int CALLBACK CompareUsers(LPARAM first, LPARAM second, LPARAM list);
    bool AttachHeader();
    bool RowsInOrder() const;
    // The first row whose user does not sort before the user.
    int32_t LowerBound(const ZCChatUser* user);

    fw::FwBrush m_normalBrush;
    fw::FwBrush m_selectionBrush;
    ZCSortOrder m_order;
    // The order the rows were last sorted in, and whether they still stand in it.
    ZCSortOrder m_sortedBy;
    bool m_rowsInOrder = false;
    bool m_saveWidths = false;
    std::string m_profileSection;
    std::string m_profileEntry;
    ZCSortHeaderCtrl m_header;
};
