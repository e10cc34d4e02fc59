#include "ZCUserInfoDialog.h"

#include "BCBitmapUtil.h"
#include "ZCChatFrame.h"
#include "ZCDispatcherLink.h"
#include "ZCDispatcherProtocol.h"
#include "ZCNumberDialogs.h"
#include "ZCShownName.h"
#include "ZCUserDialogRes.h"

#include <cstdio>

namespace {

// Posted to the dialog when the user's information changed.
constexpr UINT kUserChanged = WM_APP + 0x31;
constexpr int kWideButton = 168;
constexpr int kCloseButton = 58;
constexpr int kButtonHeight = 23;

void SizeButton(BCIconFlatButton& button, int width) {
    ::SetWindowPos(button.Handle(), nullptr, 0, 0, width, kButtonHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void ZCUserInfoDialog::Listener::UserInfoChanged(const BCRefPtr<ZCChatUser>&) {
    if (HWND dialog = m_dialog.load())
        ::PostMessageA(dialog, kUserChanged, 0, 0);
}

ZCUserInfoDialog::ZCUserInfoDialog(const BCRefPtr<ZCChatUser>& user, HWND parent,
                                   ZCChatFrame* frame)
    : ZCSkinnedDialog(IDD_USER_INFO, parent), m_user(user), m_frame(frame),
      m_listener(new Listener()) {
    ReadUser();
}

ZCUserInfoDialog::~ZCUserInfoDialog() {
    StopListening();
}

void ZCUserInfoDialog::StopListening() {
    m_listener->SetDialog(nullptr);
    if (!m_listening || !m_user)
        return;
    m_user->RemoveListener(m_listener.Get());
    m_listening = false;
}

void ZCUserInfoDialog::ReadUser() {
    ZCUserFields fields = m_user ? m_user->GetFields() : ZCUserFields();
    m_nickname = ZCShownNickname(fields.nickname);
    m_description = fields.description;
    m_numberText.clear();
    if (!fields.anonymous && fields.number != 0) {
        char number[16];
        std::snprintf(number, sizeof number, "%u", fields.number);
        m_numberText = number;
    }
}

BOOL ZCUserInfoDialog::OnInitDialog() {
    m_listener->SetDialog(Handle());
    ZCSkinnedDialog::OnInitDialog();
    m_interests.Open();
    LoadTitleStrip();
    if (m_user) {
        m_user->AddListener(m_listener.Get());
        m_listening = true;
    }
    m_interestView = MakeInterestRows(IDC_UD_INTERESTS, TRUE, m_interests);
    FillInterests();
    SetUpButtons();
    ::ShowWindow(GetDlgItem(IDC_UD_PROFILE), m_numberText.empty() ? SW_HIDE : SW_SHOW);
    UpdateData(false);
    return TRUE;
}

void ZCUserInfoDialog::DoDataExchange(fw::FwExchange& exchange) {
    exchange.Text(IDC_UD_NUMBER, m_numberText);
    exchange.Text(IDC_UD_NICKNAME, m_nickname);
    exchange.Text(IDC_UD_DESCRIPTION, m_description);
}

void ZCUserInfoDialog::FillInterests() {
    if (!m_interestView)
        return;
    ZCUserFields fields = m_user ? m_user->GetFields() : ZCUserFields();
    int16_t codes[ZC_INTEREST_SLOTS];
    std::string keywords[ZC_INTEREST_SLOTS];
    for (int i = 0; i < ZC_INTEREST_SLOTS; ++i) {
        codes[i] = fields.interests[i].category;
        keywords[i] = fields.interests[i].text;
    }
    FillInterestRows(*m_interestView, codes, keywords, m_interests, nullptr);
}

void ZCUserInfoDialog::SetUpButtons() {
    fw::FwExchange bind(*this, false);
    bind.Bind(IDC_UD_REQUEST, m_request);
    bind.Bind(IDC_UD_PROFILE, m_profile);
    bind.Bind(IDCANCEL, m_close);
    m_request.SetBkColor(BackgroundColor());
    m_request.LoadImages(IDB_REQUEST_BUTTON, kWideButton, ZC_SKIN_MASK, TRUE);
    m_profile.SetBkColor(ZC_SKIN_FACE);
    m_profile.LoadImages(IDB_PROFILE_BUTTON, kWideButton, ZC_SKIN_MASK, TRUE);
    m_close.SetBkColor(ZC_SKIN_FACE);
    m_close.LoadImages(IDB_CLOSE_BUTTON, kCloseButton, ZC_SKIN_MASK, TRUE);
    SizeButton(m_request, kWideButton);
    SizeButton(m_profile, kWideButton);
    SizeButton(m_close, kCloseButton);
}

void ZCUserInfoDialog::OnOK() {
    // Enter closes only from the Close button.
    if (FocusIs(IDCANCEL))
        EndDialog(IDCANCEL);
}

void ZCUserInfoDialog::OnRequestNumber() {
    if (!m_user)
        return;
    if (!m_numberText.empty()) {
        SendToDispatcher(ZM_ADD_TO_CONTACTS, 0, static_cast<LPARAM>(m_user->GetNumber()));
        return;
    }
    ZCRoomUserList* list = m_frame ? m_frame->RoomList(m_frame->DisplayedRoom()) : nullptr;
    if (!list || !list->IsConnected())
        return;
    const BCRefPtr<ZCChatUser>& own = list->GetOwnUser();
    if (own && own->GetStatus() == ZSTATUS_INVISIBLE) {
        ShowBox(ZCS_INVISIBLE_NO_SEND, MB_OK | MB_ICONHAND);
        return;
    }
    if (m_user->GetStatus() == ZSTATUS_OCCUPIED) {
        ShowBox(ZCS_USER_OCCUPIED, MB_OK | MB_ICONHAND);
        return;
    }
    if (RunRequestNumberDialog(m_frame->Handle(), m_frame->Browser(), m_user, Handle(), false) ==
        IDOK)
        list->RefreshUser(m_user, ZC_REDRAW_ROW);
}

bool ZCUserInfoDialog::OnCommand(UINT id, UINT code, HWND control) {
    if (code == BN_CLICKED && id == IDC_UD_PROFILE) {
        if (m_user && !m_numberText.empty())
            SendToDispatcher(ZM_SHOW_CLIENT_USER_INFO, 0, static_cast<LPARAM>(m_user->GetNumber()));
        return true;
    }
    if (code == BN_CLICKED && id == IDC_UD_REQUEST) {
        OnRequestNumber();
        return true;
    }
    return ZCSkinnedDialog::OnCommand(id, code, control);
}

bool ZCUserInfoDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == kUserChanged) {
        ReadUser();
        FillInterests();
        ::ShowWindow(GetDlgItem(IDC_UD_PROFILE), m_numberText.empty() ? SW_HIDE : SW_SHOW);
        UpdateData(false);
        result = 0;
        return true;
    }
    return ZCSkinnedDialog::OnMessage(message, wParam, lParam, result);
}

void ZCUserInfoDialog::OnDestroy() {
    StopListening();
    ZCSkinnedDialog::OnDestroy();
}

RECT ZCUserInfoDialog::InterestViewRect() const {
    RECT rect = {};
    HWND view = GetDlgItem(IDC_UD_INTERESTS);
    if (!view)
        return rect;
    ::GetWindowRect(view, &rect);
    ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ZCUserInfoDialog::PaintBackground(HDC dc, const RECT& client) {
    const int width = client.right, height = client.bottom;
    fw::FwBrush face(CreateSolidBrush(ZC_SKIN_FACE));
    FillRect(dc, &client, face.Get());
    DrawEtchedFrame(dc, client, RGB(0, 0, 0), RGB(255, 255, 255));
    RECT view = InterestViewRect();
    fw::FwBrush background(CreateSolidBrush(BackgroundColor()));
    {
        fw::FwSelect pen(dc, GetStockObject(BLACK_PEN));
        fw::FwSelect brush(dc, background.Get());
        Rectangle(dc, 2, TitleHeight() + 2, width - 3, view.top - 4);
        Rectangle(dc, 2, view.top - 3, width - 3, view.bottom + 6);
    }
    DrawTitleStrip(dc, width - 3, height, width - 3, width);
}

int RunUserInfoDialog(const BCRefPtr<ZCChatUser>& user, HWND parent, ZCChatFrame* frame) {
    SendToDispatcher(ZM_PLAY_SOUND, reinterpret_cast<WPARAM>("Info"), 0);
    ZCUserInfoDialog dialog(user, parent, frame);
    return static_cast<int>(dialog.DoModal());
}
