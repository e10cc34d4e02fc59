#include "CKivHttpControl.h"

#include "ZCEntryGuard.h"

#include <objbase.h>

namespace {

// The class id that the placeholder's text names, if it names one.
bool ClassIdInText(HWND control, CLSID* classId) {
    char text[64] = "";
    GetWindowTextA(control, text, sizeof text);
    if (text[0] != '{')
        return false;
    wchar_t wide[64] = L"";
    if (!MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 64))
        return false;
    return SUCCEEDED(CLSIDFromString(wide, classId));
}

} // namespace

CKivHttpControl::CKivHttpControl(const CLSID& classId) : m_classId(classId) {}

bool CKivHttpControl::IsFlag(DISPID id) {
    return id == KIVBANNER_DISPID_CLICKABLE ||
           (id >= KIVBANNER_DISPID_BORDER && id <= KIVBANNER_DISPID_FLAG7);
}

bool CKivHttpControl::IsText(DISPID id) {
    return id == KIVBANNER_DISPID_LINK_ADDRESS || id == KIVBANNER_DISPID_CAPTION;
}

bool CKivHttpControl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    return SUCCEEDED(FwControlSite::Create(m_classId, rect, parent, id, style));
}

bool CKivHttpControl::CreateFromTemplate(HWND dialog, UINT id) {
    HWND placeholder = GetDlgItem(dialog, static_cast<int>(id));
    if (!placeholder)
        return false;
    CLSID classId = m_classId;
    ClassIdInText(placeholder, &classId);
    RECT rect;
    GetWindowRect(placeholder, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    DWORD visible = static_cast<DWORD>(GetWindowLongA(placeholder, GWL_STYLE)) & WS_VISIBLE;
    // The placeholder gives up its id while the banner is made, and takes it back if it is not.
    SetWindowLongPtrA(placeholder, GWLP_ID, 0);
    if (FAILED(FwControlSite::Create(classId, rect, dialog, id, WS_CHILD | visible))) {
        SetWindowLongPtrA(placeholder, GWLP_ID, static_cast<LONG_PTR>(id));
        ShowWindow(placeholder, SW_HIDE);
        return false;
    }
    // The banner takes the placeholder's place in the tab order too.
    SetWindowPos(Window(), placeholder, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    DestroyWindow(placeholder);
    return true;
}

bool CKivHttpControl::GetFlag(DISPID id) const {
    fw::FwVariant value;
    if (!IsFlag(id) || FAILED(Caller().Get(id, value.Out())))
        return false;
    return value.ToBool();
}

void CKivHttpControl::PutFlag(DISPID id, bool value) const {
    if (IsFlag(id))
        Caller().Put(id, fw::FwVariant(value));
}

std::string CKivHttpControl::GetText(DISPID id) const {
    fw::FwVariant value;
    if (!IsText(id) || FAILED(Caller().Get(id, value.Out())))
        return std::string();
    return value.ToString();
}

void CKivHttpControl::PutText(DISPID id, const std::string& value) const {
    if (IsText(id))
        Caller().Put(id, fw::FwVariant(value));
}

bool CKivHttpControl::ShowUrl(const std::string& address, long first, long second) const {
    return Caller().CallBool(KIVBANNER_DISPID_SHOW_URL,
                             {fw::FwVariant(address), fw::FwVariant(first), fw::FwVariant(second)});
}

bool CKivHttpControl::PrefetchUrl(const std::string& address, long first, long second) const {
    return Caller().CallBool(KIVBANNER_DISPID_PREFETCH_URL,
                             {fw::FwVariant(address), fw::FwVariant(first), fw::FwVariant(second)});
}

HRESULT CKivHttpControl::OnEvent(DISPID id, DISPPARAMS* params) {
    if (id != KIVBANNER_EVENT_CLICKED || !m_onClick)
        return S_OK;
    // An event arrives through the control's own call: nothing may leave the handler.
    return ZCGuardEntry(0, E_FAIL, [&] {
        m_onClick(fw::FwEventArg(params, 0).ToString());
        return S_OK;
    });
}
