#include "ZCRateMeter.h"

#include "FwGdi.h"
#include "ZCChatFrame.h"
#include "ZCDispatcherLink.h"

namespace {

constexpr char kWindowName[] = "KivRateMeter";
constexpr char kRefusal[] = "Cannot send a message. Wait a few seconds";
// The bar: segments 2 pixels wide, one apart, inside a one-pixel frame and a pixel of margin.
constexpr int kSegmentLeft = 2;
constexpr int kSegmentPitch = 3;
constexpr int kSegmentWidth = 2;
constexpr int kSegmentMargin = 2;

ZCRateMeter::TickSource g_tickSource = nullptr;

COLORREF ColorOf(uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

} // namespace

ZCRateMeter::ZCRateMeter(ZCChatFrame* owner) : m_owner(owner), m_rate(Now()) {}

ZCRateMeter::~ZCRateMeter() {
    DestroyWindow();
}

void ZCRateMeter::SetTickSource(TickSource source) {
    g_tickSource = source;
}

uint32_t ZCRateMeter::Now() {
    return g_tickSource ? g_tickSource() : GetTickCount();
}

bool ZCRateMeter::Create(HWND parent, UINT id, const RECT& rect, DWORD style) {
    static const std::string windowClass = RegisterAnonymousClass(0);
    return FwWindow::Create(windowClass.c_str(), kWindowName, WS_CHILD | style, rect, parent, id);
}

int ZCRateMeter::OnCreate(CREATESTRUCTA* create) {
    if (FwWindow::OnCreate(create) == -1)
        return -1;
    // The tool's text comes from the frame each time the tip shows.
    if (m_tip.Create(Handle())) {
        m_tip.AddTool(Handle(), LPSTR_TEXTCALLBACKA);
        m_tip.Activate(true);
    }
    // Every frame's meters tick together, on the frames' one-second step.
    SetAlignedTimer(ZC_TIMER_RATE_METER, ZC_RATE_METER_MS);
    return 0;
}

void ZCRateMeter::OnDestroy() {
    KillTimer(ZC_TIMER_RATE_METER);
    if (m_tip.IsWindow())
        m_tip.DestroyWindow();
    FwWindow::OnDestroy();
}

void ZCRateMeter::Reset() {
    m_rate.Reset(Now());
    // Painted with the queue: a room's reset comes with a page change, whose join goes first.
    if (IsWindow())
        Invalidate(false);
}

bool ZCRateMeter::Charge(bool ask) {
    ZCRateAverage::Charged charged = m_rate.Charge(ask, Now());
    if (charged.counted) {
        // The main program has the room's other frames count the line too.
        SendToDispatcher(ZM_PUBLIC_LINE_SENT, 0,
                         reinterpret_cast<LPARAM>(m_owner ? m_owner->Browser() : nullptr));
        if (IsWindow())
            RepaintNow();
    }
    if (charged.allowed)
        return true;
    if (m_owner) {
        m_owner->ShowFrameBox(kRefusal, MB_OK | MB_ICONHAND);
        if (ZCQelWindow* input = m_owner->InputView())
            input->PostMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(::GetFocus()));
    }
    return false;
}

int ZCRateMeter::SetValue(uint32_t value) {
    if (m_rate.IsBlocked())
        return 1;
    m_rate.SetValue(value, Now());
    if (IsWindow())
        RepaintNow();
    return 1;
}

void ZCRateMeter::OnTimer(UINT_PTR id) {
    if (id != ZC_TIMER_RATE_METER) {
        FwWindow::OnTimer(id);
        return;
    }
    if (m_rate.Tick(Now()))
        RepaintNow();
}

bool ZCRateMeter::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && m_tip.IsWindow()) {
        MSG relayed = CurrentMessage();
        m_tip.RelayEvent(&relayed);
    } else if (message == WM_PRINTCLIENT) {
        Paint(reinterpret_cast<HDC>(wParam));
        result = 0;
        return true;
    } else if (message == WM_ERASEBKGND) {
        // The whole face is painted off screen.
        result = 1;
        return true;
    }
    return FwWindow::OnMessage(message, wParam, lParam, result);
}

void ZCRateMeter::RepaintNow() {
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void ZCRateMeter::OnPaint() {
    fw::FwPaintDC dc(Handle());
    Paint(dc.Handle());
}

void ZCRateMeter::Paint(HDC target) {
    const RECT client = GetClientRect();
    const int width = client.right;
    const int height = client.bottom;
    if (width <= 0 || height <= 0)
        return;
    fw::FwMemoryDC canvas(target, width, height);
    canvas.FillSolidRect(client, RGB(0, 0, 0));
    canvas.Draw3dRect(client, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    for (int segment = 0; segment < ZC_RATE_SEGMENTS; ++segment) {
        const int left = kSegmentLeft + kSegmentPitch * segment;
        canvas.FillSolidRect(
            RECT{left, kSegmentMargin, left + kSegmentWidth, height - kSegmentMargin},
            ColorOf(m_rate.SegmentRgb(segment)));
    }
    m_rate.Painted();
    BitBlt(target, 0, 0, width, height, canvas.Handle(), 0, 0, SRCCOPY);
}
