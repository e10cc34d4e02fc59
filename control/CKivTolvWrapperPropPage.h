// The control's property page: dialog 1502, captioned "General", with nothing to set. A
// container that asks for the control's pages gets it; the main program never does.
#pragma once

#include "FwCom.h"
#include "FwDialog.h"

#include <ocidl.h>

#include <memory>

class CKivTolvWrapperPropPage : public IPropertyPage, public fw::FwComObject {
public:
    CKivTolvWrapperPropPage();
    ~CKivTolvWrapperPropPage() override;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return QueryImpl(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return AddRefImpl(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseImpl(); }

    STDMETHODIMP SetPageSite(IPropertyPageSite* site) override;
    STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL modal) override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
    STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override;
    STDMETHODIMP Show(UINT command) override;
    STDMETHODIMP Move(LPCRECT rect) override;
    STDMETHODIMP IsPageDirty() override { return S_FALSE; }
    STDMETHODIMP Apply() override { return S_OK; }
    STDMETHODIMP Help(LPCOLESTR) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG*) override { return S_FALSE; }

protected:
    void* FindInterface(REFIID iid) override;

private:
    fw::FwComPtr<IPropertyPageSite> m_site;
    std::unique_ptr<fw::FwDialog> m_dialog;
};
