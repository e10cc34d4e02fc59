#include "ZCChangeUserInfoDialog.h"

#include "BCBitmapUtil.h"
#include "BCIdentityText.h"
#include "BCPropertyValue.h"
#include "ZCChatFrame.h"
#include "ZCControlModule.h"
#include "ZCDispatcherLink.h"
#include "ZCDispatcherProtocol.h"
#include "ZCNoteDialog.h"
#include "ZCUserDialogRes.h"

#include <cstdio>

namespace {

constexpr const char* kStatusNames[] = {"Online", "Invisible", "Away", "Occupied",
                                        "Free For Games"};
constexpr COLORREF kChooseMessageColor = 0x0099FFFF;
constexpr int kOkWidth = 54;
constexpr int kCancelWidth = 60;
constexpr int kButtonHeight = 23;
constexpr uint32_t kUserInfoChangedNote = 7543;

} // namespace

ZCChangeUserInfoDialog::ZCChangeUserInfoDialog(const BCRefPtr<ZCChatUser>& ownUser,
                                               ZCChatFrame* frame, HWND parent)
    : ZCSkinnedDialog(IDD_CHANGE_USER_INFO, parent), m_user(ownUser), m_frame(frame) {
    ZCUserFields fields = m_user ? m_user->GetFields() : ZCUserFields();
    m_edit = ZCOwnInfoFromUser(fields);
    char number[16];
    std::snprintf(number, sizeof number, "%u", fields.number);
    m_numberText = number;
    m_initialAnonymous = fields.anonymous;
}

BOOL ZCChangeUserInfoDialog::OnInitDialog() {
    m_interests.Open();
    ZCSkinnedDialog::OnInitDialog();
    LoadTitleStrip();
    HWND status = GetDlgItem(IDC_UD_STATUS);
    for (const char* name : kStatusNames)
        ::SendMessageA(status, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    MakeInterestRows();
    SetUpButtons();
    MakePresetMenu();
    if (m_frame) {
        BCPropertyContainer& set = m_frame->RoomOwnInfo(m_frame->DisplayedRoom()).GetCollection();
        set.GetOwnProperty("StartStatus")->SetInt(m_edit.statusIndex);
        m_showWhereWent = set.GetOwnProperty("DontShowWhereWent")->GetBool() ? 0 : 1;
    }
    m_filtering = true;
    UpdateData(false);
    m_filtering = false;
    return TRUE;
}

void ZCChangeUserInfoDialog::DoDataExchange(fw::FwExchange& exchange) {
    exchange.Text(IDC_UD_DESCRIPTION, m_edit.description, ZC_OWN_DESCRIPTION_CHARS);
    exchange.Text(IDC_UD_LOGIN_NUMBER, m_numberText);
    exchange.Text(IDC_UD_NICKNAME, m_edit.nickname, ZC_OWN_NICKNAME_CHARS);
    exchange.ComboIndex(IDC_UD_STATUS, m_edit.statusIndex);
    exchange.Radio(IDC_UD_WITH_NUMBER, m_edit.loginChoice);
    exchange.Check(IDC_UD_SHOW_WHERE_WENT, m_showWhereWent);
}

void ZCChangeUserInfoDialog::MakeInterestRows() {
    m_rows = ZCSkinnedDialog::MakeInterestRows(IDC_UD_INTERESTS, FALSE, m_interests);
    if (m_rows)
        FillInterestRows(*m_rows, m_edit.codes, m_edit.keywords, m_interests, &ChooseInterest);
}

void ZCChangeUserInfoDialog::SetUpButtons() {
    fw::FwExchange bind(*this, false);
    bind.Bind(IDOK, m_ok);
    bind.Bind(IDCANCEL, m_cancel);
    bind.Bind(IDC_UD_CHOOSE_MESSAGE, m_chooseMessage);
    struct {
        BCFocusIconButton& button;
        UINT bitmap;
        int width;
    } buttons[] = {{m_ok, IDB_OK_BUTTON, kOkWidth}, {m_cancel, IDB_CANCEL_BUTTON, kCancelWidth}};
    for (auto& b : buttons) {
        b.button.SetBkColor(ZC_SKIN_FACE);
        b.button.LoadImages(b.bitmap, b.width, ZC_SKIN_MASK, TRUE);
        ::SetWindowPos(b.button.Handle(), nullptr, 0, 0, b.width, kButtonHeight,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_chooseMessage.SetColor(kChooseMessageColor);
}

void ZCChangeUserInfoDialog::MakePresetMenu() {
    if (!ZCControlModule::IsLent())
        return;
    BCPropertyValue* names = ZCControlModule::Setting("DescriptionPresetName");
    HMENU menu = names ? CreatePopupMenu() : nullptr;
    if (!menu)
        return;
    for (UINT id = IDM_UD_PRESET_FIRST; id <= IDM_UD_PRESET_LAST; ++id) {
        const char* name =
            names->GetElement(static_cast<int32_t>(id - IDM_UD_PRESET_FIRST))->GetString();
        AppendMenuA(menu, MF_STRING, id, name ? name : "");
    }
    m_chooseMessage.SetMenu(menu, &OnPresetChosen, this);
}

void ZCChangeUserInfoDialog::OnPresetChosen(UINT command, void* context) {
    BCPropertyValue* presets = ZCControlModule::Setting("DescriptionPreset");
    if (command < IDM_UD_PRESET_FIRST || command > IDM_UD_PRESET_LAST || !presets)
        return;
    const char* preset =
        presets->GetElement(static_cast<int32_t>(command - IDM_UD_PRESET_FIRST))->GetString();
    auto* dialog = static_cast<ZCChangeUserInfoDialog*>(context);
    ::SetDlgItemTextA(dialog->Handle(), IDC_UD_DESCRIPTION, preset ? preset : "");
}

void ZCChangeUserInfoDialog::FilterEditField(int id) {
    if (m_filtering)
        return;
    HWND edit = GetDlgItem(id);
    fw::FwWindow field(edit);
    std::string text = field.GetText();
    const size_t before = text.size();
    if (!StripControlChars(text))
        return;
    DWORD start = 0, end = 0;
    ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    const DWORD removed = static_cast<DWORD>(before - text.size());
    m_filtering = true;
    field.SetText(text);
    m_filtering = false;
    start = start > removed ? start - removed : 0;
    end = end > removed ? end - removed : 0;
    ::SendMessageA(edit, EM_SETSEL, start, end);
    ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    MessageBeep(0xFFFFFFFF);
}

bool ZCChangeUserInfoDialog::OnCommand(UINT id, UINT code, HWND control) {
    if ((id == IDC_UD_NICKNAME || id == IDC_UD_DESCRIPTION) && code == EN_UPDATE) {
        FilterEditField(static_cast<int>(id));
        return true;
    }
    return ZCSkinnedDialog::OnCommand(id, code, control);
}

bool ZCChangeUserInfoDialog::ReadEdit() {
    UpdateData(true);
    if (m_edit.statusIndex < 0)
        m_edit.statusIndex = 0;
    if (m_rows) {
        for (int i = 0; i < ZC_INTEREST_SLOTS; ++i) {
            m_edit.codes[i] = static_cast<int16_t>(m_rows->GetCode(i));
            m_edit.keywords[i] = m_rows->GetKeywords(i);
        }
    }
    m_edit.showWhereWent = m_showWhereWent != 0;
    if (!ZCPrepareNickname(m_edit.nickname)) {
        MessageBoxA(Handle(), "You must type a nickname", "Kiv Tolv", MB_OK | MB_ICONHAND);
        return false;
    }
    ZCDoubleOwnInfoAmpersands(m_edit);
    return true;
}

void ZCChangeUserInfoDialog::OnOK() {
    if (!FocusIs(IDOK)) {
        // Enter in a field neither closes nor saves.
        if (FocusIs(IDCANCEL))
            OnCancel();
        return;
    }
    if (!ReadEdit())
        return;
    if (m_frame)
        Publish();
    EndDialog(IDOK);
}

void ZCChangeUserInfoDialog::Publish() {
    const uint32_t room = m_frame->DisplayedRoom();
    BCOwnInfoStore& shown = m_frame->RoomOwnInfo(room);
    if (ZCOwnInfoChanged(shown.GetCollection(), m_edit))
        ZCShowNote(kUserInfoChangedNote, m_frame->Handle(), Handle());
    // Both rooms of the frame show the same identity.
    for (uint32_t each : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM})
        ZCWriteOwnInfo(m_frame->RoomOwnInfo(each).GetCollection(), m_edit);
    if (!m_initialAnonymous && m_edit.loginChoice == 1 && m_user) {
        m_user->LoadFromPropertySet();
        m_frame->SetRejoin(true);
    }
    const bool joined =
        m_frame->Execute(ZX_IS_ROOM_JOINED + room, m_edit.statusIndex + 1, nullptr, 0) != 0;
    SendOwnInfo(joined ? reinterpret_cast<ULONG_PTR>(m_frame->Browser()) : 0,
                shown.GetCollection());
    if (joined)
        return;
    m_frame->Execute(ZX_ROOM_STATE + room, ZX_STATE_CONNECTING, nullptr, 0);
    SendToDispatcher(ZM_READ_FRAME_ADDRESS, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(m_frame->Browser()));
    m_frame->SetRejoin(false);
}

void ZCChangeUserInfoDialog::PaintBackground(HDC dc, const RECT& client) {
    fw::FwBrush face(CreateSolidBrush(ZC_SKIN_FACE));
    FillRect(dc, &client, face.Get());
    DrawEtchedFrame(dc, client, RGB(0, 0, 0), RGB(255, 255, 255));
    RECT group = {};
    if (HWND box = GetDlgItem(IDC_UD_ADDITIONAL)) {
        ::GetWindowRect(box, &group);
        ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&group), 2);
    }
    fw::FwBrush background(CreateSolidBrush(BackgroundColor()));
    RECT top = {2, TitleHeight() + 2, client.right - 1, group.top - 1};
    RECT around = {2, group.top - 1, client.right - 1, group.bottom + 6};
    FillRect(dc, &top, background.Get());
    FillRect(dc, &around, background.Get());
    DrawTitleStrip(dc, client.right - 1, client.bottom, client.right, client.right);
}

int ShowChangeUserInfoDialog(const BCRefPtr<ZCChatUser>& ownUser, ZCChatFrame* frame, HWND parent) {
    SendToDispatcher(ZM_PLAY_SOUND, reinterpret_cast<WPARAM>("Info"), 0);
    ZCChangeUserInfoDialog dialog(ownUser, frame,
                                  parent ? parent : (frame ? frame->Handle() : nullptr));
    return static_cast<int>(dialog.DoModal());
}
