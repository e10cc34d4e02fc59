// What property sets and collections of sets have in common: lookup by name, reset, modified
// flag and listeners.
#pragma once

#include "BCSerializedObject.h"

#include <memory>
#include <string>

class BCPropertyValue;
class BCPropertySet;
class BCPropertyListener;

class BCPropertyContainer : public BCSerializedObject {
public:
    // The own value, else the default; throws BCExceptionPropertyDoesNotExist for unknown names.
    virtual BCPropertyValue* GetProperty(const char* name) = 0;
    // The own value, created from the default when missing; what every reader and writer uses.
    virtual BCPropertyValue* GetOwnProperty(const char* name) = 0;
    // The value or default of that name and the set that reported it; null when unknown.
    virtual BCPropertyValue* FindProperty(const char* name, BCPropertySet** setOut) = 0;
    // A diagnostic listing appended to target (nothing when target is null).
    virtual void Dump(std::string* target, const char* indent) = 0;
    virtual void Clear() = 0;
    virtual void ResetProperty(const char* name) = 0;
    virtual void ReplaySetHooks(bool includeDefaults) = 0;
    virtual bool IsModified() = 0;
    virtual void SetModified(bool modified) = 0;
    virtual void AddListener(BCPropertyListener* listener) = 0;
    virtual void RemoveListener(BCPropertyListener* listener) = 0;
    virtual void ReservedHook(void* argument) {}

    // Expires when the container is destroyed: how something that holds no reference to it (a
    // settings object of another module's) learns that it is gone.
    std::weak_ptr<void> GetLifeToken() {
        if (!m_life)
            m_life = std::make_shared<char>(0);
        return m_life;
    }

private:
    std::shared_ptr<char> m_life;
};
