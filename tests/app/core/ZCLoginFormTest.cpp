#include "ZCLoginForm.h"

#include "BCPreferenceStore.h"
#include "BCPropertyPath.h"
#include "BCPropertyValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kPrompt = "Type your public message here: e.g. I seek car collectors";

std::string Text(BCPropertyContainer& settings, const char* path) {
    const char* text = FindPropertyByPath(settings, path)->GetString();
    return text ? text : "";
}

TEST(ZCLoginForm, TheNicknameLosesTheServicesNames) {
    const struct {
        const char* typed;
        const char* filtered;
    } cases[] = {
        {"alice", "alice"},
        {"KivAlice", "Alice"},
        {"kkivivX", "X"},             // a "kiv" that a removal brings together goes too
        {"velKIVmorane", ""},         // "velmorane" is looked for after every "kiv"
        {"kiVvelmorane bob", " bob"}, // the rest keeps its case and blanks
        {"velmokivrane", ""},         // "kiv" first, then the "velmorane" it left
        {"kivelmorane", "elmorane"},  // a "kiv" that a "velmorane" removal makes stays
        {"velvelmoranemorane", ""},   // and a "velmorane" brought together goes
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterNickname(c.typed), c.filtered) << c.typed;
    EXPECT_EQ(FilterNickname(std::string(300, 'a')).size(), 255u) << "works on 255 characters";
}

TEST(ZCLoginForm, AmpersandsAreDoubledOnceSoTheyShowLiterally) {
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {
        {"a&b", "a&&b"}, {"a&&b", "a&&b"}, {"&", "&&"},   {"a&b&c", "a&&b&&c"},
        {"&&&", "&&&"},  {"no", "no"},     {"x&", "x&&"}, {"&&x&", "&&x&&"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DoubleAmpersands(c.text), c.stored) << c.text;
}

TEST(ZCLoginForm, ControlCharactersAreRemoved) {
    std::string text = "a\tb\x01"
                       "c\x80"
                       "d\x8E"
                       "e\x91\x9C"
                       "f\x9D"
                       "g\x9E\xA0"
                       "h\xA1";
    EXPECT_TRUE(StripControlChars(text));
    EXPECT_EQ(text, "abcdef\x9Dgh\xA1");
    std::string clean = "plain text";
    EXPECT_FALSE(StripControlChars(clean));
}

TEST(ZCLoginForm, OKRefusesANicknameThatIsNothingButBlanksOrTheServicesNames) {
    const struct {
        const char* nickname;
        bool accepted;
        const char* kept;
    } cases[] = {
        {"   ", false, ""},       {"  kivKIVvelmoranE  ", false, ""}, {"", false, ""},
        {"  bob  ", true, "bob"}, {"kivkiv bob", true, " bob"}, // trimmed before it is filtered
    };
    for (const auto& c : cases) {
        ZCLoginState state;
        state.nickname = c.nickname;
        EXPECT_EQ(AcceptLogin(state), c.accepted) << c.nickname;
        EXPECT_EQ(state.nickname, c.kept) << c.nickname;
    }
}

TEST(ZCLoginForm, TheFieldsComeFromTheSettings) {
    BCPreferenceStore store;
    BCPropertyContainer& settings = store.GetCollection();
    settings.GetOwnProperty("NickName")->SetString("al\tice");
    settings.GetOwnProperty("Description")->SetString("No Description");
    settings.GetOwnProperty("DefaultSite")->SetString("http://a.test/");
    settings.GetOwnProperty("DontShowWhereWent")->SetBool(1);
    settings.GetOwnProperty("LoginWithKivNumber")->SetBool(0);
    settings.GetOwnProperty("ShowLoginDialog")->SetBool(0);
    settings.GetOwnProperty("StartStatus")->SetInt(3);
    FindPropertyByPath(settings, "InterestCategory[2]")->SetShort(105);
    FindPropertyByPath(settings, "InterestText[2]")->SetString("soup");

    ZCLoginState state = LoadLoginState(settings, true, kPrompt);
    EXPECT_EQ(state.nickname, "alice");
    EXPECT_EQ(state.description, kPrompt);
    EXPECT_FALSE(state.messageTyped);
    EXPECT_EQ(state.startPage, "http://a.test/");
    EXPECT_FALSE(state.showWhereWent);
    EXPECT_EQ(state.loginChoice, 1);
    EXPECT_TRUE(state.autoLogin);
    EXPECT_TRUE(state.autoLaunch);
    EXPECT_EQ(state.status, 3);
    EXPECT_EQ(state.interests[2].code, 105);
    EXPECT_EQ(state.interests[2].text, "soup");

    settings.GetOwnProperty("Description")->SetString("cars\x01!");
    state = LoadLoginState(settings, false, kPrompt);
    EXPECT_EQ(state.description, "cars!");
    EXPECT_TRUE(state.messageTyped);
}

TEST(ZCLoginForm, ThePromptIsNeverStored) {
    BCPreferenceStore store;
    BCPropertyContainer& settings = store.GetCollection();
    settings.GetOwnProperty("Description")->SetString("old");
    ZCLoginState state = LoadLoginState(settings, false, kPrompt);
    state.description = "   ";
    SettleDescription(state, kPrompt);
    EXPECT_EQ(state.description, kPrompt) << "an emptied field shows the prompt again";
    state.nickname = "bob";
    ASSERT_TRUE(AcceptLogin(state));
    SaveLoginSettings(settings, state);
    EXPECT_EQ(Text(settings, "Description"), "");

    state.description = " my text ";
    SettleDescription(state, kPrompt);
    EXPECT_TRUE(state.messageTyped);
}

TEST(ZCLoginForm, OKWritesTheLoginSettings) {
    BCPreferenceStore store;
    BCPropertyContainer& settings = store.GetCollection();
    ZCLoginState state;
    state.nickname = "R&D";
    state.description = "cats && dogs & more";
    state.messageTyped = true;
    state.startPage = "http://s.test/";
    state.loginChoice = 1;
    state.autoLogin = true;
    state.showWhereWent = false;
    state.status = 4;
    state.interests[1] = {107, "Jazz", "bebop"};
    ASSERT_TRUE(AcceptLogin(state));
    SaveLoginSettings(settings, state);
    EXPECT_EQ(Text(settings, "NickName"), "R&&D");
    EXPECT_EQ(Text(settings, "Description"), "cats && dogs && more");
    EXPECT_EQ(Text(settings, "DefaultSite"), "http://s.test/");
    EXPECT_EQ(settings.GetOwnProperty("LoginWithKivNumber")->GetBool(), 0);
    EXPECT_EQ(settings.GetOwnProperty("ShowLoginDialog")->GetBool(), 0);
    EXPECT_EQ(settings.GetOwnProperty("DontShowWhereWent")->GetBool(), 1);
    EXPECT_EQ(settings.GetOwnProperty("StartStatus")->GetInt(), 4);
    EXPECT_EQ(FindPropertyByPath(settings, "InterestCategory[1]")->GetShort(), 107);
    EXPECT_EQ(Text(settings, "InterestText[1]"), "bebop");
    EXPECT_EQ(FindPropertyByPath(settings, "InterestCategory[0]")->GetShort(), 0);
}

TEST(ZCLoginForm, ThePreferencesButtonWritesTheFieldsAsTheyStand) {
    BCPreferenceStore store;
    BCPropertyContainer& settings = store.GetCollection();
    ZCLoginState state = LoadLoginState(settings, false, kPrompt);
    state.nickname = "  a&b  ";
    state.status = 2;
    WriteLoginSettingsForPreferences(settings, state);
    EXPECT_EQ(Text(settings, "NickName"), "  a&b  ") << "neither trimmed nor doubled yet";
    EXPECT_EQ(Text(settings, "Description"), "") << "the prompt is no message";
    EXPECT_EQ(settings.GetOwnProperty("StartStatus")->GetInt(), 2);
}

} // namespace
