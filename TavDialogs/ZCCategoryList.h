// The Vuv Irevud dialog's list of categories: an image and a name per entry, with the entry's
// category code beside them. The list box's item data is the entry's index.
#pragma once

#include "BCBmpListBox.h"
#include "ZCCategoryEntries.h"

#include <vector>

class ZCCategoryList : public BCBmpListBox {
public:
    // Appends to the entries and to the list box.
    void AddEntry(const ZCCategoryEntry& entry);
    int EntryCount() const { return static_cast<int>(m_codes.size()); }
    // The entry's code, name and image; 0, "" and -1 outside the entries.
    int32_t CodeAt(int index) const;
    std::string NameAt(int index) const;
    int ImageAt(int index) const;
    // Selects the first entry with the code; its index, or -1 when none has it (the selection
    // is then left as it was).
    int SelectCode(int32_t code);

    std::string GetItemText(LPARAM data) override { return NameAt(static_cast<int>(data)); }
    int GetItemImage(LPARAM data) override { return ImageAt(static_cast<int>(data)); }

private:
    bool Holds(int index) const { return index >= 0 && index < EntryCount(); }

    std::vector<std::string> m_names;
    std::vector<int> m_images;
    std::vector<int32_t> m_codes;
};
