// The frame's Internet Time button: the current day of the year and beat in two rolling
// counters drawn on the button's face, renewed every second.
#pragma once

#include "BCIconFlatButton.h"
#include "ZCDigitCounterWnd.h"

#include <functional>

class ZCBeatClockButton : public BCIconFlatButton {
public:
    static constexpr UINT_PTR kClockTimer = 12434;
    static constexpr UINT kClockMs = 1000;
    static constexpr int kDigits = 3;

    ZCBeatClockButton() = default;
    ~ZCBeatClockButton() override;

    // Starts the clock with the day counter at (dayX, y) and the beat counter at (beatX, y).
    void Start(int dayX, int beatX, int y);
    bool IsRunning() const { return m_running; }
    // What a click does (the frame opens the Internet Time dialog).
    void SetClickHandler(std::function<void()> handler) { m_onClick = std::move(handler); }

    const ZCDigitCounterWnd& DayCounter() const { return m_day; }
    const ZCDigitCounterWnd& BeatCounter() const { return m_beat; }
    // The clock's tick: a counter whose value differs rolls to it.
    void Tick();

protected:
    bool DrawItem(DRAWITEMSTRUCT* item) override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnReflectedCommand(UINT code) override;

private:
    void DrawCounters(HDC dc);
    void DrawCountersNow();
    LRESULT OnClockMouseMove(WPARAM wParam, LPARAM lParam);

    UINT_PTR m_clockTimer = 0;
    bool m_running = false;
    ZCDigitCounterWnd m_day;
    ZCDigitCounterWnd m_beat;
    std::function<void()> m_onClick;
};
