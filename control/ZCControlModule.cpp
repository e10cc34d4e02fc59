#include "ZCControlModule.h"

#include "BCException.h"
#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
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

namespace {

BCPropertyValue* LentSetting(const char* name) {
    if (!ZCControlModule::IsLent())
        return nullptr;
    try {
        return ZCControlModule::Setting(name);
    } catch (const BCException&) {
        return nullptr;
    }
}

} // namespace

int32_t ZCControlModule::SettingInt(const char* name, int32_t fallback) {
    BCPropertyValue* value = LentSetting(name);
    return value ? value->GetInt() : fallback;
}

uint32_t ZCControlModule::SettingUInt(const char* name, uint32_t fallback) {
    BCPropertyValue* value = LentSetting(name);
    return value ? value->GetUInt() : fallback;
}

bool ZCControlModule::SettingBool(const char* name, bool fallback) {
    BCPropertyValue* value = LentSetting(name);
    return value ? value->GetInt() != 0 : fallback;
}

std::string ZCControlModule::SettingText(const char* name, const char* fallback) {
    BCPropertyValue* value = LentSetting(name);
    const char* text = value ? value->GetString() : nullptr;
    return text ? text : fallback;
}

void ZCControlModule::SetSettingInt(const char* name, int32_t value) {
    if (BCPropertyValue* setting = LentSetting(name))
        setting->SetInt(value);
}

void ZCControlModule::SetSettingUInt(const char* name, uint32_t value) {
    if (BCPropertyValue* setting = LentSetting(name))
        setting->SetUInt(value);
}

void ZCControlModule::SetSettingText(const char* name, const std::string& value) {
    if (BCPropertyValue* setting = LentSetting(name))
        setting->SetStdString(value);
}
