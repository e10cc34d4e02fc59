// The chat frame's handle tab: a small shaped popup on an edge of the frame (or of the browser
// while the frame floats) that stays visible when both panes are hidden. The window owns its
// shape and the rooms' user counts; its one button (ZCHandleTabButton) does the rest.
#pragma once

#include "FwDialog.h"
#include "ZCDisplayPace.h"
#include "ZCHandleTabButton.h"

#include <cstdint>
#include <memory>

class ZCChatFrame;

class ZCHandleTab : public fw::FwDialog {
public:
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 40;

    ZCHandleTab(ZCChatFrame* frame, HWND parent);
    ~ZCHandleTab() override;

    // The window, owned by the parent, sized kWidth x kHeight where it was made.
    bool Create();

    // The room's user count: stored, shown on the frame's count display of that room, and
    // painted, at a pace while it keeps changing.
    void SetUserCount(int32_t count, bool domainRoom);
    int32_t UserCount(bool domainRoom) const { return domainRoom ? m_domainUsers : m_siteUsers; }
    // The window's shape: shape index of the set (the orientation); nothing when unchanged.
    void SetShape(int32_t shape, int32_t set);
    int32_t Shape() const { return m_shape; }
    int32_t ShapeSet() const { return m_shapeSet; }

    ZCHandleTabButton* Button() const { return m_button.get(); }
    // Erased and painted again, the button with it.
    void Repaint();

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnTimer(UINT_PTR id) override;
    // Enter and Escape on the button leave the tab as it is.
    void OnOK() override {}
    void OnCancel() override {}

private:
    void ApplyShape(int32_t shape, int32_t set);

    std::unique_ptr<ZCHandleTabButton> m_button;
    ZCChatFrame* m_frame;
    int32_t m_domainUsers = 0;
    int32_t m_siteUsers = 0;
    int32_t m_shape = -1;
    int32_t m_shapeSet = -1;
    ZCDisplayPace m_countPace;
    bool m_countWaits = false;
};
