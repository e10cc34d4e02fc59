#include "SimTicketBook.h"

#include <cstring>
#include <utility>

namespace kivsim {

namespace {

// Entries stay this long past their lifetime, so that a late use is told apart from a forged
// ticket in the log; and no more than this many are kept.
constexpr uint64_t kKeepFactor = 2;
constexpr size_t kMaxEntries = 1024;

// Compares without stopping at the first difference, so timing tells nothing about the bytes.
bool SameTicket(const uint8_t* a, const uint8_t* b) {
    uint8_t diff = 0;
    for (size_t i = 0; i < kTicketSize; ++i)
        diff |= static_cast<uint8_t>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

SimTicketBook::SimTicketBook(RandomSource random, uint64_t lifetimeMs)
    : m_random(std::move(random)), m_lifetimeMs(lifetimeMs) {}

void SimTicketBook::Prune(uint64_t nowMs) {
    size_t kept = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (nowMs - m_entries[i].issuedMs <= m_lifetimeMs * kKeepFactor)
            m_entries[kept++] = m_entries[i];
    }
    m_entries.resize(kept);
    if (m_entries.size() >= kMaxEntries)
        m_entries.erase(m_entries.begin(),
                        m_entries.begin() +
                            static_cast<std::ptrdiff_t>(m_entries.size() - kMaxEntries + 1));
}

bool SimTicketBook::Issue(uint32_t owner, uint64_t nowMs, uint8_t (&ticket)[kTicketSize]) {
    if (!m_random || !m_random(ticket, kTicketSize)) {
        std::memset(ticket, 0, sizeof ticket);
        return false;
    }
    Prune(nowMs);
    Entry entry;
    std::memcpy(entry.bytes, ticket, kTicketSize);
    entry.owner = owner;
    entry.issuedMs = nowMs;
    entry.used = false;
    m_entries.push_back(entry);
    return true;
}

SimTicketBook::Outcome SimTicketBook::Redeem(const uint8_t* ticket, size_t length, uint64_t nowMs,
                                             uint32_t& owner) {
    owner = 0;
    if (!ticket || length != kTicketSize)
        return kUnknown;
    Prune(nowMs);
    for (Entry& entry : m_entries) {
        if (!SameTicket(entry.bytes, ticket))
            continue;
        if (entry.used)
            return kUsed;
        if (nowMs - entry.issuedMs > m_lifetimeMs)
            return kExpired;
        entry.used = true;
        owner = entry.owner;
        return kAccepted;
    }
    return kUnknown;
}

} // namespace kivsim
