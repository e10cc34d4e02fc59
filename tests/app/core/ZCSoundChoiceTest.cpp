#include "ZCSoundChoice.h"

#include "BCPreferenceStore.h"
#include "BCPropertyPath.h"
#include "BCPropertyValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SoundChoice : public ::testing::Test {
protected:
    void SetUp() override {
        FindPropertyByPath(settings, "Sound[0].GetChat")->SetString("C:\\s\\get.wav");
        FindPropertyByPath(settings, "Sound[1].GetChat")->SetString("C:\\t\\get.wav");
        FindPropertyByPath(settings, "Sound[0].HotPlace")->SetString("C:\\s\\hot.wav");
    }
    BCPreferenceStore store;
    BCPropertyContainer& settings = store.GetCollection();
};

TEST_F(SoundChoice, EachEventPlaysItsFileOfTheSelectedScheme) {
    EXPECT_EQ(ChooseEventSound(settings, "GetChat"), "C:\\s\\get.wav");
    EXPECT_EQ(ChooseEventSound(settings, "HotPlace"), "C:\\s\\hot.wav");
    settings.GetOwnProperty("SelectedSoundScheme")->SetInt(1);
    EXPECT_EQ(ChooseEventSound(settings, "GetChat"), "C:\\t\\get.wav");
}

TEST_F(SoundChoice, NothingPlaysWhenASwitchSaysNoOrNothingIsThere) {
    const struct {
        const char* name;
        const char* event;
        void (*prepare)(BCPropertyContainer&);
    } cases[] = {
        {"all sounds off, the event on", "GetChat",
         [](BCPropertyContainer& s) { s.GetOwnProperty("EnableAllSounds")->SetBool(0); }},
        {"the event off", "GetChat",
         [](BCPropertyContainer& s) { s.GetOwnProperty("SoundEnableGetChat")->SetBool(0); }},
        {"a scheme that does not exist", "GetChat",
         [](BCPropertyContainer& s) { s.GetOwnProperty("SelectedSoundScheme")->SetInt(7); }},
        {"a negative scheme", "GetChat",
         [](BCPropertyContainer& s) { s.GetOwnProperty("SelectedSoundScheme")->SetInt(-1); }},
        {"no file for the event", "SendChat", [](BCPropertyContainer&) {}},
        {"no such event", "Format", [](BCPropertyContainer&) {}},
        {"an event name that is a path", "Sound[0].GetChat", [](BCPropertyContainer&) {}},
    };
    for (const auto& c : cases) {
        BCPreferenceStore own;
        BCPropertyContainer& settings = own.GetCollection();
        FindPropertyByPath(settings, "Sound[0].GetChat")->SetString("C:\\s\\get.wav");
        c.prepare(settings);
        const int32_t schemes = settings.GetOwnProperty("Sound")->GetCount();
        EXPECT_EQ(ChooseEventSound(settings, c.event), "") << c.name;
        EXPECT_EQ(settings.GetOwnProperty("Sound")->GetCount(), schemes)
            << c.name << ": no scheme made by looking";
    }
}

} // namespace
