// A group of fields behind a 16-bit length, so that a reader can skip what a newer writer
// appended.
#pragma once

#include "ZIStream.h"

#include <cstdint>

class BCStreamBlock {
public:
    BCStreamBlock() = default;

    // Writes a placeholder length; EndWrite puts the number of bytes written since over it.
    void BeginWrite(ZIOutputStream& stream);
    void EndWrite();
    // Reads the length; EndRead moves to the block's end. A negative length or an end beyond
    // the data is refused with BCException (1).
    void BeginRead(ZIInputStream& stream);
    void EndRead();

private:
    ZIStream* m_stream = nullptr;
    uint32_t m_position = 0; // the start while writing, the end while reading
};
