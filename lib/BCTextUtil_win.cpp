#include "BCTextUtil.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

// The module this code is linked into: each module has its own string table.
extern "C" IMAGE_DOS_HEADER __ImageBase;

std::string LoadResourceString(unsigned int id)
{
    HINSTANCE module = reinterpret_cast<HINSTANCE>(&__ImageBase);
    const char* text = nullptr;
    // With a zero buffer size LoadString hands out a pointer into the resource itself.
    int length = LoadStringA(module, id, reinterpret_cast<LPSTR>(&text), 0);
    if (length > 0 && text)
        return std::string(text, static_cast<size_t>(length));
    char buffer[4096];
    length = LoadStringA(module, id, buffer, sizeof buffer);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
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
