#include "ZCHandleTab.h"

#include "ZCChatFrame.h"
#include "ZCControlRes.h"
#include "ZCSharedImages.h"

namespace {

// The button is a little larger than the window: the shape cuts both.
constexpr RECT kButtonRect = {0, 0, 72, 42};
constexpr UINT_PTR kCountPaceTimer = 1;
constexpr int32_t kFirstShape = 0;

} // namespace

ZCHandleTab::ZCHandleTab(ZCChatFrame* frame, HWND parent)
    : FwDialog(IDD_HANDLE_TAB, parent), m_frame(frame), m_countPace(ZC_COUNT_PACE_MILLISECONDS) {}

ZCHandleTab::~ZCHandleTab() {
    DestroyWindow();
}

bool ZCHandleTab::Create() {
    if (!CreateModeless(ParentWindow()))
        return false;
    SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

int ZCHandleTab::OnCreate(CREATESTRUCTA* create) {
    if (FwDialog::OnCreate(create) == -1)
        return -1;
    ApplyShape(kFirstShape, kZCTabFacesTop);
    m_button = std::make_unique<ZCHandleTabButton>(m_frame, true);
    if (m_button->Create("", WS_CHILD | BS_OWNERDRAW, kButtonRect, Handle(),
                         ZC_ID_HANDLE_TAB_BUTTON)) {
        m_button->SetTab(this);
        m_button->ShowWindow(SW_SHOW);
    }
    return 0;
}

void ZCHandleTab::OnDestroy() {
    if (m_button)
        m_button->DestroyWindow();
    FwDialog::OnDestroy();
}

bool ZCHandleTab::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Only top-level windows hear of changed settings; the button places the tab.
    if (message == WM_SETTINGCHANGE && m_button && m_button->IsWindow()) {
        m_button->SendMessage(message, wParam, lParam);
        result = 0;
        return true;
    }
    return FwDialog::OnMessage(message, wParam, lParam, result);
}

void ZCHandleTab::SetUserCount(int32_t count, bool domainRoom) {
    (domainRoom ? m_domainUsers : m_siteUsers) = count;
    if (m_frame)
        m_frame->UserCountDisplay(domainRoom ? ZX_DOMAIN_ROOM : ZX_SITE_ROOM).SetValue(count);
    // A repaint of the tab and its button costs milliseconds; the paint reads the counts then.
    if (!IsWindow() || m_countWaits)
        return;
    const uint32_t wait = m_countPace.Delay(GetTickCount());
    m_countWaits = wait > 0 && SetTimer(kCountPaceTimer, wait);
    if (!m_countWaits)
        Repaint();
}

void ZCHandleTab::OnTimer(UINT_PTR id) {
    if (id != kCountPaceTimer) {
        FwDialog::OnTimer(id);
        return;
    }
    KillTimer(kCountPaceTimer);
    m_countWaits = false;
    Repaint();
}

void ZCHandleTab::SetShape(int32_t shape, int32_t set) {
    if (shape == m_shape && set == m_shapeSet)
        return;
    ApplyShape(shape, set);
}

void ZCHandleTab::ApplyShape(int32_t shape, int32_t set) {
    m_shape = shape;
    m_shapeSet = set;
    HRGN shared = ZCSharedImages::TabRegion(set, shape);
    if (!shared || !IsWindow())
        return;
    // The system owns the copy once it is the window's.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    if (CombineRgn(copy, shared, nullptr, RGN_COPY) == ERROR || !SetWindowRgn(Handle(), copy, TRUE))
        DeleteObject(copy);
}

void ZCHandleTab::Repaint() {
    m_countPace.Shown(GetTickCount());
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
