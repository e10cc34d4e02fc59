#include "BCPropertyTypes.h"

#include "BCException.h"

namespace {

const char* const kTypeNames[] = {"Char",        "UChar",  "Short",   "UShort", "Int",
                                  "UInt",        "Double", "String",  "Ptr",    "Vector",
                                  "PropertySet", "GUID",   "IUnknown"};

} // namespace

std::string GetPropertyTypeName(int32_t type) {
    if (type >= BCPT_CHAR && type <= BCPT_IUNKNOWN)
        return kTypeNames[type - BCPT_CHAR];
    return "Unknown " + std::to_string(type);
}

bool IsIntegerPropertyType(int32_t type) {
    return type >= BCPT_CHAR && type <= BCPT_UINT;
}

int32_t RewriteLegacyPropertyType(int32_t type) {
    switch (type) {
    case BCPT_LEGACY_UCHAR0:
    case BCPT_LEGACY_UCHAR1:
        return BCPT_UCHAR;
    case BCPT_LEGACY_CHAR:
        return BCPT_CHAR;
    case BCPT_LEGACY_SHORT:
        return BCPT_SHORT;
    case BCPT_LEGACY_USHORT:
        return BCPT_USHORT;
    case BCPT_LEGACY_UINT5:
    case BCPT_LEGACY_UINT7:
        return BCPT_UINT;
    case BCPT_LEGACY_INT:
        return BCPT_INT;
    case BCPT_LEGACY_STRING:
        return BCPT_STRING;
    case BCPT_LEGACY_PTR:
        return BCPT_PTR;
    default:
        return type;
    }
}

void CheckPropertyCast(int32_t from, int32_t to, const char* name) {
    if (IsIntegerPropertyType(to) && IsIntegerPropertyType(from))
        return;
    // Vectors have their own access: no typed access reaches them.
    bool sameTypeOnly = to == BCPT_DOUBLE || to == BCPT_STRING || to == BCPT_PTR ||
                        to == BCPT_PROPERTYSET || to == BCPT_GUID || to == BCPT_IUNKNOWN;
    if (sameTypeOnly && from == to)
        return;
    std::string property = name ? name : "";
    throw BCExceptionPropertyTypeMismatch(property, "invalid cast of property \"" + property +
                                                        "\" from " + GetPropertyTypeName(from) +
                                                        " to " + GetPropertyTypeName(to) + "\n");
}
