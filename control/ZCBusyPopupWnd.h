// The picture centred over a room's user list while the room connects (animated) or is
// offline (still). The frame's status display makes it; the room list owns it and destroys it
// when the own user arrives.
#pragma once

#include "FwWindow.h"

class ZCBusyPopupWnd : public fw::FwWindow {
public:
    static constexpr int kSize = 63;

    ZCBusyPopupWnd() = default;
    ~ZCBusyPopupWnd() override;

    // A child of the parent (a pop-up tool window over the screen without one), centred on its
    // client area, titled "Kiv Tolv...".
    bool Create(HWND parent, bool animate);
    // Animated or still before its window is made: the room's status reads it meanwhile.
    void Plan(bool animate);
    // Centred again: on the rectangle, else on the parent's client area, else on the screen.
    void Reposition(HWND parent, const RECT* rect);

    bool IsAnimated() const { return m_animate; }
    int CurrentImage() const { return m_image; }

protected:
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Draw(HDC dc);

    bool m_animate = false;
    int m_image = 0;
};
