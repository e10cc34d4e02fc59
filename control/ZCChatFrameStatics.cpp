#include "ZCChatFrame.h"

#include "BCTextUtil.h"
#include "ZCAboutDialog.h"
#include "ZCDispatcherLink.h"
#include "ZCInternetTimeDialog.h"

// The dialogs of the frame's small displays, modal over the frame; the pages they offer open
// in the frame's browser.

namespace {

std::function<void(UINT)> PageOpener(HWND browser) {
    return [browser](UINT stringId) {
        const std::string address = LoadResourceString(stringId);
        SendToDispatcher(ZM_NAVIGATE, reinterpret_cast<WPARAM>(address.c_str()),
                         reinterpret_cast<LPARAM>(browser));
    };
}

} // namespace

void ZCChatFrame::OnInternetTime() {
    if (!IsWindow())
        return;
    ZCInternetTimeDialog dialog(Handle(), PageOpener(m_browser));
    ModalScope modal(m_modalDialogOpen);
    dialog.DoModal();
}

// The box is the frame's notice box while it stands, so that the frame's closing closes it.
void ZCChatFrame::ShowAboutBox() {
    if (!IsWindow())
        return;
    ZCAboutDialog dialog(Handle(), PageOpener(m_browser), [this](HWND box) { m_noticeBox = box; });
    dialog.DoModal();
}
