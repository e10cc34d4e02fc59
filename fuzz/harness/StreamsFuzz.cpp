// The stream readers over bytes from outside: the memory stream's texts, the typed reads of the
// input adapter and the length-prefixed blocks. A refusal throws BCException (1) and leaves the
// position where it was; what is read is bounded by the bytes present and by the caller's buffer,
// and always terminated.
#include "BCException.h"
#include "BCMemoryStream.h"
#include "BCStreamAdapter.h"
#include "BCStreamBlock.h"
#include "FuzzCheck.h"

#include <cstring>
#include <memory>

namespace {

// Runs one read; a refusal must be BCException (1) and must not move the stream.
template <class Read> bool Refused(BCMemoryStream& stream, Read read) {
    uint32_t before = stream.GetPosition();
    try {
        read();
        FUZZ_CHECK(stream.GetPosition() <= stream.GetSize());
        return false;
    } catch (const BCException& error) {
        FUZZ_CHECK(error.GetCode() == BCE_STREAM);
        FUZZ_CHECK(stream.GetPosition() == before);
        return true;
    }
}

void ReadOnce(FuzzInput& input, BCMemoryStream& stream, BCInputStreamAdapter& adapter) {
    const uint32_t before = stream.GetPosition();
    const uint32_t room = stream.GetSize() - before;
    switch (input.U8() % 16) {
    case 0: {
        std::string text;
        if (!Refused(stream, [&] { stream.ReadStdString(text); })) {
            FUZZ_CHECK(text.size() <= static_cast<size_t>(BC_MAX_STRING_LENGTH));
            FUZZ_CHECK(stream.GetPosition() - before <= room);
        }
        break;
    }
    case 1: {
        size_t bufferSize = input.U8() % 80;
        std::vector<char> buffer(bufferSize + 8, '\x7F');
        if (!Refused(stream, [&] { stream.ReadStringToBuffer(buffer.data(), bufferSize); })) {
            FUZZ_CHECK(std::memchr(buffer.data(), 0, bufferSize) != nullptr);
        }
        // Nothing is written past the buffer given.
        for (size_t i = bufferSize; i < buffer.size(); ++i)
            FUZZ_CHECK(buffer[i] == '\x7F');
        break;
    }
    case 2: {
        char* text = nullptr;
        if (!Refused(stream, [&] { text = stream.ReadString(); }) && text) {
            size_t length = stream.GetPosition() - before - 2;
            FUZZ_CHECK(text[length] == '\0');
        }
        delete[] text;
        break;
    }
    case 3: {
        std::string text;
        if (!Refused(stream, [&] { stream.ReadStdCString(text); }))
            FUZZ_CHECK(text.size() <= room);
        break;
    }
    case 4: {
        char* text = nullptr;
        if (!Refused(stream, [&] { text = stream.ReadCString(); }) && text)
            FUZZ_CHECK(std::strlen(text) + 1 == stream.GetPosition() - before);
        delete[] text;
        break;
    }
    case 5: {
        size_t bufferSize = input.U8() % 80;
        std::vector<char> buffer(bufferSize + 8, '\x7F');
        if (!Refused(stream, [&] { stream.ReadCStringToBuffer(buffer.data(), bufferSize); }))
            FUZZ_CHECK(std::memchr(buffer.data(), 0, bufferSize) != nullptr);
        for (size_t i = bufferSize; i < buffer.size(); ++i)
            FUZZ_CHECK(buffer[i] == '\x7F');
        break;
    }
    case 6: {
        uint32_t count = input.U16();
        std::vector<uint8_t> buffer(count);
        if (!Refused(stream, [&] { stream.Read(buffer.data(), count); }))
            FUZZ_CHECK(stream.GetPosition() == before + count);
        break;
    }
    case 7: {
        uint32_t target = input.U32() % (stream.GetSize() + 16);
        bool moved = stream.Seek(target);
        FUZZ_CHECK(moved == (target <= stream.GetSize()));
        FUZZ_CHECK(stream.GetPosition() == (moved ? target : before));
        break;
    }
    case 8: {
        uint32_t count = input.U16();
        bool moved = stream.Skip(count);
        FUZZ_CHECK(stream.GetPosition() == (moved ? before + count : before));
        break;
    }
    case 9: {
        uint8_t width = input.U8() % 5;
        Refused(stream, [&] {
            int64_t wide;
            int32_t word;
            int16_t half;
            uint8_t byte;
            uint8_t guid[16];
            switch (width) {
            case 0:
                adapter.Read8(&wide);
                break;
            case 1:
                adapter.Read4(&word);
                break;
            case 2:
                adapter.Read2(&half);
                break;
            case 3:
                adapter.Read1(&byte);
                break;
            default:
                adapter.Read16(guid);
                break;
            }
        });
        break;
    }
    case 10: {
        uint32_t count = input.U16();
        adapter.Skip(count);
        uint32_t expected = count <= room ? before + count : before;
        FUZZ_CHECK(stream.GetPosition() == expected);
        break;
    }
    case 11: {
        // A block: its end lies within the data, and EndRead lands on it.
        BCStreamBlock block;
        if (Refused(stream, [&] { block.BeginRead(adapter); }))
            break;
        uint32_t start = stream.GetPosition();
        uint16_t length;
        std::memcpy(&length, stream.GetBuffer() + before, 2);
        FUZZ_CHECK(start == before + 2);
        FUZZ_CHECK(start + length <= stream.GetSize());
        uint32_t inside = input.U8();
        if (inside <= length)
            stream.Skip(inside);
        block.EndRead();
        FUZZ_CHECK(stream.GetPosition() == start + length);
        break;
    }
    case 12: {
        // What is written reads back the same from where it was written.
        std::string text = input.Text();
        text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
        stream.WriteStdString(text);
        FUZZ_CHECK(stream.Seek(before));
        std::string back;
        stream.ReadStdString(back);
        FUZZ_CHECK(back == text);
        break;
    }
    case 13: {
        std::vector<uint8_t> bytes = input.Bytes();
        bytes.push_back(0);
        stream.WriteCString(reinterpret_cast<const char*>(bytes.data()));
        FUZZ_CHECK(stream.Seek(before));
        char* back = stream.ReadCString();
        FUZZ_CHECK(std::strcmp(back ? back : "", reinterpret_cast<const char*>(bytes.data())) == 0);
        delete[] back;
        break;
    }
    case 14: {
        BCOutputStreamAdapter out(&stream);
        BCStreamBlock block;
        block.BeginWrite(out);
        std::vector<uint8_t> bytes = input.Bytes();
        out.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        block.EndWrite();
        FUZZ_CHECK(stream.Seek(before));
        BCStreamBlock back;
        back.BeginRead(adapter);
        back.EndRead();
        FUZZ_CHECK(stream.GetPosition() == before + 2 + bytes.size());
        break;
    }
    default: {
        char* copy = stream.CopyData();
        FUZZ_CHECK(before == 0 || std::memcmp(copy, stream.GetBuffer(), before) == 0);
        delete[] copy;
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    // The stream's bytes first, then the reads to make over them.
    std::vector<uint8_t> bytes = input.LongBytes();
    BCMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    BCInputStreamAdapter adapter(&stream);
    for (int step = 0; step < 64 && !input.Empty(); ++step)
        ReadOnce(input, stream, adapter);
    return 0;
}
