// One current value of a property inside a property set: typed access with the cast rule,
// narrowing, vectors, nested sets, comparison and change notification.
#pragma once

#include "BCPropertyDescriptor.h"
#include "BCPropertyTypes.h"
#include "BCVector.h"

#include <cstdint>
#include <string>

struct IUnknown;
class BCPropertyValue;

using BCPropertyValueList = BCPtrVector<BCPropertyValue>;

// The most elements a vector value holds. Element counts and indices cross the settings face as
// 16-bit numbers, as the stored form's string lengths are: a vector never grows past what they
// can name, whatever index a path asks for.
constexpr int32_t BC_MAX_VECTOR_ELEMENTS = 32767;

class BCPropertyValue {
public:
    // Unless skipDefault is set, starts as a copy of the descriptor's default value.
    BCPropertyValue(bool skipDefault, BCPropertyDescriptor* descriptor, BCPropertySet* owner);
    BCPropertyValue(const BCPropertyValue& other);
    // A copy that belongs to another set.
    static BCPropertyValue* CopyWithOwner(const BCPropertyValue& other, BCPropertySet* newOwner);
    virtual ~BCPropertyValue();
    BCPropertyValue& operator=(const BCPropertyValue&) = delete;

    const char* GetName() const { return m_descriptor->GetName(); }
    int32_t GetType() const { return m_descriptor->GetType(); }
    bool IsPersistent() const { return m_descriptor->IsPersistent(); }
    bool HasRange() const { return m_descriptor->HasRange(); }
    int32_t GetMin() const { return m_descriptor->GetMin(); }
    int32_t GetMax() const { return m_descriptor->GetMax(); }
    BCPropertyDescriptor* GetDescriptor() const { return m_descriptor; }
    BCPropertySet* GetOwner() const { return m_owner; }
    bool IsBusy() const { return m_busy; }
    void SetBusy(bool busy) { m_busy = busy; }

    // Getters: cast from the property's type, then the get hook, then the stored bits.
    uint8_t GetUChar();
    int16_t GetShort();
    uint16_t GetUShort();
    int32_t GetInt();
    uint32_t GetUInt();
    const char* GetString(); // owned by the value; may be null
    BCPropertySet* GetPropertySet();
    double GetDouble();
    const uint8_t* GetGuid(); // 16 bytes, or null
    IUnknown* GetUnknown();   // no reference added
    const uint8_t* GetPtr();  // u32 count, then the bytes; or null
    // No cast check: whether the value is non-zero.
    bool GetBool();

    // Setters: cast to the property's type, narrowing, then a change notification, always.
    void SetUChar(uint8_t value);
    void SetBool(uint8_t value) { SetUChar(value); }
    void SetShort(int16_t value);
    void SetUShort(uint16_t value);
    // 0 on a String, Ptr, GUID or IUnknown property clears it.
    void SetInt(int32_t value);
    void SetLong(int32_t value) { SetInt(value); }
    void SetUInt(uint32_t value);
    void SetULong(uint32_t value) { SetUInt(value); }
    void SetString(const char* text);
    void SetStdString(const std::string& text) { SetString(text.c_str()); }
    void SetPropertySet(BCPropertySet* set);
    void SetDouble(double value);
    void SetGuid(const uint8_t* guid16);
    void SetUnknown(IUnknown* unknown);
    void SetPtr(const void* bytes, uint32_t count);

    // Vector access; any other type throws BCExceptionPropertyNotVector.
    BCPropertyValueList* GetVector();
    BCPropertyValueList* GetOrCreateVector(bool create);
    int32_t GetCount();
    // On a vector grows it as needed, to at most BC_MAX_VECTOR_ELEMENTS; on a scalar 0 is the
    // value itself and i > 0 the numbered member "<name><i>" of the owner set. An index out of
    // reach throws BCExceptionPropertyDoesNotExist.
    BCPropertyValue* GetElement(int32_t index);
    // A refused index (or a full vector) throws BCExceptionPropertyDoesNotExist and changes
    // nothing.
    void InsertElement(int32_t index);
    void RemoveElement(int32_t index);

    // A value of the nested set; any other type throws BCExceptionPropertyNotPropertySet.
    BCPropertyValue* GetSubProperty(const char* name);
    BCPropertyValue* GetSubPropertyStd(const std::string& name) {
        return GetSubProperty(name.c_str());
    }

    // Plumbing for sets and serialization: the stored pointers without cast or hook.
    BCPropertySet* PeekPropertySet() const {
        return GetType() == BCPT_PROPERTYSET ? m_value.set : nullptr;
    }
    BCPropertyValueList* PeekVector() const {
        return GetType() == BCPT_VECTOR ? m_value.list : nullptr;
    }
    // A short text of the value for diagnostic listings.
    std::string DescribeValue() const;

    void CopyValue(const BCPropertyValue& source);
    void FreeValue();
    // Forgets what the value points to without releasing it (a borrowed prototype).
    void ForgetValue() { m_value.bits = 0; }
    void NotifyChanged(int32_t kind);
    bool IsOutOfRange(int32_t value) const;
    bool IsLengthOutOfRange(const char* text) const;
    // 0 when equal; negative or positive otherwise (vectors with a list are never equal).
    int ComparePropertyValues(const BCPropertyValue& other, bool persistentOnly) const;

private:
    union Bits {
        uint64_t bits;
        int32_t word;
        double number;
        char* text;
        uint8_t* block; // Ptr: u32 count then bytes; GUID: 16 bytes
        BCPropertyValueList* list;
        BCPropertySet* set;
        IUnknown* unknown;
    };
    static_assert(sizeof(Bits) == 8, "a value holds 8 bytes");

    friend class BCPropertySerializer;

private:
    void RunGetHookUnlessBusy();
    // The integer setters' shared tail: range check, compare, store, notify.
    void StoreWord(int32_t word, int32_t rangeValue);
    void MarkModified();
    // Clears a pointer-typed value for SetInt(0).
    void ClearPointerValue();
    bool HoldsPointer() const;
    BCVectorPropertyDescriptor* VectorDescriptor() const;
    BCPropertyValue* NewElement() const;

    bool m_busy = false;
    Bits m_value;
    BCPropertyDescriptor* m_descriptor;
    BCPropertySet* m_owner;
};
