#include "ZCChatFrame.h"

#include "BCWindowConstants.h"
#include "FwTrace.h"
#include "ZCBannerAddress.h"
#include "ZCControlModule.h"
#include "ZCControlRes.h"
#include "ZCSharedImages.h"
#include "ZCStaticsRes.h"

#include <richedit.h>

// The frame's children, made in the frame's creation order.

namespace {

// B: the frame's buttons; O: the owner-drawn small windows.
constexpr DWORD kButtonStyle =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY | BS_ICON | BS_OWNERDRAW;
constexpr DWORD kOwnerDrawStyle = WS_CHILD | WS_VISIBLE | 0x0B;
// The chat views' and the input's style bits of the rich-text library, and the input's flags.
constexpr DWORD kChatViewStyle = 0xE2C9;
constexpr DWORD kInputStyle = 0xA0C9;
constexpr DWORD kInputWindowFlags = 0x16C20000;
// The lines a room's chat view keeps, the oldest leaving first. Under Wine the RichEdit holds
// about 13 KB a chat line, so a frame's two full views hold about 26 MB; the views of a busy room
// would otherwise fill the process within hours and get dearer with each line.
constexpr DWORD kRoomViewLines = 1000;

// The benchmarks lower the limit for their run (a positive number of lines); no setting does.
// It only lowers it: a variable inherited from elsewhere cannot lift the bound.
DWORD RoomViewLines() {
    char text[16] = {};
    DWORD length = GetEnvironmentVariableA("KIVBENCH_CHAT_VIEW_LINES", text, sizeof text);
    if (length == 0 || length > 9)
        return kRoomViewLines;
    DWORD lines = 0;
    for (DWORD i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return kRoomViewLines;
        lines = lines * 10 + static_cast<DWORD>(text[i] - '0');
    }
    return lines > 0 && lines < kRoomViewLines ? lines : kRoomViewLines;
}

RECT Sized(int width, int height) {
    return RECT{0, 0, width, height};
}

struct FlatButton {
    UINT id;
    int base, hot, down, width, height;
};

bool CreateFlatButton(BCIconFlatButton& button, const FlatButton& face, UINT bitmap, HWND parent,
                      const HPALETTE* palette, const RECT& rect, DWORD style = kButtonStyle) {
    if (!button.Create("", style, rect, parent, face.id))
        return false;
    button.SetImageListStates(palette, ZCSharedImages::List(bitmap), face.base, face.hot, face.down,
                              face.width, kBCMaskColor);
    button.SetBkColor(ZC_FRAME_FACE_COLOR);
    return true;
}

void DestroyIfWindow(fw::FwWindow& window) {
    if (window.IsWindow())
        window.DestroyWindow();
}

template <class T> void DestroyAndDelete(std::unique_ptr<T>& window) {
    if (window)
        DestroyIfWindow(*window);
    window.reset();
}

} // namespace

bool ZCChatFrame::CreateFonts() {
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        m_captionFont.Reset(CreateFontIndirectA(&metrics.lfCaptionFont));
    // 8 points: the height in pixels of the screen's resolution.
    HDC screen = GetDC(nullptr);
    int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    m_smallFont.Reset(CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_SWISS, "MS Sans Serif"));
    return true;
}

void ZCChatFrame::CreatePlaceholders() {
    // The drag handles, the floating chat picture and the count displays (each at 0).
    HWND frame = Handle();
    for (ZCDragHandleButton* handle : {&m_listHandle, &m_chatHandle}) {
        handle->Create("", kOwnerDrawStyle, Sized(3, 3), frame, 0);
        handle->SetTarget(this);
    }
    m_floatingPicture.Create("", WS_CHILD, Sized(16, 16), frame, 0);
    m_domainCount.Create("", kOwnerDrawStyle, Sized(30, 20), frame, 0);
    m_siteCount.Create("", kOwnerDrawStyle, Sized(30, 20), frame, 0);
}

bool ZCChatFrame::CreateButtons() {
    HWND frame = Handle();
    m_palette = ZCSharedImages::Palette();
    const struct {
        BCIconFlatButton* button;
        FlatButton face;
    } members[] = {
        {&m_domainActivity, {ZC_ID_DOMAIN_ACTIVITY, 32, 32, 32, 8, 9}},
        {&m_siteActivity, {ZC_ID_SITE_ACTIVITY, 32, 32, 32, 8, 9}},
        {&m_hideList, {ZC_ID_HIDE_LIST, 26, 27, 28, 16, 16}},
        {&m_hideChat, {ZC_ID_HIDE_CHAT, 26, 27, 28, 16, 16}},
        {&m_hideBothList, {ZC_ID_HIDE_BOTH, 14, 15, 16, 16, 16}},
        {&m_hideBothChat, {ZC_ID_HIDE_BOTH, 14, 15, 16, 16, 16}},
        {&m_dockingList, {ZC_ID_DOCKING, 23, 24, 25, 16, 16}},
        {&m_dockingChat, {ZC_ID_DOCKING, 23, 24, 25, 16, 16}},
        {&m_chatHeightToggle, {ZC_ID_CHAT_HEIGHT, 20, 21, 22, 16, 16}},
        {&m_listWidthToggle, {ZC_ID_LIST_WIDTH, 17, 18, 19, 16, 16}},
    };
    for (const auto& member : members) {
        if (!CreateFlatButton(*member.button, member.face, IDB_FRAME_BUTTONS, frame, &m_palette,
                              Sized(member.face.width, member.face.height)))
            return false;
    }
    FW_TRACE("frame: flat buttons");
    // The tooltip buttons, in their order: image, checked image (0 none), image size.
    const struct {
        UINT id;
        int image, checkedImage, width, height;
    } tips[] = {
        {ZC_ID_TOGGLE_LIST, 3, 0, 22, 13}, {ZC_ID_SHOW_DOMAIN, 29, 0, 17, 17},
        {ZC_ID_SHOW_SITE, 30, 0, 17, 17},  {ZC_ID_TOGGLE_CHAT, 6, 0, 19, 17},
        {ZC_ID_LOCK_ROOM, 4, 5, 38, 16},   {ZC_ID_TEXT_COLOR, 7, 0, 16, 16},
        {ZC_ID_HYPERLINK, 8, 0, 16, 16},   {ZC_ID_BACK_COLOR, 11, 0, 16, 16},
        {ZC_ID_BEEP, 9, 0, 16, 16},        {ZC_ID_CHAT_SETTINGS, 10, 0, 16, 16},
    };
    for (size_t i = 0; i < std::size(tips); ++i) {
        m_tipButtons[i] = std::make_unique<ZCTipFlatButton>();
        ZCTipFlatButton& tip = *m_tipButtons[i];
        if (!tip.Create("", kButtonStyle, Sized(tips[i].width, tips[i].height), frame, tips[i].id))
            return false;
        tip.SetImages(tips[i].image, tips[i].checkedImage, tips[i].width, tips[i].height);
        tip.SetFaceColor(ZC_FRAME_FACE_COLOR);
    }
    FW_TRACE("frame: tip buttons");
    // The main menu, Vuv Irevud and the invitation (hidden).
    return CreateFlatButton(m_mainMenu, {ZC_ID_MAIN_MENU, 14, 15, 16, 64, 36}, IDB_HANDLE_TAB_FACES,
                            frame, &m_palette, RECT{1, 1, 65, 37}) &&
           CreateFlatButton(m_hotPlaces, {ZC_ID_HOT_PLACES, 17, 18, 19, 65, 16},
                            IDB_HANDLE_TAB_FACES, frame, &m_palette, RECT{1, 38, 66, 54}) &&
           CreateFlatButton(m_invite, {ZC_ID_INVITE, 0, 1, 2, 88, 50}, IDB_INVITE, frame,
                            &m_palette, RECT{1, 1, 89, 51}, kButtonStyle & ~WS_VISIBLE);
}

// The banner is optional: a frame whose banner cannot be made works on without it.
bool ZCChatFrame::CreateBanner() {
    if (m_banner.Create(WS_CHILD, Sized(88, 31), Handle(), ZC_ID_BANNER)) {
        m_banner.PutFlag(KIVBANNER_DISPID_CLICKABLE, true);
        for (DISPID id = KIVBANNER_DISPID_BORDER; id <= KIVBANNER_DISPID_FLAG7; ++id)
            m_banner.PutFlag(id, false);
        m_banner.SetClickHandler([this](const std::string& address) { OnBannerEvent(address); });
    }
    // The Internet Time clock (hidden) and whether it is shown; the frame needs it.
    if (!CreateFlatButton(m_internetTime, {ZC_ID_INTERNET_TIME, 0, 0, 0, 88, 31}, IDB_INTERNET_TIME,
                          Handle(), &m_palette, Sized(88, 31), kButtonStyle & ~WS_VISIBLE))
        return false;
    m_internetTime.SetClickHandler([this] { OnInternetTime(); });
    m_internetTime.Start(15, 50, 15);
    m_internetTimeShown = ZCControlModule::SettingBool("ViewInternetTime");
    return true;
}

void ZCChatFrame::LoadBanner() {
    if (!m_banner.IsCreated())
        return;
    int category = 0;
    ZCRoomUserList* list = RoomList(DisplayedRoom());
    if (list && list->GetOwnUser()) {
        ZCUserFields fields = list->GetOwnUser()->GetFields();
        if (fields.interestCount > 0)
            category = fields.interests[0].category;
    }
    m_banner.ShowUrl(FrameBannerAddress(category));
}

bool ZCChatFrame::CreateRoomLists() {
    for (uint32_t room : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM}) {
        ZCRoomUserList& list = List(room);
        UINT id = room == ZX_DOMAIN_ROOM ? ZC_ID_DOMAIN_LIST : ZC_ID_SITE_LIST;
        if (!list.Create(Handle(), id, Sized(100, 100), WS_EX_STATICEDGE))
            return false;
        list.SetOwnNumber(ZCControlModule::OwnNumber(), m_userInfoMutex.get());
        if (room == ZX_DOMAIN_ROOM)
            list.ShowWindow(SW_HIDE);
    }
    return true;
}

bool ZCChatFrame::CreateSendAndMeters() {
    if (!CreateFlatButton(m_send, {ZC_ID_SEND, 18, 18, 18, 58, 19}, IDB_HANDLE_TAB_FACES_TB,
                          Handle(), &m_palette, Sized(58, 19)))
        return false;
    return m_rateMeters[0].Create(Handle(), ZC_ID_RATE_METER_SITE, Sized(49, 10), WS_VISIBLE) &&
           m_rateMeters[1].Create(Handle(), ZC_ID_RATE_METER_DOMAIN, Sized(49, 10), 0);
}

void ZCChatFrame::CreateStatusStrip() {
    m_statusIndicator.Init(IDB_STATUS_STRIP, 16, IDM_STATUS_CHANGE, kBCMaskColor, this);
    m_statusStrip = std::make_unique<BCStaticWindow>(&m_statusIndicator);
    if (m_statusStrip->Create(Sized(100, 23), Handle(), ZC_ID_STATUS_STRIP))
        m_statusStrip->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
}

void ZCChatFrame::CreateChatViews() {
    bool scroll = ZCControlModule::SettingBool("ScrollChatDown", true);
    bool timestamps = ZCControlModule::SettingBool("AlwaysViewTimestamp");
    const DWORD lines = RoomViewLines();
    for (uint32_t room : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM}) {
        auto& view = m_views[RoomIndex(room)];
        view = std::make_unique<ZCQelWindow>();
        DWORD visible = room == ZX_SITE_ROOM ? WS_VISIBLE : 0;
        UINT id = room == ZX_SITE_ROOM ? ZC_ID_SITE_VIEW : ZC_ID_DOMAIN_VIEW;
        if (!view->Create(kChatViewStyle, visible, Sized(200, 100), Handle(), id))
            continue;
        view->SetScrollToEnd(scroll);
        view->ShowTimestamps(timestamps);
        view->SetLineLimit(lines);
    }
}

bool ZCChatFrame::CreateRoomNameField() {
    m_roomName = std::make_unique<fw::FwRichEdit>();
    if (!m_roomName->Create(WS_CHILD | WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL | ES_MULTILINE |
                                ES_CENTER,
                            Sized(200, 20), Handle(), ZC_ID_ROOM_NAME))
        return false;
    m_roomName->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    m_roomName->SetBackgroundColor(ZC_FRAME_FACE_COLOR);
    m_roomName->SetText("");
    m_roomName->SetFont(m_smallFont.Get());
    return true;
}

void ZCChatFrame::CreateInput() {
    m_input = std::make_unique<ZCQelWindow>();
    if (m_input->Create(kInputStyle, WS_VISIBLE, Sized(200, 26), Handle(), ZC_ID_INPUT))
        m_input->SetFlags(kInputWindowFlags);
}

// The children that go before the frame window, in their order; the others go with it.
void ZCChatFrame::DestroyChildren() {
    m_smallFont.Reset();
    for (BCIconFlatButton* button :
         {&m_domainActivity, &m_siteActivity, &m_hideList, &m_hideChat, &m_hideBothList,
          &m_hideBothChat, &m_dockingList, &m_dockingChat, &m_chatHeightToggle, &m_listWidthToggle})
        DestroyIfWindow(*button);
    // 5021, 5018, 5029, 5028, then 5016 to 5011.
    for (size_t index : {0, 3, 2, 1, 4, 5, 6, 7, 8, 9})
        DestroyAndDelete(m_tipButtons[index]);
    DestroyIfWindow(m_mainMenu);
    DestroyIfWindow(m_hotPlaces);
    DestroyIfWindow(m_invite);
    m_banner.Destroy();
    DestroyIfWindow(m_internetTime);
    DestroyAndDelete(m_lists[RoomIndex(ZX_DOMAIN_ROOM)]);
    DestroyAndDelete(m_lists[RoomIndex(ZX_SITE_ROOM)]);
    DestroyAndDelete(m_statusStrip);
    DestroyAndDelete(m_views[RoomIndex(ZX_DOMAIN_ROOM)]);
    DestroyAndDelete(m_views[RoomIndex(ZX_SITE_ROOM)]);
    DestroyAndDelete(m_roomName);
    DestroyAndDelete(m_input);
    DestroyRichTextSubclasses();
}
