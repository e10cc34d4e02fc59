// Another chat user's details in the skinned look: nickname, messaging number, public message
// and interests, kept current while the dialog is open, with the actions on the user: add to the
// contact list, ask for the number, open the messaging client's profile.
#pragma once

#include "BCIconFlatButton.h"
#include "BCInterBitmap.h"
#include "BCRefPtr.h"
#include "ZCChatUser.h"
#include "ZCInterestList.h"
#include "ZCSkinnedDialog.h"

#include <atomic>
#include <memory>
#include <string>

class ZCChatFrame;

class ZCUserInfoDialog : public ZCSkinnedDialog {
public:
    // frame: the frame whose current room a number request goes to (null: none is asked).
    ZCUserInfoDialog(const BCRefPtr<ZCChatUser>& user, HWND parent, ZCChatFrame* frame);
    ~ZCUserInfoDialog() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(fw::FwExchange& exchange) override;
    void OnOK() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnDestroy() override;
    void PaintBackground(HDC dc, const RECT& client) override;

private:
    // The user's changes reach the dialog as a posted message: never a window call inside the
    // user's lock. The user holds the listener for each call, possibly on a private chat's
    // thread, so it lives on (told of no window) until the last call that began before the
    // dialog went has ended.
    class Listener : public ZIUserListener, public BCRefCounted {
    public:
        void UserInfoChanged(const BCRefPtr<ZCChatUser>& user) override;
        void Hold() override { AddRef(); }
        void Unhold() override { ReleaseRef(); }
        void SetDialog(HWND dialog) { m_dialog = dialog; }

    private:
        std::atomic<HWND> m_dialog{nullptr};
    };

    void StopListening();
    void ReadUser();
    void FillInterests();
    void SetUpButtons();
    void OnRequestNumber();
    RECT InterestViewRect() const;

    BCRefPtr<ZCChatUser> m_user;
    ZCChatFrame* m_frame;
    ZCInterestList m_interests;
    BCIconFlatButton m_request, m_profile, m_close;
    std::unique_ptr<BCInterBitmap> m_interestView;
    std::string m_numberText, m_nickname, m_description;
    BCRefPtr<Listener> m_listener;
    bool m_listening = false;
};

// Plays the "Info" sound and runs the dialog; its result.
int RunUserInfoDialog(const BCRefPtr<ZCChatUser>& user, HWND parent, ZCChatFrame* frame);
