#include "ZCComPtrHolder.h"

#include "IPropertySet.h"

ZCComPtrHolder::~ZCComPtrHolder() {
    if (m_settings)
        m_settings->Release();
}

void ZCComPtrHolder::Set(IPropertySet* settings) {
    if (settings)
        settings->AddRef();
    IPropertySet* old = m_settings;
    m_settings = settings;
    if (old)
        old->Release();
}

void ZCComPtrHolder::Clear() {
    if (m_settings)
        m_settings->Clear();
}

void ZCComPtrHolder::ResetValue(const char* name) {
    if (m_settings)
        m_settings->ResetValue(name);
}

bool ZCComPtrHolder::IsModified() {
    BOOL modified = FALSE;
    if (m_settings)
        m_settings->IsModified(&modified);
    return modified != FALSE;
}

void ZCComPtrHolder::SetModified(bool modified) {
    if (m_settings)
        m_settings->SetModified(modified ? TRUE : FALSE);
}

void ZCComPtrHolder::ReplaySetHooks(bool includeDefaults) {
    if (m_settings)
        m_settings->ReplaySetHooks(includeDefaults ? TRUE : FALSE);
}

void ZCComPtrHolder::Dump() {
    if (m_settings)
        m_settings->Dump();
}
