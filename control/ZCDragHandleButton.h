// The thin handle at a pane's edge that the user drags to resize the pane: the vertical one sets
// the user-list width, the horizontal one the docked chat bar's height (only while the frame is
// docked over a maximized browser). The drag runs its own message loop and draws its outline
// into the desktop while the frame holds the desktop's updates back.
#pragma once

#include "FwControls.h"

class ZCChatFrame;

class ZCDragHandleButton : public fw::FwButton {
public:
    enum Orientation { kVertical = 1, kHorizontal = 2 };

    explicit ZCDragHandleButton(Orientation orientation) : m_orientation(orientation) {}
    void SetTarget(ZCChatFrame* frame) { m_frame = frame; }
    Orientation GetOrientation() const { return m_orientation; }
    // Whether the handle reacts to the mouse.
    bool IsActive() const;

    // The drag: true when dropped (the outline then holds the drop place, screen coordinates),
    // false when cancelled by Escape, the right button, a lost capture or the end of the loop.
    bool TrackDrag();
    void MoveOutline(int x, int y);
    void EndDrag();
    const RECT& Outline() const { return m_outline; }

protected:
    bool DrawItem(DRAWITEMSTRUCT* item) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    void DrawOutline();

    ZCChatFrame* m_frame = nullptr;
    HCURSOR m_savedCursor = nullptr;
    Orientation m_orientation;
    RECT m_outline = {};
    int m_minX = 0;
    int m_maxX = 0;
    int m_maxY = 0;
    int m_minY = 0;
};
