#include "BCTextUtil.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

// The module this code is linked into: each module has its own string table.
extern "C" IMAGE_DOS_HEADER __ImageBase;

// Read from the string table itself: LoadStringA copies into a buffer of a fixed size, and only
// the wide form is documented to hand out the resource with a zero size. Strings sit in blocks
// of 16 (block id / 16 + 1), each a 16-bit length and that many UTF-16 characters.
std::string LoadResourceString(unsigned int id)
{
    HMODULE module = reinterpret_cast<HMODULE>(&__ImageBase);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id / 16 + 1), RT_STRING);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const WORD* block = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
    if (!block)
        return std::string();
    const size_t words = SizeofResource(module, found) / sizeof(WORD);
    size_t at = 0;
    for (unsigned int i = 0; i < id % 16 && at < words; ++i)
        at += 1 + static_cast<size_t>(block[at]);
    if (at >= words || block[at] == 0 || block[at] > words - at - 1)
        return std::string();
    const auto* text = reinterpret_cast<const wchar_t*>(block + at + 1);
    const int length = block[at];
    int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string narrow(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, &narrow[0], bytes, nullptr, nullptr);
    return narrow;
}

namespace {

bool AllDigits(const char* text)
{
    if (!text || !*text)
        return false;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
    }
    return true;
}

void ShowFieldError(HWND owner, const char* message)
{
    MessageBoxA(owner, message, "Kiv", MB_OK | MB_ICONERROR);
}

} // namespace

int ValidateNumberField(const char* text, const char* fieldName, int min, int max, HWND owner)
{
    char message[512];
    const char* name = fieldName ? fieldName : "";
    if (!AllDigits(text)) {
        if (owner) {
            std::snprintf(message, sizeof message, "The field %s is not a valid number", name);
            ShowFieldError(owner, message);
        }
        return 0;
    }
    // Wide conversion, so that a long digit string counts as out of range instead of wrapping.
    errno = 0;
    unsigned long long value = std::strtoull(text, nullptr, 10);
    bool inRange = errno != ERANGE && value <= static_cast<unsigned long long>(INT32_MAX) &&
              static_cast<long long>(value) >= min && static_cast<long long>(value) <= max;
    if (!inRange) {
        if (owner) {
            std::snprintf(message, sizeof message, "The field %s is out of range (%d-%d)", name,
                          min, max);
            ShowFieldError(owner, message);
        }
        return 0;
    }
    return 1;
}
