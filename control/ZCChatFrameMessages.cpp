#include "ZCChatFrame.h"

#include "ZCPrivateChatThread.h"
#include "ZCSharedImages.h"

// The frame's window messages and commands, one table each; the handlers live in the files of
// their features.

bool ZCChatFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Seen on their way, then handled as usual.
    if (message == WM_ACTIVATE)
        OnActivateSeen(wParam, lParam);
    else if (message == WM_PARENTNOTIFY)
        OnParentNotifySeen(wParam);

    static const fw::FwMessage<ZCChatFrame> table[] = {
        // The timer's side and the frame's commands (ZCChatFrameTimer.cpp,
        // ZCChatFrameCommands.cpp).
        {WM_ACTIVATE, &ZCChatFrame::OnActivate},
        {ZM_CONTINUE_CLOSE, &ZCChatFrame::OnCloseRequest},
        {ZM_SHOW_USER_INFO, &ZCChatFrame::OnShowUserInfo},
        // The panes (ZCChatFrameLayout.cpp).
        {WM_SIZING, &ZCChatFrame::OnSizing},
        {WM_WINDOWPOSCHANGED, &ZCChatFrame::OnWindowPosChanged},
        {WM_MOUSEMOVE, &ZCChatFrame::OnMouseMoveMessage},
        {WM_ERASEBKGND, &ZCChatFrame::OnEraseBackground},
        {kInviteLaterMessage, &ZCChatFrame::OnInviteLater},
        {kShowLaterMessage, &ZCChatFrame::OnShowLater},
        // Docked or floating (ZCChatFrameDocking.cpp).
        {ZM_BROWSER_MOVED, &ZCChatFrame::OnBrowserMoved},
        {ZM_BROWSER_PLACEMENT, &ZCChatFrame::OnBrowserPlacementChanged},
        {WM_MOVE, &ZCChatFrame::OnMoveMessage},
        {WM_SIZE, &ZCChatFrame::OnSizeMessage},
        {WM_SETTINGCHANGE, &ZCChatFrame::OnSettingChange},
        {WM_SYSCOMMAND, &ZCChatFrame::OnSysCommand},
        {WM_WINDOWPOSCHANGING, &ZCChatFrame::OnWindowPosChanging},
        {WM_NCLBUTTONDBLCLK, &ZCChatFrame::OnNcLButtonDblClk},
        {WM_LBUTTONDOWN, &ZCChatFrame::OnMouseButtonDown},
        {WM_MBUTTONDOWN, &ZCChatFrame::OnMouseButtonDown},
        {WM_RBUTTONDOWN, &ZCChatFrame::OnMouseButtonDown},
        // The caption (ZCChatFrameCaption.cpp).
        {WM_NCPAINT, &ZCChatFrame::OnNcPaint},
        {WM_NCACTIVATE, &ZCChatFrame::OnNcActivate},
        {WM_SETTEXT, &ZCChatFrame::OnSetText},
        {WM_NCHITTEST, &ZCChatFrame::OnNcHitTest},
        {WM_SYSCOLORCHANGE, &ZCChatFrame::OnSysColorChange},
        {WM_QUERYNEWPALETTE, &ZCChatFrame::OnQueryNewPalette},
    };
    // What the frame's private chats ask of it (ZCChatFramePrivate.cpp).
    if (message >= ZM_PRIVATE_PEER_SHOWN && message <= ZM_PRIVATE_SETTINGS) {
        result = OnPrivateChatRequest(message, wParam, lParam);
        return true;
    }
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwWindow::OnMessage(message, wParam, lParam, result);
}

bool ZCChatFrame::OnCommand(UINT id, UINT code, HWND control) {
    static const fw::FwCommand<ZCChatFrame> table[] = {
        // The panes (ZCChatFrameLayout.cpp).
        {ZC_ID_HIDE_CHAT, ZC_ID_TOGGLE_CHAT, &ZCChatFrame::OnPaneCommand},
        {ZC_ID_HIDE_LIST, ZC_ID_TOGGLE_LIST, &ZCChatFrame::OnPaneCommand},
        {ZC_ID_HIDE_BOTH, ZC_ID_HIDE_BOTH, &ZCChatFrame::OnPaneCommand},
        {ZC_ID_LIST_WIDTH, ZC_ID_LIST_WIDTH, &ZCChatFrame::OnListWidthCommand},
        {ZC_ID_CHAT_HEIGHT, ZC_ID_CHAT_HEIGHT, &ZCChatFrame::OnChatHeightCommand},
        // Docked or floating (ZCChatFrameDocking.cpp).
        {ZC_ID_DOCKING, ZC_ID_DOCKING, &ZCChatFrame::OnDockingCommand},
    };
    if (fw::FwRouteCommand(this, table, id, code, control))
        return true;
    // The input's and the rooms' buttons (ZCChatFrameInput.cpp, ZCChatFrameCommands.cpp).
    using Handler = void (ZCChatFrame::*)();
    static const struct {
        UINT id;
        Handler handler;
    } kButtons[] = {
        {ZC_ID_SEND, &ZCChatFrame::SendChatText},
        {ZC_ID_BEEP, &ZCChatFrame::OnSendBeep},
        {ZC_ID_LOCK_ROOM, &ZCChatFrame::OnLockRoom},
        {ZC_ID_TEXT_COLOR, &ZCChatFrame::OnFontColorMenu},
        {ZC_ID_BACK_COLOR, &ZCChatFrame::OnBackColorMenu},
        {ZC_ID_HYPERLINK, &ZCChatFrame::OnInsertHyperlink},
        {ZC_ID_HOT_PLACES, &ZCChatFrame::OnHotPlaces},
        {ZC_ID_INVITE, &ZCChatFrame::OnInviteFriends},
        // The menus (ZCChatFrameMenus.cpp).
        {ZC_ID_MAIN_MENU, &ZCChatFrame::OnMainMenuButton},
        {ZC_ID_CHAT_SETTINGS, &ZCChatFrame::OnChatSettingsMenu},
        {ZC_ID_SHOW_DOMAIN, &ZCChatFrame::OnShowDomainRoomCommand},
        {ZC_ID_SHOW_SITE, &ZCChatFrame::OnShowSiteRoomCommand},
    };
    if (fw::FwCommandCodeMatches(fw::kFwClicked, code, control)) {
        for (const auto& button : kButtons) {
            if (button.id == id) {
                (this->*button.handler)();
                return true;
            }
        }
    }
    return FwWindow::OnCommand(id, code, control);
}

// The shared palette realized on the frame, the old one put back.
LRESULT ZCChatFrame::OnQueryNewPalette(WPARAM, LPARAM) {
    HPALETTE palette = ZCSharedImages::Palette();
    if (!palette)
        return Default();
    fw::FwClientDC dc(Handle());
    fw::FwSelectPalette selected(dc.Handle(), palette);
    return selected.Realized();
}
