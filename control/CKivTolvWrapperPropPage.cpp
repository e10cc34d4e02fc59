#include "CKivTolvWrapperPropPage.h"

#include "ZCControlRes.h"

namespace {

constexpr wchar_t kTitle[] = L"General";

wchar_t* TaskCopy(const wchar_t* text) {
    size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
    if (copy)
        memcpy(copy, text, bytes);
    return copy;
}

} // namespace

CKivTolvWrapperPropPage::CKivTolvWrapperPropPage() = default;

CKivTolvWrapperPropPage::~CKivTolvWrapperPropPage() = default;

void* CKivTolvWrapperPropPage::FindInterface(REFIID iid) {
    if (iid == IID_IUnknown || iid == IID_IPropertyPage)
        return static_cast<IPropertyPage*>(this);
    return nullptr;
}

STDMETHODIMP CKivTolvWrapperPropPage::SetPageSite(IPropertyPageSite* site) {
    m_site = fw::FwComPtr<IPropertyPageSite>(site);
    return S_OK;
}

STDMETHODIMP CKivTolvWrapperPropPage::Activate(HWND parent, LPCRECT rect, BOOL) {
    return fw::FwComGuard([&] {
        if (m_dialog)
            return E_UNEXPECTED;
        auto dialog = std::make_unique<fw::FwDialog>(IDD_PROPPAGE, parent);
        if (!dialog->CreateChild(parent))
            return E_FAIL;
        m_dialog = std::move(dialog);
        if (rect)
            Move(rect);
        return S_OK;
    });
}

STDMETHODIMP CKivTolvWrapperPropPage::Deactivate() {
    m_dialog.reset();
    return S_OK;
}

STDMETHODIMP CKivTolvWrapperPropPage::GetPageInfo(PROPPAGEINFO* info) {
    if (!info)
        return E_POINTER;
    info->cb = sizeof *info;
    info->pszTitle = TaskCopy(kTitle);
    info->size = SIZE{250, 62};
    info->pszDocString = nullptr;
    info->pszHelpFile = nullptr;
    info->dwHelpContext = 0;
    return info->pszTitle ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CKivTolvWrapperPropPage::SetObjects(ULONG, IUnknown**) {
    return S_OK;
}

STDMETHODIMP CKivTolvWrapperPropPage::Show(UINT command) {
    if (!m_dialog)
        return E_UNEXPECTED;
    m_dialog->ShowWindow(static_cast<int>(command));
    return S_OK;
}

STDMETHODIMP CKivTolvWrapperPropPage::Move(LPCRECT rect) {
    if (!m_dialog || !rect)
        return E_UNEXPECTED;
    m_dialog->MoveWindow(*rect);
    return S_OK;
}
