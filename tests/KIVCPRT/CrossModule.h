// A second module for the shared-runtime tests: strings and exceptions cross its border.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#ifdef KIV_CROSSMODULE_BUILD
#define KIV_CROSSMODULE_API __declspec(dllexport)
#else
#define KIV_CROSSMODULE_API __declspec(dllimport)
#endif

KIV_CROSSMODULE_API std::string* MakeModuleString(const char* text);
KIV_CROSSMODULE_API void AppendInModule(std::string& text, const char* tail);
KIV_CROSSMODULE_API void FreeModuleString(std::string* text);
KIV_CROSSMODULE_API void ThrowRuntimeErrorFromModule(const char* what);
KIV_CROSSMODULE_API void ThrowOutOfRangeFromModule();
// Runs the callback and reports what it threw, caught inside this module.
KIV_CROSSMODULE_API std::string CatchInModule(const std::function<void()>& callback);
