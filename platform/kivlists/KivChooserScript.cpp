#include "KivChooserScript.h"

#include <cerrno>
#include <cstdlib>

KivChooserScript ParseChooserScript(const std::string& text) {
    KivChooserScript script;
    if (text.empty())
        return script;
    if (text == "cancel") {
        script.kind = KivChooserScript::Cancel;
        return script;
    }
    size_t comma = text.find(',');
    std::string code = text.substr(0, comma);
    char* rest = nullptr;
    errno = 0;
    long value = std::strtol(code.c_str(), &rest, 10);
    if (code.empty() || *rest != '\0' || errno != 0 || value < INT16_MIN || value > INT16_MAX) {
        script.kind = KivChooserScript::Fail;
        return script;
    }
    script.kind = KivChooserScript::Choose;
    script.code = static_cast<int16_t>(value);
    if (comma != std::string::npos) {
        script.replaceKeywords = true;
        script.keywords = text.substr(comma + 1);
    }
    return script;
}
