// What the login dialog shows and saves, apart from its window: the identity fields read from
// the settings, the checks of OK, and the settings it writes.
#pragma once

#include "BCIdentityText.h"

#include <cstdint>
#include <string>

class BCPropertyContainer;

// Longest texts of the three edits.
constexpr int ZC_LOGIN_NICKNAME_CHARS = 32;
constexpr int ZC_LOGIN_DESCRIPTION_CHARS = 80;
constexpr int ZC_LOGIN_START_PAGE_CHARS = 256;
constexpr int ZC_LOGIN_INTERESTS = 4;

struct ZCLoginInterest {
    uint16_t code = 0; // an "interest" list code (100 + index), 0 none
    std::string name;  // the category's name from the list server
    std::string text;  // the keywords
};

struct ZCLoginState {
    std::string nickname;
    // The public message field: the user's text, or the prompt while messageTyped is clear.
    std::string description;
    bool messageTyped = false;
    std::string startPage;
    int loginChoice = 0; // 0 with the messaging number, 1 anonymously
    bool autoLaunch = false;
    bool autoLogin = false;
    bool showWhereWent = true;
    int status = 0; // the "StartStatus" index
    ZCLoginInterest interests[ZC_LOGIN_INTERESTS];
};

// The dialog's fields from the settings; autoLaunch is the launch hook's switch. An empty public
// message or "No Description" shows the prompt.
ZCLoginState LoadLoginState(BCPropertyContainer& settings, bool autoLaunch,
                            const std::string& prompt);

// The public message field after it lost the focus: its text without blanks at both ends
// decides whether the user typed one; an empty one shows the prompt again.
void SettleDescription(ZCLoginState& state, const std::string& prompt);

// OK's checks: the prompt is no message, and the nickname is trimmed and filtered. False when no
// nickname is left.
bool AcceptLogin(ZCLoginState& state);

// OK's writing: the identity and login settings (ampersands doubled), including the interests.
void SaveLoginSettings(BCPropertyContainer& settings, const ZCLoginState& state);

// What the Preferences button writes before it opens them: the fields that the Preferences show
// too, as they stand (the prompt counts as no message).
void WriteLoginSettingsForPreferences(BCPropertyContainer& settings, const ZCLoginState& state);
