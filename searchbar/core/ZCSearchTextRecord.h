// The record that hands the bar a search text (WM_COPYDATA to its message window): a u32 flag
// and, when the flag is set, the text as the class library's streams write it (a u16 length
// that counts the closing NUL, then that many bytes). It comes from any process. Window-free.
#pragma once

#include <cstddef>
#include <string>

struct ZCSearchTextRecord {
    bool hasText = false;
    // At most the search field's limit; it ends at the first NUL the sender put in it.
    std::string text;
};

// Reads the record from the bytes actually sent; false, with the record untouched, for one
// shorter than it announces.
bool ReadSearchTextRecord(const void* data, size_t size, ZCSearchTextRecord& record);
// The record's bytes, as a sender writes them.
std::string WriteSearchTextRecord(const ZCSearchTextRecord& record);
