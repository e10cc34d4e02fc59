#include "ZCCategoryList.h"

void ZCCategoryList::AddEntry(const ZCCategoryEntry& entry) {
    const LPARAM index = static_cast<LPARAM>(m_codes.size());
    m_names.push_back(entry.name);
    m_images.push_back(entry.image);
    m_codes.push_back(entry.code);
    // Without LBS_HASSTRINGS the list box keeps the value as the item's data.
    if (Handle())
        SendMessage(LB_ADDSTRING, 0, index);
}

int32_t ZCCategoryList::CodeAt(int index) const {
    return Holds(index) ? m_codes[static_cast<size_t>(index)] : 0;
}

std::string ZCCategoryList::NameAt(int index) const {
    return Holds(index) ? m_names[static_cast<size_t>(index)] : std::string();
}

int ZCCategoryList::ImageAt(int index) const {
    return Holds(index) ? m_images[static_cast<size_t>(index)] : -1;
}

int ZCCategoryList::SelectCode(int32_t code) {
    for (int i = 0; i < EntryCount(); ++i) {
        if (m_codes[static_cast<size_t>(i)] == code) {
            SetCurSel(i);
            return i;
        }
    }
    return -1;
}
