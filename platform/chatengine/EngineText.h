// The engine's texts: UTF-16 from the program, ANSI on the wire, at most 255 characters.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class EngineText {
public:
    static constexpr size_t kMaxChars = 255;

    // The text in the system code page, cut to 255 characters and 255 bytes; null gives "".
    // Reads no further than 256 characters of the input.
    static std::string ToAnsi(const wchar_t* text);
    // A dotted IPv4 address ("a.b.c.d", each 0-255) in host byte order.
    static bool ParseDotted(const std::string& text, uint32_t& address);
};
