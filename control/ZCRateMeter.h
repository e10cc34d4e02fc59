// A room's rate meter: the small bar beside the chat input that limits how fast the user may
// send public lines and beeps into the room (ZCRateAverage), shown as fifteen segments, with a
// tooltip whose text the frame gives. Each frame has one per room.
#pragma once

#include "FwToolTip.h"
#include "FwWindow.h"
#include "ZCRateAverage.h"

#include <cstdint>

class ZCChatFrame;

constexpr UINT_PTR ZC_TIMER_RATE_METER = 9876;
constexpr UINT ZC_RATE_METER_MS = 6000;

class ZCRateMeter : public fw::FwWindow {
public:
    explicit ZCRateMeter(ZCChatFrame* owner);
    ~ZCRateMeter() override;

    // A child of the frame with the window name "KivRateMeter"; style adds to WS_CHILD.
    bool Create(HWND parent, UINT id, const RECT& rect, DWORD style);

    void Reset();
    // Counts a line about to go into the room; false when it may not. A refusal that asks
    // shows the box (the meter warns, its caller says nothing more).
    bool Charge(bool ask);
    // 0: a line another frame of the user sent into the room; else the average to take.
    int SetValue(uint32_t value);
    uint32_t GetValue() const { return m_rate.Average(); }
    bool IsBlocked() const { return m_rate.IsBlocked(); }
    const ZCRateAverage& Rate() const { return m_rate; }

    // Where every meter reads the time (milliseconds); null restores the system tick count.
    using TickSource = uint32_t (*)();
    static void SetTickSource(TickSource source);

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR id) override;
    void OnPaint() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    static uint32_t Now();
    void RepaintNow();
    void Paint(HDC dc);

    ZCChatFrame* m_owner;
    ZCRateAverage m_rate;
    fw::FwToolTip m_tip;
};
