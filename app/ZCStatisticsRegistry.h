// The session statistics in the registry: the owner's "Statistics" and "StatLength", the older
// place under the program's key, "QuitOK", the launch hook's switch, and the local clock.
#pragma once

#include "ZCStatisticsPeriod.h"

#include <cstdint>
#include <string>

class ZCStatisticsRegistry : public ZIStatisticsStore {
public:
    explicit ZCStatisticsRegistry(uint32_t ownerNumber);

    void DeleteOldPlace() override;
    bool ReadLength(uint32_t& length) override;
    bool ReadBlock(std::vector<uint8_t>& bytes) override;
    bool WriteLength(uint32_t length) override;
    bool WriteBlock(const std::vector<uint8_t>& bytes) override;
    bool ReadQuitOK(uint32_t& value) override;
    bool AutoLaunchOn() override;
    void Now(uint8_t (&date)[ZSTAT_DATE_SIZE]) override;
    uint32_t Tick() override;

private:
    bool ReadOwnerDword(const char* name, uint32_t& value) const;

    std::string m_ownerKey;
};
