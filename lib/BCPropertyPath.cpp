#include "BCPropertyPath.h"

#include "BCException.h"
#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace {

// The index in brackets, read the way atoi reads (blanks, a sign, digits up to the first
// other character). Paths come from another module: a negative index or one past the 32-bit
// range names no element.
int32_t ParseIndex(const std::string& token, const char* path) {
    size_t i = 0;
    while (i < token.size() && std::isspace(static_cast<unsigned char>(token[i])))
        ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        negative = token[i++] == '-';
    int64_t value = 0;
    for (; i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])); ++i) {
        value = value * 10 + (token[i] - '0');
        if (value > INT32_MAX)
            throw BCExceptionPropertyDoesNotExist(path);
    }
    if (negative && value != 0)
        throw BCExceptionPropertyDoesNotExist(path);
    return static_cast<int32_t>(value);
}

BCPropertyValue* Resolve(BCPropertyContainer& container, const char* path, bool grow) {
    if (!path)
        return nullptr;
    BCPropertyValue* value = nullptr;
    std::string token;
    for (const char* p = path;; ++p) {
        char c = *p;
        if (c != '.' && c != '[' && c != ']' && c != '\0') {
            token += c;
            continue;
        }
        if (c == ']') {
            if (!value)
                throw BCExceptionPropertyDoesNotExist(path);
            const int32_t index = ParseIndex(token, path);
            if (!grow && value->GetType() == BCPT_VECTOR && index >= value->GetCount())
                throw BCExceptionPropertyDoesNotExist(path);
            value = value->GetElement(index);
        } else if (!token.empty()) {
            value = value ? value->GetSubProperty(token.c_str())
                          : container.GetOwnProperty(token.c_str());
        }
        token.clear();
        if (c == '\0')
            return value;
    }
}

} // namespace

BCPropertyValue* FindPropertyByPath(BCPropertyContainer& container, const char* path) {
    return Resolve(container, path, true);
}

BCPropertyValue* FindExistingPropertyByPath(BCPropertyContainer& container, const char* path) {
    return Resolve(container, path, false);
}
