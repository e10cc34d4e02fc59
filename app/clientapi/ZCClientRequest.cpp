#include "ZCClientRequest.h"

#include "ZCByteWriter.h"

#include <cstring>
#include <string>

std::vector<uint8_t> BuildServicePacket(uint32_t kind, const void* payload, size_t payloadLength) {
    bool hasPayload = payload && payloadLength > 0;
    std::vector<uint8_t> packet;
    ZCByteWriter writer(packet);
    writer.WriteUInt32(kind)
        .WriteUInt16(ZAPI_PACKET_VERSION)
        .WriteUInt16(ZAPI_PACKET_HEADER_SIZE)
        .WriteUInt16(hasPayload ? 1 : 0);
    if (hasPayload && payloadLength <= ZAPI_MAX_SERVICE_PACKET - sizeof(ZCServicePacketHeader))
        writer.WriteBytes(payload, payloadLength);
    return packet;
}

std::vector<uint8_t> BuildOpenUrlInput(const char* address) {
    if (!address)
        return {};
    size_t length = std::strlen(address);
    if (length + 1 > UINT16_MAX)
        return {};
    std::vector<uint8_t> input;
    ZCByteWriter(input)
        .WriteCountedText(std::string(address, length))
        .WriteUInt8(ZAPI_OPEN_URL_FLAG);
    return input;
}

std::vector<uint8_t> BuildNumberInput(uint32_t number) {
    std::vector<uint8_t> input;
    ZCByteWriter(input).WriteUInt32(number);
    return input;
}
