// A group of sets in which a property is found by name in the first set that knows it.
#pragma once

#include "BCPropertyContainer.h"
#include "BCVector.h"

class BCPropertySetCollection : public BCPropertyContainer {
public:
    BCPropertySetCollection() = default;
    BCPropertySetCollection(const BCPropertySetCollection&) = delete;
    BCPropertySetCollection& operator=(const BCPropertySetCollection&) = delete;

    // Version, child count, then each child's form. Reading lets the existing children read
    // themselves in order.
    void Serialize(BCStream& stream, uint32_t mode) override;

    // The children are not owned.
    void Add(BCPropertyContainer* child) { m_children.Add(child); }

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

    int32_t GetChildCount() const { return m_children.GetCount(); }
    BCPropertyContainer* GetChild(int32_t index) const { return m_children[index]; }

private:
    // The value and the set that reported it, or BCExceptionPropertyDoesNotExist.
    BCPropertyValue* Require(const char* name, BCPropertySet** setOut);

    BCVector<BCPropertyContainer*> m_children;
};
