// The hub and the dialogs module's windows: the modeless Preferences window with the identity
// settings it commits or restores, the modal one of the login dialog, the Vuv Irevud window,
// and the module's calls back into the program.
#include "ZCDispatcherWindow.h"

#include "BCPropertyContainer.h"
#include "FwModule.h"
#include "ZCProgramConstants.h"
#include "ZCSettingsFile.h"
#include "kivtolv_res.h"

LRESULT ZCDispatcherWindow::ShowPreferences(WPARAM browser, LPARAM tab) {
    if (!m_store)
        return 1;
    HWND frame = reinterpret_cast<HWND>(browser);
    // The frame's input font becomes the chat font the Preferences show.
    if (frame)
        ExecuteFrame(frame, ZX_SAVE_INPUT_FONT);
    CopyPrefsBackup(Settings(), false);
    if (m_preferencesWindow && ::IsWindow(m_preferencesWindow)) {
        ::ShowWindow(m_preferencesWindow, SW_RESTORE);
    } else {
        m_preferencesWindow = nullptr;
        auto* notify = new ZCPrefsNotify(*this);
        HWND window = m_dialogs.OpenPreferencesWindow(Handle(), Settings(), notify,
                                                      static_cast<int32_t>(tab));
        if (!window) {
            notify->DeletingDestructor(ZC_DELETE_MEMORY);
            return 1;
        }
        m_preferencesWindow = window;
        if (frame)
            ExecuteFrame(frame, ZX_SAVE_INPUT_FONT);
    }
    ::SetForegroundWindow(m_preferencesWindow);
    ::SetWindowPos(m_preferencesWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return 1;
}

void ZCDispatcherWindow::PreferencesWindowClosed(int32_t result) {
    if (result == 1 && m_store && Settings().IsModified()) {
        // A frame told may change the table: the frames of now, in table order.
        const std::vector<ZCFrameRecord> frames = m_frames.Records();
        for (const ZCFrameRecord& frame : frames)
            ExecuteFrame(reinterpret_cast<HWND>(frame.browser), ZX_PREFS_CHANGED);
    }
    m_preferencesWindow = nullptr;
}

LRESULT ZCDispatcherWindow::OnPrefsOwnerInfo(WPARAM, LPARAM defaults) {
    if (!m_store)
        return 0;
    BCPropertyContainer& settings = Settings();
    if (defaults == 1) {
        // "Set Defaults" reset the identity: the client's is the default.
        ZCOwnerInfo owner;
        ZCOwnerInterests interests;
        if (!m_client.GetOwnerInfo(owner) || !m_client.GetOwnerInterests(interests)) {
            HWND owner = ::IsWindow(m_preferencesWindow) ? m_preferencesWindow : nullptr;
            MessageBoxA(owner, fw::FwModule::LoadString(IDS_NO_OWNER_INFO).c_str(), kZCCaption,
                        MB_OK | MB_ICONERROR);
            return 0;
        }
        ApplyOwnerIdentity(settings, owner, interests);
    } else if (m_activeFrame) {
        // The frame hands its own information back as a record, which the settings take.
        ExecuteFrame(m_activeFrame, ZX_SEND_OWN_INFO);
    }
    CopyPrefsBackup(settings, true);
    return 1;
}

LRESULT ZCDispatcherWindow::OnPrefsClosed(WPARAM, LPARAM saved) {
    if (m_store)
        CopyPrefsBackup(Settings(), saved != 0);
    return 1;
}

// Unlike "Set Defaults", the page's own copy takes the texts as the client has them.
void ZCDispatcherWindow::CopyOwnInterests() {
    ZCOwnerInterests interests;
    if (m_store && m_client.GetOwnerInterests(interests))
        ApplyOwnerInterests(Settings(), interests, ZCInterestTexts::kAsGiven);
}

HWND ZCDispatcherWindow::OpenHotPlacesWindow() {
    if (!m_dialogs.Load())
        return nullptr;
    PlayEventSound("HotPlace");
    return m_dialogs.OpenHotPlacesWindow(Handle());
}

int ZCDispatcherWindow::OpenPreferencesModal(HWND parent) {
    return m_store ? m_dialogs.OpenPreferencesModal(parent, Settings(), ZC_PREFS_TAB_STORED) : 0;
}

void ZCDispatcherWindow::CloseModuleWindows() {
    for (HWND* window : {&m_preferencesWindow, &m_hotPlacesWindow}) {
        HWND left = *window;
        *window = nullptr;
        if (left && ::IsWindow(left))
            ::DestroyWindow(left);
    }
}
