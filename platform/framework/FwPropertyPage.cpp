#include "FwPropertyPage.h"

#include <cstring>
#include <cwchar>

namespace fw {

namespace {

// The caller frees the copy with the task allocator.
wchar_t* TaskCopy(const wchar_t* text) {
    size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
    if (copy)
        memcpy(copy, text, bytes);
    return copy;
}

} // namespace

FwPropertyPage::FwPropertyPage(UINT templateId, const wchar_t* title, SIZE size)
    : m_templateId(templateId), m_title(title), m_size(size) {}

FwPropertyPage::~FwPropertyPage() = default;

void* FwPropertyPage::FindInterface(REFIID iid) {
    if (iid == IID_IUnknown || iid == IID_IPropertyPage)
        return static_cast<IPropertyPage*>(this);
    return nullptr;
}

STDMETHODIMP FwPropertyPage::SetPageSite(IPropertyPageSite* site) {
    m_site = FwComPtr<IPropertyPageSite>(site);
    return S_OK;
}

STDMETHODIMP FwPropertyPage::Activate(HWND parent, LPCRECT rect, BOOL) {
    return FwComGuard([&] {
        if (m_dialog)
            return E_UNEXPECTED;
        auto dialog = std::make_unique<FwDialog>(m_templateId, parent);
        if (!dialog->CreateChild(parent))
            return E_FAIL;
        m_dialog = std::move(dialog);
        if (rect)
            Move(rect);
        return S_OK;
    });
}

STDMETHODIMP FwPropertyPage::Deactivate() {
    m_dialog.reset();
    return S_OK;
}

STDMETHODIMP FwPropertyPage::GetPageInfo(PROPPAGEINFO* info) {
    if (!info)
        return E_POINTER;
    info->cb = sizeof *info;
    info->pszTitle = TaskCopy(m_title);
    info->size = m_size;
    info->pszDocString = nullptr;
    info->pszHelpFile = nullptr;
    info->dwHelpContext = 0;
    return info->pszTitle ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP FwPropertyPage::SetObjects(ULONG, IUnknown**) {
    return S_OK;
}

STDMETHODIMP FwPropertyPage::Show(UINT command) {
    if (!m_dialog)
        return E_UNEXPECTED;
    m_dialog->ShowWindow(static_cast<int>(command));
    return S_OK;
}

STDMETHODIMP FwPropertyPage::Move(LPCRECT rect) {
    if (!m_dialog || !rect)
        return E_UNEXPECTED;
    m_dialog->MoveWindow(*rect);
    return S_OK;
}

} // namespace fw
