#include "ZCInfoBox.h"

#include "FwModule.h"
#include "ZCDispatcherProtocol.h"
#include "ZCMessageText.h"
#include "kivtolv_res.h"

namespace {
// The longest text a notice box takes from a message.
constexpr size_t kMaxNoticeText = 4096;
} // namespace

void CentreOnDesktop(HWND window) {
    RECT desktop, own;
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(window, &own);
    int width = own.right - own.left, height = own.bottom - own.top;
    SetWindowPos(window, nullptr, desktop.left + (desktop.right - desktop.left - width) / 2,
                 desktop.top + (desktop.bottom - desktop.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

ZCInfoBox::ZCInfoBox(HWND& slot, const std::string& text, UINT stringId)
    : FwDialog(IDD_INFO_BOX), m_slot(slot), m_text(text), m_stringId(stringId) {
    SetAutoDelete(true);
}

void ZCInfoBox::Show(HWND& box, const std::string& text, UINT stringId) {
    if (box && ::IsWindow(box)) {
        ::SendMessageA(box, ZM_INFO_TEXT, reinterpret_cast<WPARAM>(text.c_str()), stringId);
        SetForegroundWindow(box);
        return;
    }
    auto* notice = new ZCInfoBox(box, text, stringId);
    if (!notice->CreateModeless(nullptr)) {
        delete notice;
        return;
    }
    box = notice->Handle();
    notice->ShowWindow(SW_SHOW);
}

void ZCInfoBox::Close(HWND box) {
    if (box && ::IsWindow(box))
        ::SendMessageA(box, WM_COMMAND, IDCANCEL, 0);
}

BOOL ZCInfoBox::OnInitDialog() {
    m_window = Handle();
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendDlgItemMessageA(Handle(), IDC_INFO_ICON, STM_SETICON,
                        reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_INFORMATION)), 0);
    ShowNotice(m_text, m_stringId);
    CentreOnDesktop(Handle());
    return TRUE;
}

void ZCInfoBox::ShowNotice(const std::string& text, UINT stringId) {
    std::string shown = stringId ? fw::FwModule::LoadString(stringId) : text;
    SetDlgItemTextA(Handle(), IDC_NOTICE_TEXT, shown.c_str());
}

bool ZCInfoBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != ZM_INFO_TEXT)
        return FwDialog::OnMessage(message, wParam, lParam, result);
    std::string text;
    if (lParam != 0 || ReadMessageText(reinterpret_cast<const void*>(wParam), kMaxNoticeText, text))
        ShowNotice(text, static_cast<UINT>(lParam));
    result = 1;
    return true;
}

void ZCInfoBox::PostNcDestroy() {
    if (m_slot == m_window)
        m_slot = nullptr;
    FwDialog::PostNcDestroy();
}
