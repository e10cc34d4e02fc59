// Told of every change of a value in the sets it is registered with.
#pragma once

#include <cstdint>

class BCPropertyValue;

class BCPropertyListener {
public:
    virtual ~BCPropertyListener() = default;
    // kind is BCPN_SAME, BCPN_CHANGED or BCPN_REFRESH.
    virtual void OnChanged(BCPropertyValue* value, int32_t kind) = 0;
};
