// What a schema knows about one property: name, type, persistence, optional range and hooks, and
// the default value (which the schema's map owns).
#pragma once

#include <cstdint>

class BCPropertyValue;
class BCPropertySet;
class BCNamedPropertySet;

// Base of the objects whose member functions a set's hooks call (the object a
// BCOwnedPropertySet records).
class BCPropertyOwner {
public:
    virtual ~BCPropertyOwner() = default;
};

using BCPropertyInitFunction = void (*)(BCPropertyValue& value);
using BCPropertyMemberHook = void (BCPropertyOwner::*)(BCPropertyValue& value);

// A member function of an owner class as a hook.
template <class Owner> BCPropertyMemberHook BCHook(void (Owner::*function)(BCPropertyValue&)) {
    return static_cast<BCPropertyMemberHook>(function);
}

class BCPropertyHandler {
public:
    virtual ~BCPropertyHandler() = default;
    virtual void OnInit(BCPropertyValue& defaultValue) = 0;
    virtual void OnSet(BCPropertyValue& value) = 0;
    virtual void OnGet(BCPropertyValue& value) = 0;
    virtual bool HasGetHook() = 0;
    virtual bool HasSetHook() = 0;
};

// Init function, and set and get hooks called on the owner object of the set holding the value.
class BCPropertyHooks : public BCPropertyHandler {
public:
    BCPropertyHooks(BCPropertyInitFunction init, BCPropertyMemberHook set, BCPropertyMemberHook get)
        : m_init(init), m_set(set), m_get(get) {}
    void OnInit(BCPropertyValue& defaultValue) override;
    void OnSet(BCPropertyValue& value) override;
    void OnGet(BCPropertyValue& value) override;
    bool HasGetHook() override { return m_get != nullptr; }
    bool HasSetHook() override { return m_set != nullptr; }

private:
    void CallOnOwner(BCPropertyMemberHook hook, BCPropertyValue& value);

    BCPropertyInitFunction m_init;
    BCPropertyMemberHook m_set;
    BCPropertyMemberHook m_get;
};

class BCPropertyDescriptor {
public:
    // Takes ownership of the handler. Creates the empty default value, owned by the schema.
    BCPropertyDescriptor(const char* name, bool persistent, int32_t type,
                         BCPropertyHandler* handler, BCNamedPropertySet* owner);
    virtual ~BCPropertyDescriptor();
    BCPropertyDescriptor(const BCPropertyDescriptor&) = delete;
    BCPropertyDescriptor& operator=(const BCPropertyDescriptor&) = delete;

    const char* GetName() const { return m_name; }
    bool IsPersistent() const { return m_persistent; }
    int32_t GetType() const { return m_type; }
    BCPropertyHandler* GetHandler() const { return m_handler; }
    BCPropertyValue* GetDefaultValue() const { return m_defaultValue; }
    BCNamedPropertySet* GetOwner() const { return m_owner; }
    bool HasRange() const { return m_range; }
    int32_t GetMin() const { return m_min; }
    int32_t GetMax() const { return m_max; }
    // The schemas of this system attach no ranges; the settings interface can report one.
    void SetRange(int32_t min, int32_t max);

    void InitDefault();
    void RunSetHook(BCPropertyValue& value);
    void RunGetHook(BCPropertyValue& value);
    bool HasGetHook() const { return m_handler && m_handler->HasGetHook(); }
    bool HasSetHook() const { return m_handler && m_handler->HasSetHook(); }

private:
    char* m_name;
    bool m_persistent;
    int32_t m_type;
    BCPropertyHandler* m_handler;
    BCPropertyValue* m_defaultValue;
    BCNamedPropertySet* m_owner;
    bool m_range = false;
    int32_t m_min = 0;
    int32_t m_max = 0;
};

// A vector property: its element descriptor "element" gives type and default of every element.
class BCVectorPropertyDescriptor : public BCPropertyDescriptor {
public:
    BCVectorPropertyDescriptor(const char* name, bool persistent, int32_t elementType,
                               BCNamedPropertySet* owner);
    ~BCVectorPropertyDescriptor() override;

    BCPropertyDescriptor* GetElementDescriptor() const { return m_element; }

private:
    BCPropertyDescriptor* m_element;
};
