#include "ZCBeatClockButton.h"

#include "FwGdi.h"
#include "ZCInternetTime.h"
#include "ZCStaticsRes.h"

ZCBeatClockButton::~ZCBeatClockButton() {
    DestroyWindow();
}

void ZCBeatClockButton::Start(int dayX, int beatX, int y) {
    if (!IsWindow())
        return;
    const ZCInternetTime now = ZCInternetTimeNow();
    m_running = true;
    // In step with the frame's own one-second tick: one wake-up serves both.
    m_clockTimer = SetAlignedTimer(kClockTimer, kClockMs);
    const struct {
        ZCDigitCounterWnd& counter;
        int x, value;
    } counters[] = {{m_day, dayX, now.day}, {m_beat, beatX, now.beat}};
    for (const auto& each : counters) {
        each.counter.SetHost(Handle());
        each.counter.LoadStrip(kDigits, IDB_CLOCK_DIGITS);
        each.counter.SetOrigin(each.x, y);
        each.counter.SetValue(each.value, false);
    }
    Invalidate(false);
}

void ZCBeatClockButton::Tick() {
    const ZCInternetTime now = ZCInternetTimeNow();
    if (m_day.Value() != now.day)
        m_day.AnimateTo(now.day);
    if (m_beat.Value() != now.beat)
        m_beat.AnimateTo(now.beat);
}

bool ZCBeatClockButton::DrawItem(DRAWITEMSTRUCT* item) {
    const bool drawn = BCIconFlatButton::DrawItem(item);
    DrawCounters(item->hDC);
    return drawn;
}

void ZCBeatClockButton::DrawCounters(HDC dc) {
    if (!m_running)
        return;
    m_day.Paint(dc);
    m_beat.Paint(dc);
}

void ZCBeatClockButton::DrawCountersNow() {
    if (!m_running || !IsWindow())
        return;
    fw::FwClientDC dc(Handle());
    DrawCounters(dc.Handle());
}

void ZCBeatClockButton::OnDestroy() {
    if (m_clockTimer)
        KillTimer(kClockTimer);
    m_clockTimer = 0;
    m_day.StopAnimation();
    m_beat.StopAnimation();
    m_running = false;
    BCIconFlatButton::OnDestroy();
}

bool ZCBeatClockButton::OnReflectedCommand(UINT code) {
    if (code != BN_CLICKED || !m_onClick)
        return BCIconFlatButton::OnReflectedCommand(code);
    m_onClick();
    return true;
}

bool ZCBeatClockButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_TIMER) {
        const UINT_PTR id = wParam;
        if (id == kClockTimer) {
            Tick();
            result = 0;
            return true;
        }
        if (m_day.OnHostTimer(id) || m_beat.OnHostTimer(id)) {
            if (m_day.NeedsPaint() || m_beat.NeedsPaint())
                DrawCountersNow();
            result = 0;
            return true;
        }
    }
    if (message == WM_MOUSEMOVE) {
        result = OnClockMouseMove(wParam, lParam);
        return true;
    }
    // The base draws its face straight onto the window for the hover look and its end.
    const bool handled = BCIconFlatButton::OnMessage(message, wParam, lParam, result);
    if (message == WM_TIMER)
        DrawCountersNow();
    return handled;
}

// The hand while the cursor is over the clock: the button holds the mouse until it leaves.
LRESULT ZCBeatClockButton::OnClockMouseMove(WPARAM wParam, LPARAM lParam) {
    const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const RECT client = GetClientRect();
    const bool inside = PtInRect(&client, point) != FALSE;
    if (inside) {
        if (GetCapture() != Handle())
            SetCapture(Handle());
        SetCursor(LoadCursorA(nullptr, IDC_HAND));
    } else if (GetCapture() == Handle() && !(wParam & MK_LBUTTON)) {
        ReleaseCapture();
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    }
    LRESULT result = 0;
    BCIconFlatButton::OnMessage(WM_MOUSEMOVE, wParam, lParam, result);
    DrawCountersNow();
    return result;
}
