#include "ZCDispatcherRecords.h"

#include "BCMemoryStream.h"
#include "BCStreamAdapter.h"

#include <cstring>

std::vector<uint8_t> ZCRoomMessageRecord(const ZCMessageEnvelope& envelope) {
    return ZCRoomEnvelopeBytes(envelope);
}

std::vector<uint8_t> ZCUserMessageRecord(uint32_t addresseeId, uint32_t selector,
                                         const ZCMessageEnvelope& envelope) {
    BCMemoryStream memory;
    BCOutputStreamAdapter stream(&memory);
    stream.Write4(addresseeId);
    stream.Write4(selector);
    if (!envelope.Write(stream))
        return std::vector<uint8_t>();
    const char* bytes = memory.GetBuffer();
    return std::vector<uint8_t>(bytes, bytes + memory.GetPosition());
}

std::vector<uint8_t> ZCTextRecord(const std::string& text) {
    const char* begin = text.c_str();
    std::vector<uint8_t> bytes(begin, begin + std::strlen(begin));
    bytes.push_back(0);
    return bytes;
}
