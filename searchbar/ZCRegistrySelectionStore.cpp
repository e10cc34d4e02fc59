#include "ZCRegistrySelectionStore.h"

#include "BCRegistry.h"

#include <windows.h>

namespace {

constexpr char kSelectionsKey[] = "Websearch";

} // namespace

std::string ZCRegistrySelectionStore::OwnerKey(int32_t ownerNumber) {
    return "Software\\Velmorane\\Kiv\\Owners\\" + std::to_string(ownerNumber) + "\\";
}

ZCRegistrySelectionStore::ZCRegistrySelectionStore(int32_t ownerNumber)
    : m_prefsKey(PrefsKey(ownerNumber)) {}

bool ZCRegistrySelectionStore::Read(const std::string& groupName, std::string& toolName) {
    // The helpers join base and sub path as they are.
    const std::string base = m_prefsKey + "\\";
    char text[kZCSelectionTextSize] = "";
    if (!RegReadString(HKEY_CURRENT_USER, base.c_str(), kSelectionsKey, groupName.c_str(), text,
                       sizeof text))
        return false;
    toolName = text;
    return true;
}

void ZCRegistrySelectionStore::Replace(
    const std::vector<std::pair<std::string, std::string>>& selections) {
    // The owner's key is made when it is not there yet, so a first run keeps its choices too.
    BCRegKey prefs;
    if (!prefs.CreatePath(HKEY_CURRENT_USER, m_prefsKey.c_str()))
        return;
    prefs.Close();
    const std::string path = m_prefsKey + "\\" + kSelectionsKey;
    RegDeleteKeyTree(HKEY_CURRENT_USER, path.c_str());
    BCRegKey key;
    if (!key.CreatePath(HKEY_CURRENT_USER, path.c_str()))
        return;
    for (const auto& [group, tool] : selections)
        key.WriteString(group.c_str(), tool.c_str());
}
