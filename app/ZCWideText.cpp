#include "ZCWideText.h"

#include "ZCDispatcherProtocol.h"
#include "ZCText.h"

#include <objbase.h>

#include <cstring>
#include <vector>

ZCBstr& ZCBstr::operator=(ZCBstr&& other) noexcept {
    if (this != &other) {
        SysFreeString(m_text);
        m_text = other.m_text;
        other.m_text = nullptr;
    }
    return *this;
}

BYTE* TaskCopy(const void* data, size_t size) {
    BYTE* block = static_cast<BYTE*>(CoTaskMemAlloc(size));
    if (block && size)
        std::memcpy(block, data, size);
    return block;
}

ZCBstr MakeWideText(const std::string& text) {
    std::string trimmed = TrimBlanks(text);
    int length = trimmed.empty()
                     ? 0
                     : MultiByteToWideChar(CP_ACP, 0, trimmed.data(),
                                           static_cast<int>(trimmed.size()), nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(length) + 1, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, trimmed.data(), static_cast<int>(trimmed.size()),
                            wide.data(), length);
    // Cut after the conversion, so a double-byte character is never split.
    UINT kept = static_cast<UINT>(length) < ZC_MAX_ENGINE_TEXT ? static_cast<UINT>(length)
                                                               : ZC_MAX_ENGINE_TEXT;
    return ZCBstr(SysAllocStringLen(wide.data(), kept));
}

std::string MakeAnsiText(const wchar_t* text) {
    if (!text || !*text)
        return std::string();
    int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return std::string();
    std::vector<char> narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), size, nullptr, nullptr);
    return std::string(narrow.data());
}
