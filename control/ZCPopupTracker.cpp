#include "ZCPopupTracker.h"

#include "KivQel.h"
#include "ZCChatFrame.h"

#include <memory>

namespace {

// The rich-text control's commands that open a dialog of their own, and the one whose dialog
// takes the focus away.
constexpr UINT kDialogCommands[] = {606, 607, 608, 609, 619, 703, 20640};
constexpr UINT kFocusDialogCommand = 20664;
// Context menu items the frame's windows do without.
constexpr UINT kRemovedItems[] = {QELCMD_TIMESTAMPS, QELCMD_ENTERSENDS, QELCMD_SMILEYS};

bool IsModalFrame(HWND window) {
    return (GetWindowLongA(window, GWL_STYLE) & DS_MODALFRAME) != 0;
}

} // namespace

bool ZCPopupTracker::AttachTo(HWND window) {
    if (Handle() == window)
        return true;
    DetachFromWindow();
    m_popup = nullptr;
    return Subclass(window);
}

void ZCPopupTracker::DetachFromWindow() {
    if (Handle())
        Unsubclass();
}

LRESULT ZCPopupTracker::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_owned && message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
        HWND activated = reinterpret_cast<HWND>(lParam);
        HWND parent = activated ? ::GetParent(activated) : nullptr;
        if (activated && (parent == Handle() || (parent == m_owner && IsModalFrame(activated))))
            m_popup = activated;
    } else if (!m_owned && message == WM_RBUTTONDOWN) {
        return 1;
    }
    return Default();
}

LRESULT ZCRichTextSubclass::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYUP:
        m_frame->OnInputKeyUp(static_cast<UINT>(wParam));
        break;
    case WM_INITMENUPOPUP:
        EditContextMenu(reinterpret_cast<HMENU>(wParam));
        break;
    case WM_COMMAND:
        OnCommandSeen(LOWORD(wParam));
        break;
    case WM_KILLFOCUS:
        OnFocusLeaving(reinterpret_cast<HWND>(wParam));
        break;
    default:
        break;
    }
    return Default();
}

void ZCRichTextSubclass::EditContextMenu(HMENU menu) {
    if (!menu)
        return;
    for (UINT item : kRemovedItems)
        RemoveMenu(menu, item, MF_BYCOMMAND);
    if (m_clearWindow && GetMenuState(menu, QELCMD_FONT, MF_BYCOMMAND) != 0xFFFFFFFF) {
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, QELCMD_CLEAR, "Clear &Window");
    }
}

void ZCRichTextSubclass::OnCommandSeen(UINT command) {
    for (UINT dialog : kDialogCommands) {
        if (command == dialog)
            m_frame->SetTrackNextPopup();
    }
    if (command == kFocusDialogCommand)
        m_trackNextFocus = true;
}

void ZCRichTextSubclass::OnFocusLeaving(HWND target) {
    if (!m_trackNextFocus)
        return;
    m_trackNextFocus = false;
    auto tracker = std::make_unique<ZCPopupTracker>();
    if (target && tracker->AttachTo(target))
        m_frame->AddFocusTracker(std::move(tracker));
}
