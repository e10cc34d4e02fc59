// Small subclasses the chat frame keeps on windows it does not own, so that it knows about the
// popups opened over it: the popup tracker notes the dialog a window opens (or, without an
// owner, keeps the window's right button to itself), and the rich-text subclass edits the
// context menu of the frame's rich-text windows and tells the frame about their key-ups and
// the dialogs their commands open.
#pragma once

#include "FwWindow.h"

class ZCChatFrame;

class ZCPopupTracker : public fw::FwWindow {
public:
    // owner: the window whose modal dialogs count too; null for a tracker of a focus target.
    explicit ZCPopupTracker(HWND owner = nullptr) : m_owner(owner), m_owned(owner != nullptr) {}
    // Attaches to the window, leaving a window it was attached to before; false when the
    // window cannot be subclassed.
    bool AttachTo(HWND window);
    void DetachFromWindow();
    // The popup seen last: a window opened over the tracked window.
    HWND TrackedPopup() const { return m_popup; }
    void ForgetPopup() { m_popup = nullptr; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND m_popup = nullptr;
    HWND m_owner;
    bool m_owned;
};

class ZCRichTextSubclass : public fw::FwWindow {
public:
    // clearWindow: the context menu gets "Clear Window" (the input's).
    ZCRichTextSubclass(ZCChatFrame* frame, bool clearWindow)
        : m_frame(frame), m_clearWindow(clearWindow) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void EditContextMenu(HMENU menu);
    void OnCommandSeen(UINT command);
    void OnFocusLeaving(HWND target);

    ZCChatFrame* m_frame;
    bool m_clearWindow;
    bool m_trackNextFocus = false;
};
