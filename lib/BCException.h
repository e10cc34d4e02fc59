// The class library's error: a code; 1 is every stream and format error, 0 the base of the
// property errors.
#pragma once

#include <cstdint>

class BCException {
public:
    explicit BCException(int32_t code) : m_code(code) {}
    virtual ~BCException() = default;
    int32_t GetCode() const { return m_code; }

private:
    int32_t m_code;
};

enum : int32_t { BCE_PROPERTY = 0, BCE_STREAM = 1 };
