// The one owner-drawn button that fills the handle tab and does its work: it places the tab on
// an edge of the reference window (the frame, or the browser while the frame floats), follows
// the user's drag along and around the edges, shows or hides the frame's panes on a click (or
// handles the next pending user event first), opens the main user menu on a right click, and
// draws the displayed room's state: its lane's animation, its user count on a two-digit
// counter, the blinking marker of pending events and the short blink of chat traffic.
#pragma once

#include "FwControls.h"
#include "FwToolTip.h"
#include "ZCDigitCounterWnd.h"
#include "ZCHandleTabGeometry.h"

#include <memory>

class ZCChatFrame;
class ZCHandleTab;

// The button's timers.
enum : UINT_PTR {
    ZC_TIMER_TAB_DOMAIN_BLINK = 12319,
    ZC_TIMER_TAB_SITE_BLINK = 12320,
    ZC_TIMER_TAB_SITE_LANE = 12321,
    ZC_TIMER_TAB_HOVER = 12322,
    ZC_TIMER_TAB_SITE_MARKER = 12323,
    ZC_TIMER_TAB_DOMAIN_MARKER = 12324,
    ZC_TIMER_TAB_DOMAIN_LANE = 12325,
};
constexpr UINT ZC_TAB_HOVER_MS = 100;
constexpr UINT ZC_TAB_MARKER_MS = 500;
constexpr UINT ZC_TAB_BLINK_MS = 200;
constexpr int ZC_TAB_BLINKS = 5;
constexpr UINT ZC_ID_HANDLE_TAB_BUTTON = 5025;

class ZCHandleTabButton : public fw::FwButton {
public:
    ZCHandleTabButton(ZCChatFrame* frame, bool toolTips);
    ~ZCHandleTabButton() override;

    void SetTab(ZCHandleTab* tab) { m_tab = tab; }

    // The tab's place from the anchor point, and again from its side and offset.
    void Reposition();
    void PlaceAgain();
    // The offset follows the list pane shown (its width) or hidden (the saved width goes).
    void ShiftForListPane(int32_t listWidth, int32_t savedListWidth);
    void ShiftOffset(int32_t dx, int32_t dy);

    // The lanes; domainRoom picks the domain room's lane, else the site room's.
    void ShowNudge(bool domainRoom);
    void ShowConnecting(bool domainRoom);
    void ShowReconnecting(bool domainRoom);
    void ShowJoined(bool domainRoom);
    void ShowOffline(bool domainRoom);
    const ZCTabLane& Lane(bool domainRoom) const { return m_lanes[domainRoom ? 1 : 0]; }

    // The main user menu at the cursor, or at the button's centre; false when the command may
    // have closed the frame (the caller then touches nothing more).
    bool ShowMenu(bool atCursor);

    // What the frame reads and writes: the orientation (its dock side) and the anchor (screen
    // coordinates).
    int32_t Orientation() const { return m_orientation; }
    void SetOrientation(int32_t orientation) { m_orientation = orientation; }
    POINT Anchor() const { return m_anchor; }
    void SetAnchor(POINT anchor) { m_anchor = anchor; }
    uint16_t Side() const { return m_side; }
    int32_t Offset() const { return m_offset; }
    POINT GrabPoint() const { return m_grab; }
    // The counter of the displayed room's users.
    ZCDigitCounterWnd* Counter() const { return m_counter.get(); }
    bool IsHovering() const { return m_hover; }
    HWND ToolTipWindow() const { return m_toolTip.Handle(); }
    // The room's marker timer (pending events) and blink timer (traffic) run.
    bool IsMarkerRunning(bool domainRoom) const;
    bool IsBlinkRunning(bool domainRoom) const { return m_blinkTimers[domainRoom ? 1 : 0] != 0; }

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool DrawItem(DRAWITEMSTRUCT* item) override;

private:
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);

    HWND ReferenceWindow() const;
    bool DomainDisplayed() const;
    ZCTabLane& DisplayedLane() { return m_lanes[DomainDisplayed() ? 1 : 0]; }
    void ShowLane(bool domainRoom, ZCLaneKind kind, bool reconnecting);
    void ApplyLaneEffect(bool domainRoom, const ZCLaneEffect& effect);
    void StepLane(bool domainRoom);
    void GrabAtAnchor();
    void EndHover();
    void OnClick();
    void BringFrameForward();
    void StartMarkerTimer(bool domainRoom);
    void StopMarkerTimer(bool domainRoom);
    void OnBlinkTimer(bool domainRoom);
    void InvalidateTab();
    // The parts of the drawing; the traffic part only while the lane is idle.
    void DrawFace(HDC dc, const ZCTabLane& lane);
    void DrawTraffic(HDC dc, int32_t users);

    ZCHandleTab* m_tab = nullptr;
    ZCChatFrame* m_frame;
    POINT m_anchor = {kZCTabBeyond, kZCTabBeyond};
    POINT m_down = {};
    POINT m_grab = {0, 0};
    uint16_t m_side = kZCTabNoSide;
    int32_t m_offset = 0;
    ZCTabLane m_lanes[2]; // site, domain
    UINT_PTR m_laneTimers[2] = {0, 0};
    int32_t m_orientation = kZCTabFacesTop;
    UINT_PTR m_blinkTimers[2] = {0, 0};
    bool m_markerRunning[2] = {false, false};
    bool m_hover = false;
    bool m_pressed = false;
    bool m_dragToggle = false;
    int m_blinkCount = 0;
    bool m_markerPhase = true;
    RECT m_markerRect = {};
    bool m_toolTips;
    fw::FwToolTip m_toolTip;
    std::unique_ptr<ZCDigitCounterWnd> m_counter;
};
