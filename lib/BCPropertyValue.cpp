#include "BCPropertyValue.h"

#include "BCException.h"
#include "BCPropertySet.h"
#include "BCTextUtil.h"
#include "BCUnknown.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr uint32_t kGuidSize = 16;

// The word an integer property keeps of a value set into it.
int32_t Narrow(int32_t type, int32_t word) {
    switch (type) {
    case BCPT_UCHAR:
        return word & 0xFF;
    case BCPT_CHAR:
        return static_cast<int8_t>(word);
    case BCPT_SHORT:
        return static_cast<int16_t>(word);
    case BCPT_USHORT:
        return word & 0xFFFF;
    default:
        return word;
    }
}

uint32_t PtrCount(const uint8_t* block) {
    uint32_t count;
    std::memcpy(&count, block, 4);
    return count;
}

uint8_t* CopyPtrBlock(const uint8_t* block) {
    if (!block)
        return nullptr;
    size_t size = 4 + static_cast<size_t>(PtrCount(block));
    uint8_t* copy = new uint8_t[size];
    std::memcpy(copy, block, size);
    return copy;
}

uint8_t* CopyGuid(const uint8_t* guid) {
    if (!guid)
        return nullptr;
    uint8_t* copy = new uint8_t[kGuidSize];
    std::memcpy(copy, guid, kGuidSize);
    return copy;
}

int Sign(int64_t difference) {
    return difference > 0 ? 1 : (difference < 0 ? -1 : 0);
}

} // namespace

BCPropertyValue::BCPropertyValue(bool skipDefault, BCPropertyDescriptor* descriptor,
                                 BCPropertySet* owner)
    : m_descriptor(descriptor), m_owner(owner) {
    m_value.bits = 0;
    if (!skipDefault && descriptor->GetDefaultValue())
        CopyValue(*descriptor->GetDefaultValue());
}

BCPropertyValue::BCPropertyValue(const BCPropertyValue& other)
    : m_descriptor(other.m_descriptor), m_owner(other.m_owner) {
    m_value.bits = 0;
    CopyValue(other);
}

BCPropertyValue* BCPropertyValue::CopyWithOwner(const BCPropertyValue& other,
                                                BCPropertySet* newOwner) {
    BCPropertyValue* copy = new BCPropertyValue(true, other.m_descriptor, newOwner);
    try {
        copy->CopyValue(other);
    } catch (...) {
        delete copy;
        throw;
    }
    return copy;
}

BCPropertyValue::~BCPropertyValue() {
    FreeValue();
}

void BCPropertyValue::RunGetHookUnlessBusy() {
    if (!m_busy)
        m_descriptor->RunGetHook(*this);
}

uint8_t BCPropertyValue::GetUChar() {
    CheckPropertyCast(GetType(), BCPT_UCHAR, GetName());
    RunGetHookUnlessBusy();
    return static_cast<uint8_t>(m_value.word);
}

int16_t BCPropertyValue::GetShort() {
    CheckPropertyCast(GetType(), BCPT_SHORT, GetName());
    RunGetHookUnlessBusy();
    return static_cast<int16_t>(m_value.word);
}

uint16_t BCPropertyValue::GetUShort() {
    CheckPropertyCast(GetType(), BCPT_USHORT, GetName());
    RunGetHookUnlessBusy();
    return static_cast<uint16_t>(m_value.word);
}

int32_t BCPropertyValue::GetInt() {
    CheckPropertyCast(GetType(), BCPT_INT, GetName());
    RunGetHookUnlessBusy();
    return m_value.word;
}

uint32_t BCPropertyValue::GetUInt() {
    CheckPropertyCast(GetType(), BCPT_UINT, GetName());
    RunGetHookUnlessBusy();
    return static_cast<uint32_t>(m_value.word);
}

const char* BCPropertyValue::GetString() {
    CheckPropertyCast(GetType(), BCPT_STRING, GetName());
    RunGetHookUnlessBusy();
    return m_value.text;
}

BCPropertySet* BCPropertyValue::GetPropertySet() {
    CheckPropertyCast(GetType(), BCPT_PROPERTYSET, GetName());
    RunGetHookUnlessBusy();
    return m_value.set;
}

double BCPropertyValue::GetDouble() {
    CheckPropertyCast(GetType(), BCPT_DOUBLE, GetName());
    RunGetHookUnlessBusy();
    return m_value.number;
}

const uint8_t* BCPropertyValue::GetGuid() {
    CheckPropertyCast(GetType(), BCPT_GUID, GetName());
    RunGetHookUnlessBusy();
    return m_value.block;
}

IUnknown* BCPropertyValue::GetUnknown() {
    CheckPropertyCast(GetType(), BCPT_IUNKNOWN, GetName());
    RunGetHookUnlessBusy();
    return m_value.unknown;
}

const uint8_t* BCPropertyValue::GetPtr() {
    CheckPropertyCast(GetType(), BCPT_PTR, GetName());
    RunGetHookUnlessBusy();
    return m_value.block;
}

bool BCPropertyValue::HoldsPointer() const {
    switch (GetType()) {
    case BCPT_STRING:
    case BCPT_PTR:
    case BCPT_VECTOR:
    case BCPT_PROPERTYSET:
    case BCPT_GUID:
    case BCPT_IUNKNOWN:
        return true;
    default:
        return false;
    }
}

bool BCPropertyValue::GetBool() {
    RunGetHookUnlessBusy();
    if (GetType() == BCPT_DOUBLE)
        return !std::isnan(m_value.number) && m_value.number != 0.0;
    // The first four bytes: a pointer on the 32-bit build, which the native build widens.
    if (HoldsPointer())
        return m_value.text != nullptr;
    return m_value.word != 0;
}

void BCPropertyValue::MarkModified() {
    if (IsPersistent() && m_owner)
        m_owner->SetModified(true);
}

void BCPropertyValue::StoreWord(int32_t word, int32_t rangeValue) {
    if (HasRange() && IsOutOfRange(rangeValue))
        throw BCExceptionPropertyOutOfRange(GetName());
    int32_t kind = BCPN_SAME;
    if (word != m_value.word) {
        MarkModified();
        m_value.bits = 0;
        m_value.word = word;
        kind = BCPN_CHANGED;
    }
    NotifyChanged(kind);
}

void BCPropertyValue::SetUChar(uint8_t value) {
    CheckPropertyCast(BCPT_UCHAR, GetType(), GetName());
    // The byte is stored zero-extended whatever the property's type.
    StoreWord(value, value);
}

void BCPropertyValue::SetShort(int16_t value) {
    CheckPropertyCast(BCPT_SHORT, GetType(), GetName());
    int32_t word = Narrow(GetType(), value);
    StoreWord(word, word);
}

void BCPropertyValue::SetUShort(uint16_t value) {
    CheckPropertyCast(BCPT_USHORT, GetType(), GetName());
    int32_t word = Narrow(GetType(), value);
    StoreWord(word, word);
}

void BCPropertyValue::SetInt(int32_t value) {
    int32_t type = GetType();
    if (value == 0 &&
        (type == BCPT_STRING || type == BCPT_PTR || type == BCPT_GUID || type == BCPT_IUNKNOWN)) {
        ClearPointerValue();
        return;
    }
    CheckPropertyCast(BCPT_INT, type, GetName());
    StoreWord(Narrow(type, value), value);
}

void BCPropertyValue::SetUInt(uint32_t value) {
    CheckPropertyCast(BCPT_UINT, GetType(), GetName());
    int32_t word = Narrow(GetType(), static_cast<int32_t>(value));
    StoreWord(word, word);
}

void BCPropertyValue::ClearPointerValue() {
    int32_t kind = BCPN_SAME;
    if (GetType() == BCPT_IUNKNOWN) {
        // An interface is no saved state: clearing it never marks the set modified.
        if (m_value.unknown) {
            FreeValue();
            kind = BCPN_CHANGED;
        }
    } else {
        if (GetType() == BCPT_STRING && HasRange() && IsLengthOutOfRange(nullptr))
            throw BCExceptionPropertyOutOfRange(GetName());
        if (m_value.block) {
            MarkModified();
            FreeValue();
            kind = BCPN_CHANGED;
        }
    }
    NotifyChanged(kind);
}

void BCPropertyValue::SetString(const char* text) {
    CheckPropertyCast(BCPT_STRING, GetType(), GetName());
    if (HasRange() && IsLengthOutOfRange(text))
        throw BCExceptionPropertyOutOfRange(GetName());
    int32_t kind = BCPN_SAME;
    if (StrCmpNullSafe(m_value.text, text) != 0) {
        MarkModified();
        char* copy = StrDupOrNull(text); // before the old text goes: it may be a part of it
        delete[] m_value.text;
        m_value.text = copy;
        kind = BCPN_CHANGED;
    }
    NotifyChanged(kind);
}

void BCPropertyValue::SetDouble(double value) {
    CheckPropertyCast(BCPT_DOUBLE, GetType(), GetName());
    double old = m_value.number;
    int32_t kind = BCPN_SAME;
    if (!std::isnan(old) && !std::isnan(value) && old != value) {
        MarkModified();
        m_value.number = value;
        kind = BCPN_CHANGED;
    }
    NotifyChanged(kind);
}

void BCPropertyValue::SetGuid(const uint8_t* guid16) {
    CheckPropertyCast(BCPT_GUID, GetType(), GetName());
    const uint8_t* old = m_value.block;
    bool changed = (old == nullptr) != (guid16 == nullptr) ||
                   (old && std::memcmp(old, guid16, kGuidSize) != 0);
    int32_t kind = BCPN_SAME;
    if (changed) {
        MarkModified();
        uint8_t* copy = CopyGuid(guid16);
        delete[] m_value.block;
        m_value.block = copy;
        kind = BCPN_CHANGED;
    }
    NotifyChanged(kind);
}

void BCPropertyValue::SetUnknown(IUnknown* unknown) {
    CheckPropertyCast(BCPT_IUNKNOWN, GetType(), GetName());
    int32_t kind = BCPN_SAME;
    if (unknown != m_value.unknown) {
        MarkModified();
        if (unknown)
            unknown->AddRef();
        IUnknown* old = m_value.unknown;
        m_value.unknown = unknown;
        if (old)
            old->Release();
        kind = BCPN_CHANGED;
    }
    NotifyChanged(kind);
}

void BCPropertyValue::SetPtr(const void* bytes, uint32_t count) {
    CheckPropertyCast(BCPT_PTR, GetType(), GetName());
    const uint8_t* old = m_value.block;
    bool changed =
        !old || PtrCount(old) != count || (count && std::memcmp(old + 4, bytes, count) != 0);
    int32_t kind = BCPN_SAME;
    if (changed) {
        MarkModified();
        uint8_t* block = new uint8_t[4 + static_cast<size_t>(count)];
        std::memcpy(block, &count, 4);
        if (count)
            std::memcpy(block + 4, bytes, count);
        delete[] m_value.block;
        m_value.block = block;
        kind = BCPN_CHANGED;
    }
    NotifyChanged(kind);
}

void BCPropertyValue::SetPropertySet(BCPropertySet* set) {
    CheckPropertyCast(BCPT_PROPERTYSET, GetType(), GetName());
    if (set && set->GetParent()) {
        // An instance: held as an own copy, made before the old value goes (it may be the
        // very set given).
        BCPropertySet* copy = new BCPropertySet(set->GetParent());
        try {
            copy->CopyFrom(*set);
        } catch (...) {
            delete copy;
            throw;
        }
        FreeValue();
        m_value.set = copy;
        NotifyChanged(BCPN_REFRESH);
        return;
    }
    // A prototype (how a schema makes it the element default of a vector): held as a pointer.
    if (m_value.set != set)
        FreeValue();
    m_value.set = set;
}

BCVectorPropertyDescriptor* BCPropertyValue::VectorDescriptor() const {
    auto* descriptor = dynamic_cast<BCVectorPropertyDescriptor*>(m_descriptor);
    if (GetType() != BCPT_VECTOR || !descriptor)
        throw BCExceptionPropertyNotVector(GetName());
    return descriptor;
}

BCPropertyValueList* BCPropertyValue::GetVector() {
    VectorDescriptor();
    return m_value.list;
}

BCPropertyValueList* BCPropertyValue::GetOrCreateVector(bool create) {
    VectorDescriptor();
    if (!m_value.list && create)
        m_value.list = new BCPropertyValueList();
    return m_value.list;
}

int32_t BCPropertyValue::GetCount() {
    VectorDescriptor();
    return m_value.list ? m_value.list->GetCount() : 0;
}

BCPropertyValue* BCPropertyValue::NewElement() const {
    return new BCPropertyValue(false, VectorDescriptor()->GetElementDescriptor(), m_owner);
}

BCPropertyValue* BCPropertyValue::GetElement(int32_t index) {
    if (GetType() != BCPT_VECTOR) {
        if (index == 0)
            return this;
        if (index < 0 || !m_owner)
            throw BCExceptionPropertyDoesNotExist(GetName() + std::to_string(index));
        std::string member = GetName() + std::to_string(index);
        return m_owner->GetOwnProperty(member.c_str());
    }
    // An index from a settings path: a negative one, or one past the most a vector holds, names
    // no element.
    if (index < 0 || index >= BC_MAX_VECTOR_ELEMENTS)
        throw BCExceptionPropertyDoesNotExist(GetName());
    BCPropertyValueList* list = GetOrCreateVector(true);
    if (index >= list->GetCount())
        MarkModified();
    while (list->GetCount() <= index)
        list->Add(NewElement());
    return (*list)[index];
}

void BCPropertyValue::InsertElement(int32_t index) {
    // Checked before the list is made: a refused call leaves no empty list behind, which would
    // be written as a change.
    const int32_t count = GetCount();
    if (index < 0 || index > count || count >= BC_MAX_VECTOR_ELEMENTS)
        throw BCExceptionPropertyDoesNotExist(GetName());
    std::unique_ptr<BCPropertyValue> element(NewElement());
    GetOrCreateVector(true)->InsertAt(index, element.get());
    element.release();
    MarkModified();
}

void BCPropertyValue::RemoveElement(int32_t index) {
    BCPropertyValueList* list = GetVector();
    if (!list)
        return;
    if (index < 0 || index >= list->GetCount())
        throw BCExceptionPropertyDoesNotExist(GetName());
    delete list->RemoveAt(index);
    MarkModified();
}

BCPropertyValue* BCPropertyValue::GetSubProperty(const char* name) {
    if (GetType() != BCPT_PROPERTYSET)
        throw BCExceptionPropertyNotPropertySet(GetName());
    if (!m_value.set)
        throw BCExceptionPropertyDoesNotExist(name ? name : "");
    return m_value.set->GetOwnProperty(name);
}

void BCPropertyValue::CopyValue(const BCPropertyValue& source) {
    if (&source == this)
        return;
    FreeValue();
    const Bits& from = source.m_value;
    switch (source.GetType()) {
    case BCPT_VECTOR:
        if (from.list) {
            auto* list = new BCPropertyValueList(from.list->GetCount());
            m_value.list = list;
            for (BCPropertyValue* element : *from.list)
                list->Add(CopyWithOwner(*element, m_owner));
        }
        break;
    case BCPT_PROPERTYSET:
        if (from.set && from.set->GetParent()) {
            auto* set = new BCPropertySet(from.set->GetParent());
            m_value.set = set;
            set->CopyFrom(*from.set);
        } else if (from.set) {
            // From a schema default: an empty instance of the prototype.
            m_value.set = new BCPropertySet(from.set);
        }
        break;
    case BCPT_STRING:
        m_value.text = StrDupOrNull(from.text);
        break;
    case BCPT_GUID:
        m_value.block = CopyGuid(from.block);
        break;
    case BCPT_PTR:
        m_value.block = CopyPtrBlock(from.block);
        break;
    case BCPT_IUNKNOWN:
        m_value.unknown = from.unknown;
        if (m_value.unknown)
            m_value.unknown->AddRef();
        break;
    default:
        m_value.bits = from.bits;
        break;
    }
}

void BCPropertyValue::FreeValue() {
    switch (GetType()) {
    case BCPT_STRING:
        delete[] m_value.text;
        break;
    case BCPT_PTR:
    case BCPT_GUID:
        delete[] m_value.block;
        break;
    case BCPT_IUNKNOWN:
        if (m_value.unknown)
            m_value.unknown->Release();
        break;
    case BCPT_VECTOR:
        if (m_value.list) {
            m_value.list->DeleteAll();
            delete m_value.list;
        }
        break;
    case BCPT_PROPERTYSET:
        // Instances own their nested sets; a schema's default only points to a prototype, and
        // a prototype stored into an instance stays the schema's.
        if (m_value.set && m_owner && m_owner->GetParent() && m_value.set->GetParent())
            delete m_value.set;
        break;
    default:
        break;
    }
    m_value.bits = 0;
}

void BCPropertyValue::NotifyChanged(int32_t kind) {
    if (m_busy)
        return;
    m_descriptor->RunSetHook(*this);
    if (m_owner)
        m_owner->NotifyListeners(this, kind);
}

bool BCPropertyValue::IsOutOfRange(int32_t value) const {
    return GetMin() > value || value > GetMax();
}

bool BCPropertyValue::IsLengthOutOfRange(const char* text) const {
    int64_t length = text ? static_cast<int64_t>(std::strlen(text)) : 0;
    return length < GetMin() || length > GetMax();
}

int BCPropertyValue::ComparePropertyValues(const BCPropertyValue& other,
                                           bool persistentOnly) const {
    const Bits& a = m_value;
    const Bits& b = other.m_value;
    switch (GetType()) {
    case BCPT_CHAR:
    case BCPT_UCHAR:
    case BCPT_SHORT:
    case BCPT_USHORT:
    case BCPT_INT:
    case BCPT_UINT:
        return Sign(static_cast<int64_t>(a.word) - b.word);
    case BCPT_IUNKNOWN: {
        auto left = reinterpret_cast<intptr_t>(a.unknown);
        auto right = reinterpret_cast<intptr_t>(b.unknown);
        return left == right ? 0 : (left > right ? 1 : -1);
    }
    case BCPT_DOUBLE:
        if (a.number == b.number || std::isnan(a.number) || std::isnan(b.number))
            return 0;
        return a.number > b.number ? 1 : -1;
    case BCPT_STRING:
        return StrCmpNullSafe(a.text, b.text);
    case BCPT_VECTOR: {
        if (!a.list && !b.list)
            return 0;
        if (!a.list || !b.list || a.list->GetCount() != b.list->GetCount() ||
            a.list->GetCount() == 0)
            return 1;
        for (int32_t i = 0; i < a.list->GetCount(); ++i) {
            int result = (*a.list)[i]->ComparePropertyValues(*(*b.list)[i], persistentOnly);
            if (result != 0)
                return result;
        }
        // A vector with a list never equals another: it is always written.
        return 1;
    }
    case BCPT_PROPERTYSET:
        if (!a.set || !b.set)
            return a.set == b.set ? 0 : 1;
        return a.set->Equals(*b.set, persistentOnly) ? 0 : 1;
    case BCPT_GUID:
        if (!a.block || !b.block)
            return a.block ? 1 : (b.block ? -1 : 0);
        return Sign(std::memcmp(a.block, b.block, kGuidSize));
    default:
        return 1;
    }
}

std::string BCPropertyValue::DescribeValue() const {
    const Bits& v = m_value;
    switch (GetType()) {
    case BCPT_CHAR:
    case BCPT_UCHAR:
    case BCPT_SHORT:
    case BCPT_USHORT:
    case BCPT_INT:
        return std::to_string(v.word);
    case BCPT_UINT:
        return std::to_string(static_cast<uint32_t>(v.word));
    case BCPT_DOUBLE:
        return std::to_string(v.number);
    case BCPT_STRING:
        return v.text ? "\"" + std::string(v.text) + "\"" : "(none)";
    case BCPT_VECTOR:
        return v.list ? "[" + std::to_string(v.list->GetCount()) + "]" : "(none)";
    case BCPT_PTR:
        return v.block ? "<" + std::to_string(PtrCount(v.block)) + " bytes>" : "(none)";
    case BCPT_GUID:
    case BCPT_IUNKNOWN:
    case BCPT_PROPERTYSET:
        return v.text ? "(set)" : "(none)";
    default:
        return "?";
    }
}
