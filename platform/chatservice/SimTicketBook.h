// The simulator's chat tickets: random, single use, and valid for a limited time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "ChatServiceWire.h"

namespace kivsim {

class SimTicketBook {
public:
    using RandomSource = std::function<bool(uint8_t* out, size_t length)>;
    enum Outcome { kAccepted, kUnknown, kUsed, kExpired };

    SimTicketBook(RandomSource random, uint64_t lifetimeMs);
    // A fresh ticket for owner; false when the random source fails (no ticket is made then).
    bool Issue(uint32_t owner, uint64_t nowMs, uint8_t (&ticket)[kTicketSize]);
    // Takes the ticket once; on kAccepted, owner is the one it was issued to.
    Outcome Redeem(const uint8_t* ticket, size_t length, uint64_t nowMs, uint32_t& owner);
    size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        uint8_t bytes[kTicketSize];
        uint32_t owner;
        uint64_t issuedMs;
        bool used;
    };
    void Prune(uint64_t nowMs);

    RandomSource m_random;
    uint64_t m_lifetimeMs;
    std::vector<Entry> m_entries;
};

} // namespace kivsim
