// The window of one private chat, on the chat's own thread (ZCPrivateChatThread): the input
// pane at the bottom, the conversation above it from the first message on, the bar between
// them, Send, Close, "Close Message on Send" and the menu. What the users tell the chat waits
// in its inbox; the pump timer shows it while the window is active and flashes the window
// otherwise.
#pragma once

#include "BCLayoutManager.h"
#include "FwDialog.h"
#include "ZCChatHistoryView.h"
#include "ZCPopupTracker.h"
#include "ZCPrivateChatInbox.h"
#include "ZCQelWindow.h"
#include "ZCTimerWindow.h"

#include <cstdint>
#include <memory>
#include <string>

class ZCPrivateChatThread;

// The control ids of the chat window (dialog template IDD_PRIVATE_CHAT).
enum : int {
    ZC_PRIVATE_HISTORY = 332,
    ZC_PRIVATE_INPUT = 333,
    ZC_PRIVATE_LINE = 1006,
    ZC_PRIVATE_SEND = 1030,
    ZC_PRIVATE_CLOSE_ON_SEND = 1031,
    ZC_PRIVATE_SPLITTER = 1033,
};
// The pump timer ('time') and its period.
constexpr UINT_PTR ZC_PRIVATE_PUMP_TIMER = 0x74696D65;
constexpr UINT ZC_PRIVATE_PUMP_MS = 500;
// The splitter's notification and its record: the distance dragged since the last accepted
// point, in screen pixels, positive to the right and downwards.
constexpr UINT ZC_SPLITTER_MOVED = 0x100;
struct ZCSplitterMoved {
    NMHDR header;
    int32_t dx;
    int32_t dy;
};
// Neither pane is ever lower than this.
constexpr int ZC_PRIVATE_MIN_PANE = 60;

// The bar between the panes: dragged, it asks its parent whether it may move.
class ZCPaneSplitter : public fw::FwWindow {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool m_dragging = false;
    POINT m_last = {0, 0};
};

class ZCPrivateChatDialog : public fw::FwDialog {
public:
    // Everything else it takes from the thread, which outlives it.
    explicit ZCPrivateChatDialog(ZCPrivateChatThread* thread);
    ~ZCPrivateChatDialog() override;

    // The input's line to the peer; false when it did not go out (the input keeps it).
    bool SendPrivateMessage();
    void ShowMessage(const BCRefPtr<ZCMessageEnvelope>& envelope);
    void DrainMessageQueues();
    void UpdateCaption();
    void ShowUserGone(uint32_t userId, const std::string& goneTo);
    void CloseForInput();
    void ShowHistoryPane();

    bool IsHistoryShown() const { return m_historyShown; }
    bool IsClosedForInput() const { return m_closedForInput; }
    ZCQelWindow& InputPane() { return m_input; }
    ZCChatHistoryView& HistoryPane() { return m_history; }

    // The accelerators, then the dialog's keys.
    bool PreTranslateMessage(MSG* message) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

private:
    void LoadPlacement();
    void SavePlacement();
    void LoadSettings();
    void SaveSettings();
    void ApplyDisplaySettings(uint32_t bits);
    LRESULT OnChatLink(QELLINK* link);
    LRESULT OnSplitterMoved(const ZCSplitterMoved& moved);
    void UpdateMinTrackHeight();
    LRESULT OnCloseDialog();
    // A modal box over the chat ran idle: it is the inner box, tracked for the boxes it opens.
    void OnBoxIdle(HWND box);
    void OnActivate(WPARAM state);
    void OnInitMenuPopup(HMENU menu);
    void OnWake();
    void Listen(bool on);
    // A box of the chat with a text of the string table.
    int Box(UINT textId, const char* caption, UINT style);
    // The nickname a line of the envelope shows: the own user's for what was sent.
    std::string NicknameOf(const ZCMessageEnvelope& envelope) const;
    RECT ChildRect(const fw::FwWindow& child) const;

    ZCPrivateChatThread* m_thread;
    HWND m_frame;
    bool m_domain;
    bool m_historyShown = false;
    bool m_closedForInput = false;
    bool m_listening = false;
    BCRefPtr<ZCChatUser> m_ownUser;
    BCRefPtr<ZCChatUser> m_peer;
    std::string m_room;
    ZCQelWindow m_input;
    ZCChatHistoryView m_history;
    ZCPaneSplitter m_splitter;
    BCLayoutManager m_layout;
    // Notes the window a box over the chat opens, so a close takes it down first.
    std::unique_ptr<ZCPopupTracker> m_popupTracker;
    HACCEL m_accelerators = nullptr;
    UINT_PTR m_pumpTimer = 0;
    BCRefPtr<ZCPrivateChatInbox> m_inbox;
    BCTimerWindowHolder m_flasher;
};
