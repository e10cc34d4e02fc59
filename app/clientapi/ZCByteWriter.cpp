#include "ZCByteWriter.h"

ZCByteWriter& ZCByteWriter::WriteUInt8(uint8_t value) {
    m_bytes.push_back(value);
    return *this;
}

ZCByteWriter& ZCByteWriter::WriteUInt16(uint16_t value) {
    m_bytes.push_back(static_cast<uint8_t>(value));
    m_bytes.push_back(static_cast<uint8_t>(value >> 8));
    return *this;
}

ZCByteWriter& ZCByteWriter::WriteUInt32(uint32_t value) {
    WriteUInt16(static_cast<uint16_t>(value));
    return WriteUInt16(static_cast<uint16_t>(value >> 16));
}

ZCByteWriter& ZCByteWriter::WriteBytes(const void* data, size_t count) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (bytes && count > 0)
        m_bytes.insert(m_bytes.end(), bytes, bytes + count);
    return *this;
}

ZCByteWriter& ZCByteWriter::WriteCountedText(const std::string& text) {
    WriteUInt16(static_cast<uint16_t>(text.size() + 1));
    WriteBytes(text.data(), text.size());
    return WriteUInt8(0);
}
