// What the main program lends the control module for the whole run, one set per process and read
// by every frame: the preference store, the statistics block and the own messaging number. All
// on the main program's user-interface thread.
#pragma once

#include <cstdint>
#include <string>

class BCPreferenceStore;
class BCPropertyContainer;
class BCPropertyValue;
struct ZCSessionStatistics;

class ZCControlModule {
public:
    // Keeps the three values, and makes the store and client version the class library's for this
    // module: the library copy linked into the module has its own of both.
    static void Lend(BCPreferenceStore* store, ZCSessionStatistics* statistics, uint32_t ownNumber);
    static bool IsLent() { return s_store != nullptr; }

    // Null before Initialize.
    static BCPreferenceStore* Store() { return s_store; }
    static ZCSessionStatistics* Statistics() { return s_statistics; }
    static uint32_t OwnNumber() { return s_ownNumber; }
    // The main settings by key name (the store's collection); throws
    // BCExceptionPropertyDoesNotExist for an unknown name, and needs the store.
    static BCPropertyContainer& Settings();
    static BCPropertyValue* Setting(const char* name);
    // A setting's value, or the fallback before the settings are lent (or for a name they
    // lack).
    static int32_t SettingInt(const char* name, int32_t fallback);
    static uint32_t SettingUInt(const char* name, uint32_t fallback);
    static bool SettingBool(const char* name, bool fallback = false);
    static std::string SettingText(const char* name, const char* fallback);
    // A setting written; nothing is kept before the settings are lent, or for a name they lack.
    static void SetSettingInt(const char* name, int32_t value);
    static void SetSettingUInt(const char* name, uint32_t value);
    static void SetSettingText(const char* name, const std::string& value);

private:
    static BCPreferenceStore* s_store;
    static ZCSessionStatistics* s_statistics;
    static uint32_t s_ownNumber;
};
