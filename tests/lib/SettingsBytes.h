// Building and reading the byte forms the settings tests compare.
#pragma once

#include "BCMemoryStream.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Appends pieces of a little-endian byte form.
class ByteBuilder {
public:
    ByteBuilder& U8(uint32_t v) {
        m_bytes.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    ByteBuilder& U16(uint32_t v) { return U8(v).U8(v >> 8); }
    ByteBuilder& U32(uint32_t v) { return U16(v).U16(v >> 16); }
    ByteBuilder& Raw(std::initializer_list<uint8_t> bytes) {
        m_bytes.insert(m_bytes.end(), bytes);
        return *this;
    }
    ByteBuilder& Raw(const Bytes& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // A stream string: length counting the NUL, the text, the NUL.
    ByteBuilder& Text(const std::string& text) {
        U16(static_cast<uint32_t>(text.size() + 1));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return U8(0);
    }
    // A record header: name and type code.
    ByteBuilder& Record(const std::string& name, uint32_t type) { return Text(name).U8(type); }
    // A set header: version 1 and the record count.
    ByteBuilder& Set(uint32_t count) { return U16(1).U32(count); }
    Bytes Get() const { return m_bytes; }
    operator Bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

inline Bytes Written(BCMemoryStream& stream) {
    const auto* data = reinterpret_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetPosition());
}

inline std::string Hex(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

inline Bytes FromHex(const char* hex) {
    Bytes bytes;
    for (const char* p = hex; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
        bytes.push_back(static_cast<uint8_t>(nibble(p[0]) * 16 + nibble(p[1])));
        p += 2;
    }
    return bytes;
}
