// "Change Kiv Tolv User Info": the identity the own user shows in the frame's rooms (nickname,
// public message, interests, start status, login with the number or anonymously, whether the
// destination shows on leaving). It edits the rooms' own information, not the global settings,
// and sends the result to the main program as an own-information record.
#pragma once

#include "BCColorButton.h"
#include "BCIconFlatButton.h"
#include "BCInterBitmap.h"
#include "BCRefPtr.h"
#include "ZCChatUser.h"
#include "ZCInterestList.h"
#include "ZCShownName.h"
#include "ZCSkinnedDialog.h"
#include "ZCUserDialogRules.h"

#include <memory>
#include <string>

class ZCChatFrame;

constexpr int ZC_OWN_DESCRIPTION_CHARS = 80;

class ZCChangeUserInfoDialog : public ZCSkinnedDialog {
public:
    ZCChangeUserInfoDialog(const BCRefPtr<ZCChatUser>& ownUser, ZCChatFrame* frame, HWND parent);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(fw::FwExchange& exchange) override;
    void OnOK() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void PaintBackground(HDC dc, const RECT& client) override;

private:
    void MakeInterestRows();
    void SetUpButtons();
    void MakePresetMenu();
    static void OnPresetChosen(UINT command, void* context);
    void FilterEditField(int id);
    // Steps of OK.
    bool ReadEdit();
    void Publish();

    BCRefPtr<ZCChatUser> m_user;
    ZCChatFrame* m_frame;
    ZCInterestList m_interests;
    BCColorButton m_chooseMessage;
    BCFocusIconButton m_ok, m_cancel;
    std::unique_ptr<BCInterBitmap> m_rows;
    ZCOwnInfoEdit m_edit;
    std::string m_numberText;
    int m_showWhereWent = 1;
    bool m_initialAnonymous = false;
    bool m_filtering = false;
};

// Plays the "Info" sound and runs the dialog over the parent (the frame's window when null);
// its result.
int ShowChangeUserInfoDialog(const BCRefPtr<ZCChatUser>& ownUser, ZCChatFrame* frame, HWND parent);
