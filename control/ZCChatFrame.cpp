#include "ZCChatFrame.h"

#include "BCPreferenceSchema.h"
#include "FwTrace.h"
#include "ZCControlIds.h"
#include "ZCControlModule.h"
#include "ZCDispatcherLink.h"
#include "ZCPrivateChatThread.h"

ZCChatFrame::ZCChatFrame(CKivTolvWrapperCtrl* control, HWND browser)
    : m_control(control), m_browser(browser) {
    // The rooms' own-information sets fall back to the schema's defaults.
    TheOwnInfoSchema().InitDefaults();
    for (uint32_t room : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM}) {
        m_lists[RoomIndex(room)] = std::make_unique<ZCRoomUserList>(this, room == ZX_DOMAIN_ROOM);
        m_lists[RoomIndex(room)]->GetOwnInfo().CopyFromSettings();
    }
}

ZCChatFrame::~ZCChatFrame() {
    DestroyWindow();
}

bool ZCChatFrame::Create() {
    if (!CreateEx(0, kZCFrameClassName, kZCFrameTitle, kZCFrameStyle, RECT{0, 0, 0, 0}, m_browser,
                  0))
        return false;
    // Shown once it is whole: the creation's own size and frame messages then find it hidden,
    // and the children, placed already, are painted once.
    if (!m_floating || m_viewMode != 0)
        ShowWindow(SW_SHOWNA);
    FW_TRACE("frame: ShowWindow");
    return true;
}

const std::string& ZCChatFrame::RoomName(uint32_t room) const {
    static const std::string kNone;
    const ZCRoomUserList* list = RoomList(room);
    return list ? list->GetRoomName() : kNone;
}

bool ZCChatFrame::IsRoomConnected(uint32_t room) const {
    const ZCRoomUserList* list = RoomList(room);
    return list && list->IsConnected();
}

bool ZCChatFrame::IsRoomConnecting(uint32_t room) const {
    const ZCRoomUserList* list = RoomList(room);
    return list && list->IsConnecting();
}

// Window creation in its fixed order. A button, a user list, a rate meter or the room name
// field that cannot be made fails the whole window; the banner is optional, and the other
// children are made as far as they can be.
int ZCChatFrame::OnCreate(CREATESTRUCTA* create) {
    if (FwWindow::OnCreate(create) == -1)
        return -1;
    FW_TRACE("frame window: OnCreate");
    m_userInfoMutex = std::make_unique<ZCUserInfoMutex>();
    LoadLayout();
    if (!CreateFonts())
        return -1;
    CreatePlaceholders();
    FW_TRACE("frame: layout, fonts, placeholders");
    if (!CreateButtons())
        return -1;
    FW_TRACE("frame: buttons");
    if (!CreateBanner())
        return -1;
    FW_TRACE("frame: banner made");
    if (!CreateRoomLists())
        return -1;
    FW_TRACE("frame: room lists");
    LoadBanner();
    FW_TRACE("frame: banner loaded");
    if (!CreateSendAndMeters())
        return -1;
    CreateStatusStrip();
    FW_TRACE("frame: send button, rate meters, status strip");
    CreateChatViews();
    FW_TRACE("frame: chat views");
    if (!CreateRoomNameField())
        return -1;
    CreateInput();
    FW_TRACE("frame: room name field, input");
    CreateRichTextSubclasses();
    ZCChatLineRenderer::ApplyInputViewPrefs(*m_input);
    for (auto& view : m_views)
        ZCChatLineRenderer::ApplyDisplayViewPrefs(*view);
    UpdateLineHeight();
    FW_TRACE("frame: rich-text settings");
    CreateHandleTab();
    FW_TRACE("frame: handle tab");

    StartPanes();
    FW_TRACE("frame: panes");
    m_tipButtons[0]->SetChecked(m_listShown); // 5021
    m_tipButtons[3]->SetChecked(m_chatShown); // 5018
    m_tipButtons[1]->SetChecked(FALSE);       // 5028
    m_tipButtons[2]->SetChecked(TRUE);        // 5029
    m_previousViewMode = m_viewMode;
    FW_TRACE("frame: buttons checked");
    // The children take their places while the frame is hidden: placed once it shows, each
    // would be erased and drawn on the spot, one after the other.
    RecalcLayout(false);
    if (ZCControlModule::SettingBool("LookingAtDomain"))
        ShowDomainRoom();
    if (reinterpret_cast<HWND>(SendToDispatcher(ZM_GET_ACTIVE_FRAME, 0, 0)) == m_browser)
        m_input->PostMessage(WM_SETFOCUS);
    FW_TRACE("frame: active frame asked");
    SetAlignedTimer(ZC_TIMER_FRAME, ZC_TIMER_FRAME_MS);
    m_popupTracker = std::make_unique<ZCPopupTracker>(Handle());
    FW_TRACE("frame window: OnCreate done");
    return 0;
}

void ZCChatFrame::OnDestroy() {
    // The frame's private chats end before anything they could ask of it goes.
    ClosePrivateChats(PrivateChatRooms());
    FwWindow::OnDestroy();
    KillTimer(ZC_TIMER_FRAME);
    DestroyChildren();
    DestroyHandleTab();
    m_userInfoMutex.reset();
}

bool ZCChatFrame::OnNotify(NMHDR* header, LRESULT& result) {
    if (!header)
        return FwWindow::OnNotify(header, result);
    if (header->idFrom == ZC_ID_INPUT && header->code == QELN_ENTER) {
        OnInputEnter();
        result = 0;
        return true;
    }
    if (header->code == QELN_LINK &&
        (header->idFrom == ZC_ID_SITE_VIEW || header->idFrom == ZC_ID_DOMAIN_VIEW)) {
        result =
            OnChatLink(reinterpret_cast<QELLINK*>(reinterpret_cast<ZCQelNotify*>(header)->param));
        return true;
    }
    if ((header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW) &&
        OnToolTipText(header, result))
        return true;
    return FwWindow::OnNotify(header, result);
}

void ZCChatFrame::ShowTimestamps(bool on) {
    for (auto& view : m_views) {
        if (view && view->IsWindow())
            view->ShowTimestamps(on);
    }
}

bool ZCChatFrame::ChatWindowsReady() const {
    return m_input && m_input->IsWindow() && m_views[0] && m_views[0]->IsWindow() && m_views[1] &&
           m_views[1]->IsWindow();
}

uint32_t ZCChatFrame::OwnStatus(uint32_t room) const {
    const ZCRoomUserList* list = RoomList(room);
    const BCRefPtr<ZCChatUser>* own = list ? &list->GetOwnUser() : nullptr;
    return own && *own ? (*own)->GetStatus() : ZSTATUS_NONE;
}
