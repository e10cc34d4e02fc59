#include "ZCControlModule.h"

#include "BCPreferenceStore.h"
#include "BCSerializedObject.h"

BCPreferenceStore* ZCControlModule::s_store = nullptr;
ZCSessionStatistics* ZCControlModule::s_statistics = nullptr;
uint32_t ZCControlModule::s_ownNumber = 0;

namespace {

// The version this system stamps into everything it serializes.
constexpr uint16_t kClientVersion = 1;

} // namespace

void ZCControlModule::Lend(BCPreferenceStore* store, ZCSessionStatistics* statistics,
                           uint32_t ownNumber) {
    s_store = store;
    s_statistics = statistics;
    s_ownNumber = ownNumber;
    // Without these the module's first serialized write would show the missing-version box and
    // write version 0, and its own-information stores would copy from no settings.
    BCSerializedObject::SetKivClientVersion(kClientVersion);
    BCPreferenceStore::SetModuleStore(store);
}

BCPropertyContainer& ZCControlModule::Settings() {
    return s_store->GetCollection();
}

BCPropertyValue* ZCControlModule::Setting(const char* name) {
    return Settings().GetOwnProperty(name);
}
