#include "ZCTopDialog.h"

#include "BCTextUtil.h"

#include <vector>

namespace {

BOOL CALLBACK CollectWindow(HWND child, LPARAM list) {
    try {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
    } catch (...) {
        return FALSE; // called by the system: nothing may leave it
    }
}

// The window and its descendants, as far as they belong to this thread: a window of another
// thread is in no mode of ours, and a send to it could wait on that thread.
void CancelModeTree(HWND window) {
    if (!window || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return;
    std::vector<HWND> windows{window};
    EnumChildWindows(window, &CollectWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND each : windows) {
        if (GetWindowThreadProcessId(each, nullptr) == GetCurrentThreadId())
            SendMessageA(each, WM_CANCELMODE, 0, 0);
    }
}

} // namespace

ZCTopDialog::ZCTopDialog(IPropertySet* settings, UINT templateId, HICON icon, const char* name,
                         HWND parent)
    : ZCResizableDialog(settings, templateId, parent), m_icon(icon), m_name(StrDupOrNull(name)) {}

bool ZCTopDialog::Create(UINT templateId) {
    if (templateId)
        SetTemplate(templateId);
    if (!CreateModeless(nullptr))
        return false;
    SetAutoDelete(true);
    return true;
}

void ZCTopDialog::CancelModes(HWND parent) {
    HWND application = parent ? GetAncestor(parent, GA_ROOTOWNER) : nullptr;
    HWND topLevel = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    CancelModeTree(application);
    if (topLevel != application)
        CancelModeTree(topLevel);
    if (HWND capture = GetCapture())
        ::SendMessageA(capture, WM_CANCELMODE, 0, 0);
}

INT_PTR ZCTopDialog::DoModal() {
    CancelModes(ParentWindow());
    return FwDialog::DoModal();
}

BOOL ZCTopDialog::OnInitDialog() {
    ZCResizableDialog::OnInitDialog();
    RECT window = GetWindowRect();
    Layout().SetMinTrackBox(BCBox(BCPoint(window.right - window.left, window.bottom - window.top)));
    if (m_icon) {
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    }
    if (m_name)
        OnNamedInit();
    return TRUE;
}

int ZCTopDialog::OnCreate(CREATESTRUCTA* create) {
    int result = ZCResizableDialog::OnCreate(create);
    if (result != -1 && IsModal())
        ModifyStyle(WS_MINIMIZEBOX, 0);
    return result;
}

LRESULT ZCTopDialog::OnInitMenu(WPARAM menu, LPARAM) {
    LRESULT result = Default();
    HMENU systemMenu = GetSystemMenu(Handle(), FALSE);
    if (reinterpret_cast<HMENU>(menu) == systemMenu && (GetExStyle() & WS_EX_DLGMODALFRAME)) {
        EnableMenuItem(systemMenu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
        EnableMenuItem(systemMenu, SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
    }
    return result;
}

void ZCTopDialog::OnClose() {
    if (m_name)
        OnNamedClose();
    if (IsModal())
        EndDialog(0);
    else
        DestroyWindow();
}

void ZCTopDialog::OnCancel() {
    if (IsModal())
        OnClose();
    else
        PostMessage(WM_CLOSE);
}

bool ZCTopDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<ZCTopDialog> kMessages[] = {
        {WM_INITMENU, &ZCTopDialog::OnInitMenu},
    };
    return fw::FwRouteMessage(this, kMessages, message, wParam, lParam, result) ||
           ZCResizableDialog::OnMessage(message, wParam, lParam, result);
}
