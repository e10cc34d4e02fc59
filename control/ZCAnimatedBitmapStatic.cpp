#include "ZCAnimatedBitmapStatic.h"

#include "FwGdi.h"
#include "ZCStaticsRes.h"

namespace {

constexpr int kCountDigits = 2;
constexpr int kCountOriginX = 5;
constexpr int kCountOriginY = 2;

int Reduced(int component, int64_t distance, int64_t span) {
    return component - static_cast<int>(component * distance * distance / (span * span));
}

} // namespace

ZCAnimatedBitmapStatic::~ZCAnimatedBitmapStatic() {
    m_counter.reset();
    DestroyWindow();
}

bool ZCAnimatedBitmapStatic::PreCreateWindow(CREATESTRUCTA& create) {
    create.dwExStyle |= WS_EX_CLIENTEDGE;
    return true;
}

void ZCAnimatedBitmapStatic::SetValue(int32_t value) {
    if (m_kind != ZC_STATIC_USER_COUNT || !IsWindow())
        return;
    if (!m_counter) {
        auto counter = std::make_unique<ZCDigitCounterWnd>();
        counter->SetHost(Handle());
        if (!counter->LoadStrip(kCountDigits, IDB_COUNT_DIGITS))
            return;
        counter->SetOrigin(kCountOriginX, kCountOriginY);
        counter->SetValue(value, false);
        m_counter = std::move(counter);
        Invalidate(true);
        return;
    }
    m_counter->AnimateTo(value);
}

void ZCAnimatedBitmapStatic::OnTimer(UINT_PTR id) {
    if (m_counter && m_counter->OnHostTimer(id)) {
        if (m_counter->NeedsPaint()) {
            fw::FwClientDC dc(Handle());
            m_counter->Paint(dc.Handle());
        }
        return;
    }
    FwStatic::OnTimer(id);
}

bool ZCAnimatedBitmapStatic::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT& result) {
    if (message == WM_ERASEBKGND) {
        if (m_kind == ZC_STATIC_USER_COUNT) {
            fw::FwDC dc(reinterpret_cast<HDC>(wParam));
            dc.FillSolidRect(GetClientRect(), kCountBackground);
        }
        result = 1;
        return true;
    }
    return FwStatic::OnMessage(message, wParam, lParam, result);
}

void ZCAnimatedBitmapStatic::OnPaint() {
    fw::FwPaintDC dc(Handle());
    if (m_kind == ZC_STATIC_FLOATING_PICTURE)
        PaintPicture(dc.Handle(), GetClientRect());
    else if (m_kind == ZC_STATIC_USER_COUNT && m_counter)
        m_counter->Paint(dc.Handle());
}

COLORREF ZCAnimatedBitmapStatic::PictureColorAt(int x, int width) {
    // Black up to and with the column at x 120; then the colour rises with the square of the
    // distance over five sixths of the rest.
    if (x <= kPictureBlackWidth)
        return 0;
    const int gradient = 5 * (width - kPictureBlackWidth) / 6;
    const int end = kPictureBlackWidth + gradient;
    if (x > end)
        return kPictureColor;
    const int distance = end - x;
    return RGB(Reduced(GetRValue(kPictureColor), distance, gradient),
               Reduced(GetGValue(kPictureColor), distance, gradient),
               Reduced(GetBValue(kPictureColor), distance, gradient));
}

// Off-screen, so the picture never flickers while the frame floats and resizes.
void ZCAnimatedBitmapStatic::PaintPicture(HDC target, const RECT& client) {
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return;
    fw::FwMemoryDC memory(target, width, height);
    for (int x = 0; x < width; ++x)
        memory.FillSolidRect(RECT{x, 0, x + 1, height}, PictureColorAt(x, width));
    if (m_picture.Handle() || m_picture.LoadBitmap(IDB_FLOATING_PICTURE))
        m_picture.DrawTransparent(memory.Handle(), 0, 0);
    BitBlt(target, 0, 0, width, height, memory.Handle(), 0, 0, SRCCOPY);
}
