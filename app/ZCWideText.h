// Texts for the chat engine: UTF-16 strings of the system's code page, owned here; and the
// blocks it takes over.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

class ZCBstr {
public:
    ZCBstr() = default;
    explicit ZCBstr(BSTR owned) : m_text(owned) {}
    ~ZCBstr() { SysFreeString(m_text); }
    ZCBstr(ZCBstr&& other) noexcept : m_text(other.m_text) { other.m_text = nullptr; }
    ZCBstr& operator=(ZCBstr&& other) noexcept;
    ZCBstr(const ZCBstr&) = delete;
    ZCBstr& operator=(const ZCBstr&) = delete;

    BSTR Get() const { return m_text; }
    bool Valid() const { return m_text != nullptr; }

private:
    BSTR m_text = nullptr;
};

// Every text that goes to the engine: without blanks at both ends, cut to ZC_MAX_ENGINE_TEXT
// characters, converted with the system code page.
ZCBstr MakeWideText(const std::string& text);
// The reverse: a UTF-16 text in the system code page.
std::string MakeAnsiText(const wchar_t* text);

// A copy for the engine, which takes over what it is sent and frees it with the COM task
// allocator; null when no memory is left.
BYTE* TaskCopy(const void* data, size_t size);
