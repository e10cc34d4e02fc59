#include "ZCClientRequest.h"

#include <cstring>

namespace {

void AppendUInt16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendUInt32(std::vector<uint8_t>& bytes, uint32_t value) {
    AppendUInt16(bytes, static_cast<uint16_t>(value));
    AppendUInt16(bytes, static_cast<uint16_t>(value >> 16));
}

} // namespace

std::vector<uint8_t> BuildServicePacket(uint32_t kind, const void* payload, size_t payloadLength) {
    bool hasPayload = payload && payloadLength > 0;
    std::vector<uint8_t> packet;
    AppendUInt32(packet, kind);
    AppendUInt16(packet, ZAPI_PACKET_VERSION);
    AppendUInt16(packet, ZAPI_PACKET_HEADER_SIZE);
    AppendUInt16(packet, hasPayload ? 1 : 0);
    if (hasPayload && payloadLength <= ZAPI_MAX_SERVICE_PACKET - sizeof(ZCServicePacketHeader)) {
        const auto* bytes = static_cast<const uint8_t*>(payload);
        packet.insert(packet.end(), bytes, bytes + payloadLength);
    }
    return packet;
}

std::vector<uint8_t> BuildOpenUrlInput(const char* address) {
    if (!address)
        return {};
    size_t length = std::strlen(address);
    if (length + 1 > UINT16_MAX)
        return {};
    std::vector<uint8_t> input;
    AppendUInt16(input, static_cast<uint16_t>(length + 1));
    input.insert(input.end(), address, address + length + 1);
    input.push_back(ZAPI_OPEN_URL_FLAG);
    return input;
}

std::vector<uint8_t> BuildNumberInput(uint32_t number) {
    std::vector<uint8_t> input;
    AppendUInt32(input, number);
    return input;
}
