// The chat frames the hub drives: one record per browser window, in the order the
// frames were made, and the frames that wait for the connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A window handle as the window-free code keeps it.
using ZCWindowId = uintptr_t;

struct ZCFrameRecord {
    ZCWindowId browser = 0;    // the frame id
    ZCWindowId chatWindow = 0; // the chat frame's window
    ZCWindowId edit = 0;       // the browser's address-bar edit
    std::string siteRoom;
    std::string domainRoom;
    bool notChattable = false;
    bool siteRoomLocked = false;
};

class ZCFrameTable {
public:
    size_t Count() const { return m_records.size(); }
    bool Empty() const { return m_records.empty(); }
    // The first record of the browser window, or null.
    ZCFrameRecord* Find(ZCWindowId browser);
    std::vector<ZCFrameRecord>& Records() { return m_records; }
    const std::vector<ZCFrameRecord>& Records() const { return m_records; }
    void Add(const ZCFrameRecord& record) { m_records.push_back(record); }
    // Removes the first record of the browser window; false when there is none.
    bool Remove(ZCWindowId browser);
    void Clear() { m_records.clear(); }

    // Frames registered while not online, brought in once the connection stands.
    std::vector<ZCWindowId>& Pending() { return m_pending; }

private:
    std::vector<ZCFrameRecord> m_records;
    std::vector<ZCWindowId> m_pending;
};
