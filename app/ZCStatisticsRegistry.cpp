#include "ZCStatisticsRegistry.h"

#include "BCRegistry.h"
#include "ZCAutoLaunchSwitch.h"
#include "ZCRegistryNames.h"

#include <windows.h>

namespace {

constexpr char kStatisticsValue[] = "Statistics"; // REG_BINARY
constexpr char kStatLengthValue[] = "StatLength"; // REG_DWORD
constexpr char kSessionOnValue[] = "SessionOn";   // only in the older place
// Far more than a block of 255 link entries needs: a larger value is no block of ours.
constexpr DWORD kMaxBlockBytes = 64 * 1024;

} // namespace

ZCStatisticsRegistry::ZCStatisticsRegistry(uint32_t ownerNumber)
    : m_ownerKey(OwnerKeyPath(ownerNumber)) {}

void ZCStatisticsRegistry::DeleteOldPlace() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kZCTavelonKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    for (const char* name : {kStatisticsValue, kStatLengthValue, kSessionOnValue})
        RegDeleteValueA(key, name);
    RegCloseKey(key);
}

bool ZCStatisticsRegistry::ReadOwnerDword(const char* name, uint32_t& value) const {
    DWORD read = 0;
    if (!RegReadDword(HKEY_CURRENT_USER, m_ownerKey.c_str(), "", name, &read))
        return false;
    value = read;
    return true;
}

bool ZCStatisticsRegistry::ReadLength(uint32_t& length) {
    return ReadOwnerDword(kStatLengthValue, length);
}

bool ZCStatisticsRegistry::ReadBlock(std::vector<uint8_t>& bytes) {
    DWORD size = 0;
    if (!RegReadBinary(HKEY_CURRENT_USER, m_ownerKey.c_str(), "", kStatisticsValue, nullptr,
                       &size) ||
        size > kMaxBlockBytes)
        return false;
    bytes.assign(size, 0);
    if (size == 0)
        return true;
    DWORD read = size;
    if (!RegReadBinary(HKEY_CURRENT_USER, m_ownerKey.c_str(), "", kStatisticsValue, bytes.data(),
                       &read))
        return false;
    bytes.resize(read < size ? read : size);
    return true;
}

bool ZCStatisticsRegistry::WriteLength(uint32_t length) {
    return RegWriteDword(HKEY_CURRENT_USER, m_ownerKey.c_str(), "", kStatLengthValue, length) != 0;
}

bool ZCStatisticsRegistry::WriteBlock(const std::vector<uint8_t>& bytes) {
    return RegWriteBinary(HKEY_CURRENT_USER, m_ownerKey.c_str(), "", kStatisticsValue, bytes.data(),
                          static_cast<DWORD>(bytes.size())) != 0;
}

bool ZCStatisticsRegistry::ReadQuitOK(uint32_t& value) {
    return ReadOwnerDword(kZCQuitOKValue, value);
}

bool ZCStatisticsRegistry::AutoLaunchOn() {
    return ReadAutoLaunchSwitch();
}

void ZCStatisticsRegistry::Now(uint8_t (&date)[ZSTAT_DATE_SIZE]) {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    date[0] = static_cast<uint8_t>(now.wMonth);
    date[1] = static_cast<uint8_t>(now.wDay);
    date[2] = static_cast<uint8_t>(now.wYear - 1900);
    date[3] = static_cast<uint8_t>(now.wHour);
    date[4] = static_cast<uint8_t>(now.wMinute);
}

uint32_t ZCStatisticsRegistry::Tick() {
    return GetTickCount();
}
