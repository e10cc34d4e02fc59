#include "ZCHandleTabButton.h"

#include "BCTextUtil.h"
#include "BCWindowSupport.h"
#include "FwGdi.h"
#include "ZCChatFrame.h"
#include "ZCControlModule.h"
#include "ZCControlRes.h"
#include "ZCFrameRect.h"
#include "ZCHandleTab.h"
#include "ZCSharedImages.h"
#include "ZCStaticsRes.h"

#include <windowsx.h>

namespace {

// Images of the frame buttons' list that the tab draws.
constexpr int kHoverImage = 0;
constexpr int kTrafficImage = 1;
constexpr int kAloneImage = 2;
constexpr int kMarkerImage = 13;
constexpr int kCounterDigits = 2;

POINT PointOf(LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

UINT_PTR LaneTimer(bool domainRoom) {
    return domainRoom ? ZC_TIMER_TAB_DOMAIN_LANE : ZC_TIMER_TAB_SITE_LANE;
}

UINT_PTR MarkerTimer(bool domainRoom) {
    return domainRoom ? ZC_TIMER_TAB_DOMAIN_MARKER : ZC_TIMER_TAB_SITE_MARKER;
}

UINT_PTR BlinkTimer(bool domainRoom) {
    return domainRoom ? ZC_TIMER_TAB_DOMAIN_BLINK : ZC_TIMER_TAB_SITE_BLINK;
}

uint32_t RoomOf(bool domainRoom) {
    return domainRoom ? ZX_DOMAIN_ROOM : ZX_SITE_ROOM;
}

void DrawImage(HDC dc, UINT list, int index, BCPoint at) {
    if (HIMAGELIST images = ZCSharedImages::List(list))
        ImageList_Draw(images, index, dc, at.x, at.y, ILD_TRANSPARENT);
}

void RestoreOrForeground(HWND window) {
    if (!window || !::IsWindow(window))
        return;
    if (::IsIconic(window))
        ::ShowWindow(window, SW_RESTORE);
    else
        ::SetForegroundWindow(window);
}

} // namespace

ZCHandleTabButton::ZCHandleTabButton(ZCChatFrame* frame, bool toolTips)
    : m_frame(frame), m_toolTips(toolTips) {}

ZCHandleTabButton::~ZCHandleTabButton() {
    DestroyWindow();
}

int ZCHandleTabButton::OnCreate(CREATESTRUCTA* create) {
    if (FwButton::OnCreate(create) == -1)
        return -1;
    // The counter paints through the button, whose timer runs its roll.
    m_counter = std::make_unique<ZCDigitCounterWnd>();
    m_counter->SetHost(Handle());
    m_counter->SetInvalidate(false);
    m_counter->LoadStrip(kCounterDigits, IDB_CLOCK_DIGITS);
    m_counter->SetValue(0, true);
    if (m_toolTips && m_toolTip.Create(Handle())) {
        m_toolTip.AddTool(Handle(), LoadResourceString(IDS_HANDLE_TAB_TIP).c_str());
        m_toolTip.Activate(true);
    }
    return 0;
}

void ZCHandleTabButton::OnDestroy() {
    if (m_counter)
        m_counter->StopAnimation();
    m_counter.reset();
    m_toolTip.DestroyWindow();
    FwButton::OnDestroy();
}

bool ZCHandleTabButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<ZCHandleTabButton> table[] = {
        {WM_MOUSEMOVE, &ZCHandleTabButton::OnMouseMove},
        {WM_LBUTTONDOWN, &ZCHandleTabButton::OnLButtonDown},
        {WM_LBUTTONUP, &ZCHandleTabButton::OnLButtonUp},
        {WM_LBUTTONDBLCLK, &ZCHandleTabButton::OnLButtonDblClk},
        {WM_RBUTTONUP, &ZCHandleTabButton::OnRButtonUp},
        {WM_TIMER, &ZCHandleTabButton::OnTimerMessage},
        {WM_SETTINGCHANGE, &ZCHandleTabButton::OnSettingChange},
    };
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwButton::OnMessage(message, wParam, lParam, result);
}

HWND ZCHandleTabButton::ReferenceWindow() const {
    if (!m_frame)
        return nullptr;
    return m_frame->IsFloating() ? m_frame->Browser() : m_frame->Handle();
}

bool ZCHandleTabButton::DomainDisplayed() const {
    return m_frame && m_frame->DisplayedRoom() == ZX_DOMAIN_ROOM;
}

bool ZCHandleTabButton::IsMarkerRunning(bool domainRoom) const {
    return m_markerRunning[domainRoom ? 1 : 0];
}

void ZCHandleTabButton::InvalidateTab() {
    if (m_tab && m_tab->IsWindow())
        m_tab->Repaint();
}

// --- Placement --------------------------------------------------------------------------------

void ZCHandleTabButton::Reposition() {
    HWND reference = ReferenceWindow();
    RECT client = {};
    if (!m_tab || !m_tab->IsWindow() || !reference || !::GetClientRect(reference, &client) ||
        client.right <= 0 || client.bottom <= 0)
        return;
    POINT origin = {0, 0};
    ::ClientToScreen(reference, &origin);
    const BCPoint anchor(m_anchor.x - origin.x, m_anchor.y - origin.y);
    const ZCTabPlace place = ZCPlaceTab(anchor, BCPoint(m_grab.x, m_grab.y), client.right,
                                        client.bottom, ZCLaneTopWidth(DisplayedLane()));
    m_side = place.side;
    m_offset = place.offset;
    if (place.orientation != m_orientation) {
        m_orientation = place.orientation;
        InvalidateTab();
    }
    const POINT topLeft = {place.topLeft.x + origin.x, place.topLeft.y + origin.y};
    m_anchor = POINT{topLeft.x + m_grab.x, topLeft.y + m_grab.y};
    m_tab->SetWindowPos(nullptr, topLeft.x, topLeft.y, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ZCHandleTabButton::PlaceAgain() {
    HWND reference = ReferenceWindow();
    if (m_side != kZCTabNoSide && reference) {
        const BCPoint at = ZCTabSideAnchor(m_side, m_offset);
        POINT anchor = {at.x, at.y};
        ::ClientToScreen(reference, &anchor);
        m_anchor = anchor;
    } else {
        const BCPoint at = ZCTabOrientationAnchor(m_orientation, BCPoint(m_anchor.x, m_anchor.y));
        m_anchor = POINT{at.x, at.y};
    }
    Reposition();
}

void ZCHandleTabButton::ShiftForListPane(int32_t listWidth, int32_t savedListWidth) {
    m_offset = ZCTabShiftForListPane(m_side, m_offset, listWidth, savedListWidth);
}

void ZCHandleTabButton::ShiftOffset(int32_t dx, int32_t dy) {
    m_offset = ZCTabShiftOffset(m_side, m_offset, dx, dy);
}

void ZCHandleTabButton::GrabAtAnchor() {
    POINT grab = m_anchor;
    if (IsWindow())
        ::ScreenToClient(Handle(), &grab);
    m_grab = grab;
}

// --- Lanes ------------------------------------------------------------------------------------

void ZCHandleTabButton::ShowNudge(bool domainRoom) {
    ShowLane(domainRoom, ZCLaneKind::Nudge, false);
}

void ZCHandleTabButton::ShowConnecting(bool domainRoom) {
    ShowLane(domainRoom, ZCLaneKind::Connecting, false);
}

void ZCHandleTabButton::ShowReconnecting(bool domainRoom) {
    ShowLane(domainRoom, ZCLaneKind::Connecting, true);
}

void ZCHandleTabButton::ShowJoined(bool domainRoom) {
    ShowLane(domainRoom, ZCLaneKind::Joined, false);
}

void ZCHandleTabButton::ShowOffline(bool domainRoom) {
    ShowLane(domainRoom, ZCLaneKind::Offline, false);
}

void ZCHandleTabButton::ShowLane(bool domainRoom, ZCLaneKind kind, bool reconnecting) {
    ApplyLaneEffect(domainRoom, ZCLaneShow(m_lanes[domainRoom ? 1 : 0], kind, reconnecting));
}

void ZCHandleTabButton::ApplyLaneEffect(bool domainRoom, const ZCLaneEffect& effect) {
    const ZCTabLane& lane = m_lanes[domainRoom ? 1 : 0];
    UINT_PTR& timer = m_laneTimers[domainRoom ? 1 : 0];
    if (effect.grabToAnchor)
        GrabAtAnchor();
    if (effect.placeAgain)
        PlaceAgain();
    if (!IsWindow())
        return;
    if (lane.period == 0) {
        if (timer)
            KillTimer(timer);
        timer = 0;
    } else if (effect.restartTimer || !timer) {
        if (timer)
            KillTimer(timer);
        timer = SetTimer(LaneTimer(domainRoom), lane.period) ? LaneTimer(domainRoom) : 0;
    }
}

void ZCHandleTabButton::StepLane(bool domainRoom) {
    ApplyLaneEffect(domainRoom, ZCLaneTick(m_lanes[domainRoom ? 1 : 0]));
    Invalidate(false);
}

// --- Mouse ------------------------------------------------------------------------------------

void ZCHandleTabButton::EndHover() {
    if (!m_hover)
        return;
    m_hover = false;
    Invalidate(false);
    KillTimer(ZC_TIMER_TAB_HOVER);
}

LRESULT ZCHandleTabButton::OnMouseMove(WPARAM wParam, LPARAM lParam) {
    const POINT point = PointOf(lParam);
    const bool leftDown = (wParam & MK_LBUTTON) != 0;
    if (leftDown && m_tab) {
        // Every second move: the tab's own move makes the next one.
        m_dragToggle = !m_dragToggle;
        if (m_dragToggle) {
            POINT screen = point;
            ::ClientToScreen(Handle(), &screen);
            m_anchor = screen;
            ::SetCapture(Handle());
            Reposition();
        }
    }
    const RECT client = GetClientRect();
    if (PtInRect(&client, point)) {
        if (!leftDown && !m_hover) {
            m_hover = true;
            Invalidate(false);
            SetTimer(ZC_TIMER_TAB_HOVER, ZC_TAB_HOVER_MS);
        }
        if (m_toolTips)
            BCRelayMouseMove(m_toolTip, Handle(), wParam, lParam);
    } else if (!leftDown && ::GetCapture() == Handle()) {
        ::ReleaseCapture();
    }
    return Default();
}

LRESULT ZCHandleTabButton::OnLButtonDown(WPARAM, LPARAM lParam) {
    m_grab = PointOf(lParam);
    m_pressed = true;
    InvalidateTab();
    m_down = m_grab;
    ::ClientToScreen(Handle(), &m_down);
    EndHover();
    return Default();
}

LRESULT ZCHandleTabButton::OnLButtonUp(WPARAM, LPARAM lParam) {
    POINT screen = PointOf(lParam);
    ::ClientToScreen(Handle(), &screen);
    if (screen.x != m_down.x || screen.y != m_down.y) {
        m_dragToggle = false;
        Reposition();
        InvalidateTab();
    } else {
        OnClick();
    }
    m_pressed = false;
    if (::GetCapture() == Handle())
        ::ReleaseCapture();
    return Default();
}

// A click handles the next pending user event of the displayed room, then of the other; without
// one it shows or hides the panes.
void ZCHandleTabButton::OnClick() {
    if (!m_frame)
        return;
    const bool domain = DomainDisplayed();
    ZCRoomUserList* shown = m_frame->RoomList(RoomOf(domain));
    ZCRoomUserList* other = m_frame->RoomList(RoomOf(!domain));
    bool handled = shown && shown->HandleNextPendingUser(true);
    if (!handled)
        handled = other && other->HandleNextPendingUser(true);
    if (m_pressed && !handled) {
        const int32_t previous = m_frame->PreviousViewMode();
        const int32_t restored = previous > 0 ? previous : ZC_VIEW_BOTH;
        if (m_frame->IsFloating()) {
            if (m_frame->ViewMode() == 0)
                m_frame->SetShowState(restored);
            RestoreOrForeground(m_frame->Handle());
        } else {
            m_frame->SetShowState(m_frame->ViewMode() != 0 ? 0 : restored);
            GrabAtAnchor();
        }
    } else {
        StopMarkerTimer(domain);
    }
}

void ZCHandleTabButton::BringFrameForward() {
    if (m_frame)
        RestoreOrForeground(m_frame->Handle());
}

LRESULT ZCHandleTabButton::OnLButtonDblClk(WPARAM, LPARAM) {
    BringFrameForward();
    return Default();
}

LRESULT ZCHandleTabButton::OnRButtonUp(WPARAM, LPARAM) {
    if (m_frame && m_frame->HasOpenPopup()) {
        if (m_frame->IsFloating())
            BringFrameForward();
        return 0;
    }
    if (!ShowMenu(true))
        return 0; // the frame may be gone
    return Default();
}

bool ZCHandleTabButton::ShowMenu(bool atCursor) {
    if (!m_frame)
        return true;
    if (atCursor)
        return m_frame->ShowMainMenu(nullptr) != 0;
    const RECT window = GetWindowRect();
    const POINT centre = {(window.left + window.right) / 2, (window.top + window.bottom) / 2};
    return m_frame->ShowMainMenu(&centre) != 0;
}

LRESULT ZCHandleTabButton::OnSettingChange(WPARAM, LPARAM) {
    const LRESULT result = Default();
    if (!m_frame || !m_frame->IsWindow())
        return result;
    InvalidateTab();
    HWND reference = ReferenceWindow();
    RECT client = {};
    ::GetClientRect(reference, &client);
    ::MapWindowPoints(reference, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const RECT work = ZCWorkArea();
    if (!EqualRect(&client, &work))
        Reposition();
    return result;
}

// --- Timers -----------------------------------------------------------------------------------

void ZCHandleTabButton::StartMarkerTimer(bool domainRoom) {
    if (SetTimer(MarkerTimer(domainRoom), ZC_TAB_MARKER_MS))
        m_markerRunning[domainRoom ? 1 : 0] = true;
}

void ZCHandleTabButton::StopMarkerTimer(bool domainRoom) {
    if (IsWindow())
        KillTimer(MarkerTimer(domainRoom));
    m_markerRunning[domainRoom ? 1 : 0] = false;
}

void ZCHandleTabButton::OnBlinkTimer(bool domainRoom) {
    if (!m_frame)
        return;
    const uint32_t room = RoomOf(domainRoom);
    const bool displayed = DomainDisplayed() == domainRoom;
    ++m_blinkCount;
    if (m_blinkCount < ZC_TAB_BLINKS) {
        m_frame->SetTrafficFlag(room, !m_frame->TrafficFlag(room));
        if (displayed)
            ::InvalidateRect(Handle(), &m_markerRect, FALSE);
        m_frame->ShowRoomActivity(true, static_cast<uint32_t>(m_blinkCount), domainRoom);
        return;
    }
    m_frame->SetTrafficFlag(room, false);
    KillTimer(BlinkTimer(domainRoom));
    m_blinkTimers[domainRoom ? 1 : 0] = 0;
    if (displayed)
        ::InvalidateRect(Handle(), &m_markerRect, FALSE);
    m_frame->ShowRoomActivity(false, 0, domainRoom);
    m_blinkCount = 0;
}

LRESULT ZCHandleTabButton::OnTimerMessage(WPARAM id, LPARAM) {
    switch (id) {
    case ZC_TIMER_TAB_SITE_LANE:
    case ZC_TIMER_TAB_DOMAIN_LANE:
        StepLane(id == ZC_TIMER_TAB_DOMAIN_LANE);
        return 0;
    case ZC_TIMER_TAB_HOVER:
        if (m_hover && !BCCursorInClient(Handle()))
            EndHover();
        return 0;
    case ZC_TIMER_TAB_SITE_MARKER:
    case ZC_TIMER_TAB_DOMAIN_MARKER:
        ::InvalidateRect(Handle(), &m_markerRect, FALSE);
        return 0;
    case ZC_TIMER_TAB_SITE_BLINK:
    case ZC_TIMER_TAB_DOMAIN_BLINK:
        OnBlinkTimer(id == ZC_TIMER_TAB_DOMAIN_BLINK);
        return 0;
    default:
        break;
    }
    if (m_counter && m_counter->OnHostTimer(id)) {
        if (DisplayedLane().kind == ZCLaneKind::Idle) {
            fw::FwClientDC dc(Handle());
            m_counter->Paint(dc.Handle());
        }
        return 0;
    }
    return Default();
}

// --- Drawing ----------------------------------------------------------------------------------

bool ZCHandleTabButton::DrawItem(DRAWITEMSTRUCT* item) {
    StopMarkerTimer(false);
    StopMarkerTimer(true);
    fw::FwSelectPalette palette(item->hDC, ZCSharedImages::Palette());
    fw::FwMemoryDC drawing(item->hDC, kZCTabDrawWidth, kZCTabDrawHeight);
    const bool domain = DomainDisplayed();
    const ZCTabLane& lane = m_lanes[domain ? 1 : 0];
    if (m_tab)
        m_tab->SetShape(ZCLaneShape(lane), m_orientation);
    DrawFace(drawing.Handle(), lane);
    if (lane.kind == ZCLaneKind::Idle)
        DrawTraffic(drawing.Handle(), m_tab ? m_tab->UserCount(domain) : 0);
    ::BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, kZCTabDrawWidth, kZCTabDrawHeight,
             drawing.Handle(), 0, 0, SRCCOPY);
    return true;
}

void ZCHandleTabButton::DrawFace(HDC dc, const ZCTabLane& lane) {
    const ZCTabLook& look = ZCTabLookOf(m_orientation);
    if (lane.expanded) {
        DrawImage(dc, IDB_LANE_ANIMATION, look.animationFirst + lane.step, look.animation);
        return;
    }
    const UINT faces = look.topBottomFaces ? IDB_HANDLE_TAB_FACES_TB : IDB_HANDLE_TAB_FACES;
    DrawImage(dc, faces, look.faceFirst + ZCLaneShape(lane), BCPoint(0, 0));
    if (lane.step == 0 && m_hover)
        DrawImage(dc, IDB_FRAME_BUTTONS, kHoverImage, look.hover);
}

void ZCHandleTabButton::DrawTraffic(HDC dc, int32_t users) {
    if (!m_frame)
        return;
    const ZCTabLook& look = ZCTabLookOf(m_orientation);
    const bool domain = DomainDisplayed();
    const RECT marker = {look.marker.x, look.marker.y, look.marker.x + kZCTabMarkerSize,
                         look.marker.y + kZCTabMarkerSize};
    if (m_counter)
        m_counter->SetOrigin(look.counter.x, look.counter.y);

    ZCRoomUserList* shown = m_frame->RoomList(RoomOf(domain));
    ZCRoomUserList* other = m_frame->RoomList(RoomOf(!domain));
    const bool shownPending = shown && shown->HandleNextPendingUser(false);
    const bool pending = shownPending || (other && other->HandleNextPendingUser(false));
    if (pending) {
        if (m_markerPhase)
            DrawImage(dc, IDB_FRAME_BUTTONS, kMarkerImage, look.marker);
        m_markerPhase = !m_markerPhase;
        StartMarkerTimer(shownPending ? domain : !domain);
        m_markerRect = marker;
    } else if (users == 1) {
        DrawImage(dc, IDB_FRAME_BUTTONS, kAloneImage, look.alone);
    }

    if (!ZCControlModule::SettingBool("DisableTrafficIndicator")) {
        for (bool room : {false, true}) {
            if (!m_frame->TrafficFlag(RoomOf(room)))
                continue;
            if (room == domain && users >= 2)
                DrawImage(dc, IDB_FRAME_BUTTONS, kTrafficImage, look.marker);
            m_frame->ShowRoomActivity(true, 0, room);
            UINT_PTR& blink = m_blinkTimers[room ? 1 : 0];
            if (blink)
                KillTimer(blink);
            blink = SetTimer(BlinkTimer(room), ZC_TAB_BLINK_MS) ? BlinkTimer(room) : 0;
            m_markerRect = marker;
        }
    }

    if ((pending || users != 1) && m_counter) {
        if (m_counter->Value() != users)
            m_counter->AnimateTo(users);
        else
            m_counter->Paint(dc);
    }
    m_frame->FollowInviteButton(RoomOf(domain));
}
