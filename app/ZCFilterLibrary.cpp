#include "ZCFilterLibrary.h"

#include "ZCLibrary.h"

ZCFilterLibrary::~ZCFilterLibrary() {
    // Hooks left in place would call into the freed library.
    Install(false);
    if (m_module)
        FreeLibrary(m_module);
}

void ZCFilterLibrary::Install(bool on) {
    if (on == m_installed)
        return;
    if (!m_module) {
        m_module = LoadProgramLibrary("SKivHook.dll");
        m_install = BindProc<InstallFilterProc>(m_module, "InstallFilter");
    }
    if (!m_install)
        return;
    m_install(0, on ? 1 : 0);
    m_installed = on;
}
