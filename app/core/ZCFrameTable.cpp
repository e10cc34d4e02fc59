#include "ZCFrameTable.h"

ZCFrameRecord* ZCFrameTable::Find(ZCWindowId browser) {
    for (ZCFrameRecord& record : m_records) {
        if (record.browser == browser)
            return &record;
    }
    return nullptr;
}

bool ZCFrameTable::Remove(ZCWindowId browser) {
    for (auto it = m_records.begin(); it != m_records.end(); ++it) {
        if (it->browser == browser) {
            m_records.erase(it);
            return true;
        }
    }
    return false;
}
