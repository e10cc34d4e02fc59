// Property sets: an instance holds own values and falls back to its parent schema's defaults.
#pragma once

#include "BCPropertyContainer.h"
#include "BCVector.h"

#include <cstring>
#include <map>

class BCPropertyOwner;

struct BCPropertyNameLess {
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

class BCPropertySet : public BCPropertyContainer {
public:
    // Keyed by the descriptor's name text (not copied), in byte order.
    using ValueMap = std::map<const char*, BCPropertyValue*, BCPropertyNameLess>;

    BCPropertySet();
    explicit BCPropertySet(BCPropertySet* parent);
    ~BCPropertySet() override;
    BCPropertySet(const BCPropertySet&) = delete;
    BCPropertySet& operator=(const BCPropertySet&) = delete;

    void Serialize(BCStream& stream, uint32_t mode) override;

    BCPropertyValue* GetProperty(const char* name) override;
    BCPropertyValue* GetOwnProperty(const char* name) override;
    BCPropertyValue* FindProperty(const char* name, BCPropertySet** setOut) override;
    void Dump(std::string* target, const char* indent) override;
    void Clear() override;
    void ResetProperty(const char* name) override;
    void ReplaySetHooks(bool includeDefaults) override;
    bool IsModified() override;
    void SetModified(bool modified) override;
    void AddListener(BCPropertyListener* listener) override;
    void RemoveListener(BCPropertyListener* listener) override;
    virtual const char* GetName() { return nullptr; }
    virtual void NotifyListeners(BCPropertyValue* value, int32_t kind);
    // The object whose member functions the hooks of this set's values call; none here.
    virtual BCPropertyOwner* GetOwnerObject() { return nullptr; }

    BCPropertyValue* FindOwnProperty(const char* name) const;
    void CopyFrom(const BCPropertySet& source);
    bool Equals(BCPropertySet& other, bool persistentOnly);

    BCPropertySet* GetParent() const { return m_parent; }
    const ValueMap& GetValues() const { return m_values; }
    int32_t GetListenerCount() const { return m_listeners.GetCount(); }

protected:
    // Enters a value under its descriptor's name, deleting one it replaces.
    void PutValue(BCPropertyValue* value);
    // Deletes every own value.
    void DeleteValues();

private:
    friend class BCPropertySerializer;

    BCVector<BCPropertyListener*> m_listeners;
    bool m_modified = false;
    ValueMap m_values;
    BCPropertySet* m_parent;
};

// A set whose hooks reach an owner object.
class BCOwnedPropertySet : public BCPropertySet {
public:
    BCOwnedPropertySet() = default;
    explicit BCOwnedPropertySet(BCPropertySet* parent, BCPropertyOwner* owner = nullptr)
        : BCPropertySet(parent), m_ownerObject(owner) {}

    BCPropertyOwner* GetOwnerObject() override { return m_ownerObject; }
    void SetOwnerObject(BCPropertyOwner* owner) { m_ownerObject = owner; }

private:
    BCPropertyOwner* m_ownerObject = nullptr;
};
