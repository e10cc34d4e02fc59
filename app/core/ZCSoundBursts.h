// Which event sounds start: a sound asked for again within a moment of its start belongs to the
// same burst (a busy room's lines) and is not started again, so that a burst sounds once.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class ZCSoundBursts {
public:
    static constexpr uint32_t kBurstMs = 1000;

    // True when the file is to start at nowMs (a millisecond tick that may wrap); false within
    // kBurstMs of its last start.
    bool Starts(const std::string& file, uint32_t nowMs);

private:
    std::map<std::string, uint32_t> m_started; // one entry per file the settings name
};
