// A property page with nothing to set: the module's dialog template shown as a child of the
// container's sheet. Modules register one for containers that ask for their control's pages.
#pragma once

#include "FwCom.h"
#include "FwDialog.h"

#include <ocidl.h>

#include <memory>

namespace fw {

class FwPropertyPage : public IPropertyPage, public FwComObject {
public:
    // The template in the module's resources; the title the sheet shows on its tab; the page's
    // size in pixels.
    FwPropertyPage(UINT templateId, const wchar_t* title, SIZE size);
    ~FwPropertyPage() override;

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
    UINT m_templateId;
    const wchar_t* m_title;
    SIZE m_size;
    FwComPtr<IPropertyPageSite> m_site;
    std::unique_ptr<FwDialog> m_dialog;
};

} // namespace fw
