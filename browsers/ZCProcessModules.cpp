#include "ZCProcessModules.h"

#include "ZCLibrary.h"

#include <tlhelp32.h>

namespace {

// A kernel handle, closed when the object goes. invalid is the value the handle's creator
// answers on failure.
class KernelHandle {
public:
    KernelHandle(HANDLE handle, HANDLE invalid) : m_handle(handle == invalid ? nullptr : handle) {}
    ~KernelHandle() {
        if (m_handle)
            CloseHandle(m_handle);
    }
    KernelHandle(const KernelHandle&) = delete;
    KernelHandle& operator=(const KernelHandle&) = delete;
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

using EnumProcessModulesProc = BOOL(WINAPI*)(HANDLE, HMODULE*, DWORD, DWORD*);
using GetModuleFileNameExProc = DWORD(WINAPI*)(HANDLE, HMODULE, char*, DWORD);
using CreateSnapshotProc = HANDLE(WINAPI*)(DWORD, DWORD);
using ModuleWalkProc = BOOL(WINAPI*)(HANDLE, MODULEENTRY32*);

struct ProcessStatusLibrary {
    EnumProcessModulesProc enumModules = nullptr;
    GetModuleFileNameExProc fileName = nullptr;
};

// Loaded once, from the system folder only, and kept for the process's life.
const ProcessStatusLibrary& ProcessStatus() {
    static const ProcessStatusLibrary library = [] {
        ProcessStatusLibrary bound;
        HMODULE module = LoadSystemLibrary("psapi.dll");
        bound.enumModules = BindProc<EnumProcessModulesProc>(module, "EnumProcessModules");
        bound.fileName = BindProc<GetModuleFileNameExProc>(module, "GetModuleFileNameExA");
        return bound;
    }();
    return library;
}

struct ToolHelpFunctions {
    CreateSnapshotProc createSnapshot = nullptr;
    ModuleWalkProc first = nullptr;
    ModuleWalkProc next = nullptr;
};

const ToolHelpFunctions& ToolHelp() {
    static const ToolHelpFunctions functions = [] {
        ToolHelpFunctions bound;
        HMODULE kernel = GetModuleHandleA("kernel32.dll");
        bound.createSnapshot = BindProc<CreateSnapshotProc>(kernel, "CreateToolhelp32Snapshot");
        bound.first = BindProc<ModuleWalkProc>(kernel, "Module32First");
        bound.next = BindProc<ModuleWalkProc>(kernel, "Module32Next");
        return bound;
    }();
    return functions;
}

// The text of a fixed buffer, up to its first NUL or its end.
std::string BoundedText(const char* buffer, size_t size) {
    size_t length = 0;
    while (length < size && buffer[length])
        ++length;
    return std::string(buffer, length);
}

bool ListThroughProcessStatus(DWORD pid, std::vector<std::string>& paths) {
    const ProcessStatusLibrary& library = ProcessStatus();
    if (!library.enumModules || !library.fileName)
        return false;
    KernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid),
                         nullptr);
    HMODULE first = nullptr;
    DWORD needed = 0;
    if (!process.Get() || !library.enumModules(process.Get(), &first, sizeof first, &needed) ||
        needed < sizeof first || !first)
        return false;
    char path[MAX_PATH];
    DWORD length = library.fileName(process.Get(), first, path, MAX_PATH);
    if (length == 0)
        return false;
    paths.push_back(BoundedText(path, length < MAX_PATH ? length : MAX_PATH));
    return true;
}

bool ListThroughToolHelp(DWORD pid, std::vector<std::string>& paths) {
    const ToolHelpFunctions& functions = ToolHelp();
    if (!functions.createSnapshot || !functions.first || !functions.next)
        return false;
    KernelHandle snapshot(functions.createSnapshot(TH32CS_SNAPMODULE, pid), INVALID_HANDLE_VALUE);
    if (!snapshot.Get())
        return false;
    MODULEENTRY32 module = {};
    module.dwSize = sizeof module;
    for (BOOL more = functions.first(snapshot.Get(), &module); more;
         more = functions.next(snapshot.Get(), &module))
        paths.push_back(BoundedText(module.szExePath, sizeof module.szExePath));
    return !paths.empty();
}

} // namespace

ZCModuleSource ModuleSourceOfThisSystem() {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    if (GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT)
        return ZCModuleSource::ProcessStatus;
    return ZCModuleSource::ToolHelp;
}

bool ListProcessModules(DWORD pid, ZCModuleSource source, std::vector<std::string>& paths) {
    std::vector<std::string> found;
    bool listed = source == ZCModuleSource::ProcessStatus ? ListThroughProcessStatus(pid, found)
                                                          : ListThroughToolHelp(pid, found);
    if (listed)
        paths = std::move(found);
    return listed;
}
