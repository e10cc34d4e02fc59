// The module files of another process: on the NT family through the process-status library,
// otherwise through the tool-help functions of kernel32. Neither is linked: both are bound by
// name when first used, as neither exists on every system the program runs on.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

enum class ZCModuleSource {
    ProcessStatus, // "psapi.dll": the main module only
    ToolHelp,      // a module snapshot: every module
};

// The source this system offers.
ZCModuleSource ModuleSourceOfThisSystem();

// The paths of the process's modules from that source; false when the process cannot be
// opened or its modules cannot be listed.
bool ListProcessModules(DWORD pid, ZCModuleSource source, std::vector<std::string>& paths);
