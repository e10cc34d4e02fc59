#include "BCPropertySerializer.h"

#include "BCException.h"
#include "BCPropertySet.h"
#include "BCPropertyValue.h"
#include "BCStream.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr size_t kNameBufferSize = 512; // a name of at most 511 characters and its NUL
constexpr uint32_t kGuidSize = 16;

uint32_t Remaining(BCStream& stream) {
    uint32_t size = stream.GetSize();
    uint32_t position = stream.GetPosition();
    return size > position ? size - position : 0;
}

// Whether a value of this type has bytes of its own on the stream.
bool CarriesBytes(int32_t type) {
    return (type >= BCPT_CHAR && type <= BCPT_IUNKNOWN) && type != BCPT_DOUBLE &&
           type != BCPT_IUNKNOWN;
}

// The prototype that a nested set of this value is read against.
BCPropertySet* PrototypeOf(const BCPropertyValue& value) {
    BCPropertySet* held = value.GetDescriptor()->GetDefaultValue()->PeekPropertySet();
    if (held && held->GetParent())
        return held->GetParent();
    return held;
}

} // namespace

void BCPropertySerializer::WriteSet(BCPropertySet& set, BCStream& stream) {
    set.BCSerializedObject::Serialize(stream, BCSM_WRITE);
    std::vector<const BCPropertyValue*> records;
    for (const auto& entry : set.m_values) {
        const BCPropertyValue& value = *entry.second;
        if (value.IsPersistent() &&
            value.ComparePropertyValues(*value.GetDescriptor()->GetDefaultValue(), true) != 0)
            records.push_back(&value);
    }
    stream.WriteUInt32(static_cast<uint32_t>(records.size()));
    for (const BCPropertyValue* value : records) {
        stream.WriteString(value->GetName());
        stream.WriteUInt8(static_cast<uint8_t>(value->GetType()));
        WriteValue(*value, stream);
    }
}

void BCPropertySerializer::WriteValue(const BCPropertyValue& value, BCStream& stream) {
    const BCPropertyValue::Bits& bits = value.m_value;
    switch (value.GetType()) {
    case BCPT_CHAR:
    case BCPT_UCHAR:
        stream.WriteUInt8(static_cast<uint8_t>(bits.word));
        break;
    case BCPT_SHORT:
    case BCPT_USHORT:
        stream.WriteUInt16(static_cast<uint16_t>(bits.word));
        break;
    case BCPT_INT:
    case BCPT_UINT:
        stream.WriteUInt32(static_cast<uint32_t>(bits.word));
        break;
    case BCPT_STRING:
        stream.WriteString(bits.text);
        break;
    case BCPT_PTR:
        if (bits.block) {
            uint32_t count;
            std::memcpy(&count, bits.block, 4);
            stream.WriteUInt32(count);
            stream.Write(bits.block + 4, count);
        } else {
            stream.WriteUInt32(0);
        }
        break;
    case BCPT_VECTOR: {
        auto* descriptor = static_cast<BCVectorPropertyDescriptor*>(value.GetDescriptor());
        int32_t count = bits.list ? bits.list->GetCount() : 0;
        stream.WriteUInt32(static_cast<uint32_t>(count));
        stream.WriteUInt8(static_cast<uint8_t>(descriptor->GetElementDescriptor()->GetType()));
        for (int32_t i = 0; i < count; ++i)
            WriteValue(*(*bits.list)[i], stream);
        break;
    }
    case BCPT_PROPERTYSET:
        if (bits.set) {
            bits.set->Serialize(stream, BCSM_WRITE);
        } else {
            // No set at all: the form of an empty one.
            BCSerializedObject empty;
            empty.Serialize(stream, BCSM_WRITE);
            stream.WriteUInt32(0);
        }
        break;
    case BCPT_GUID:
        if (bits.block) {
            stream.WriteUInt32(kGuidSize);
            stream.Write(bits.block, kGuidSize);
        } else {
            stream.WriteUInt32(0);
        }
        break;
    default: // Double and IUnknown values are not stored
        break;
    }
}

void BCPropertySerializer::ReadSet(BCPropertySet& set, BCStream& stream) {
    ReadSet(set, stream, 0);
}

void BCPropertySerializer::ReadSet(BCPropertySet& set, BCStream& stream, int depth) {
    if (depth > kMaxNesting)
        throw BCException(BCE_STREAM);
    set.BCSerializedObject::Serialize(stream, BCSM_READ);
    set.Clear();
    uint32_t count = stream.ReadUInt32();
    char name[kNameBufferSize];
    for (uint32_t i = 0; i < count; ++i) {
        stream.ReadStringToBuffer(name, sizeof name); // refuses a longer name
        int32_t type = RewriteLegacyPropertyType(stream.ReadUInt8());
        BCPropertySet* schema = set.GetParent();
        BCPropertyValue* known = schema ? schema->FindProperty(name, nullptr) : nullptr;
        if (!known || known->GetType() != type) {
            ReadValue(stream, type, nullptr, depth);
            continue;
        }
        std::unique_ptr<BCPropertyValue> value(
            new BCPropertyValue(false, known->GetDescriptor(), &set));
        if (ReadValue(stream, type, value.get(), depth))
            set.PutValue(value.release()); // the later of two records wins
    }
}

bool BCPropertySerializer::ReadValue(BCStream& stream, int32_t type, BCPropertyValue* target,
                                     int depth) {
    if (depth > kMaxNesting)
        throw BCException(BCE_STREAM);
    BCPropertyValue::Bits bits;
    bits.bits = 0;
    switch (type) {
    case BCPT_CHAR:
        bits.word = static_cast<int8_t>(stream.ReadUInt8());
        break;
    case BCPT_UCHAR:
        bits.word = stream.ReadUInt8();
        break;
    case BCPT_SHORT:
    case BCPT_USHORT:
        bits.word = static_cast<int16_t>(stream.ReadUInt16()); // both sign-extended
        break;
    case BCPT_INT:
    case BCPT_UINT:
        bits.word = stream.ReadInt32();
        break;
    case BCPT_STRING:
        bits.text = stream.ReadString();
        break;
    case BCPT_PTR: {
        uint32_t count = stream.ReadUInt32();
        if (count > Remaining(stream))
            throw BCException(BCE_STREAM);
        if (count) {
            std::unique_ptr<uint8_t[]> block(new uint8_t[4 + static_cast<size_t>(count)]);
            std::memcpy(block.get(), &count, 4);
            stream.Read(block.get() + 4, count);
            bits.block = block.release();
        }
        break;
    }
    case BCPT_GUID: {
        uint32_t length = stream.ReadUInt32();
        if (length != 0 && length != kGuidSize)
            throw BCException(BCE_STREAM);
        if (length) {
            std::unique_ptr<uint8_t[]> guid(new uint8_t[kGuidSize]);
            stream.Read(guid.get(), kGuidSize);
            bits.block = guid.release();
        }
        break;
    }
    case BCPT_VECTOR: {
        bool kept = target != nullptr;
        ReadVector(stream, target, kept, depth);
        return kept;
    }
    case BCPT_PROPERTYSET:
        ReadNestedSet(stream, target, depth);
        return target != nullptr;
    default: // Double, IUnknown and unknown codes carry no bytes: 0
        break;
    }
    if (target) {
        target->FreeValue();
        target->m_value = bits;
    } else if (type == BCPT_STRING) {
        delete[] bits.text;
    } else if (type == BCPT_PTR || type == BCPT_GUID) {
        delete[] bits.block;
    }
    return target != nullptr;
}

void BCPropertySerializer::ReadNestedSet(BCStream& stream, BCPropertyValue* target, int depth) {
    BCPropertySet* prototype = target ? PrototypeOf(*target) : nullptr;
    // Without a schema to read against, every record of it is dropped.
    std::unique_ptr<BCPropertySet> nested(new BCPropertySet(prototype));
    ReadSet(*nested, stream, depth + 1);
    if (target && prototype) {
        target->FreeValue();
        target->m_value.set = nested.release();
    }
}

void BCPropertySerializer::ReadVector(BCStream& stream, BCPropertyValue* target, bool& kept,
                                      int depth) {
    uint32_t count = stream.ReadUInt32();
    int32_t elementType = RewriteLegacyPropertyType(stream.ReadUInt8());
    // Every element takes at least one byte: a count beyond the data, or elements that take
    // none (which could make a count of billions loop), are no settings form.
    if (count && (!CarriesBytes(elementType) || count > Remaining(stream)))
        throw BCException(BCE_STREAM);
    BCPropertyDescriptor* element = nullptr;
    if (target) {
        element = static_cast<BCVectorPropertyDescriptor*>(target->GetDescriptor())
                      ->GetElementDescriptor();
        // Elements of another type than the schema's would be taken for wrong pointers.
        if (element->GetType() != elementType) {
            element = nullptr;
            kept = false;
        }
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (!element) {
            ReadValue(stream, elementType, nullptr, depth + 1);
            continue;
        }
        std::unique_ptr<BCPropertyValue> value(
            new BCPropertyValue(false, element, target->GetOwner()));
        ReadValue(stream, elementType, value.get(), depth + 1);
        target->GetOrCreateVector(true)->Add(value.release());
    }
}
