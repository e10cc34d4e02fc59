#include "ZCResizableDialog.h"

ZCResizableDialog::ZCResizableDialog(IPropertySet* settings, UINT templateId, HWND parent)
    : ZCGuarded(templateId, parent), m_settings(settings) {}

BOOL ZCResizableDialog::OnInitDialog() {
    BOOL result = FwDialog::OnInitDialog();
    RECT client = GetClientRect();
    m_layout.SetWindow(Handle());
    m_layout.SetSize(client.right - client.left, client.bottom - client.top);
    SetupLayout();
    return result;
}

void ZCResizableDialog::MoveDialog(const RECT& rect) {
    m_layout.SetClientSize(rect.right - rect.left, rect.bottom - rect.top);
    MoveWindow(rect, true);
}

HDWP ZCResizableDialog::MoveItem(HDWP batch, int id, int dx, int dy, int dw, int dh) {
    HWND item = GetDlgItem(id);
    RECT rect = {};
    ::GetWindowRect(item, &rect);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
    return DeferWindowPos(batch, item, nullptr, rect.left + dx, rect.top + dy,
                          rect.right - rect.left + dw, rect.bottom - rect.top + dh,
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

LRESULT ZCResizableDialog::OnSize(WPARAM kind, LPARAM size) {
    if (kind == SIZE_RESTORED || kind == SIZE_MAXIMIZED)
        m_layout.Resize(LOWORD(size), HIWORD(size));
    return Default();
}

LRESULT ZCResizableDialog::OnGetMinMaxInfo(WPARAM, LPARAM info) {
    m_layout.GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(info));
    return 0;
}

bool ZCResizableDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<ZCResizableDialog> kMessages[] = {
        {WM_SIZE, &ZCResizableDialog::OnSize},
        {WM_GETMINMAXINFO, &ZCResizableDialog::OnGetMinMaxInfo},
    };
    return fw::FwRouteMessage(this, kMessages, message, wParam, lParam, result) ||
           FwDialog::OnMessage(message, wParam, lParam, result);
}
