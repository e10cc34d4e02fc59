// The settings face's failures as the class library's exceptions, on the module's side.
#pragma once

#include <cstdint>
#include <string>

// Nothing for a success code; otherwise throws, by value, the exception of that failure with the
// path as the property's name (plain BCExceptionProperty for any failure without one of its own).
void ThrowPropertyError(int32_t result, const std::string& path);
