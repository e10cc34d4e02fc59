#include "ZCSearchTextRecord.h"

#include "BCMemoryStream.h"
#include "ZCRecentSearches.h"

// Read here against the bytes sent: a memory stream would read on to its capacity.
bool ReadSearchTextRecord(const void* data, size_t size, ZCSearchTextRecord& record) {
    constexpr size_t kFlagSize = 4;
    constexpr size_t kLengthSize = 2;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!bytes || size < kFlagSize)
        return false;
    ZCSearchTextRecord read;
    read.hasText = (bytes[0] | bytes[1] | bytes[2] | bytes[3]) != 0;
    if (read.hasText) {
        if (size < kFlagSize + kLengthSize)
            return false;
        const size_t length = bytes[4] | static_cast<size_t>(bytes[5]) << 8;
        if (length > static_cast<size_t>(BC_MAX_STRING_LENGTH) ||
            length > size - kFlagSize - kLengthSize)
            return false;
        const char* text = reinterpret_cast<const char*>(bytes + kFlagSize + kLengthSize);
        read.text = FieldText(std::string(text, length).c_str());
    }
    record = read;
    return true;
}

std::string WriteSearchTextRecord(const ZCSearchTextRecord& record) {
    BCMemoryStream stream;
    stream.WriteUInt32(record.hasText ? 1 : 0);
    if (record.hasText)
        stream.WriteStdString(record.text);
    return std::string(stream.GetBuffer(), stream.GetPosition());
}
