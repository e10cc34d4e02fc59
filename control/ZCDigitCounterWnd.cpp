#include "ZCDigitCounterWnd.h"

#include "FwGdi.h"

#include <atomic>

namespace {

constexpr int kCells = 11;

std::atomic<UINT_PTR> g_nextTimerId{ZCDigitCounterWnd::kFirstTimerId};

} // namespace

ZCDigitCounterWnd::~ZCDigitCounterWnd() {
    StopAnimation();
    ReleaseStrip();
    DestroyWindow();
}

bool ZCDigitCounterWnd::Create(HWND parent, const RECT& rect, UINT id) {
    static const std::string windowClass =
        RegisterAnonymousClass(0, LoadCursorA(nullptr, IDC_ARROW));
    m_host = nullptr;
    return FwWindow::Create(windowClass.c_str(), "", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void ZCDigitCounterWnd::SetHost(HWND host) {
    m_host = host;
    m_invalidate = false;
}

void ZCDigitCounterWnd::ReleaseStrip() {
    if (m_stripDC) {
        SelectObject(m_stripDC, m_previousBitmap);
        DeleteDC(m_stripDC);
    }
    m_stripDC = nullptr;
    m_previousBitmap = nullptr;
}

bool ZCDigitCounterWnd::LoadStrip(int digitCount, UINT bitmapId) {
    ReleaseStrip();
    if (!m_strip.LoadBitmap(bitmapId))
        return false;
    const int width = m_strip.GetWidth();
    const int height = m_strip.GetHeight();
    if (width <= 0 || height < kCells)
        return false;
    fw::FwClientDC window(TimerWindow());
    m_stripDC = CreateCompatibleDC(window.Handle());
    if (!m_stripDC)
        return false;
    m_previousBitmap = SelectObject(m_stripDC, m_strip.Handle());
    m_digitWidth = width;
    m_roll.SetGeometry(height / kCells, digitCount);
    m_totalWidth = m_digitWidth * m_roll.DigitCount();
    m_roll.SetValue(m_value);
    return true;
}

void ZCDigitCounterWnd::SetOrigin(int x, int y) {
    m_originX = x;
    m_originY = y;
}

void ZCDigitCounterWnd::SetValue(int32_t value, bool repaint) {
    const std::vector<int> before = m_roll.Offsets();
    m_roll.SetValue(value);
    m_unpainted = m_unpainted || m_roll.Offsets() != before;
    m_value = value;
    if (repaint && m_invalidate && IsWindow())
        Invalidate(false);
}

void ZCDigitCounterWnd::StopAnimation() {
    if (m_timerId && ::IsWindow(TimerWindow()))
        ::KillTimer(TimerWindow(), m_timerId);
    m_timerId = 0;
}

void ZCDigitCounterWnd::AnimateTo(int32_t target, int interval, int steps) {
    m_stepCount = target == m_value ? 1 : steps > 0 ? steps : kDefaultSteps;
    m_step = 0;
    m_start = m_value;
    m_target = target;
    StopAnimation();
    HWND window = TimerWindow();
    if (!window)
        return;
    const UINT_PTR id = g_nextTimerId++;
    if (::SetTimer(window, id, interval > 0 ? interval : kDefaultInterval, nullptr))
        m_timerId = id;
}

void ZCDigitCounterWnd::AnimateStep() {
    m_step += 1;
    if (m_step >= m_stepCount) {
        m_step = m_stepCount;
        StopAnimation();
    }
    const std::vector<int> before = m_roll.Offsets();
    m_roll.SetFraction(m_start, m_target, m_step * 100 / m_stepCount);
    m_value = m_target;
    if (m_roll.Offsets() == before)
        return;
    m_unpainted = true;
    if (m_invalidate && IsWindow())
        Invalidate(false);
}

bool ZCDigitCounterWnd::OnHostTimer(UINT_PTR id) {
    if (!m_timerId || id != m_timerId)
        return false;
    AnimateStep();
    return true;
}

void ZCDigitCounterWnd::Paint(HDC dc) {
    if (!m_stripDC)
        return;
    m_unpainted = false;
    const int height = m_roll.DigitHeight();
    const std::vector<int>& offsets = m_roll.Offsets();
    for (size_t i = 0; i < offsets.size(); ++i) {
        const int x = m_originX + m_totalWidth - m_digitWidth * static_cast<int>(i + 1);
        BitBlt(dc, x, m_originY, m_digitWidth, height, m_stripDC, 0, offsets[i], SRCCOPY);
    }
}

void ZCDigitCounterWnd::OnPaint() {
    fw::FwPaintDC dc(Handle());
    Paint(dc.Handle());
}

void ZCDigitCounterWnd::OnTimer(UINT_PTR id) {
    if (!OnHostTimer(id))
        FwWindow::OnTimer(id);
}

void ZCDigitCounterWnd::OnDestroy() {
    if (!m_host)
        StopAnimation();
    FwWindow::OnDestroy();
}

bool ZCDigitCounterWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_ERASEBKGND) {
        result = 1;
        return true;
    }
    return FwWindow::OnMessage(message, wParam, lParam, result);
}
