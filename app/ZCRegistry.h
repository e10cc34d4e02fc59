// The few registry values of the program, under HKEY_CURRENT_USER.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// An open registry key, closed when the object goes.
class ZCRegistryKey {
public:
    ZCRegistryKey() = default;
    ~ZCRegistryKey();
    ZCRegistryKey(const ZCRegistryKey&) = delete;
    ZCRegistryKey& operator=(const ZCRegistryKey&) = delete;

    bool Open(HKEY root, const std::string& path, REGSAM access);
    bool Create(HKEY root, const std::string& path);
    HKEY Handle() const { return m_key; }

    bool ReadDword(const char* name, DWORD& value) const;
    bool WriteDword(const char* name, DWORD value);
    // A REG_SZ value of at most maxBytes bytes with its NUL.
    bool ReadString(const char* name, size_t maxBytes, std::string& value) const;

private:
    HKEY m_key = nullptr;
};

// "QuitOK" under the owner's key.
bool WriteQuitOK(uint32_t ownerNumber, DWORD value);
bool ReadQuitOK(uint32_t ownerNumber, DWORD& value);
