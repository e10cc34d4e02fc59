#include "ZCPreferencesDialog.h"

#include "BCBitmapUtil.h"
#include "FwGdi.h"
#include "FwModule.h"
#include "TavDialog_res.h"
#include "ZCAdvancedPage.h"
#include "ZCAutoLaunchValue.h"
#include "ZCDispatcherProtocol.h"
#include "ZCGeneralPage.h"
#include "ZCHotKeySettings.h"
#include "ZCInterestsPage.h"
#include "ZCLoginPage.h"
#include "ZCPreferencesRes.h"
#include "ZCPrivacyPage.h"
#include "ZCPropertyRef.h"
#include "ZCSoundPage.h"

#include <array>
#include <memory>

namespace {

constexpr char kLastTabSetting[] = "lastActivatedPrefsTab";
constexpr int kTabImageWidth = 16;
constexpr COLORREF kTabImageMask = RGB(255, 0, 255);

// The notices a user may have turned off, which "Set Defaults" leaves as they are.
const char* const kNoticeFlags[] = {
    "ShowLockNote",           "ShowUnlockNote",        "ShowLockedMoveNote",
    "ShowUserInfoChanged",    "ShowIgnoreWhisperNote", "ShowIgnoreAllNote",
    "ShowReconnectWarning",   "ShowStatusWarning",     "ShowHotWarning",
    "ShowKivMsgWarning",      "ShowIdentityWarning",   "ShowBeepNote",
    "ShowChooseButtonDialog", "ShowURLGoNotification", "ShowDomainIdentityWarning",
};
constexpr size_t kNoticeCount = sizeof kNoticeFlags / sizeof kNoticeFlags[0];

using PageMaker = std::unique_ptr<ZCPrefsPage> (*)(IPropertySet* settings, HWND parent);

template <class Page> std::unique_ptr<ZCPrefsPage> MakePage(IPropertySet* settings, HWND parent) {
    return std::make_unique<Page>(settings, parent);
}

struct PageEntry {
    const char* tab;
    UINT templateId;
    int image; // in the tab images
    PageMaker make;
};

// In tab order: the tab numbers of the module's boundary are these indexes.
const PageEntry kPages[] = {
    {"Login", IDD_PREFS_LOGIN, 0, &MakePage<ZCLoginPage>},
    {"Interests", IDD_PREFS_INTERESTS, 1, &MakePage<ZCInterestsPage>},
    {"General", IDD_PREFS_GENERAL, 2, &MakePage<ZCGeneralPage>},
    {"Privacy", IDD_PREFS_PRIVACY, 3, &MakePage<ZCPrivacyPage>},
    {"Sound", IDD_PREFS_SOUND, 4, &MakePage<ZCSoundPage>},
    {"Advanced", IDD_PREFS_ADVANCED, 5, &MakePage<ZCAdvancedPage>},
};
static_assert(sizeof kPages / sizeof kPages[0] == ZC_PREFS_TAB_ADVANCED + 1,
              "a page for every tab number");

} // namespace

ZCPreferencesDialog::ZCPreferencesDialog(IPropertySet* settings, int32_t tab, HWND parent)
    : ZCTabbedDialog(settings, IDC_PREFS_TABS, IDD_PREFERENCES, nullptr, nullptr, parent),
      m_firstTab(tab < 0 ? ZCPropertyRef(Settings(), kLastTabSetting).GetInt() : tab) {
    // The templates hold a tab strip and spin buttons.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
}

ZCPreferencesDialog::~ZCPreferencesDialog() {
    if (m_tabImages)
        ImageList_Destroy(m_tabImages);
    if (m_smallIcon)
        DestroyIcon(m_smallIcon);
}

bool ZCPreferencesDialog::Create(UINT templateId) {
    if (!ZCTabbedDialog::Create(templateId))
        return false;
    if (m_pagesFailed) {
        // Not made after all: the object stays the caller's.
        SetAutoDelete(false);
        DestroyWindow();
        return false;
    }
    return true;
}

void ZCPreferencesDialog::AddPages() {
    for (const PageEntry& page : kPages)
        AddPage(page.make(Settings().Get(), Handle()), page.templateId, page.tab, page.image);
}

BOOL ZCPreferencesDialog::OnInitDialog() {
    ZCTabbedDialog::OnInitDialog();
    m_smallIcon = fw::FwModule::LoadIcon(IDI_PREFERENCES, GetSystemMetrics(SM_CXSMICON));
    if (m_smallIcon)
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon));
    try {
        AddPages();
        LayoutPages(m_firstTab);
    } catch (...) {
        m_pagesFailed = true;
        EndDialog(ZC_PREFS_PAGES_FAILED);
        return TRUE;
    }
    {
        // After LayoutPages, which takes the strip's image list off.
        fw::FwClientDC dc(Handle());
        HPALETTE palette = LoadBitmapImageList(dc.Handle(), &m_tabImages, IDB_PREFS_TABS,
                                               kTabImageWidth, PageCount(), 0, kTabImageMask);
        if (palette)
            DeleteObject(palette);
    }
    if (m_tabImages)
        TabStrip().SetImageList(m_tabImages);
    // The own information of a chat room is at hand only with the main program behind.
    if (IsModal())
        ::ShowWindow(GetDlgItem(IDC_PREFS_COPY_OWN_INFO), SW_HIDE);
    // The page shown has the focus.
    return FALSE;
}

HWND ZCPreferencesDialog::NotifyWindow() const {
    return m_notify ? m_notify->GetNotifyWindow() : nullptr;
}

void ZCPreferencesDialog::RegisterHotKeys(HWND window) {
    for (int id = 1; id <= static_cast<int>(ZC_HOT_KEY_COUNT); ++id)
        ::UnregisterHotKey(window, id);
    for (int id = 1; id <= static_cast<int>(ZC_HOT_KEY_COUNT); ++id) {
        const ZCHotKeySetting& setting = ZC_HOT_KEY_SETTINGS[id - 1];
        const uint32_t key = static_cast<uint32_t>(ZCPropertyRef(Settings(), setting.key).GetInt());
        // A chord another program holds is not to be had: nothing is said.
        if (ZCPropertyRef(Settings(), setting.enabled).GetInt() != 0 && key != 0)
            ::RegisterHotKey(window, id, key & 0xFFFF, key >> 16);
    }
}

void ZCPreferencesDialog::OnOK() {
    ZCPropertyRef(Settings(), kLastTabSetting).SetInt(TabStrip().GetCurSel());
    HWND window = NotifyWindow();
    if (CheckChanges() == 0)
        return;
    const int failed = SaveAllPages();
    if (failed >= 0) {
        // The page said why; the pages before it are written.
        SelectPage(failed);
        return;
    }
    if (ZIPrefsNotify* notify = m_notify) {
        m_notify = nullptr;
        notify->PrefsClosed(1);
    }
    RegisterHotKeys(window);
    if (IsModal()) {
        EndDialog(ZC_PREFS_SAVED);
        return;
    }
    // A modeless dialog is gone with its window: nothing of it is touched after this.
    OnClose();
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
    ZCTabbedDialog::OnCancel();
}

void ZCPreferencesDialog::OnDestroy() {
    // The window may go by any road: the main program hears of it all the same.
    NotifyCancelled();
    ZCTabbedDialog::OnDestroy();
}

void ZCPreferencesDialog::OnCopyOwnInfo(UINT) {
    if (HWND window = NotifyWindow())
        ::SendMessageA(window, ZM_PREFS_OWNER_INFO, 0, 0);
    for (int tab : {ZC_PREFS_TAB_LOGIN, ZC_PREFS_TAB_INTERESTS}) {
        if (ZCPrefsPage* page = Page(tab))
            page->LoadPage();
    }
}

void ZCPreferencesDialog::OnSetDefaults(UINT) {
    std::array<int32_t, kNoticeCount> notices{};
    for (size_t i = 0; i < kNoticeCount; ++i)
        notices[i] = ZCPropertyRef(Settings(), kNoticeFlags[i]).GetInt();
    Settings().Clear();
    for (size_t i = 0; i < kNoticeCount; ++i)
        ZCPropertyRef(Settings(), kNoticeFlags[i]).SetInt(notices[i]);
    WriteAutoLaunchValue(ZCPropertyRef(Settings(), "AutoLaunch").GetInt() != 0);
    // The main program takes the owner's identity from the messaging client again.
    HWND told = IsModal() ? ParentWindow() : NotifyWindow();
    if (told)
        ::SendMessageA(told, ZM_PREFS_OWNER_INFO, 0, 1);
    LoadAllPages();
}

bool ZCPreferencesDialog::OnCommand(UINT id, UINT code, HWND control) {
    static const fw::FwCommand<ZCPreferencesDialog> kCommands[] = {
        {IDC_PREFS_COPY_OWN_INFO, IDC_PREFS_COPY_OWN_INFO, &ZCPreferencesDialog::OnCopyOwnInfo},
        {IDC_PREFS_SET_DEFAULTS, IDC_PREFS_SET_DEFAULTS, &ZCPreferencesDialog::OnSetDefaults},
    };
    return fw::FwRouteCommand(this, kCommands, id, code, control) ||
           ZCTabbedDialog::OnCommand(id, code, control);
}

LRESULT ZCPreferencesDialog::OnSysCommand(WPARAM command, LPARAM) {
    if ((command & 0xFFF0) == SC_CLOSE) {
        OnCancel();
        return 0;
    }
    return Default();
}

// Shown topmost by the main program, the dialog falls behind the browser of the active chat
// frame when the user turns elsewhere.
LRESULT ZCPreferencesDialog::OnActivate(WPARAM state, LPARAM) {
    if (LOWORD(state) == WA_INACTIVE) {
        HWND window = NotifyWindow();
        LRESULT browser = window ? ::SendMessageA(window, ZM_GET_ACTIVE_FRAME, 0, 0) : 0;
        HWND after =
            browser == 0 || browser == -1 ? HWND_NOTOPMOST : reinterpret_cast<HWND>(browser);
        ::SetWindowPos(Handle(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return Default();
}

bool ZCPreferencesDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<ZCPreferencesDialog> kMessages[] = {
        {WM_SYSCOMMAND, &ZCPreferencesDialog::OnSysCommand},
        {WM_ACTIVATE, &ZCPreferencesDialog::OnActivate},
    };
    return fw::FwRouteMessage(this, kMessages, message, wParam, lParam, result) ||
           ZCTabbedDialog::OnMessage(message, wParam, lParam, result);
}
