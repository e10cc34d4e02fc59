// The tool chosen per group, under the owner's key:
// HKCU "Software\Velmorane\Kiv\Owners\<owner>\Prefs\Websearch", one text value per group.
#pragma once

#include "ZCSearchEngine.h"

#include <cstdint>
#include <string>

class ZCRegistrySelectionStore : public ZISearchSelectionStore {
public:
    explicit ZCRegistrySelectionStore(int32_t ownerNumber);

    bool Read(const std::string& groupName, std::string& toolName) override;
    void Replace(const std::vector<std::pair<std::string, std::string>>& selections) override;

    // "Software\Velmorane\Kiv\Owners\<owner>\", and its "Prefs" key where the bar keeps its
    // values.
    static std::string OwnerKey(int32_t ownerNumber);
    static std::string PrefsKey(int32_t ownerNumber) { return OwnerKey(ownerNumber) + "Prefs"; }

private:
    std::string m_prefsKey;
};
