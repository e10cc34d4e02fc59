#include "ZCChatFrame.h"

// The frame's handle tab: made with the frame's window and gone with it, placed again whenever
// the frame's geometry changes, told the rooms' user counts and states, and read back for the
// layout the frame writes. A frame without its tab skips all of it.

// Made from the stored layout: its edge, and its place in frame client coordinates.
void ZCChatFrame::CreateHandleTab() {
    auto tab = std::make_unique<ZCHandleTab>(this, Handle());
    if (!tab->Create() || !tab->Button())
        return;
    m_handleTab = std::move(tab);
    ZCHandleTabButton* button = m_handleTab->Button();
    button->SetOrientation(static_cast<int32_t>(m_dockSide));
    PlaceHandleTab();
    if (!IsIconic(Handle()))
        m_handleTab->ShowWindow(SW_SHOWNA);
    button->ShowReconnecting(false);
    button->ShowReconnecting(true);
}

void ZCChatFrame::DestroyHandleTab() {
    m_handleTab.reset();
}

ZCHandleTabButton* ZCChatFrame::HandleTabButton() const {
    if (!m_handleTab || !m_handleTab->IsWindow())
        return nullptr;
    ZCHandleTabButton* button = m_handleTab->Button();
    return button && button->IsWindow() ? button : nullptr;
}

// Until the tab is first placed, its stored place is taken again from where the frame is now:
// the frame is made before it is moved into place.
void ZCChatFrame::PlaceHandleTab() {
    ZCHandleTabButton* button = HandleTabButton();
    if (!button)
        return;
    if (button->Side() == kZCTabNoSide) {
        POINT anchor = {static_cast<int16_t>(m_dockOffset & 0xFFFF),
                        static_cast<int16_t>(m_dockOffset >> 16)};
        ::ClientToScreen(Handle(), &anchor);
        button->SetAnchor(anchor);
    }
    button->PlaceAgain();
}

void ZCChatFrame::RepaintHandleTab() {
    if (HandleTabButton())
        m_handleTab->Repaint();
}

void ZCChatFrame::ShowHandleTab(bool show) {
    if (HandleTabButton())
        m_handleTab->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}

// The floating frame's tab belongs to the browser, the docked frame's to the frame; the offset
// along the top and bottom edges moves by the list width between the two references.
void ZCChatFrame::HandHandleTabOver(bool floating, int32_t listWidth) {
    ZCHandleTabButton* button = HandleTabButton();
    if (!button)
        return;
    m_handleTab->SetOwner(floating ? m_browser : Handle());
    button->ShiftOffset(floating ? -listWidth : listWidth, 0);
}

void ZCChatFrame::ShowTabUserCount(uint32_t room, int32_t count) {
    if (HandleTabButton())
        m_handleTab->SetUserCount(count, room == ZX_DOMAIN_ROOM);
}

int32_t ZCChatFrame::TabUserCount(uint32_t room) const {
    return m_handleTab ? m_handleTab->UserCount(room == ZX_DOMAIN_ROOM) : GetUserCount(room);
}

void ZCChatFrame::ResetTabCounter() {
    if (ZCHandleTabButton* button = HandleTabButton()) {
        if (ZCDigitCounterWnd* counter = button->Counter()) {
            counter->StopAnimation();
            counter->SetValue(0, false);
        }
        button->Invalidate(false);
    }
}

void ZCChatFrame::ShowTabLane(uint32_t room, void (ZCHandleTabButton::*show)(bool domainRoom)) {
    if (ZCHandleTabButton* button = HandleTabButton())
        (button->*show)(room == ZX_DOMAIN_ROOM);
}

// The tab's edge, and its top-left corner in frame client coordinates (x low, y high 16 bits).
void ZCChatFrame::ReadHandleTabPlace(uint32_t& side, uint32_t& offset) const {
    ZCHandleTabButton* button = HandleTabButton();
    if (!button)
        return;
    side = static_cast<uint32_t>(button->Orientation());
    const RECT tab = m_handleTab->GetWindowRect();
    POINT corner = {tab.left, tab.top};
    ::ScreenToClient(Handle(), &corner);
    offset = (static_cast<uint32_t>(corner.x) & 0xFFFF) | (static_cast<uint32_t>(corner.y) << 16);
}

void ZCChatFrame::SetTrafficFlag(uint32_t room, bool on) {
    m_traffic[RoomIndex(room)] = on;
}

void ZCChatFrame::ToggleTrafficFlag(uint32_t room) {
    m_traffic[RoomIndex(room)] = !m_traffic[RoomIndex(room)];
}
