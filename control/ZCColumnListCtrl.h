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
#include <unordered_map>
#include <vector>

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

    // The row of the user, -1 for none: a binary search by the key its row was placed by.
    int32_t FindItemByData(const ZCChatUser* user) const;
    // Null outside 0 .. row count - 1.
    BCRefPtr<ZCChatUser> GetItemUser(int32_t index) const;
    void DeleteItemByData(const ZCChatUser* user);
    void DeleteAllUserRows();
    // A row for the user where a row put at the top and sorted with the others would stand:
    // found by a binary search, O(log n) comparisons.
    void InsertUserRow(const BCRefPtr<ZCChatUser>& user);
    // The user of the row changed: the row moves to its place when its key no longer stands
    // between its neighbours'. The row's index afterwards.
    int32_t RefreshUserRow(int32_t row);
    void SortRows();
    // "%d," per header item; written when the list is destroyed.
    std::string FormatColumnWidths() const;
    void SaveColumnWidths();

    ZCSortOrder& GetSortOrder() { return m_order; }
    ZCSortHeaderCtrl& GetSortHeader() { return m_header; }
    HBRUSH GetNormalBrush() const { return m_normalBrush.Get(); }
    HBRUSH GetSelectionBrush() const { return m_selectionBrush.Get(); }

protected:
    // Rows are about to be taken out or put in.
    virtual void OnRowsChanging() {}
    int OnCreate(CREATESTRUCTA* create) override;
    void PreSubclassWindow() override;
    void OnDestroy() override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    bool MeasureItem(MEASUREITEMSTRUCT* item) override;
    // A click on a header item: that column sorts, flipping its direction when it already did.
    virtual void OnHeaderItemClick(int32_t column);

private:
    // What a row was placed by: its user's key, and a label that orders rows whose keys tie as
    // the rows stood when the last row was added (the list's sort keeps their order), or when
    // they were last sorted.
    struct RowEntry {
        ZCSortKey key;
        int64_t label = 0;
        bool moved = false; // moved since the labels were last given
    };

    static int CALLBACK CompareUsers(LPARAM first, LPARAM second, LPARAM list);
    bool AttachHeader();
    const ZCChatUser* RowUser(int32_t row) const;
    const RowEntry* EntryOf(const ZCChatUser* user) const;
    int CompareEntries(const RowEntry& a, const RowEntry& b) const;
    // The first row that does not sort before the entry; skip is a row not counted.
    int32_t LowerBound(const RowEntry& entry, int32_t skip = -1) const;
    // Labels that follow the rows' order for the rows moved since the last ones and the row at.
    void RelabelAfterInsert(int32_t at);
    void RelabelAll();
    void EnsureSortedByOrder();

    fw::FwBrush m_normalBrush;
    fw::FwBrush m_selectionBrush;
    ZCSortOrder m_order;
    // The order the rows were last sorted in.
    ZCSortOrder m_sortedBy;
    std::unordered_map<const ZCChatUser*, RowEntry> m_rows;
    std::vector<const ZCChatUser*> m_moved;
    bool m_saveWidths = false;
    std::string m_profileSection;
    std::string m_profileEntry;
    ZCSortHeaderCtrl m_header;
};
