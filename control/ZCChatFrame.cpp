#include "ZCChatFrame.h"

#include "BCPreferenceSchema.h"
#include "ZCControlIds.h"

namespace {

// Shared by name with the user records of every frame and private chat.
constexpr char kUserInfoMutexName[] = "TavelonUserInfoMutex";

} // namespace

ZCChatFrame::ZCChatFrame(CKivTolvWrapperCtrl* control, HWND browser)
    : m_control(control), m_browser(browser) {
    // The rooms' own-information sets fall back to the schema's defaults.
    TheOwnInfoSchema().InitDefaults();
    for (Room& room : m_rooms)
        room.ownInfo.CopyFromSettings();
}

ZCChatFrame::~ZCChatFrame() {
    DestroyWindow();
}

bool ZCChatFrame::Create() {
    return CreateEx(0, kZCFrameClassName, kZCFrameTitle, kZCFrameStyle, RECT{0, 0, 0, 0}, m_browser,
                    0);
}

int ZCChatFrame::OnCreate(CREATESTRUCTA* create) {
    if (FwWindow::OnCreate(create) == -1)
        return -1;
    m_userInfoMutex = CreateMutexA(nullptr, FALSE, kUserInfoMutexName);
    return 0;
}

void ZCChatFrame::OnDestroy() {
    FwWindow::OnDestroy();
    if (m_userInfoMutex)
        CloseHandle(m_userInfoMutex);
    m_userInfoMutex = nullptr;
}

void ZCChatFrame::ShowTimestamps(bool) {
    // The chat views take the flag once they exist.
}

void ZCChatFrame::RefreshInternetTime() {
    // The Internet Time button applies "ViewInternetTime" once it exists.
}
