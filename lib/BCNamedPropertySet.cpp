#include "BCNamedPropertySet.h"

#include "BCPropertyValue.h"
#include "BCTextUtil.h"

#include <string>

BCNamedPropertySet::BCNamedPropertySet(const char* name) : m_name(StrDupOrNull(name)) {}

BCNamedPropertySet::~BCNamedPropertySet() {
    // The defaults go first, while their descriptors still exist; the map is left empty so
    // the base class has nothing more to delete.
    DeleteValues();
    m_descriptors.DeleteAll();
    delete[] m_name;
}

BCPropertyValue* BCNamedPropertySet::Enter(BCPropertyDescriptor* descriptor) {
    m_descriptors.Add(descriptor);
    BCPropertyValue* value = descriptor->GetDefaultValue();
    PutValue(value);
    return value;
}

BCPropertyValue* BCNamedPropertySet::AddProperty(const char* name, bool persistent, int32_t type,
                                                 BCPropertyMemberHook setHook,
                                                 BCPropertyMemberHook getHook,
                                                 BCPropertyInitFunction init) {
    BCPropertyHandler* handler = nullptr;
    if (setHook || getHook || init)
        handler = new BCPropertyHooks(init, setHook, getHook);
    return Enter(new BCPropertyDescriptor(name, persistent, type, handler, this));
}

template <class Store>
void BCNamedPropertySet::DefineMembers(const char* name, int count, int32_t type, bool persistent,
                                       BCPropertyMemberHook setHook, BCPropertyMemberHook getHook,
                                       BCPropertyInitFunction init, Store store) {
    for (int i = 0; i < count; ++i) {
        std::string member = i == 0 ? std::string(name) : name + std::to_string(i);
        store(*AddProperty(member.c_str(), persistent, type, setHook, getHook, init));
    }
}

void BCNamedPropertySet::DefineUChar(const char* name, uint8_t value, int count) {
    DefineMembers(name, count, BCPT_UCHAR, true, nullptr, nullptr, nullptr,
                  [value](BCPropertyValue& v) { v.SetUChar(value); });
}

void BCNamedPropertySet::DefineBool(const char* name, uint8_t value, int count) {
    DefineMembers(name, count, BCPT_UCHAR, true, nullptr, nullptr, nullptr,
                  [value](BCPropertyValue& v) { v.SetBool(value); });
}

void BCNamedPropertySet::DefineShort(const char* name, int16_t value, int count) {
    DefineMembers(name, count, BCPT_SHORT, true, nullptr, nullptr, nullptr,
                  [value](BCPropertyValue& v) { v.SetShort(value); });
}

void BCNamedPropertySet::DefineInt(const char* name, int32_t value, int count) {
    DefineMembers(name, count, BCPT_INT, true, nullptr, nullptr, nullptr,
                  [value](BCPropertyValue& v) { v.SetInt(value); });
}

void BCNamedPropertySet::DefineUInt(const char* name, uint32_t value, int count) {
    DefineMembers(name, count, BCPT_UINT, true, nullptr, nullptr, nullptr,
                  [value](BCPropertyValue& v) { v.SetUInt(value); });
}

void BCNamedPropertySet::DefineLong(const char* name, int32_t value, int count) {
    DefineMembers(name, count, BCPT_INT, true, nullptr, nullptr, nullptr,
                  [value](BCPropertyValue& v) { v.SetLong(value); });
}

void BCNamedPropertySet::DefineULong(const char* name, uint32_t value, int count) {
    DefineMembers(name, count, BCPT_UINT, true, nullptr, nullptr, nullptr,
                  [value](BCPropertyValue& v) { v.SetULong(value); });
}

void BCNamedPropertySet::DefineString(const char* name, const char* value, int count) {
    DefineMembers(name, count, BCPT_STRING, true, nullptr, nullptr, nullptr,
                  [value](BCPropertyValue& v) { v.SetString(value); });
}

void BCNamedPropertySet::DefineHookedString(const char* name, const char* value,
                                            BCPropertyMemberHook setHook,
                                            BCPropertyMemberHook getHook,
                                            BCPropertyInitFunction init, int count) {
    DefineMembers(name, count, BCPT_STRING, true, setHook, getHook, init,
                  [value, getHook](BCPropertyValue& v) {
                      if (!getHook)
                          v.SetString(value);
                  });
}

void BCNamedPropertySet::DefineTransientString(const char* name, const char* value,
                                               BCPropertyMemberHook setHook,
                                               BCPropertyMemberHook getHook,
                                               BCPropertyInitFunction init, int count) {
    DefineMembers(name, count, BCPT_STRING, false, setHook, getHook, init,
                  [value, getHook](BCPropertyValue& v) {
                      if (!getHook)
                          v.SetString(value);
                  });
}

BCVectorPropertyDescriptor* BCNamedPropertySet::AddVector(bool persistent, const char* name,
                                                          int32_t elementType) {
    auto* descriptor = new BCVectorPropertyDescriptor(name, persistent, elementType, this);
    Enter(descriptor);
    return descriptor;
}

void BCNamedPropertySet::DefineStringVector(bool persistent, const char* name,
                                            const char* elementDefault) {
    AddVector(persistent, name, BCPT_STRING)
        ->GetElementDescriptor()
        ->GetDefaultValue()
        ->SetString(elementDefault);
}

void BCNamedPropertySet::DefineSetVector(bool persistent, const char* name,
                                         BCPropertySet* prototype) {
    AddVector(persistent, name, BCPT_PROPERTYSET)
        ->GetElementDescriptor()
        ->GetDefaultValue()
        ->SetPropertySet(prototype);
}

void BCNamedPropertySet::InitDefaults() {
    for (BCPropertyDescriptor* descriptor : m_descriptors)
        descriptor->InitDefault();
}
