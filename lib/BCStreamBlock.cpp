#include "BCStreamBlock.h"

#include "BCException.h"

void BCStreamBlock::BeginWrite(ZIOutputStream& stream) {
    m_stream = &stream;
    m_position = stream.GetPosition();
    stream.Write2(static_cast<uint16_t>(0xFFFF));
}

void BCStreamBlock::EndWrite() {
    auto& stream = static_cast<ZIOutputStream&>(*m_stream);
    uint32_t end = stream.GetPosition();
    uint32_t length = end - m_position - 2;
    // A reader takes the length as signed: a longer block could not be read back.
    if (length > 0x7FFF)
        throw BCException(BCE_STREAM);
    stream.SetPosition(m_position);
    stream.Write2(static_cast<uint16_t>(length));
    stream.SetPosition(end);
}

void BCStreamBlock::BeginRead(ZIInputStream& stream) {
    m_stream = &stream;
    int16_t length;
    stream.Read2(&length);
    uint32_t start = stream.GetPosition();
    // Blocks come from other clients: one that ends before it starts or after the data ends is
    // refused instead of sending the reader back over fields it has read.
    if (length < 0 || !stream.SetPosition(start + static_cast<uint32_t>(length))) {
        stream.SetPosition(start - 2);
        throw BCException(BCE_STREAM);
    }
    stream.SetPosition(start);
    m_position = start + static_cast<uint32_t>(length);
}

void BCStreamBlock::EndRead() {
    if (m_stream)
        m_stream->SetPosition(m_position);
}
