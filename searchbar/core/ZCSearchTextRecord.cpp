#include "ZCSearchTextRecord.h"

#include "BCMemoryStream.h"
#include "ZCRecentSearches.h"

#include <limits>

bool ReadSearchTextRecord(const void* data, size_t size, ZCSearchTextRecord& record) {
    if (!data || size > std::numeric_limits<uint32_t>::max())
        return false;
    ZCSearchTextRecord read;
    try {
        BCMemoryStream stream(data, static_cast<uint32_t>(size));
        read.hasText = stream.ReadUInt32() != 0;
        if (read.hasText) {
            std::string text;
            stream.ReadStdString(text);
            read.text = FieldText(text.c_str());
        }
    } catch (const BCException&) {
        return false;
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
