#include "ZCChatFrame.h"

#include "BCTextUtil.h"
#include "ZCBrowserAddress.h"
#include "ZCChatLineRenderer.h"
#include "ZCChatLink.h"
#include "ZCColorMenu.h"
#include "ZCControlModule.h"
#include "ZCDispatcherLink.h"
#include "ZCInputRes.h"
#include "ZCNoteDialog.h"

#include <cstring>

// What the user does in the frame besides typing: its buttons, the links in its chat views, the
// banner's click, the tooltips of its controls, and a user's information asked for by a room
// list. Messages to the main program go through the dispatcher link.

namespace {

// The tooltip of each control of the frame by its id.
struct ToolTip {
    UINT id;
    UINT text;
};

const ToolTip kToolTips[] = {
    {ZC_ID_DOMAIN_ACTIVITY, IDS_TIP_DOMAIN_ACTIVITY},
    {ZC_ID_SITE_ACTIVITY, IDS_TIP_SITE_ACTIVITY},
    {ZC_ID_HIDE_LIST, IDS_TIP_HIDE_LIST},
    {ZC_ID_HIDE_CHAT, IDS_TIP_HIDE_CHAT},
    {ZC_ID_HIDE_BOTH, IDS_TIP_HIDE_BOTH},
    {ZC_ID_DOCKING, IDS_TIP_DOCKING},
    {ZC_ID_CHAT_HEIGHT, IDS_TIP_EXPAND},
    {ZC_ID_LIST_WIDTH, IDS_TIP_EXPAND},
    {ZC_ID_TOGGLE_LIST, IDS_TIP_TOGGLE_LIST},
    {ZC_ID_SHOW_DOMAIN, IDS_TIP_SHOW_DOMAIN},
    {ZC_ID_SHOW_SITE, IDS_TIP_SHOW_SITE},
    {ZC_ID_TOGGLE_CHAT, IDS_TIP_TOGGLE_CHAT},
    {ZC_ID_LOCK_ROOM, IDS_TIP_LOCK_ROOM},
    {ZC_ID_TEXT_COLOR, IDS_TIP_TEXT_COLOR},
    {ZC_ID_HYPERLINK, IDS_TIP_HYPERLINK},
    {ZC_ID_BACK_COLOR, IDS_TIP_BACK_COLOR},
    {ZC_ID_BEEP, IDS_TIP_BEEP},
    {ZC_ID_CHAT_SETTINGS, IDS_TIP_CHAT_SETTINGS},
    {ZC_ID_MAIN_MENU, IDS_TIP_MAIN_MENU},
    {ZC_ID_HOT_PLACES, IDS_TIP_HOT_PLACES},
    {ZC_ID_INVITE, IDS_TIP_INVITE},
    {ZC_ID_RATE_METER_SITE, IDS_TIP_RATE_METER},
    {ZC_ID_RATE_METER_DOMAIN, IDS_TIP_RATE_METER},
};

// The rich-text control's own command that inserts a link into the input.
constexpr WPARAM kInsertLinkCommand = 619;

} // namespace

void ZCChatFrame::OnLockRoom() {
    m_siteRoomLocked = !m_siteRoomLocked;
    if (m_tipButtons[4])
        m_tipButtons[4]->SetChecked(m_siteRoomLocked); // 5016
    if (!m_siteRoomLocked && ZCControlModule::SettingBool("ShowUnlockNote", true))
        ShowNote(IDS_NOTE_UNLOCK);
    else if (m_siteRoomLocked && ZCControlModule::SettingBool("ShowLockNote", true))
        ShowNote(IDS_NOTE_LOCK);
    SendToDispatcher(ZM_SITE_ROOM_LOCK, m_siteRoomLocked ? 1 : 0,
                     reinterpret_cast<LPARAM>(m_browser));
}

void ZCChatFrame::OnFontColorMenu() {
    ChooseInputColor(false);
}

void ZCChatFrame::OnBackColorMenu() {
    ChooseInputColor(true);
}

// The colour chosen becomes the setting of the input's text or background; the input's other
// looks are kept from what it shows now, its size is always 12.
void ZCChatFrame::ChooseInputColor(bool background) {
    UINT chosen = 0;
    {
        ZCColorMenu menu;
        if (!menu.Build())
            return;
        POINT cursor = {};
        GetCursorPos(&cursor);
        chosen = menu.Track(TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x, cursor.y, Handle());
    }
    const COLORREF color = ZCColorMenu::ColorOf(chosen);
    if (color == CLR_INVALID || !m_input || !m_input->IsWindow())
        return;
    QELFONTSTATE font = {};
    m_input->GetFontState(&font);
    font.face[sizeof font.face - 1] = '\0';
    ZCControlModule::SetSettingUInt("QelFontSize", 12);
    ZCControlModule::SetSettingUInt("QelFontStyle", font.style);
    ZCControlModule::SetSettingText("QelFonttypeFace", font.face);
    ZCControlModule::SetSettingUInt("QelFonttextColor", background ? font.textColor : color);
    ZCControlModule::SetSettingUInt("QelFonttextBkColor", background ? color : font.backColor);
    ZCChatLineRenderer::ApplyInputViewPrefs(*m_input);
    FocusInput();
}

void ZCChatFrame::OnInsertHyperlink() {
    if (!m_input || !m_input->IsWindow())
        return;
    if (HWND typing = ::GetWindow(m_input->Handle(), GW_CHILD))
        ::SendMessageA(typing, WM_COMMAND, kInsertLinkCommand, 0);
}

void ZCChatFrame::OnHotPlaces() {
    PostToDispatcher(ZM_SHOW_HOT_PLACES, 0, m_siteDisplayed ? 1 : 0);
}

void ZCChatFrame::OnInviteFriends() {
    const std::string room = RoomName(ZX_SITE_ROOM);
    SendToDispatcher(ZM_INVITE_FRIEND, reinterpret_cast<WPARAM>(room.c_str()), 0);
}

void ZCChatFrame::OnShowDomainRoomCommand() {
    ShowDomainRoom();
}

void ZCChatFrame::OnShowSiteRoomCommand() {
    ShowSiteRoom();
}

void ZCChatFrame::OpenUrl(UINT stringId, const std::string& text) {
    const std::string address = stringId ? LoadResourceString(stringId) : text;
    SendToDispatcher(ZM_NAVIGATE, reinterpret_cast<WPARAM>(address.c_str()),
                     reinterpret_cast<LPARAM>(m_browser));
}

// The library asks about a link as it is pressed, released, double-clicked, right-clicked and
// pointed at; the answer is always 1, the record's flags and text say what was done.
LRESULT ZCChatFrame::OnChatLink(QELLINK* link) {
    if (!link)
        return 1;
    const size_t field = std::min<size_t>(link->cch, sizeof link->text);
    const std::string text(link->text, strnlen(link->text, field));
    const ZCChatLinkTarget target = ZCClassifyChatLink(text, ZCMailCase::Lowered);
    if (!ZCChatLinkActs(link->flags))
        return 1;
    const bool tipAsked = (link->flags & (ZC_LINK_TIP_TEXT | ZC_LINK_TIP_SHOW)) ==
                          (ZC_LINK_TIP_TEXT | ZC_LINK_TIP_SHOW);
    switch (target.kind) {
    case ZCChatLinkKind::User:
        if (link->flags & ZC_LINK_MENU) {
            if (ShowUserLinkMenu(target.number, target.userId))
                link->flags |= ZC_LINK_HANDLED;
        } else if (tipAsked) {
            const std::string tip = ZCUserLinkTipText(text);
            if (!tip.empty() && field > 0) {
                const size_t length = std::min(tip.size(), field - 1);
                std::memcpy(link->text, tip.data(), length);
                link->text[length] = '\0';
            }
        } else if (link->flags & ZC_LINK_OPEN) {
            OpenUserLink(target.number, target.userId);
        }
        break;
    case ZCChatLinkKind::Mail:
        if (ZCChatLinkOpensAddress(link->flags)) {
            SendMailTo(target.text);
            link->flags |= ZC_LINK_HANDLED;
        }
        break;
    case ZCChatLinkKind::Address:
        // Another user's address: only one a browser is for is asked for (the hub asks again).
        // A refused one opens nothing and stays in the text as it is.
        if (ZCChatLinkOpensAddress(link->flags) && IsBrowserAddress(target.text)) {
            OpenUrl(0, target.text);
            link->flags |= ZC_LINK_HANDLED;
        }
        break;
    case ZCChatLinkKind::None:
        break;
    }
    return 1;
}

// A user link's menu: the user's menu in the displayed room, or the client's actions for a
// number that is not in it.
bool ZCChatFrame::ShowUserLinkMenu(uint32_t number, uint32_t userId) {
    ZCRoomUserList* list = RoomList(DisplayedRoom());
    if (!list || (!number && !userId))
        return false;
    list->ShowUserMenuById(number, userId, nullptr);
    return true;
}

// A user link's default action: a user of the displayed room is opened (the own user's
// information is edited); a number not in the room is messaged through the client.
void ZCChatFrame::OpenUserLink(uint32_t number, uint32_t userId) {
    if (ZCRoomUserList* list = RoomList(DisplayedRoom()))
        list->OpenUser(number, userId, nullptr);
}

// Only tools named by their window are answered; the text is cut to the tooltip's buffer.
bool ZCChatFrame::OnToolTipText(NMHDR* header, LRESULT& result) {
    const UINT flags = header->code == TTN_NEEDTEXTA
                           ? reinterpret_cast<NMTTDISPINFOA*>(header)->uFlags
                           : reinterpret_cast<NMTTDISPINFOW*>(header)->uFlags;
    if (!(flags & TTF_IDISHWND)) {
        result = 0;
        return false;
    }
    HWND tool = reinterpret_cast<HWND>(header->idFrom);
    std::string text;
    if (::IsWindow(tool) && ::GetParent(tool) == Handle()) {
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(tool));
        if (id == ZC_ID_ROOM_NAME)
            text = GetRoomTitle(DisplayedRoom());
        for (const ToolTip& tip : kToolTips) {
            if (tip.id == id)
                text = LoadResourceString(tip.text);
        }
    }
    fw::FwToolTip::AnswerNeedText(header, text);
    result = 1;
    return true;
}

void ZCChatFrame::OnBannerEvent(const std::string& address) {
    SendToDispatcher(ZM_OPEN_LINK, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(address.c_str()));
}

void ZCChatFrame::ShowNote(UINT textId) {
    ZCShowNote(textId, Handle(), Handle());
}
