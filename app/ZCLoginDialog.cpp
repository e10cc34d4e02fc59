#include "ZCLoginDialog.h"

#include "BCBitmapUtil.h"
#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "FwModule.h"
#include "ZCAutoLaunchSwitch.h"
#include "ZCClientApi.h"
#include "ZCDispatcherProtocol.h"
#include "ZCHelpFile.h"
#include "ZCInterestList.h"
#include "ZCProgramConstants.h"
#include "ZCSettingsFile.h"
#include "ZCText.h"
#include "kivtolv_res.h"

#include <algorithm>
#include <cstring>

namespace {

// Colours of the dialog's buttons and interest rows.
constexpr COLORREF kTextButtonColor = 0x99FFFF;
constexpr COLORREF kIconButtonColor = 0xCCCCCC;
constexpr COLORREF kInterestRowsColor = 0xCCFFFF;
// The icon buttons' images, and their place at the bottom of the client area.
constexpr int kIconButtonSize = 36;
constexpr int kHelpButtonLeft = 6;
constexpr int kButtonsFromBottom = 40;
constexpr int kPreferencesButtonGap = 50;
constexpr int kOKButtonFromRight = 48;
// The pause before the palette is realised again after another window changed it.
constexpr DWORD kPaletteChangeWaitMs = 2;

const char* const kStatusNames[] = {"Online", "Invisible", "Away", "Occupied", "Free For Games"};

} // namespace

ZCLoginDialog::ZCLoginDialog(uint32_t ownerNumber, bool openPreferences, HWND parent,
                             const ZCLoginContext& context)
    : FwDialog(IDD_LOGIN, parent), m_ownerNumber(ownerNumber), m_openPreferences(openPreferences),
      m_context(context), m_prompt(fw::FwModule::LoadString(IDS_DESCRIPTION_PROMPT)) {
    m_state = LoadLoginState(Settings(), ReadAutoLaunchSwitch(), m_prompt);
    m_numberText = std::to_string(static_cast<int32_t>(ownerNumber));
}

ZCLoginDialog::~ZCLoginDialog() = default;

BCPropertyContainer& ZCLoginDialog::Settings() {
    return m_context.store->GetCollection();
}

BOOL ZCLoginDialog::OnInitDialog() {
    HICON icon = fw::FwModule::LoadIcon(IDI_KIVTOLV);
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    {
        fw::FwClientDC dc(Handle());
        HIMAGELIST list = nullptr;
        m_palette.Reset(
            LoadBitmapImageList(dc.Handle(), &list, IDB_LOGIN_BACKGROUND, 0, 1, 1, kBCMaskColor));
        m_background.Attach(list);
    }

    m_chooseMessage.SubclassDlgItem(IDC_LOGIN_CHOOSE_MESSAGE, Handle());
    m_chooseMessage.SetColor(kTextButtonColor);
    m_copyInterests.SubclassDlgItem(IDC_LOGIN_COPY_INTERESTS, Handle());
    m_copyInterests.SetColor(kTextButtonColor);
    const struct {
        BCIconFlatButton& button;
        int id;
        UINT bitmap;
    } iconButtons[] = {{m_okButton, IDOK, IDB_OK_BUTTON},
                       {m_preferencesButton, IDC_LOGIN_PREFERENCES, IDB_PREFS_BUTTON},
                       {m_helpButton, IDC_LOGIN_HELP, IDB_HELP_BUTTON}};
    for (const auto& entry : iconButtons) {
        entry.button.SubclassDlgItem(entry.id, Handle());
        entry.button.SetBkColor(kIconButtonColor);
        entry.button.LoadImages(entry.bitmap, kIconButtonSize, kBCMaskColor, TRUE);
    }
    PlaceButtons();
    MakePresetMenu();

    HWND status = GetDlgItem(IDC_LOGIN_STATUS);
    for (const char* name : kStatusNames)
        ::SendMessageA(status, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));

    MakeInterestRows();
    ShowState();
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (m_openPreferences)
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_LOGIN_PREFERENCES, BN_CLICKED), 0);
    return TRUE;
}

void ZCLoginDialog::PlaceButtons() {
    RECT client = GetClientRect();
    const int top = client.bottom - kButtonsFromBottom;
    ::MoveWindow(m_helpButton.Handle(), kHelpButtonLeft, top, kIconButtonSize, kIconButtonSize,
                 TRUE);
    ::MoveWindow(m_preferencesButton.Handle(), kHelpButtonLeft + kPreferencesButtonGap, top,
                 kIconButtonSize, kIconButtonSize, TRUE);
    ::MoveWindow(m_okButton.Handle(), client.right - kOKButtonFromRight, top, kIconButtonSize,
                 kIconButtonSize, TRUE);
}

void ZCLoginDialog::MakePresetMenu() {
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    BCPropertyValue* names = Settings().GetOwnProperty("DescriptionPresetName");
    for (UINT id = IDM_DESCRIPTION_PRESET_FIRST; id <= IDM_DESCRIPTION_PRESET_LAST; ++id) {
        const char* name =
            names->GetElement(static_cast<int32_t>(id - IDM_DESCRIPTION_PRESET_FIRST))->GetString();
        AppendMenuA(menu, MF_STRING, id, name ? name : "");
    }
    m_chooseMessage.SetMenu(menu, &OnPresetChosen, this);
}

void ZCLoginDialog::MakeInterestRows() {
    // The rows take the place of their frame in the template.
    m_rows = std::make_unique<BCInterBitmap>(FALSE, Handle());
    if (!m_rows->CreateInPlaceOf(Handle(), IDC_LOGIN_INTERESTS)) {
        m_rows.reset();
        return;
    }
    ZCInterestList list;
    if (list.Open()) {
        if (HIMAGELIST images = list.ImageList())
            m_rows->m_imageList.Duplicate(images);
    }
    m_rows->SetBkColor(kInterestRowsColor);
}

void ZCLoginDialog::FillRows() {
    ZCInterestList list;
    list.Open();
    const char* names[ZC_LOGIN_INTERESTS];
    const char* keywords[ZC_LOGIN_INTERESTS];
    uint16_t codes[ZC_LOGIN_INTERESTS];
    for (int i = 0; i < ZC_LOGIN_INTERESTS; ++i) {
        ZCLoginInterest& interest = m_state.interests[i];
        interest.name = list.NameOf(interest.code);
        names[i] = interest.name.c_str();
        keywords[i] = interest.text.c_str();
        codes[i] = interest.code;
    }
    if (m_rows)
        m_rows->SetItems(names, keywords, codes, &ChooseInterest);
}

void ZCLoginDialog::ShowState() {
    m_autoLaunch = m_state.autoLaunch;
    m_autoLogin = m_state.autoLogin;
    m_showWhereWent = m_state.showWhereWent;
    m_filtering = true;
    UpdateData(false);
    m_filtering = false;
    FillRows();
}

void ZCLoginDialog::ReadState() {
    // A stored status that the list does not show (Offline, say) stays as it was.
    const int shownStatus = m_state.status;
    UpdateData(true);
    if (m_state.status < 0)
        m_state.status = shownStatus;
    m_state.autoLaunch = m_autoLaunch != 0;
    m_state.autoLogin = m_autoLogin != 0;
    m_state.showWhereWent = m_showWhereWent != 0;
    if (!m_rows)
        return;
    for (int i = 0; i < ZC_LOGIN_INTERESTS; ++i) {
        m_state.interests[i].code = m_rows->GetCode(i);
        m_state.interests[i].name = m_rows->GetName(i);
        m_state.interests[i].text = m_rows->GetKeywords(i);
    }
}

void ZCLoginDialog::DoDataExchange(fw::FwExchange& exchange) {
    exchange.Text(IDC_LOGIN_NICKNAME, m_state.nickname, ZC_LOGIN_NICKNAME_CHARS);
    exchange.Text(IDC_LOGIN_DESCRIPTION, m_state.description, ZC_LOGIN_DESCRIPTION_CHARS);
    exchange.Text(IDC_LOGIN_START_PAGE, m_state.startPage, ZC_LOGIN_START_PAGE_CHARS);
    exchange.Text(IDC_LOGIN_NUMBER, m_numberText);
    exchange.Radio(IDC_LOGIN_WITH_NUMBER, m_state.loginChoice);
    exchange.Check(IDC_LOGIN_AUTO_LAUNCH, m_autoLaunch);
    exchange.Check(IDC_LOGIN_AUTO_LOGIN, m_autoLogin);
    exchange.Check(IDC_LOGIN_SHOW_URL, m_showWhereWent);
    exchange.ComboIndex(IDC_LOGIN_STATUS, m_state.status);
}

void ZCLoginDialog::OnOK() {
    const bool typing = ::GetFocus() == GetDlgItem(IDC_LOGIN_DESCRIPTION);
    ReadState();
    // Enter in the public message field ends the dialog without the field losing the focus;
    // what was typed there counts all the same.
    if (typing)
        SettleDescription(m_state, m_prompt);
    if (!AcceptLogin(m_state)) {
        MessageBoxA(Handle(), "You must type a nickname", kZCCaption, MB_OK | MB_ICONERROR);
        ::SetFocus(GetDlgItem(IDC_LOGIN_NICKNAME));
        return;
    }
    SaveSettings();
    EndDialog(IDOK);
}

void ZCLoginDialog::SaveSettings() {
    SaveLoginSettings(Settings(), m_state);
    WriteAutoLaunchSwitch(m_state.autoLaunch);
    SaveStore(*m_context.store, m_context.settingsPath);
}

void ZCLoginDialog::OnPreferences(UINT) {
    ReadState();
    BCPropertyContainer& settings = Settings();
    WriteLoginSettingsForPreferences(settings, m_state);
    const int result = m_context.openPreferences ? m_context.openPreferences(Handle()) : 0;
    if (result == IDOK && settings.IsModified()) {
        m_state =
            LoadLoginState(settings, settings.GetOwnProperty("AutoLaunch")->GetBool(), m_prompt);
        ShowState();
        Invalidate(true);
        if (settings.IsModified())
            SaveStore(*m_context.store, m_context.settingsPath);
    }
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetFocus(m_preferencesButton.Handle());
}

void ZCLoginDialog::OnCopyInterests(UINT) {
    ZCOwnerInterests interests;
    if (!m_context.client || !m_context.client->GetOwnerInterests(interests))
        return;
    ReadState();
    for (int i = 0; i < ZC_LOGIN_INTERESTS; ++i) {
        m_state.interests[i].code = interests.slots[i].category;
        m_state.interests[i].text = interests.slots[i].text;
    }
    FillRows();
}

void ZCLoginDialog::OnHelp(UINT) {
    if (m_context.openHelp)
        m_context.openHelp(HelpFilePath(Settings()));
}

void ZCLoginDialog::OnPresetChosen(UINT command, void* context) {
    if (command >= IDM_DESCRIPTION_PRESET_FIRST && command <= IDM_DESCRIPTION_PRESET_LAST)
        static_cast<ZCLoginDialog*>(context)->OnPreset(command);
}

void ZCLoginDialog::OnPreset(UINT id) {
    const char* preset = Settings()
                             .GetOwnProperty("DescriptionPreset")
                             ->GetElement(static_cast<int32_t>(id - IDM_DESCRIPTION_PRESET_FIRST))
                             ->GetString();
    m_state.messageTyped = true;
    ::SetDlgItemTextA(Handle(), IDC_LOGIN_DESCRIPTION, preset ? preset : "");
}

void ZCLoginDialog::FilterField(UINT id) {
    if (m_filtering)
        return;
    HWND edit = GetDlgItem(static_cast<int>(id));
    fw::FwWindow field(edit);
    std::string text = field.GetText();
    DWORD start = 0, end = 0;
    ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    std::string before = text.substr(0, std::min<size_t>(start, text.size()));
    if (!StripControlChars(text))
        return;
    // The caret stays after the characters it was after.
    StripControlChars(before);
    m_filtering = true;
    field.SetText(text);
    m_filtering = false;
    ::SendMessageA(edit, EM_SETSEL, before.size(), before.size());
    ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    MessageBeep(0xFFFFFFFF);
}

void ZCLoginDialog::OnDescriptionFocus(UINT) {
    if (m_state.messageTyped)
        return;
    m_filtering = true;
    ::SetDlgItemTextA(Handle(), IDC_LOGIN_DESCRIPTION, "");
    m_filtering = false;
}

void ZCLoginDialog::OnDescriptionBlur(UINT) {
    fw::FwWindow field(GetDlgItem(IDC_LOGIN_DESCRIPTION));
    m_state.description = field.GetText();
    SettleDescription(m_state, m_prompt);
    if (!m_state.messageTyped) {
        m_filtering = true;
        field.SetText(m_prompt);
        m_filtering = false;
    }
}

LRESULT ZCLoginDialog::OnPrefsChanged(WPARAM, LPARAM) {
    ZCOwnerInfo owner;
    ZCOwnerInterests interests;
    if (!m_context.client || !m_context.client->GetOwnerInfo(owner) ||
        !m_context.client->GetOwnerInterests(interests)) {
        MessageBoxA(Handle(), fw::FwModule::LoadString(IDS_NO_OWNER_INFO).c_str(), kZCCaption,
                    MB_OK | MB_ICONERROR);
        return 0;
    }
    BCPropertyContainer& settings = Settings();
    ApplyOwnerIdentity(settings, owner, interests);
    CopyPrefsBackup(settings, true);
    return 1;
}

bool ZCLoginDialog::OnCommand(UINT id, UINT code, HWND control) {
    static const fw::FwCommand<ZCLoginDialog> kCommands[] = {
        {IDC_LOGIN_NICKNAME, IDC_LOGIN_NICKNAME, &ZCLoginDialog::FilterField, EN_UPDATE},
        {IDC_LOGIN_DESCRIPTION, IDC_LOGIN_DESCRIPTION, &ZCLoginDialog::FilterField, EN_UPDATE},
        {IDC_LOGIN_START_PAGE, IDC_LOGIN_START_PAGE, &ZCLoginDialog::FilterField, EN_UPDATE},
        {IDC_LOGIN_DESCRIPTION, IDC_LOGIN_DESCRIPTION, &ZCLoginDialog::OnDescriptionFocus,
         EN_SETFOCUS},
        {IDC_LOGIN_DESCRIPTION, IDC_LOGIN_DESCRIPTION, &ZCLoginDialog::OnDescriptionBlur,
         EN_KILLFOCUS},
        {IDC_LOGIN_COPY_INTERESTS, IDC_LOGIN_COPY_INTERESTS, &ZCLoginDialog::OnCopyInterests},
        {IDC_LOGIN_PREFERENCES, IDC_LOGIN_PREFERENCES, &ZCLoginDialog::OnPreferences},
        {IDC_LOGIN_HELP, IDC_LOGIN_HELP, &ZCLoginDialog::OnHelp},
        {IDM_DESCRIPTION_PRESET_FIRST, IDM_DESCRIPTION_PRESET_LAST, &ZCLoginDialog::OnPreset},
    };
    return fw::FwRouteCommand(this, kCommands, id, code, control) ||
           FwDialog::OnCommand(id, code, control);
}

bool ZCLoginDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<ZCLoginDialog> kMessages[] = {
        {ZM_PREFS_OWNER_INFO, &ZCLoginDialog::OnPrefsChanged},
        {WM_ERASEBKGND, &ZCLoginDialog::OnEraseBackground},
        {WM_QUERYNEWPALETTE, &ZCLoginDialog::OnQueryNewPalette},
        {WM_PALETTECHANGED, &ZCLoginDialog::OnPaletteChanged},
    };
    return fw::FwRouteMessage(this, kMessages, message, wParam, lParam, result) ||
           FwDialog::OnMessage(message, wParam, lParam, result);
}

HBRUSH ZCLoginDialog::OnCtlColor(HDC dc, HWND child, UINT type) {
    // Labels and buttons show the background picture; edits and lists keep their look.
    if (type == CTLCOLOR_STATIC || type == CTLCOLOR_BTN) {
        SetBkMode(dc, TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return FwDialog::OnCtlColor(dc, child, type);
}

LRESULT ZCLoginDialog::OnEraseBackground(WPARAM wParam, LPARAM) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    RECT client = GetClientRect();
    const SIZE size = {client.right, client.bottom};
    if (!m_background.Handle())
        return Default();
    fw::FwSelectPalette palette(dc, m_palette.Get());
    if (!m_cache || size.cx != m_cacheSize.cx || size.cy != m_cacheSize.cy) {
        const SIZE image = m_background.ImageSize();
        fw::FwMemoryDC picture(dc, image.cx, image.cy);
        fw::FwSelectPalette picturePalette(picture.Handle(), m_palette.Get());
        m_background.Draw(0, picture.Handle(), 0, 0);
        fw::FwMemoryDC stretched(dc, size.cx, size.cy);
        fw::FwSelectPalette stretchedPalette(stretched.Handle(), m_palette.Get());
        SetStretchBltMode(stretched.Handle(), COLORONCOLOR);
        stretched.StretchBlt(0, 0, size.cx, size.cy, picture.Handle(), 0, 0, image.cx, image.cy);
        m_cache.Reset(stretched.TakeBitmap());
        m_cacheSize = size;
    }
    fw::FwMemoryDC cached(dc);
    fw::FwSelect bitmap(cached.Handle(), m_cache.Get());
    BitBlt(dc, 0, 0, size.cx, size.cy, cached.Handle(), 0, 0, SRCCOPY);
    return 1;
}

bool ZCLoginDialog::RealizePalette(bool background) {
    if (!m_palette)
        return false;
    fw::FwClientDC dc(Handle());
    fw::FwSelectPalette palette(dc.Handle(), m_palette.Get(), background);
    if (palette.Realized() > 0)
        Invalidate(true);
    return palette.Realized() > 0;
}

LRESULT ZCLoginDialog::OnQueryNewPalette(WPARAM, LPARAM) {
    return RealizePalette(false) ? TRUE : FALSE;
}

LRESULT ZCLoginDialog::OnPaletteChanged(WPARAM window, LPARAM) {
    if (reinterpret_cast<HWND>(window) == Handle() || !m_palette)
        return 0;
    Sleep(kPaletteChangeWaitMs);
    RealizePalette(true);
    Invalidate(true);
    return 0;
}
