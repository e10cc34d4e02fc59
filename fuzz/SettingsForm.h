// The settings form's round trip, shared by the harnesses of property sets and of the settings
// file: what reads whole writes out, reads back equal and writes out the same bytes again.
#pragma once

#include "BCException.h"
#include "BCMemoryStream.h"
#include "BCPropertySet.h"
#include "BCPropertyValue.h"
#include "FuzzCheck.h"

#include <vector>

// The bytes an object writes of itself.
template <class Object> std::vector<uint8_t> WrittenForm(Object& object) {
    BCMemoryStream stream;
    object.Serialize(stream, BCSM_WRITE);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(stream.GetBuffer());
    return std::vector<uint8_t>(bytes, bytes + stream.GetPosition());
}

// Reads an object from bytes: true when it read whole; a refusal is BCException (1) only.
template <class Object> bool ReadForm(Object& object, const std::vector<uint8_t>& bytes) {
    BCMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    try {
        object.Serialize(stream, BCSM_READ);
        return true;
    } catch (const BCException& error) {
        FUZZ_CHECK(error.GetCode() == BCE_STREAM);
        return false;
    }
}

// Every value read into a set is of its schema's type, and so is every element of a vector.
inline void CheckSchemaTypes(const BCPropertySet& set, int depth = 0) {
    FUZZ_CHECK(depth <= 40);
    for (const auto& entry : set.GetValues()) {
        const BCPropertyValue& value = *entry.second;
        BCPropertyValue* known =
            set.GetParent() ? set.GetParent()->FindProperty(value.GetName(), nullptr) : nullptr;
        FUZZ_CHECK(known && known->GetType() == value.GetType());
        if (BCPropertyValueList* list = value.PeekVector()) {
            auto* descriptor = static_cast<BCVectorPropertyDescriptor*>(value.GetDescriptor());
            for (BCPropertyValue* element : *list) {
                FUZZ_CHECK(element->GetType() == descriptor->GetElementDescriptor()->GetType());
                if (BCPropertySet* nested = element->PeekPropertySet())
                    CheckSchemaTypes(*nested, depth + 1);
            }
        }
        if (BCPropertySet* nested = value.PeekPropertySet())
            CheckSchemaTypes(*nested, depth + 1);
    }
}
