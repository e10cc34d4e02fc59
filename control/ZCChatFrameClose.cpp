#include "ZCChatFrame.h"

#include "ZCDispatcherLink.h"

// The last step of every close: a frame that closes for good (the browser gone, or the
// program ending from this frame) saves its layout; the rooms are no longer connected or
// paused, the panes close, the timer stops and the window goes. The main program is told
// unless it closed the frame for a browser that is gone.
void ZCChatFrame::CloseFrame(int32_t parameter) {
    if (parameter == ZX_CLOSE_BROWSER_GONE || parameter == ZX_CLOSE_QUIT_ACTIVE)
        SaveLayout();
    for (auto& list : m_lists) {
        if (list) {
            list->SetConnected(false);
            list->SetPaused(false);
        }
    }
    SetShowState(0);
    KillTimer(ZC_TIMER_FRAME);
    DestroyHandleTab();
    if (m_popupTracker)
        m_popupTracker->DetachFromWindow();
    m_popupTracker.reset();
    DestroyWindow();
    if (parameter != ZX_CLOSE_BROWSER_GONE)
        PostToDispatcher(ZM_FRAME_CLOSED, 0, 0);
}

// ZX_CLOSE_FRAME: 0 the browser window is gone, 1 the program ends, 2 it ends from this frame.
// One thing closes per call, and what closed brings the frame back (ZM_CONTINUE_CLOSE) with the
// parameter it started with: the frame's boxes and dialogs, then its private chats one by one,
// then the frame.
int32_t ZCChatFrame::OnCloseFrameCode(const ZCExecuteCall& call) {
    if (!m_closing) {
        m_closing = true;
        m_closeParameter = call.parameter;
    }
    const int32_t parameter = m_closeParameter;
    if (parameter == ZX_CLOSE_BROWSER_GONE)
        m_browserGone = true;
    if (CloseBoxStep() || ClosePrivateChatStep())
        return 1;
    CloseFrame(parameter);
    // The main program leaves the frame's rooms and removes it.
    if (parameter == ZX_CLOSE_BROWSER_GONE)
        PostToDispatcher(ZM_LEAVE_FRAME_ROOMS, ZC_LEAVE_REMOVE_FRAME,
                         reinterpret_cast<LPARAM>(m_browser));
    return 0;
}
