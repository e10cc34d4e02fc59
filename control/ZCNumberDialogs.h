// The three dialogs that carry a messaging number between two users of a room, each as a chat
// message to the other user: asking for the number ('RI'), answering a request ('AI' with the
// grant, or 'DI') or showing a number sent ('SI'), and sending the own number unasked ('SI' with
// the grant). The grant itself is the main program's (ZM_GRANT_NUMBER).
#pragma once

#include "BCRefPtr.h"
#include "FwDialog.h"
#include "ZCChatUser.h"
#include "ZCMessageEnvelope.h"

#include <windows.h>

#include <cstdint>
#include <string>

// The longest reason sent; the edits take 256 characters.
constexpr size_t ZC_MAX_REASON = 500;
constexpr int ZC_REASON_EDIT_LIMIT = 256;

// What the three dialogs share: the frame (its window and browser window, which names it to
// the main program), the other user and the window they run over. Over the frame itself, a
// dialog is the frame's inner dialog while it runs, which the frame cancels before it closes.
class ZCNumberDialog : public fw::FwDialog {
public:
    ZCNumberDialog(UINT templateId, HWND frameWindow, HWND browser,
                   const BCRefPtr<ZCChatUser>& peer, HWND parent);

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    // The message to the peer in the frame's current room; null when it did not go out.
    BCRefPtr<ZCMessageEnvelope> SendToPeer(uint16_t code, const std::string& text) const;
    // The own number shown to the peer; the peer remembers it was granted.
    void GrantNumber() const;
    // The reason typed into the edit; false (after the box 7439) when it is too long.
    bool ReadReason(int editId, std::string& reason) const;
    int ShowBox(UINT stringId, UINT style) const;

    HWND m_frameWindow;
    HWND m_browser;
    BCRefPtr<ZCChatUser> m_peer;

private:
    bool m_inner = false;
};

// "Request User's Kiv# ": asks the peer for its number, with a reason.
class ZCRequestNumberDialog : public ZCNumberDialog {
public:
    ZCRequestNumberDialog(HWND frameWindow, HWND browser, const BCRefPtr<ZCChatUser>& peer,
                          HWND parent, bool topmost);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    bool m_topmost;
};

// "Received Kiv# Request": a request ('RI', or 'RD', which is asked the same way) that the user
// answers by sending the number or declining; or a number the peer sent ('SI'), shown with OK.
class ZCNumberRequestDialog : public ZCNumberDialog {
public:
    ZCNumberRequestDialog(HWND frameWindow, HWND browser, const BCRefPtr<ZCChatUser>& peer,
                          const BCRefPtr<ZCMessageEnvelope>& received, HWND parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    BCRefPtr<ZCMessageEnvelope> m_received;
    uint16_t m_code = 0;
};

// "Send Kiv# ": sends the own number unasked, with a reason.
class ZCSendNumberDialog : public ZCNumberDialog {
public:
    ZCSendNumberDialog(HWND frameWindow, HWND browser, const BCRefPtr<ZCChatUser>& peer,
                       HWND parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Each runs its dialog modally and answers its result (IDOK after a send).
int RunRequestNumberDialog(HWND frameWindow, HWND browser, const BCRefPtr<ZCChatUser>& peer,
                           HWND parent, bool topmost);
int RunNumberRequestDialog(HWND frameWindow, HWND browser, const BCRefPtr<ZCChatUser>& peer,
                           const BCRefPtr<ZCMessageEnvelope>& received, HWND parent);
int RunSendNumberDialog(HWND frameWindow, HWND browser, const BCRefPtr<ZCChatUser>& peer,
                        HWND parent);

// The frame's inner dialog (the one it cancels before it closes) is the dialog while it runs.
void ZCSetFrameInnerDialog(HWND frameWindow, HWND dialog, bool set);
