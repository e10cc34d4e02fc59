#include "ZCLoginForm.h"

#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"
#include "ZCIdentity.h"
#include "ZCText.h"

#include <algorithm>
#include <cctype>

namespace {

// FilterNickname works on a copy of at most this many characters.
constexpr size_t kMaxFilteredChars = 255;

bool IsControlChar(unsigned char c) {
    return (c >= 0x01 && c <= 0x1F) || c == 0x80 || c == 0x8E || (c >= 0x91 && c <= 0x9C) ||
           (c >= 0x9E && c <= 0xA0);
}

// The position of word in text without regard to case, or npos.
size_t FindWithoutCase(const std::string& text, const std::string& word) {
    auto lower = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    auto found = std::search(text.begin(), text.end(), word.begin(), word.end(), lower);
    return found == text.end() ? std::string::npos : static_cast<size_t>(found - text.begin());
}

void RemoveEvery(std::string& text, const std::string& word) {
    for (size_t at = FindWithoutCase(text, word); at != std::string::npos;
         at = FindWithoutCase(text, word))
        text.erase(at, word.size());
}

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

bool StripControlChars(std::string& text) {
    const size_t before = text.size();
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return IsControlChar(static_cast<unsigned char>(c)); }),
               text.end());
    return text.size() != before;
}

std::string FilterNickname(const std::string& text) {
    std::string filtered = text.substr(0, kMaxFilteredChars);
    RemoveEvery(filtered, "kiv");
    RemoveEvery(filtered, "velmorane");
    return filtered;
}

std::string DoubleAmpersands(const std::string& text) {
    std::string doubled = text;
    size_t at = doubled.find('&');
    while (at != std::string::npos) {
        if (at + 1 < doubled.size() && doubled[at + 1] == '&') {
            at = doubled.find('&', at + 3);
            continue;
        }
        // Looked at again: now a pair.
        doubled.insert(at, 1, '&');
    }
    return doubled;
}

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
