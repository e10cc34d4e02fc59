#include "ZCHotPlacesResult.h"

#include <cstring>

namespace {

// Reads little-endian values and NUL-terminated texts, never past the end.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_left(size) {}

    bool Skip(size_t count) {
        if (m_left < count)
            return false;
        m_data += count;
        m_left -= count;
        return true;
    }
    bool Unsigned(size_t bytes, uint32_t& value) {
        if (m_left < bytes)
            return false;
        value = 0;
        for (size_t i = 0; i < bytes; ++i)
            value |= static_cast<uint32_t>(m_data[i]) << (8 * i);
        return Skip(bytes);
    }
    // The text up to its NUL, kept to at most keep characters; false without a NUL.
    bool Text(size_t keep, std::string& text) {
        const void* nul = m_left ? std::memchr(m_data, 0, m_left) : nullptr;
        if (!nul)
            return false;
        size_t length = static_cast<size_t>(static_cast<const uint8_t*>(nul) - m_data);
        text.assign(reinterpret_cast<const char*>(m_data), length < keep ? length : keep);
        return Skip(length + 1);
    }

private:
    const uint8_t* m_data;
    size_t m_left;
};

} // namespace

int32_t HotPlacesResultCategory(uint32_t word) {
    return static_cast<int16_t>(word & 0xFFFF) + 100;
}

uint32_t HotPlacesResultCount(uint32_t word) {
    return word >> 16;
}

bool ReadHotPlaces(uint32_t word, const void* data, size_t size, bool domains,
                   std::vector<ZCHotPlaceRecord>& out) {
    const uint32_t count = HotPlacesResultCount(word);
    if (!data && size)
        return false;
    Reader reader(static_cast<const uint8_t*>(data), data ? size : 0);
    std::vector<ZCHotPlaceRecord> places;
    for (uint32_t i = 0; i < count; ++i) {
        ZCHotPlaceRecord place;
        place.number = static_cast<int32_t>(i + 1);
        if (!reader.Skip(2) || !reader.Text(ZC_MAX_HOT_PLACE_ADDRESS, place.address) ||
            !reader.Skip(2) || !reader.Unsigned(domains ? 4 : 2, place.userCount))
            return false;
        places.push_back(std::move(place));
    }
    out = std::move(places);
    return true;
}
