// One period of use of the session statistics (normally a calendar day): read back at the start,
// sent with the first authorization request of a new day, stored at every logout.
#pragma once

#include "ZCLinkRules.h"
#include "ZCSessionStatistics.h"

#include <cstdint>
#include <vector>

// Where the statistics are kept and what they read of the world: the registry values and the
// clock.
class ZIStatisticsStore {
public:
    virtual ~ZIStatisticsStore() = default;
    // The block's older place ("Statistics", "StatLength", "SessionOn" under the program's key),
    // which only gets removed.
    virtual void DeleteOldPlace() = 0;
    // "StatLength" under the owner's key; false when missing.
    virtual bool ReadLength(uint32_t& length) = 0;
    // The whole "Statistics" value under the owner's key; false when missing.
    virtual bool ReadBlock(std::vector<uint8_t>& bytes) = 0;
    virtual bool WriteLength(uint32_t length) = 0;
    virtual bool WriteBlock(const std::vector<uint8_t>& bytes) = 0;
    // "QuitOK" under the owner's key; false when missing.
    virtual bool ReadQuitOK(uint32_t& value) = 0;
    // The launch hook's "AutoLaunch" is "Yes", without regard to case.
    virtual bool AutoLaunchOn() = 0;
    // Local time as a stored date, and the tick count in ms.
    virtual void Now(uint8_t (&date)[ZSTAT_DATE_SIZE]) = 0;
    virtual uint32_t Tick() = 0;
};

// At the authorization request of the start: continues a stored block of today (0, no payload),
// or answers 1 for a new period; the stored block of another day then becomes the payload (u32
// length and the stored bytes, with today as its start date and the current crash count). A
// missing, short, older, unstamped or malformed block is dropped. With checkCrash a run that
// ended through an exception counts in ZSTAT_CRASHES.
int BuildStatisticsPayload(ZCSessionStatistics& statistics, ZCLinkList& links,
                           ZIStatisticsStore& store, bool checkCrash,
                           std::vector<uint8_t>& payload);

// Starts the period; reset (the answer above) empties the block and the link list first.
void StartSessionStatistics(ZCSessionStatistics& statistics, ZCLinkList& links,
                            ZIStatisticsStore& store, bool reset);

// Closes this run's share of the period and stores the block; true when both values were
// written.
bool StoreSessionStatistics(ZCSessionStatistics& statistics, const ZCLinkList& links,
                            ZIStatisticsStore& store);
