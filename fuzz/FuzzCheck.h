// What every harness shares: a check that stops the run with the broken promise named, and a
// cursor that takes the fields of a structured input from the fuzzer's bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Not assert: the fuzz build may define NDEBUG, and a broken promise must always stop the run.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "broken promise: %s (%s:%d)\n", #condition, __FILE__, __LINE__);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// Takes values from the front of the input; past its end every value is 0 or empty.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_position >= m_size; }
    size_t Remaining() const { return m_size - m_position; }

    uint8_t U8() { return Empty() ? 0 : m_data[m_position++]; }
    // Each part in its own statement: the order of operands in one expression is not fixed.
    uint16_t U16() {
        uint16_t low = U8();
        return static_cast<uint16_t>(low | U8() << 8);
    }
    uint32_t U32() {
        uint32_t low = U16();
        return low | static_cast<uint32_t>(U16()) << 16;
    }
    bool Bool() { return U8() & 1; }

    // A u8 length (at most max), then that many bytes.
    std::vector<uint8_t> Bytes(size_t max = 255) {
        size_t count = std::min<size_t>(U8(), max);
        return Take(count);
    }
    std::string Text(size_t max = 255) {
        std::vector<uint8_t> bytes = Bytes(max);
        return std::string(bytes.begin(), bytes.end());
    }
    // A u16 length, then that many bytes.
    std::vector<uint8_t> LongBytes() { return Take(U16()); }
    std::vector<uint8_t> Take(size_t count) {
        count = std::min(count, Remaining());
        std::vector<uint8_t> bytes(m_data + m_position, m_data + m_position + count);
        m_position += count;
        return bytes;
    }
    std::vector<uint8_t> Rest() { return Take(Remaining()); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};
