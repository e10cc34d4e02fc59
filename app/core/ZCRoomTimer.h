// The time the user spends in rooms: each room entered starts an entry, and leaving it adds the
// time to the session's site or domain total.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ZCSessionStatistics;

class ZCRoomTimer {
public:
    // The room was entered at tick (ms).
    void Start(const std::string& room, uint32_t tick);
    // Ends the first entry of exactly that name and adds its time to the site or domain total;
    // false when no entry has the name.
    bool Stop(const std::string& room, uint32_t tick, ZCSessionStatistics& statistics);
    size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        std::string room;
        uint32_t entered;
    };
    std::vector<Entry> m_entries;
};
