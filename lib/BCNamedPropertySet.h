// A schema: defines properties and holds their default values.
#pragma once

#include "BCPropertyDescriptor.h"
#include "BCPropertySet.h"

class BCNamedPropertySet : public BCOwnedPropertySet {
public:
    explicit BCNamedPropertySet(const char* name = nullptr);
    ~BCNamedPropertySet() override;

    const char* GetName() override { return m_name; }

    // Defines one property and returns its (empty) default value. A hook handler is made only
    // when at least one of the three functions is given.
    BCPropertyValue* AddProperty(const char* name, bool persistent, int32_t type,
                                 BCPropertyMemberHook setHook = nullptr,
                                 BCPropertyMemberHook getHook = nullptr,
                                 BCPropertyInitFunction init = nullptr);

    // Each defines count persistent properties: name, then name1 ... name<count-1>.
    void DefineUChar(const char* name, uint8_t value, int count = 1);
    void DefineBool(const char* name, uint8_t value, int count = 1);
    void DefineShort(const char* name, int16_t value, int count = 1);
    void DefineInt(const char* name, int32_t value, int count = 1);
    void DefineUInt(const char* name, uint32_t value, int count = 1);
    void DefineLong(const char* name, int32_t value, int count = 1);
    void DefineULong(const char* name, uint32_t value, int count = 1);
    void DefineString(const char* name, const char* value, int count = 1);
    // The default text is stored only when there is no get hook.
    void DefineHookedString(const char* name, const char* value, BCPropertyMemberHook setHook,
                            BCPropertyMemberHook getHook, BCPropertyInitFunction init,
                            int count = 1);
    void DefineTransientString(const char* name, const char* value, BCPropertyMemberHook setHook,
                               BCPropertyMemberHook getHook, BCPropertyInitFunction init,
                               int count = 1);
    // Vectors start without a list; the element default is the text or the prototype set.
    void DefineStringVector(bool persistent, const char* name, const char* elementDefault);
    void DefineSetVector(bool persistent, const char* name, BCPropertySet* prototype);

    // Runs every property's init function on its default, in order of definition.
    void InitDefaults();

    const BCPtrVector<BCPropertyDescriptor>& GetDescriptors() const { return m_descriptors; }

private:
    BCPropertyValue* Enter(BCPropertyDescriptor* descriptor);
    BCVectorPropertyDescriptor* AddVector(bool persistent, const char* name, int32_t elementType);
    template <class Store>
    void DefineMembers(const char* name, int count, int32_t type, bool persistent,
                       BCPropertyMemberHook setHook, BCPropertyMemberHook getHook,
                       BCPropertyInitFunction init, Store store);

    char* m_name;
    BCPtrVector<BCPropertyDescriptor> m_descriptors;
};
