#include "ZCChatFrame.h"

#include "CKivTolvWrapperCtrl.h"
#include "ZCBusyPopupWnd.h"
#include "ZCChatLineRenderer.h"

#include <utility>

// The room on display, the rooms' titles and user counts with the room name field that names
// the displayed one, the connection status shown, and what the rooms, their users and the chat
// lines ask of the frame.

namespace {

// The status strip's look of a status: its first image, text and number of images.
struct StatusLook {
    uint32_t status;
    int firstImage;
    UINT text;
    int images;
};

const StatusLook kStatusLooks[] = {
    {0, 0, 7430, 1},  {1, 2, 7431, 1},  {2, 3, 7432, 1},   {3, 4, 7433, 1},
    {4, 5, 7434, 1},  {5, 12, 7435, 1}, {6, 13, 7436, 8},  {12, 6, 7430, 1},
    {13, 8, 7431, 1}, {14, 9, 7432, 1}, {15, 10, 7433, 1}, {16, 11, 7434, 1},
};

const StatusLook* LookOf(uint32_t status) {
    for (const StatusLook& look : kStatusLooks) {
        if (look.status == status)
            return &look;
    }
    return nullptr;
}

} // namespace

void ZCChatFrame::ShowSiteRoom() {
    ShowRoom(ZX_SITE_ROOM);
}

void ZCChatFrame::ShowDomainRoom() {
    ShowRoom(ZX_DOMAIN_ROOM);
}

void ZCChatFrame::ShowRoom(uint32_t room) {
    const uint32_t other = room == ZX_DOMAIN_ROOM ? ZX_SITE_ROOM : ZX_DOMAIN_ROOM;
    m_siteDisplayed = room == ZX_SITE_ROOM;
    m_tipButtons[1]->SetChecked(room == ZX_DOMAIN_ROOM); // 5028
    m_tipButtons[2]->SetChecked(room == ZX_SITE_ROOM);   // 5029
    if (m_chatShown) {
        ChatView(room)->ShowWindow(SW_SHOW);
        ChatView(other)->ShowWindow(SW_HIDE);
        m_rateMeters[RoomIndex(room)].ShowWindow(SW_SHOW);
        m_rateMeters[RoomIndex(other)].ShowWindow(SW_HIDE);
    }
    if (m_listShown) {
        List(room).ShowWindow(SW_SHOW);
        List(other).ShowWindow(SW_HIDE);
        m_invite.ShowWindow(TabUserCount(room) == 1 ? SW_SHOW : SW_HIDE);
    }
    UpdateInviteButton(room);
    RepaintHandleTab();
    SetText(GetRoomTitle(room));
    SendMessage(WM_NCPAINT, 1);
    UpdateCaption();
    // A room switch runs what its status asks of the rooms even when it was shown before.
    SetConnectionStatus(StatusOf(room), room, true);
}

void ZCChatFrame::SetRoomTitle(const std::string& title, uint32_t room) {
    const bool changed = m_titles[RoomIndex(room)] != title;
    m_titles[RoomIndex(room)] = title;
    KeepCountsAtTheTabs();
    // A floating caption names the displayed room: it must not keep the old name.
    if (changed && m_floating && room == DisplayedRoom() && IsWindow())
        SendMessage(WM_NCPAINT, 1);
    UpdateCaption();
}

// The shown counts are never below the tab's.
void ZCChatFrame::KeepCountsAtTheTabs() {
    if (!m_handleTab)
        return;
    for (uint32_t each : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM})
        m_userCounts[RoomIndex(each)] = std::max(m_userCounts[RoomIndex(each)], TabUserCount(each));
}

void ZCChatFrame::SetUserCount(int32_t count, uint32_t room) {
    if (count < 0)
        count = 0;
    if (count == GetUserCount(room))
        return;
    m_userCounts[RoomIndex(room)] = count;
    KeepCountsAtTheTabs();
    // Setting the field's text costs a millisecond and more: a room filling by thousands, and
    // ten frames showing it, would set it for every user.
    if (m_countWaits)
        return;
    const uint32_t wait = m_countPace.Delay(GetTickCount());
    m_countWaits = wait > 0 && SetTimer(ZC_TIMER_COUNT_PACE, wait);
    if (!m_countWaits)
        UpdateCaption();
}

void ZCChatFrame::OnCountPace() {
    KillTimer(ZC_TIMER_COUNT_PACE);
    m_countWaits = false;
    UpdateCaption();
}

void ZCChatFrame::AddShownUserCount(uint32_t room, int32_t delta) {
    SetUserCount(GetUserCount(room) + delta, room);
}

// The room name field: the displayed room's title with its number of users.
void ZCChatFrame::UpdateCaption() {
    if (!m_roomName || !m_roomName->IsWindow())
        return;
    if (m_showLater) {
        ShowLater();
        return;
    }
    const uint32_t room = DisplayedRoom();
    const std::string& title = GetRoomTitle(room);
    const std::string text =
        ZCRoomNameText(title, GetUserCount(room), OwnStatus(room) == ZSTATUS_OFFLINE);
    // Setting a rich-edit's text lays it out and repaints it; a page change asks this often
    // with the text it shows already.
    if (m_roomName->GetText() != text) {
        m_roomName->SetText(text);
        m_countPace.Shown(GetTickCount());
    }
}

void ZCChatFrame::SetConnectionStatus(uint32_t status, bool domainRoom) {
    SetConnectionStatus(status, RoomOf(domainRoom), false);
}

void ZCChatFrame::SetConnectionStatus(uint32_t status, uint32_t room, bool force) {
    uint32_t& shown = m_shownStatus[RoomIndex(room)];
    ZCRoomUserList* list = RoomList(room);
    if (!force) {
        if (status == shown)
            return;
        if (list)
            list->SetWaiting(false);
    }
    shown = status;
    if (room == DisplayedRoom())
        ShowOnStrip(status);
    if (status == ZSTATUS_ONLINE || status == ZSTATUS_ONLINE + ZC_STATUS_ANONYMOUS_OFFSET) {
        for (uint32_t each : {ZX_DOMAIN_ROOM, ZX_SITE_ROOM}) {
            if (ZCRoomUserList* eachList = RoomList(each))
                eachList->RefreshAll(false);
        }
    } else if (status == ZSTATUS_OFFLINE) {
        ShowBusyPopup(room, false);
        if (!force) {
            SetRoomTitle(std::string(), ZX_SITE_ROOM);
            SetRoomTitle(std::string(), ZX_DOMAIN_ROOM);
        }
    } else if (status == ZSTATUS_CONNECTING) {
        // A room that starts connecting is mostly a page change: its join goes out first.
        UpdateInviteButton(room, true);
        ShowBusyPopup(room, true);
        if (!force && list)
            list->SetWaiting(true);
    }
}

// Over the room's list, also when another room is on display: the list owns it from here.
void ZCChatFrame::ShowBusyPopup(uint32_t room, bool animate) {
    ZCRoomUserList* list = RoomList(room);
    if (!list || !list->IsWindow())
        return;
    auto popup = std::make_unique<ZCBusyPopupWnd>();
    if (m_showLater) {
        // Its window comes with the room name field and the strip (ShowLater).
        popup->Plan(animate);
        list->SetStatusAnimation(popup.release());
        ShowLater();
        return;
    }
    if (popup->Create(list->Handle(), animate))
        list->SetStatusAnimation(popup.release());
    else
        list->SetStatusAnimation(nullptr);
}

// The status the room shows now: the own user's (an anonymous one's among the second set),
// Connecting while the room is not connected; without an own user Connecting while its busy
// popup is the animated one, else Offline.
uint32_t ZCChatFrame::StatusOf(uint32_t room) const {
    const ZCRoomUserList& list = List(room);
    const BCRefPtr<ZCChatUser>& own = list.GetOwnUser();
    if (!own) {
        const ZCBusyPopupWnd* popup = list.GetStatusAnimation();
        return popup && popup->IsAnimated() ? ZSTATUS_CONNECTING : ZSTATUS_OFFLINE;
    }
    const uint32_t status = own->GetStatus();
    if (!list.IsConnected() && status != ZSTATUS_OFFLINE)
        return ZSTATUS_CONNECTING;
    if (status < ZSTATUS_OFFLINE && own->IsAnonymous())
        return status + ZC_STATUS_ANONYMOUS_OFFSET;
    return status;
}

// A change of the status runs its effects here (a room lost shows its busy popup, a room left
// its still one and empty titles).
void ZCChatFrame::RefreshStatusDisplay(uint32_t room) {
    SetConnectionStatus(StatusOf(room), room, false);
}

// Codes without a look leave the strip as it is.
void ZCChatFrame::ShowOnStrip(uint32_t status) {
    const StatusLook* look = LookOf(status);
    if (!look || !m_statusStrip || !m_statusStrip->IsWindow())
        return;
    if (m_showLater)
        ShowLater();
    else
        m_statusStrip->SetState(look->firstImage, look->text, look->images, 0);
}

void ZCChatFrame::ShowLater() {
    // Should nothing be able to wait in the queue, they are shown at once, not asked for again.
    const bool later = std::exchange(m_showLater, false);
    m_showSteps.Request();
    m_showLater = later;
}

void ZCChatFrame::ShowWhatWaits() {
    UpdateCaption();
    // The strip shows the displayed room's status, as each status change left it.
    ShowOnStrip(ShownStatus(DisplayedRoom()));
    for (uint32_t room : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM}) {
        ZCRoomUserList* list = RoomList(room);
        ZCBusyPopupWnd* popup = list && list->IsWindow() ? list->GetStatusAnimation() : nullptr;
        if (popup && !popup->IsWindow() && !popup->Create(list->Handle(), popup->IsAnimated()))
            list->SetStatusAnimation(nullptr);
    }
}

LRESULT ZCChatFrame::OnShowLater(WPARAM, LPARAM) {
    m_showSteps.Arrived();
    return 0;
}

void ZCChatFrame::ShowRoomJoined(bool domainRoom) {
    ShowTabLane(RoomOf(domainRoom), &ZCHandleTabButton::ShowJoined);
}

void ZCChatFrame::AnnounceRoomEntered(ZCQelWindow* chatView, bool domainRoom) {
    if (chatView && ChatWindowsReady())
        ZCChatLineRenderer::AddEnterRoomLine(*chatView, GetRoomTitle(RoomOf(domainRoom)));
}

void ZCChatFrame::AcknowledgeUserEvent(uint32_t userId, const std::string& roomName) {
    m_control->AcknowledgeUserEvent(userId, roomName, Handle());
}

void ZCChatFrame::ShowMessage(uint32_t stringId, ZCBoxIcon icon) {
    // The frame's timer stacks no second box over this one.
    m_messageBoxOpen = true;
    ZCRoomFrameLink::ShowMessage(stringId, icon);
    m_messageBoxOpen = false;
}

BCOwnInfoStore* ZCChatFrame::GetRoomOwnInfo(bool domainRoom) {
    ZCRoomUserList* list = RoomList(RoomOf(domainRoom));
    return list ? &list->GetOwnInfo() : nullptr;
}

BCOwnInfoStore* ZCChatFrame::GetDisplayedOwnInfo() {
    return GetRoomOwnInfo(!m_siteDisplayed);
}

std::string ZCChatFrame::GetRoomName(bool domainRoom) {
    return RoomName(RoomOf(domainRoom));
}

uint32_t ZCChatFrame::GetRememberedStatus() {
    ZCRoomUserList* list = RoomList(ZX_SITE_ROOM);
    return list ? list->GetRememberedStatus() : ZSTATUS_NONE;
}
