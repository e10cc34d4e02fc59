#include "ZCChatFrame.h"

#include "ZCDispatcherLink.h"

// The last step of every close: the rooms are no longer connected or paused, the panes close,
// the timer stops and the window goes. The layout is saved first for an even parameter once
// the frame keeps one.
void ZCChatFrame::CloseFrame(int32_t parameter) {
    for (auto& list : m_lists) {
        if (list) {
            list->SetConnected(false);
            list->SetPaused(false);
        }
    }
    SetShowState(0);
    KillTimer(ZC_TIMER_FRAME);
    DestroyWindow();
    if (parameter != ZX_CLOSE_BROWSER_GONE)
        PostToDispatcher(ZM_FRAME_CLOSED, 0, 0);
}

// ZX_CLOSE_FRAME: 0 the browser window is gone, 1 the program ends, 2 it ends from this frame.
// Boxes, dialogs and private chats of the frame are closed step by step before this, once they
// exist; a close that continues keeps the parameter it started with.
int32_t ZCChatFrame::OnCloseFrameCode(const ZCExecuteCall& call) {
    if (call.parameter == ZX_CLOSE_BROWSER_GONE)
        m_browserGone = true;
    CloseFrame(call.parameter);
    // The main program leaves the frame's rooms and removes it.
    if (call.parameter == ZX_CLOSE_BROWSER_GONE)
        PostToDispatcher(ZM_LEAVE_FRAME_ROOMS, ZC_LEAVE_REMOVE_FRAME,
                         reinterpret_cast<LPARAM>(m_browser));
    return 0;
}
