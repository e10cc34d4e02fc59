#include "ZCLibrary.h"

std::string ProgramFolder() {
    char path[MAX_PATH] = "";
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length < sizeof path ? length : 0);
    size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
}

HMODULE LoadProgramLibrary(const char* fileName) {
    return LoadLibraryA((ProgramFolder() + "\\" + fileName).c_str());
}

HMODULE LoadSystemLibrary(const char* fileName) {
    char system[MAX_PATH] = "";
    UINT length = GetSystemDirectoryA(system, sizeof system);
    if (length == 0 || length >= sizeof system)
        return nullptr;
    return LoadLibraryA((std::string(system) + "\\" + fileName).c_str());
}
