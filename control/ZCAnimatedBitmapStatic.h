// A static control of the chat frame with a kind: 1 the floating chat picture, 2 a room's
// user count display, which rolls its two digits to each new count.
#pragma once

#include "BCTransparentBitmap.h"
#include "FwControls.h"
#include "ZCDigitCounterWnd.h"

#include <memory>

enum : int {
    ZC_STATIC_FLOATING_PICTURE = 1,
    ZC_STATIC_USER_COUNT = 2,
};

class ZCAnimatedBitmapStatic : public fw::FwStatic {
public:
    static constexpr COLORREF kCountBackground = 0xC8C8C8;
    // The floating picture: black up to x 120, then a gradient into this colour.
    static constexpr COLORREF kPictureColor = 0x7BF7E7;
    static constexpr int kPictureBlackWidth = 120;

    explicit ZCAnimatedBitmapStatic(int kind) : m_kind(kind) {}
    ~ZCAnimatedBitmapStatic() override;

    int Kind() const { return m_kind; }
    // A user count display: the first value shows at once, later ones roll to it.
    void SetValue(int32_t value);
    // The count's digits (null until the first value).
    const ZCDigitCounterWnd* Counter() const { return m_counter.get(); }

    // The floating picture's colour at x of a client area w wide (the bitmap aside).
    static COLORREF PictureColorAt(int x, int width);

protected:
    bool PreCreateWindow(CREATESTRUCTA& create) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void PaintPicture(HDC dc, const RECT& client);

    std::unique_ptr<ZCDigitCounterWnd> m_counter;
    BCTransparentBitmap m_picture; // loaded at the first paint, its mask made once
    int m_kind;
};
