// An odometer-style number display that rolls its digits from one value to the next, drawn
// from a vertical strip of 11 digit cells (0 to 9, then 0 again). It is a window of its own or
// is drawn into a host window, whose timer then runs its animation.
#pragma once

#include "BCTransparentBitmap.h"
#include "FwWindow.h"
#include "ZCDigitRoll.h"

#include <cstdint>

class ZCDigitCounterWnd : public fw::FwWindow {
public:
    static constexpr int kDefaultInterval = 50;
    static constexpr int kDefaultSteps = 20;
    // Animation timers of all counters take the next id from one process-wide count.
    static constexpr UINT_PTR kFirstTimerId = 17170;

    ZCDigitCounterWnd() = default;
    ~ZCDigitCounterWnd() override;

    // A child window of its own that paints the digits.
    bool Create(HWND parent, const RECT& rect, UINT id);
    // Drawn into the host window instead: the host paints it (Paint) and hands it its timer
    // ticks (OnHostTimer). The host's repaint is not asked for on value changes.
    void SetHost(HWND host);

    // The strip of the bitmap resource, in a memory DC of its own; false when it cannot be
    // loaded or its cells are too small.
    bool LoadStrip(int digitCount, UINT bitmapId);
    void SetOrigin(int x, int y);
    // The value at rest; repaint: the window is invalidated (when the invalidate flag is set).
    void SetValue(int32_t value, bool repaint);
    // Rolls to the target, -1 for the default interval and steps; to the current value in one
    // step.
    void AnimateTo(int32_t target, int interval = -1, int steps = -1);
    // One step of the roll; the last one stops the timer.
    void AnimateStep();
    // A timer tick of the host: true (and the step taken) when it was this counter's.
    bool OnHostTimer(UINT_PTR id);
    // Copies the digits into the DC at the origin.
    void Paint(HDC dc);
    // Whether a digit moved since the digits were last painted: most steps of a slow roll move
    // none by a whole pixel, and a host draws only for those that do.
    bool NeedsPaint() const { return m_unpainted; }
    void SetInvalidate(bool invalidate) { m_invalidate = invalidate; }
    void StopAnimation();

    int32_t Value() const { return m_value; }
    UINT_PTR TimerId() const { return m_timerId; }
    bool IsAnimating() const { return m_timerId != 0; }
    int Step() const { return m_step; }
    int StepCount() const { return m_stepCount; }
    const ZCDigitRoll& Roll() const { return m_roll; }
    int DigitWidth() const { return m_digitWidth; }
    int DigitHeight() const { return m_roll.DigitHeight(); }
    int TotalWidth() const { return m_totalWidth; }

protected:
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    HWND TimerWindow() const { return m_host ? m_host : Handle(); }
    void ReleaseStrip();

    int m_totalWidth = 0;
    int m_digitWidth = 0;
    int m_originX = 0;
    int m_originY = 0;
    BCTransparentBitmap m_strip;
    HDC m_stripDC = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    ZCDigitRoll m_roll;
    int32_t m_start = 0;
    int32_t m_target = 0;
    int m_stepCount = 1;
    int m_step = 0;
    int32_t m_value = 0;
    UINT_PTR m_timerId = 0;
    bool m_invalidate = true;
    bool m_unpainted = true;
    HWND m_host = nullptr;
};
