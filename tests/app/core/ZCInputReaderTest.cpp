#include "ZCInputReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The system as the idle check sees it: a key's pressed-since mark goes when the key is read,
// and every input moves the time of the last input.
struct FakeSystem {
    uint8_t keys[256] = {};
    int32_t x = 10;
    int32_t y = 20;
    uint32_t lastInput = 1000;
    bool lastInputKnown = true;
    int keyReads = 0;

    void Press(int key) {
        keys[key] = 0x81;
        ++lastInput;
    }
    void Release(int key) {
        keys[key] &= 0x01;
        ++lastInput;
    }
    void Move(int32_t toX) {
        x = toX;
        ++lastInput;
    }
    ZCInputSource Source() {
        return ZCInputSource{[this](uint32_t& tick) {
                                 tick = lastInput;
                                 return lastInputKnown;
                             },
                             [this](int32_t& outX, int32_t& outY) {
                                 outX = x;
                                 outY = y;
                             },
                             [this](int key) {
                                 ++keyReads;
                                 uint8_t state = keys[key];
                                 keys[key] &= 0x80;
                                 return state;
                             }};
    }
};

// Every read of the reader equals a read of all 256 keys; the keys are asked only when input
// came since the last read, or when the system cannot tell.
TEST(InputReader, ReadsTheKeysOnlyWhenInputCameAndAlwaysAnswersWhatTheyAre) {
    const struct {
        const char* what;
        std::function<void(FakeSystem&)> change;
        bool keysAsked;
    } steps[] = {
        {"first read", [](FakeSystem& s) { s.Press('A'); }, true},
        {"nothing since: the mark is gone", [](FakeSystem&) {}, false},
        {"nothing since, again", [](FakeSystem&) {}, false},
        {"a key released", [](FakeSystem& s) { s.Release('A'); }, true},
        {"a key pressed and held", [](FakeSystem& s) { s.Press(0x10); }, true}, // Shift
        {"held without input", [](FakeSystem&) {}, false},
        {"the cursor moved", [](FakeSystem& s) { s.Move(99); }, true},
        {"time unknown", [](FakeSystem& s) { s.lastInputKnown = false; }, true},
        {"time still unknown", [](FakeSystem&) {}, true},
        {"time known again", [](FakeSystem& s) { s.lastInputKnown = true; }, true},
        {"then nothing", [](FakeSystem&) {}, false},
    };
    FakeSystem system, reference;
    ZCInputReader reader(system.Source());
    ZCInputReader everyKey(reference.Source());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(system);
        step.change(reference);
        reference.lastInputKnown = false; // the reference reads every key, every time
        int before = system.keyReads;
        ZCInputState got = reader.Read();
        EXPECT_EQ(got, everyKey.Read());
        EXPECT_EQ(system.keyReads - before, step.keysAsked ? 256 : 0);
        EXPECT_EQ(got.x, system.x);
    }
}

} // namespace
