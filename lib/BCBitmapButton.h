// Push buttons that show images of a strip: one image by the button's down state inside a
// push-button frame (optionally a toggle), or frames stepped through on a timer.
#pragma once

#include "FwControls.h"
#include "FwImageList.h"
#include "FwToolTip.h"

// Layout flags of BCBitmapButton::SetTextFormat.
constexpr WORD kBCBitmapVCenter = 0x02;
constexpr WORD kBCBitmapBottom = 0x04;
constexpr WORD kBCBitmapLeft = 0x20;
constexpr WORD kBCBitmapDefaultFormat = 0x21;

class BCBitmapButton : public fw::FwButton {
public:
    explicit BCBitmapButton(BOOL toolTip = FALSE);
    ~BCBitmapButton() override;

    // Images imageWidth wide from the bitmap resource, magenta transparent. Every caller passes
    // 0 for the stretch flag.
    bool SetBitmap(BOOL toggle, UINT bitmapId, int imageWidth, BOOL stretch);
    void SetTextFormat(WORD flags);
    int GetDownState() const { return m_down; }
    HWND ToolTipWindow() const { return m_toolTip.Handle(); }

protected:
    bool DrawItem(DRAWITEMSTRUCT* item) override;
    int OnCreate(CREATESTRUCTA* create) override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);

    fw::FwImageList m_images;
    BOOL m_toggle = FALSE;
    int m_down = 0;
    int m_downAtPress = -1;
    bool m_keyPressCounted = false;
    WORD m_format = kBCBitmapDefaultFormat;
    BOOL m_wantToolTip;
    fw::FwToolTip m_toolTip;
};

class BCAnimButton : public fw::FwButton {
public:
    explicit BCAnimButton(BOOL toolTip = FALSE);
    ~BCAnimButton() override;

    BOOL SetImages(UINT bitmapId, int imageWidth, BOOL loop, BOOL onlyWhileHovered);
    void StartAnimation();
    void Animate(BOOL run, BOOL reset);

    int CurrentFrame() const { return m_frame; }
    bool IsRunning() const { return m_running; }
    bool IsPushed() const { return m_pushed != 0; }
    // Sets the pushed look that a click toggles, for an owner that has answered the click.
    void SetPushed(bool pushed) { m_pushed = pushed ? 1 : 0; }
    bool TimerRunning() const { return m_timer != 0; }
    HWND ToolTipWindow() const { return m_toolTip.Handle(); }

    UINT m_interval; // milliseconds between frames

protected:
    bool DrawItem(DRAWITEMSTRUCT* item) override;
    int OnCreate(CREATESTRUCTA* create) override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    int LastFrame() const;
    bool CursorOverImage() const;
    void StopTimer();

    int m_pushed = 0;
    bool m_toggleLook = true;
    bool m_pressCounted = false;
    fw::FwImageList m_images;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    int m_frame = 0;
    bool m_running = false;
    UINT_PTR m_timer = 0;
    bool m_changedByAnimate = false;
    bool m_requested = false;
    bool m_loop = true;
    bool m_onlyWhileHovered = true;
    BOOL m_wantToolTip;
    fw::FwToolTip m_toolTip;
};
