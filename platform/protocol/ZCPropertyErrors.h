// The failures of the settings' COM face (IPropertySet.h), as plain numbers for the code on
// either side that needs no COM.
#pragma once

#include <cstdint>

enum : int32_t {
    ZE_PROPERTY_DOES_NOT_EXIST = static_cast<int32_t>(0x80040501), // no value under that path
    ZE_PROPERTY_NOT_WRITABLE = static_cast<int32_t>(0x80040502),   // the filter refuses writing
    ZE_PROPERTY_OUT_OF_RANGE = static_cast<int32_t>(0x80040503),   // outside the value's range
    ZE_PROPERTY_NOT_VECTOR = static_cast<int32_t>(0x80040504),     // needs a vector value
    ZE_PROPERTY_BAD_TYPE = static_cast<int32_t>(0x80040505),       // the type does not fit
};

// The longest path or name either side passes; a longer one names nothing.
constexpr unsigned ZC_MAX_PROPERTY_PATH = 1024;
