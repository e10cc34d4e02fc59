#define KIV_CROSSMODULE_BUILD
#include "CrossModule.h"

std::string* MakeModuleString(const char* text) { return new std::string(text); }

void AppendInModule(std::string& text, const char* tail) { text += tail; }

void FreeModuleString(std::string* text) { delete text; }

void ThrowRuntimeErrorFromModule(const char* what) { throw std::runtime_error(what); }

void ThrowOutOfRangeFromModule()
{
    std::string empty;
    (void)empty.at(3);
}

std::string CatchInModule(const std::function<void()>& callback)
{
    try {
        callback();
    } catch (const std::logic_error& e) {
        return std::string("logic_error: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("exception: ") + e.what();
    } catch (...) {
        return "unknown";
    }
    return "nothing";
}
