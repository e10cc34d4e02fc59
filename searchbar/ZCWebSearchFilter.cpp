#include "ZCWebSearchFilter.h"

#include "ZCLibrary.h"
#include "ZCWebSearchProtocol.h"

bool ZCWebSearchFilter::Start(DWORD& error) {
    Stop();
    m_module = LoadProgramLibrary(kZCFilterLibraryName);
    if (!m_module) {
        error = GetLastError();
        return false;
    }
    m_install = BindProc<InstallFilterProc>(m_module, kZCFilterInstallExport);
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
