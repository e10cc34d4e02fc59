#include "ZCInputReader.h"

#include <cstring>

ZCInputState ZCInputReader::Read() {
    ZCInputState input;
    m_source.cursor(input.x, input.y);
    uint32_t lastInput = 0;
    // Asked before the keys are: input that comes during their read is seen by the next one.
    bool known = m_source.lastInput(lastInput);
    if (!known || !m_keysRead || lastInput != m_lastInput) {
        for (int key = 0; key < 256; ++key)
            m_keys[key] = m_source.key(key);
        m_keysRead = known;
        m_lastInput = lastInput;
        std::memcpy(input.keys, m_keys, sizeof input.keys);
        return input;
    }
    for (int key = 0; key < 256; ++key) {
        m_keys[key] &= 0x80;
        input.keys[key] = m_keys[key];
    }
    return input;
}
