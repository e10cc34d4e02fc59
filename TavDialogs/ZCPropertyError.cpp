#include "ZCPropertyError.h"

#include "BCException.h"
#include "ZCPropertyErrors.h"

void ThrowPropertyError(int32_t result, const std::string& path) {
    if (result >= 0)
        return;
    switch (result) {
    case ZE_PROPERTY_DOES_NOT_EXIST:
        throw BCExceptionPropertyDoesNotExist(path);
    case ZE_PROPERTY_OUT_OF_RANGE:
        throw BCExceptionPropertyOutOfRange(path);
    case ZE_PROPERTY_NOT_VECTOR:
        throw BCExceptionPropertyNotVector(path);
    case ZE_PROPERTY_BAD_TYPE:
        throw BCExceptionPropertyTypeMismatch(path, "type mismatch");
    default:
        throw BCExceptionProperty(path);
    }
}
