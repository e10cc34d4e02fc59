// One frame from the chat service as the engine queues it for delivery. Window-free, so the
// decoding of what comes from the network is tested natively too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EngineItem {
    enum Kind { kOk, kErr, kReport, kPaused, kClosed };
    enum Decoded { kTaken, kUnknownType, kMalformed };

    Kind kind = kClosed;
    uint16_t answered = 0;   // kOk, kErr: the request answered
    std::string text;        // kErr: why; kReport: the route room; kPaused: the room;
                             // kClosed: why
    uint32_t reportKind = 0; // kReport
    uint32_t value = 0;      // kReport: dwData; kPaused: the flag
    std::vector<uint8_t> bytes;

    // Reads a frame body (type first). kMalformed: a field runs past the frame or bytes are left
    // over, and the stream cannot be trusted; kUnknownType: a frame the engine does not take.
    static Decoded Decode(const std::vector<uint8_t>& body, EngineItem& item);
};
