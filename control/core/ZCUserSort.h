// The order of a room's user list: the own user first, then the sort column's comparator, ties
// broken by the other columns in their order. Window-free, so the order can be tested alone.
#pragma once

#include "ZCChatUser.h"

#include <cstdint>
#include <string>

// The room list's columns.
enum : int32_t {
    ZC_COLUMN_NICKNAME = 0,
    ZC_COLUMN_NUMBER = 1, // "Kiv#/ID#"
    ZC_COLUMN_INTEREST = 2,
    ZC_COLUMN_DESCRIPTION = 3, // "Public Message"
    ZC_COLUMN_COUNT = 4,
};

// Each gives -1, 0 or 1.
int ZCCompareNicknames(const ZCSortKey& a, const ZCSortKey& b);
// Users shown by id come first; then by id, or by messaging number.
int ZCCompareNumbers(const ZCSortKey& a, const ZCSortKey& b);
// Slot by slot, smaller category first (an empty slot, -1, first).
int ZCCompareInterests(const ZCSortKey& a, const ZCSortKey& b);
int ZCCompareDescriptions(const ZCSortKey& a, const ZCSortKey& b);
int ZCCompareColumn(int32_t column, const ZCSortKey& a, const ZCSortKey& b);

// The sort column and direction of a list, and what a click on a column's header does.
struct ZCSortOrder {
    int32_t column = -1; // none chosen yet: the comparators use the nickname
    bool ascending = true;

    // The clicked column becomes the sort column; clicked again, the direction flips.
    void Click(int32_t clicked);
    // The list's sort callback. A missing user gives 0; a column outside the columns becomes
    // the nickname column, and stays so (Normalize).
    int Compare(const ZCChatUser* a, const ZCChatUser* b);
    // The same order of two users' keys; a column outside the columns counts as the nickname.
    int Compare(const ZCSortKey& a, const ZCSortKey& b) const;
    void Normalize();
};

// The "Kiv#/ID#" column's label: "ID#%u" of the id for an anonymous user, else "Kiv#%u" of the
// messaging number.
std::string ZCFormatUserNumber(const ZCUserFields& user);

// Case-insensitive comparison of two texts in the system's multibyte code page: -1, 0 or 1.
int ZCCompareTextNoCase(const std::string& a, const std::string& b);
