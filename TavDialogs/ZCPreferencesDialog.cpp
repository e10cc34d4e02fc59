#include "ZCPreferencesDialog.h"

#include "TavDialog_res.h"
#include "ZCDispatcherProtocol.h"
#include "ZCPropertyRef.h"

#include <algorithm>

namespace {

constexpr char kLastTabSetting[] = "lastActivatedPrefsTab";

} // namespace

ZCPreferencesDialog::ZCPreferencesDialog(IPropertySet* settings, int32_t tab, HWND parent)
    : FwDialog(IDD_PREFERENCES, parent), m_settings(settings), m_owner(parent) {
    if (tab < 0)
        tab = ZCPropertyRef(m_settings, kLastTabSetting).GetInt();
    m_firstTab = std::clamp<int32_t>(tab, ZC_PREFS_TAB_LOGIN, ZC_PREFS_TAB_ADVANCED);
}

bool ZCPreferencesDialog::Create() {
    if (!CreateModeless(nullptr))
        return false;
    SetAutoDelete(true);
    return true;
}

HWND ZCPreferencesDialog::NotifyWindow() const {
    return m_notify ? m_notify->GetNotifyWindow() : nullptr;
}

void ZCPreferencesDialog::OnOK() {
    if (m_settings.Get())
        ZCPropertyRef(m_settings, kLastTabSetting).SetInt(m_firstTab);
    HWND window = NotifyWindow();
    if (ZIPrefsNotify* notify = m_notify) {
        m_notify = nullptr;
        notify->PrefsClosed(1);
    }
    if (IsModal()) {
        EndDialog(ZC_PREFS_SAVED);
        return;
    }
    // A modeless dialog is gone with its window: nothing of it is touched after this.
    DestroyWindow();
    if (window)
        ::SendMessageA(window, ZM_PREFS_CLOSED, 0, 1);
}

void ZCPreferencesDialog::NotifyCancelled() {
    // Forgotten first: the notice may bring the dialog's end round again.
    ZIPrefsNotify* notify = m_notify;
    m_notify = nullptr;
    if (!notify)
        return;
    if (HWND window = notify->GetNotifyWindow())
        ::SendMessageA(window, ZM_PREFS_CLOSED, 0, 0);
    notify->PrefsClosed(2);
}

void ZCPreferencesDialog::OnCancel() {
    NotifyCancelled();
    if (IsModal())
        EndDialog(ZC_PREFS_CANCELLED);
    else
        PostMessage(WM_CLOSE);
}

void ZCPreferencesDialog::OnClose() {
    if (IsModal())
        EndDialog(ZC_PREFS_CANCELLED);
    else
        DestroyWindow();
}

void ZCPreferencesDialog::OnDestroy() {
    // The window may go by any road: the main program hears of it all the same.
    NotifyCancelled();
    FwDialog::OnDestroy();
}

LRESULT ZCPreferencesDialog::OnSysCommand(WPARAM command, LPARAM) {
    if ((command & 0xFFF0) == SC_CLOSE) {
        OnCancel();
        return 0;
    }
    return Default();
}

bool ZCPreferencesDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<ZCPreferencesDialog> kMessages[] = {
        {WM_SYSCOMMAND, &ZCPreferencesDialog::OnSysCommand},
    };
    return fw::FwRouteMessage(this, kMessages, message, wParam, lParam, result) ||
           FwDialog::OnMessage(message, wParam, lParam, result);
}
