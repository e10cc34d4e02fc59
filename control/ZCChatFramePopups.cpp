#include "ZCChatFrame.h"

#include "BCTextUtil.h"

// What the frame knows of popups over it: the rich-text windows' subclasses, the trackers of
// the dialogs those windows open, the modal boxes of the frame.

namespace {

// The rich-text subclasses' places: the input (its menu gets "Clear Window"), the views.
constexpr size_t kInputText = 0;
constexpr size_t kSiteText = 1;
constexpr size_t kDomainText = 2;

bool IsModalFrame(HWND window) {
    return (GetWindowLongA(window, GWL_STYLE) & DS_MODALFRAME) != 0;
}

} // namespace

void ZCChatFrame::CreateRichTextSubclasses() {
    const struct {
        size_t index;
        ZCQelWindow* window;
    } windows[] = {
        {kInputText, m_input.get()},
        {kSiteText, ChatView(ZX_SITE_ROOM)},
        {kDomainText, ChatView(ZX_DOMAIN_ROOM)},
    };
    for (const auto& each : windows) {
        if (!each.window || !each.window->IsWindow())
            continue;
        // The library's own window is the outer window's first child.
        HWND inner = GetWindow(each.window->Handle(), GW_CHILD);
        auto subclass = std::make_unique<ZCRichTextSubclass>(this, each.index == kInputText);
        if (inner && subclass->Subclass(inner))
            m_richText[each.index] = std::move(subclass);
    }
}

// Each subclass leaves a window that is still there; one whose window went is unbound already.
void ZCChatFrame::DestroyRichTextSubclasses() {
    for (size_t index : {kInputText, kDomainText, kSiteText}) {
        std::unique_ptr<ZCRichTextSubclass>& subclass = m_richText[index];
        if (subclass && subclass->IsWindow())
            subclass->Unsubclass();
        subclass.reset();
    }
}

void ZCChatFrame::AddFocusTracker(std::unique_ptr<ZCPopupTracker> tracker) {
    m_focusTrackers.push_back(std::move(tracker));
}

// A window of the frame's activated over it: the dialog a rich-text command announced gets
// the frame's tracker, another modal window of the frame is remembered as its notice box.
void ZCChatFrame::OnActivateSeen(WPARAM state, LPARAM other) {
    if (LOWORD(state) != WA_INACTIVE)
        return;
    HWND activated = reinterpret_cast<HWND>(other);
    if (m_trackNextPopup) {
        if (activated && m_popupTracker)
            m_popupTracker->AttachTo(activated);
        m_trackNextPopup = false;
    } else if (activated && ::GetParent(activated) == Handle() && IsModalFrame(activated)) {
        m_noticeBox = activated;
    }
}

void ZCChatFrame::OnParentNotifySeen(WPARAM event) {
    const UINT kind = LOWORD(event);
    if (kind == WM_LBUTTONDOWN || kind == WM_RBUTTONDOWN || kind == WM_MBUTTONDOWN)
        HandActivationToBrowser();
}

bool ZCChatFrame::HasOpenPopup() {
    if (m_modalDialogOpen)
        return true;
    if (m_noticeBox && ::IsWindow(m_noticeBox) && ::GetParent(m_noticeBox) == Handle())
        return true;
    HWND tracked = m_popupTracker ? m_popupTracker->Handle() : nullptr;
    return tracked && ::IsWindow(tracked) && ::GetParent(tracked) == Handle();
}
