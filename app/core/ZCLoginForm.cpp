#include "ZCLoginForm.h"

#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"
#include "ZCIdentity.h"
#include "ZCText.h"

namespace {

std::string Text(BCPropertyContainer& settings, const char* name) {
    const char* text = settings.GetOwnProperty(name)->GetString();
    return text ? text : "";
}

std::string Stripped(std::string text) {
    StripControlChars(text);
    return text;
}

bool IsNoDescription(const std::string& text) {
    return text.empty() || text == kZCNoDescription;
}

// The public message as stored: empty while the field shows the prompt.
std::string StoredDescription(const ZCLoginState& state) {
    return state.messageTyped ? state.description : std::string();
}

} // namespace

ZCLoginState LoadLoginState(BCPropertyContainer& settings, bool autoLaunch,
                            const std::string& prompt) {
    ZCLoginState state;
    state.autoLaunch = autoLaunch;
    std::string description = Stripped(Text(settings, "Description"));
    state.messageTyped = !IsNoDescription(description);
    state.description = state.messageTyped ? description : prompt;
    state.nickname = Stripped(Text(settings, "NickName"));
    state.startPage = Stripped(Text(settings, "DefaultSite"));
    state.showWhereWent = !settings.GetOwnProperty("DontShowWhereWent")->GetBool();
    state.loginChoice = settings.GetOwnProperty("LoginWithKivNumber")->GetBool() ? 0 : 1;
    state.autoLogin = !settings.GetOwnProperty("ShowLoginDialog")->GetBool();
    state.status = settings.GetOwnProperty("StartStatus")->GetInt();
    BCPropertyValue* codes = settings.GetOwnProperty("InterestCategory");
    BCPropertyValue* texts = settings.GetOwnProperty("InterestText");
    for (int i = 0; i < ZC_LOGIN_INTERESTS; ++i) {
        state.interests[i].code = static_cast<uint16_t>(codes->GetElement(i)->GetShort());
        const char* text = texts->GetElement(i)->GetString();
        state.interests[i].text = text ? text : "";
    }
    return state;
}

void SettleDescription(ZCLoginState& state, const std::string& prompt) {
    if (TrimBlanks(state.description).empty()) {
        state.messageTyped = false;
        state.description = prompt;
    } else {
        state.messageTyped = true;
    }
}

bool AcceptLogin(ZCLoginState& state) {
    if (!state.messageTyped)
        state.description.clear();
    state.nickname = FilterNickname(TrimBlanks(state.nickname));
    return !state.nickname.empty();
}

void WriteLoginSettingsForPreferences(BCPropertyContainer& settings, const ZCLoginState& state) {
    settings.GetOwnProperty("Description")->SetStdString(StoredDescription(state));
    settings.GetOwnProperty("NickName")->SetStdString(state.nickname);
    settings.GetOwnProperty("DefaultSite")->SetStdString(state.startPage);
    settings.GetOwnProperty("LoginWithKivNumber")->SetBool(state.loginChoice == 0);
    settings.GetOwnProperty("ShowLoginDialog")->SetBool(!state.autoLogin);
    settings.GetOwnProperty("DontShowWhereWent")->SetBool(!state.showWhereWent);
    settings.GetOwnProperty("StartStatus")->SetInt(state.status);
}

void SaveLoginSettings(BCPropertyContainer& settings, const ZCLoginState& state) {
    settings.GetOwnProperty("NickName")->SetStdString(DoubleAmpersands(state.nickname));
    settings.GetOwnProperty("DefaultSite")->SetStdString(state.startPage);
    settings.GetOwnProperty("Description")
        ->SetStdString(DoubleAmpersands(StoredDescription(state)));
    settings.GetOwnProperty("LoginWithKivNumber")->SetBool(state.loginChoice == 0);
    settings.GetOwnProperty("ShowLoginDialog")->SetBool(!state.autoLogin);
    settings.GetOwnProperty("DontShowWhereWent")->SetBool(!state.showWhereWent);
    settings.GetOwnProperty("StartStatus")->SetInt(state.status);
    BCPropertyValue* codes = settings.GetOwnProperty("InterestCategory");
    BCPropertyValue* texts = settings.GetOwnProperty("InterestText");
    for (int i = 0; i < ZC_LOGIN_INTERESTS; ++i) {
        texts->GetElement(i)->SetStdString(state.interests[i].text);
        codes->GetElement(i)->SetShort(static_cast<int16_t>(state.interests[i].code));
    }
}
