#include "ZCRegistry.h"

#include "ZCRegistryNames.h"

#include <vector>

ZCRegistryKey::~ZCRegistryKey() {
    if (m_key)
        RegCloseKey(m_key);
}

bool ZCRegistryKey::Open(HKEY root, const std::string& path, REGSAM access) {
    if (m_key)
        RegCloseKey(m_key);
    m_key = nullptr;
    return RegOpenKeyExA(root, path.c_str(), 0, access, &m_key) == ERROR_SUCCESS;
}

bool ZCRegistryKey::Create(HKEY root, const std::string& path) {
    if (m_key)
        RegCloseKey(m_key);
    m_key = nullptr;
    return RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &m_key,
                           nullptr) == ERROR_SUCCESS;
}

bool ZCRegistryKey::ReadDword(const char* name, DWORD& value) const {
    DWORD type = 0, data = 0, size = sizeof data;
    if (!m_key ||
        RegQueryValueExA(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof data)
        return false;
    value = data;
    return true;
}

bool ZCRegistryKey::WriteDword(const char* name, DWORD value) {
    return m_key && RegSetValueExA(m_key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                   sizeof value) == ERROR_SUCCESS;
}

bool ZCRegistryKey::ReadString(const char* name, size_t maxBytes, std::string& value) const {
    DWORD type = 0, size = 0;
    if (!m_key || RegQueryValueExA(m_key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ) || size > maxBytes)
        return false;
    std::vector<char> data(size + 1, 0);
    if (RegQueryValueExA(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &size) != ERROR_SUCCESS ||
        size > maxBytes)
        return false;
    // The stored bytes need not end with a NUL.
    data[size] = 0;
    value = data.data();
    return true;
}

bool WriteQuitOK(uint32_t ownerNumber, DWORD value) {
    ZCRegistryKey key;
    return key.Create(HKEY_CURRENT_USER, OwnerKeyPath(ownerNumber)) &&
           key.WriteDword(kZCQuitOKValue, value);
}

bool ReadQuitOK(uint32_t ownerNumber, DWORD& value) {
    ZCRegistryKey key;
    return key.Open(HKEY_CURRENT_USER, OwnerKeyPath(ownerNumber), KEY_READ) &&
           key.ReadDword(kZCQuitOKValue, value);
}
