#include "ZCFilterLibrary.h"

#include "ZCLibrary.h"

ZCFilterLibrary::~ZCFilterLibrary() {
    if (m_module)
        FreeLibrary(m_module);
}

void ZCFilterLibrary::Install(bool on) {
    if (!m_module) {
        m_module = LoadProgramLibrary("SKivHook.dll");
        m_install = BindProc<InstallFilterProc>(m_module, "InstallFilter");
    }
    if (m_install)
        m_install(0, on ? 1 : 0);
}
