#include "ZCChatFrame.h"

#include "BCTextUtil.h"
#include "BCWindowConstants.h"
#include "ZCControlModule.h"
#include "ZCControlRes.h"
#include "ZCDispatcherLink.h"
#include "ZCInputRes.h"
#include "ZCSharedImages.h"

#include <cstdio>

// The frame's one-second tick: a room that does not connect is asked for again every sixteen
// seconds and after five tries the user is asked whether to reconnect to the server; a page
// typed into the browser is entered once the frame has waited; a connected room is kept alive.
// Also the frame's boxes, its activation and the activity indicators.

namespace {

// A room is asked for again when its join has waited this many ticks.
constexpr uint32_t kRetryTicks = 15;
constexpr uint32_t kRetriesBeforeAsking = 5;
constexpr uint32_t kKeepAliveTicks = 60;
// ZM_REENTER_ROOMS's room of a frame.
constexpr LPARAM kReenterSiteRoom = 0;
constexpr LPARAM kReenterDomainRoom = -1;
// ZM_ENTER_ROOM: the frame's address read again.
constexpr LPARAM kEnterRereadAddress = -1;
// The activity indicators' images in the shared list 1512.
constexpr int kActivityImage = 31;
constexpr int kQuietImage = 32;
constexpr int kIndicatorWidth = 8;
constexpr int kToggleActive = 12;
constexpr int kToggleQuiet = 6;
constexpr int kToggleWidth = 19;
constexpr int kToggleHeight = 17;

bool IsReceptive(uint32_t status) {
    return status == ZSTATUS_ONLINE || status == ZSTATUS_AWAY || status == ZSTATUS_FREE_FOR_GAMES;
}

void SetImage(BCIconFlatButton& button, const HPALETTE* palette, int image, int width) {
    if (button.IsWindow())
        button.SetImageListStates(palette, ZCSharedImages::List(IDB_FRAME_BUTTONS), image, image,
                                  image, width, kBCMaskColor);
}

} // namespace

void ZCChatFrame::OnTimer(UINT_PTR id) {
    if (id == ZC_TIMER_FRAME) {
        for (uint32_t room : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM})
            RetryRoom(room);
        CountDelayedConnect();
        for (uint32_t room : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM})
            KeepRoomAlive(room);
    } else if (id == ZC_TIMER_COUNT_PACE) {
        OnCountPace();
        return;
    }
    FwWindow::OnTimer(id);
}

void ZCChatFrame::RetryRoom(uint32_t room) {
    ZCRoomUserList* list = RoomList(room);
    if (!list || !list->IsConnecting() || ++list->secondsConnecting <= kRetryTicks)
        return;
    list->SetConnecting(false);
    list->secondsConnecting = 0;
    const LPARAM which = room == ZX_DOMAIN_ROOM ? kReenterDomainRoom : kReenterSiteRoom;
    if (list->reconnectAttempts < kRetriesBeforeAsking) {
        ++list->reconnectAttempts;
        SendToDispatcher(ZM_REENTER_ROOMS, reinterpret_cast<WPARAM>(m_browser), which);
        return;
    }
    list->reconnectAttempts = 0;
    if (!m_messageBoxOpen) {
        const std::string question = LoadResourceString(IDS_ASK_RECONNECT);
        const std::string name = list->GetRoomName();
        std::vector<char> text(question.size() + name.size() + 1);
        std::snprintf(text.data(), text.size(), question.c_str(), name.c_str());
        const int answer = ShowFrameBox(text.data(), MB_OKCANCEL | MB_ICONQUESTION);
        // The frame may have closed while the box stood.
        list = RoomList(room);
        if (!IsWindow() || !list)
            return;
        if (answer == IDOK) {
            SendToDispatcher(ZM_DISCONNECT, 0, 0);
            return;
        }
        // The program came back while the box stood: entering again would empty the room.
        if (list->IsConnected())
            return;
    }
    list->reconnectAttempts = 1;
    SendToDispatcher(ZM_REENTER_ROOMS, reinterpret_cast<WPARAM>(m_browser), which);
}

void ZCChatFrame::CountDelayedConnect() {
    if (!m_delayedConnect)
        return;
    if (++m_delayTicks < ZCControlModule::SettingUInt("WaitBeforeConnectNewURL", 1))
        return;
    m_delayedConnect = false;
    m_delayTicks = 0;
    SendToDispatcher(ZM_ENTER_ROOM, reinterpret_cast<WPARAM>(m_browser), kEnterRereadAddress);
}

void ZCChatFrame::KeepRoomAlive(uint32_t room) {
    ZCRoomUserList* list = RoomList(room);
    if (!list || !list->IsConnected() || ++list->secondsConnected <= kKeepAliveTicks)
        return;
    list->secondsConnected = 0;
    SendRoomKeepAlive(list->GetRoomName());
}

int ZCChatFrame::ShowFrameBox(const std::string& text, UINT style) {
    m_messageBoxOpen = true;
    const int answer = MessageBoxA(Handle(), text.c_str(), "Kiv Tolv", style);
    m_messageBoxOpen = false;
    return answer;
}

LRESULT ZCChatFrame::OnActivate(WPARAM state, LPARAM) {
    const LRESULT result = Default();
    if (LOWORD(state) != WA_INACTIVE)
        SendToDispatcher(ZM_FRAME_ACTIVATED, 0, reinterpret_cast<LPARAM>(m_browser));
    return result;
}

// A private chat's thread has ended: the close it held up goes on as it began.
LRESULT ZCChatFrame::OnCloseRequest(WPARAM, LPARAM) {
    Execute(ZX_CLOSE_FRAME, m_closeParameter, nullptr, 0);
    return 1;
}

// Only a look that changes is drawn again: every blink of a room that talks comes here, and
// each of ten frames' tabs blinking after a burst of joins repainted three buttons a blink.
void ZCChatFrame::ShowRoomActivity(bool activity, uint32_t status, bool domainRoom) {
    const bool displayed = domainRoom == !m_siteDisplayed;
    ZCTipFlatButton* toggle = m_tipButtons[3].get(); // 5018
    if (toggle && !(activity && displayed && status > ZSTATUS_FREE_FOR_GAMES)) {
        const bool lit = activity && displayed && IsReceptive(status);
        const int image = lit ? kToggleActive : kToggleQuiet;
        if (toggle->ShownImage() != image || !toggle->IsWindow())
            toggle->SetImage(image, kToggleWidth, kToggleHeight); // repaints it
    }
    if (!(activity && status > ZSTATUS_FREE_FOR_GAMES)) {
        BCIconFlatButton& indicator = domainRoom ? m_domainActivity : m_siteActivity;
        const int image = activity && IsReceptive(status) ? kActivityImage : kQuietImage;
        if (indicator.IsWindow() && indicator.BaseImage() != image) {
            SetImage(indicator, &m_palette, image, kIndicatorWidth);
            indicator.Invalidate();
        }
    }
}
