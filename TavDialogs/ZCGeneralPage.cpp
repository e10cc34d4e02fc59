#include "ZCGeneralPage.h"

#include "ZCPreferencesRes.h"
#include "ZCPropertyRef.h"

#include <commdlg.h>
#include <dlgs.h>

#include <cstring>

namespace {

const ZCNumberField kMinUsers(IDC_GENERAL_MIN_USERS, IDC_GENERAL_MIN_USERS_SPIN, 1, 40);

struct Switch {
    int id;
    const char* setting;
};

// In the order Save writes them.
const Switch kSwitches[] = {
    {IDC_GENERAL_MIN_USERS_SWITCH, "SetNewMinUsersOpen"},
    {IDC_GENERAL_ALWAYS_START, "UsePrefsWindowSettings"},
    {IDC_GENERAL_ENTER_RETURN, "EnterInsertReturn"},
    {IDC_GENERAL_TIMESTAMPS, "AlwaysViewTimestamp"},
    {IDC_GENERAL_VIEW_NUMBERS, "ViewUINOrID"},
    {IDC_GENERAL_NO_SMILEYS, "DisableGraphicsSmiles"},
    {IDC_GENERAL_NO_TRAFFIC, "DisableTrafficIndicator"},
    {IDC_GENERAL_SYSTEM_MESSAGES, "ShowSysMessage"},
    {IDC_GENERAL_INTERNET_TIME, "ViewInternetTime"},
    {IDC_GENERAL_SCROLL_DOWN, "ScrollChatDown"},
    {IDC_GENERAL_LEFT_BUTTON_MENU, "LeftButtonOpensMenu"},
    {IDC_GENERAL_BANNER_HERE, "OpenBannerInSameWindow"},
    {IDC_GENERAL_START_MINIMIZED, "StartMinimized"},
    {IDC_GENERAL_START_FLOATING, "StartFloating"},
    {IDC_GENERAL_START_USER_LIST, "StartShowUserList"},
    {IDC_GENERAL_START_CHAT, "StartShowChat"},
};

struct Magnification {
    int id;
    int percent;
};

// In the order Save looks at them.
const Magnification kMagnifications[] = {
    {IDC_GENERAL_MAGNIFY_200, 200},
    {IDC_GENERAL_MAGNIFY_133, 133},
    {IDC_GENERAL_MAGNIFY_100, 100},
    {IDC_GENERAL_MAGNIFY_75, 75},
};

// The face's name, cut to what the font state holds.
void CopyFace(char (&face)[32], const char* from) {
    const size_t length = from ? strnlen(from, sizeof face - 1) : 0;
    std::memcpy(face, from ? from : "", length);
    std::memset(face + length, 0, sizeof face - length);
}

// The size of the font stays what the page has: the font dialog may not change it.
UINT_PTR CALLBACK FontDialogHook(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG)
        ::EnableWindow(::GetDlgItem(dialog, cmb3), FALSE);
    return 0;
}

DWORD StyleOfFont(const LOGFONTA& font) {
    return (font.lfStrikeOut ? QELFS_STRIKEOUT : 0) | (font.lfUnderline ? QELFS_UNDERLINE : 0) |
           (font.lfWeight == FW_BOLD ? QELFS_BOLD : 0) | (font.lfItalic ? QELFS_ITALIC : 0);
}

} // namespace

ZCGeneralPage::ZCGeneralPage(IPropertySet* settings, HWND parent)
    : ZCPrefsPage(settings, IDD_PREFS_GENERAL, parent) {}

void ZCGeneralPage::DoDataExchange(fw::FwExchange& exchange) {
    ZCPrefsPage::DoDataExchange(exchange);
    exchange.Bind(IDC_GENERAL_PREVIEW, m_preview);
}

BOOL ZCGeneralPage::OnInitDialog() {
    BOOL result = ZCPrefsPage::OnInitDialog();
    if (HWND inner = ::GetWindow(m_preview.Handle(), GW_CHILD))
        m_rightButtonBlocker.Subclass(inner);
    ::RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    return result;
}

void ZCGeneralPage::ShowSample(const QELFONTSTATE& font) {
    m_preview.SetDefaultFont(&font, m_textColor);
    m_preview.ClearBuffer(true);
    SetQelColor(m_preview.Handle(), m_textColor, 1);
    m_preview.AddTextAtEnd(font.face, 1);
}

void ZCGeneralPage::ApplyMagnify() {
    int percent = 100;
    for (const Magnification& m : kMagnifications) {
        if (m.percent != 100 && IsChecked(m.id)) {
            percent = m.percent;
            break;
        }
    }
    const std::string text = m_preview.GetBuffer();
    m_preview.ClearBuffer(true);
    m_preview.SetMagnify(static_cast<UINT>(percent));
    m_preview.AddTextAtEnd(text, 1);
}

int ZCGeneralPage::Load() {
    kMinUsers.Show(Handle(), ZCPropertyRef(Settings(), "NewMinUsersOpen").GetInt());
    for (const Switch& s : kSwitches)
        SetChecked(s.id, ZCPropertyRef(Settings(), s.setting).GetInt() != 0);

    const int32_t magnify = ZCPropertyRef(Settings(), "TextMagnify").GetInt();
    for (const Magnification& m : kMagnifications)
        SetChecked(m.id, m.percent == magnify);

    QELFONTSTATE font = {};
    font.size = ZCPropertyRef(Settings(), "QelFontSize").GetInt();
    font.style = static_cast<DWORD>(ZCPropertyRef(Settings(), "QelFontStyle").GetInt());
    m_textColor = static_cast<COLORREF>(ZCPropertyRef(Settings(), "QelFonttextColor").GetInt());
    m_windowColor = static_cast<COLORREF>(ZCPropertyRef(Settings(), "QelFonttextBkColor").GetInt());
    CopyFace(font.face, ZCPropertyRef(Settings(), "QelFonttypeFace").GetString().c_str());
    ShowSample(font);
    QelMenuEnable(m_preview.Handle(), 0);
    ApplyMagnify();
    m_preview.SetWindowBkColor(m_windowColor);
    SetQelBkColor(m_preview.Handle(), m_windowColor, 0);

    const bool minimized = ZCPropertyRef(Settings(), "StartMinimized").GetInt() != 0;
    SetChecked(IDC_GENERAL_START_EXPANDED, !minimized);
    EnableItem(IDC_GENERAL_START_USER_LIST, !minimized);
    EnableItem(IDC_GENERAL_START_CHAT, !minimized);
    m_expanded = !minimized;

    UpdateStartControls();
    kMinUsers.Enable(Handle(), IsChecked(IDC_GENERAL_MIN_USERS_SWITCH));
    m_changed = false;
    return 1;
}

int ZCGeneralPage::Save() {
    if (!m_changed)
        return 1;
    int32_t minUsers = 0;
    if (!kMinUsers.Value(Handle(), IsChecked(IDC_GENERAL_MIN_USERS_SWITCH), &minUsers))
        return 0;
    ZCPropertyRef(Settings(), "NewMinUsersOpen").SetInt(minUsers);
    for (const Switch& s : kSwitches)
        ZCPropertyRef(Settings(), s.setting).SetInt(IsChecked(s.id));
    for (const Magnification& m : kMagnifications) {
        if (IsChecked(m.id)) {
            ZCPropertyRef(Settings(), "TextMagnify").SetInt(m.percent);
            break;
        }
    }
    QELFONTSTATE font = {};
    m_preview.GetFontState(&font);
    ZCPropertyRef(Settings(), "QelFontSize").SetInt(font.size);
    ZCPropertyRef(Settings(), "QelFontStyle").SetInt(static_cast<int32_t>(font.style));
    ZCPropertyRef(Settings(), "QelFonttextColor").SetInt(static_cast<int32_t>(m_textColor));
    font.face[sizeof font.face - 1] = '\0';
    ZCPropertyRef(Settings(), "QelFonttypeFace").SetString(font.face);
    ZCPropertyRef(Settings(), "QelFonttextBkColor").SetInt(static_cast<int32_t>(m_windowColor));
    m_changed = false;
    return 1;
}

void ZCGeneralPage::UpdateStartControls() {
    const bool always = IsChecked(IDC_GENERAL_ALWAYS_START);
    for (int id :
         {IDC_GENERAL_START_MINIMIZED, IDC_GENERAL_START_FLOATING, IDC_GENERAL_START_EXPANDED})
        EnableItem(id, always);
    if (!always || m_expanded) {
        EnableItem(IDC_GENERAL_START_USER_LIST, always);
        EnableItem(IDC_GENERAL_START_CHAT, always);
    }
}

void ZCGeneralPage::OnChanged(UINT) {
    m_changed = true;
}

void ZCGeneralPage::OnAlwaysStart(UINT) {
    m_changed = true;
    UpdateStartControls();
}

void ZCGeneralPage::OnStartView(UINT id) {
    m_expanded = id == IDC_GENERAL_START_EXPANDED;
    EnableItem(IDC_GENERAL_START_USER_LIST, m_expanded);
    EnableItem(IDC_GENERAL_START_CHAT, m_expanded);
    m_changed = true;
}

void ZCGeneralPage::OnMinUsersSwitch(UINT) {
    kMinUsers.Enable(Handle(), IsChecked(IDC_GENERAL_MIN_USERS_SWITCH));
    m_changed = true;
}

void ZCGeneralPage::OnMagnify(UINT) {
    m_changed = true;
    ApplyMagnify();
}

void ZCGeneralPage::OnFont(UINT) {
    QELFONTSTATE font = {};
    m_preview.GetFontState(&font);
    LOGFONTA logFont = {};
    {
        HDC screen = ::GetDC(nullptr);
        logFont.lfHeight = -MulDiv(font.size, GetDeviceCaps(screen, LOGPIXELSX), 72);
        ::ReleaseDC(nullptr, screen);
    }
    logFont.lfItalic = (font.style & QELFS_ITALIC) ? TRUE : FALSE;
    logFont.lfUnderline = (font.style & QELFS_UNDERLINE) ? TRUE : FALSE;
    logFont.lfStrikeOut = (font.style & QELFS_STRIKEOUT) ? TRUE : FALSE;
    logFont.lfWeight = (font.style & QELFS_BOLD) ? FW_BOLD : FW_NORMAL;
    logFont.lfCharSet = font.charset;
    font.face[sizeof font.face - 1] = '\0';
    std::memcpy(logFont.lfFaceName, font.face, sizeof font.face);

    CHOOSEFONTA choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = Handle();
    choose.lpLogFont = &logFont;
    choose.rgbColors = m_textColor;
    choose.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_FORCEFONTEXIST | CF_INITTOLOGFONTSTRUCT |
                   CF_LIMITSIZE | CF_ENABLEHOOK;
    choose.nSizeMin = choose.nSizeMax = font.size;
    choose.lpfnHook = &FontDialogHook;
    if (!ChooseFontA(&choose))
        return;
    m_changed = true;
    font.style = StyleOfFont(logFont);
    font.size = choose.iPointSize / 10;
    font.charset = logFont.lfCharSet;
    CopyFace(font.face, logFont.lfFaceName);
    m_textColor = choose.rgbColors;
    font.textColor = m_textColor;
    m_preview.SetFontState(&font);
    ShowSample(font);
    ApplyMagnify();
}

void ZCGeneralPage::OnWindowColor(UINT) {
    // Sixteen grey levels, from 15 to white.
    COLORREF greys[16];
    for (int i = 1; i <= 16; ++i) {
        const BYTE level = static_cast<BYTE>(i * 255 / 16);
        greys[i - 1] = RGB(level, level, level);
    }
    CHOOSECOLORA choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = Handle();
    choose.rgbResult = m_windowColor;
    choose.lpCustColors = greys;
    choose.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;
    if (!ChooseColorA(&choose))
        return;
    m_changed = true;
    m_windowColor = choose.rgbResult;
    m_preview.SetWindowBkColor(m_windowColor);
}

bool ZCGeneralPage::OnNotify(NMHDR* header, LRESULT& result) {
    return kMinUsers.OnNotify(Handle(), header, result, m_changed) ||
           ZCPrefsPage::OnNotify(header, result);
}

bool ZCGeneralPage::OnCommand(UINT id, UINT code, HWND control) {
    using Page = ZCGeneralPage;
    static const fw::FwCommand<Page> kCommands[] = {
        {IDC_GENERAL_ALWAYS_START, IDC_GENERAL_ALWAYS_START, &Page::OnAlwaysStart},
        {IDC_GENERAL_START_MINIMIZED, IDC_GENERAL_START_MINIMIZED, &Page::OnStartView},
        {IDC_GENERAL_START_EXPANDED, IDC_GENERAL_START_EXPANDED, &Page::OnStartView},
        {IDC_GENERAL_MIN_USERS_SWITCH, IDC_GENERAL_MIN_USERS_SWITCH, &Page::OnMinUsersSwitch},
        {IDC_GENERAL_MAGNIFY_133, IDC_GENERAL_MAGNIFY_133, &Page::OnMagnify},
        {IDC_GENERAL_MAGNIFY_200, IDC_GENERAL_MAGNIFY_100, &Page::OnMagnify},
        {IDC_GENERAL_MAGNIFY_75, IDC_GENERAL_MAGNIFY_75, &Page::OnMagnify},
        {IDC_GENERAL_FONT, IDC_GENERAL_FONT, &Page::OnFont},
        {IDC_GENERAL_WINDOW_COLOR, IDC_GENERAL_WINDOW_COLOR, &Page::OnWindowColor},
        {IDC_GENERAL_MIN_USERS, IDC_GENERAL_MIN_USERS, &Page::OnChanged, EN_CHANGE},
    };
    if (fw::FwRouteCommand(this, kCommands, id, code, control))
        return true;
    // The other boxes of the page only change what OK writes.
    for (const Switch& s : kSwitches) {
        if (s.id == static_cast<int>(id) &&
            fw::FwCommandCodeMatches(fw::kFwClicked, code, control)) {
            m_changed = true;
            return true;
        }
    }
    return ZCPrefsPage::OnCommand(id, code, control);
}
