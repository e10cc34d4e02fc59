#include "ZCWebSearchFilter.h"

#include "ZCWebSearchProtocol.h"

std::string ZCWebSearchFilter::LibraryPath() {
    char path[MAX_PATH] = "";
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length < sizeof path ? length : 0);
    size_t slash = folder.find_last_of("\\/");
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
    return folder + "\\" + kZCFilterLibraryName;
}

bool ZCWebSearchFilter::Start(DWORD& error) {
    Stop();
    m_module = LoadLibraryA(LibraryPath().c_str());
    if (!m_module) {
        error = GetLastError();
        return false;
    }
    m_install = reinterpret_cast<InstallFilterProc>(
        reinterpret_cast<void*>(GetProcAddress(m_module, kZCFilterInstallExport)));
    if (m_install) {
        m_install(0, 1);
        m_installed = true;
    }
    return true;
}

void ZCWebSearchFilter::Stop() {
    if (m_installed && m_install)
        m_install(0, 0);
    m_installed = false;
    m_install = nullptr;
    if (m_module)
        FreeLibrary(m_module);
    m_module = nullptr;
}
