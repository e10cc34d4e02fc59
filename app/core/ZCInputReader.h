// Reads what the idle check compares: the cursor and the state of the 256 virtual keys.
#pragma once

#include "ZCConnectionClock.h"

#include <cstdint>
#include <functional>

// The system's side of the read, for tests to replace.
struct ZCInputSource {
    // The tick count of the last input anywhere in the session; false when it is not known.
    std::function<bool(uint32_t& tick)> lastInput;
    std::function<void(int32_t& x, int32_t& y)> cursor;
    // One key: 0x80 held down, 0x01 pressed since the last read of it.
    std::function<uint8_t(int key)> key;
};

// Asking the system for each of the 256 keys costs hundreds of calls, ten times a minute; one
// question for the time of the last input tells when none of them can have changed. Then the
// keys are what the last read found, less their pressed-since marks, which that read cleared.
class ZCInputReader {
public:
    explicit ZCInputReader(ZCInputSource source) : m_source(std::move(source)) {}
    ZCInputState Read();

private:
    ZCInputSource m_source;
    bool m_keysRead = false;
    uint32_t m_lastInput = 0;
    uint8_t m_keys[256] = {};
};
