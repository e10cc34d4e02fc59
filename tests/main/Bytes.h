// Builds byte strings for the table cases: little-endian integers and texts.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class Bytes {
public:
    Bytes& U8(uint8_t v) {
        m_bytes.push_back(v);
        return *this;
    }
    Bytes& U16(uint16_t v) { return U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8)); }
    Bytes& U32(uint32_t v) {
        return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16));
    }
    // The characters without a NUL; Text("a", true) adds one.
    Bytes& Text(const std::string& text, bool nul = false) {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        if (nul)
            m_bytes.push_back(0);
        return *this;
    }
    // A u16 count of the bytes with the NUL, the text, the NUL.
    Bytes& Counted(const std::string& text) {
        return U16(static_cast<uint16_t>(text.size() + 1)).Text(text, true);
    }
    Bytes& Fill(size_t count, uint8_t value) {
        m_bytes.insert(m_bytes.end(), count, value);
        return *this;
    }
    Bytes& Cut(size_t count) {
        m_bytes.resize(count < m_bytes.size() ? m_bytes.size() - count : 0);
        return *this;
    }
    const std::vector<uint8_t>& Get() const { return m_bytes; }
    const uint8_t* Data() const { return m_bytes.data(); }
    size_t Size() const { return m_bytes.size(); }

private:
    std::vector<uint8_t> m_bytes;
};
