// The chat input: a typed line is refused in a fixed order (empty, too long, not connected,
// invisible, paused, too fast) with the box of the first refusal and the line kept in the
// input; a line that passes goes out as the input's HTML. Beeps the same way, weighing three
// lines on the rate meter.
#include "ZCInputTestSupport.h"

#include "ZCMessageCodes.h"

#include <functional>

using namespace frametest;

namespace {

class ChatInput : public InputFixture {
protected:
    void Disconnect() { Execute(browser, ZX_ROOM_DISCONNECTED); }
    void Pause(ZCChatFrame& frame) { frame.RoomList(kSite)->SetPaused(true); }
    void Invisible() {
        Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE,
             zctest::Record(1, "Me", kOwnNumber).Status(ZSTATUS_INVISIBLE));
    }
};

const char kTooLong[] = "The message is too long";
const char kNotConnected[] = "Unable to send message : you are not connected to the room";
const char kInvisible[] = "Cannot send message - You are in Kiv Tolv Invisible status";
const char kPaused[] =
    "The chatroom is paused for system maintenance\n and will return in a few minutes";
const char kTooFast[] = "Cannot send a message. Wait a few seconds";

TEST_F(ChatInput, ATypedLineIsRefusedInItsOrderAndKeptOrSentWhole) {
    using State = std::function<void(ZCChatFrame&)>;
    const State none = [](ZCChatFrame&) {};
    const struct {
        const char* name;
        State state;
        std::function<std::string(ZCChatFrame&)> type;
        const char* box; // null: none
        bool sent;
        bool button = false; // also with the send button, which differs in the focus it gives
    } cases[] = {
        {"nothing typed", none, [this](ZCChatFrame& f) { return Type(f, ""); }, nullptr, false,
         true},
        {"blanks only", none, [this](ZCChatFrame& f) { return Type(f, "  "); }, nullptr, false},
        {"500 characters of HTML", none,
         [this](ZCChatFrame& f) { return TypeHtmlOfLength(f, 500); }, nullptr, true, true},
        {"501 characters of HTML", none,
         [this](ZCChatFrame& f) { return TypeHtmlOfLength(f, 501); }, kTooLong, false},
        {"entities count as they are written", none,
         [this](ZCChatFrame& f) {
             const size_t markup = Type(f, "x").size() - 1;
             return Type(f, std::string((500 - markup) / 4 + 1, '<'));
         },
         kTooLong, false},
        {"five thousand characters", none,
         [this](ZCChatFrame& f) { return Type(f, std::string(5000, 'y')); }, kTooLong, false},
        {"control characters go as typed", none,
         [this](ZCChatFrame& f) {
             return Type(f, "a\tb\x01"
                            "c\x7f");
         },
         nullptr, true},
        {"not connected", [this](ZCChatFrame&) { Disconnect(); },
         [this](ZCChatFrame& f) { return Type(f, "hello"); }, kNotConnected, false},
        {"not connected and paused",
         [this](ZCChatFrame& f) {
             Disconnect();
             Pause(f);
         },
         [this](ZCChatFrame& f) { return Type(f, "hello"); }, kNotConnected, false},
        {"too long and not connected", [this](ZCChatFrame&) { Disconnect(); },
         [this](ZCChatFrame& f) { return TypeHtmlOfLength(f, 600); }, kTooLong, false},
        {"invisible", [this](ZCChatFrame&) { Invisible(); },
         [this](ZCChatFrame& f) { return Type(f, "hello"); }, kInvisible, false, true},
        {"invisible and paused",
         [this](ZCChatFrame& f) {
             Invisible();
             Pause(f);
         },
         [this](ZCChatFrame& f) { return Type(f, "hello"); }, kInvisible, false},
        {"paused", [this](ZCChatFrame& f) { Pause(f); },
         [this](ZCChatFrame& f) { return Type(f, "hello"); }, kPaused, false, true},
        {"too fast", [](ZCChatFrame& f) { f.RateMeter(kSite).SetValue(3000); },
         [this](ZCChatFrame& f) { return Type(f, "hello"); }, kTooFast, false},
    };
    for (bool button : {false, true}) {
        for (const auto& c : cases) {
            if (button && !c.button)
                continue;
            const std::string name = std::string(c.name) + (button ? " (send button)" : " (Enter)");
            ZCChatFrame& frame = NewFrame();
            c.state(frame);
            const std::string typed = c.type(frame);
            hub.Clear();
            boxes.Clear();
            if (button)
                Click(frame, ZC_ID_SEND);
            else
                Enter(frame);
            std::vector<std::string> shown = boxes.Texts();
            EXPECT_EQ(shown, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>())
                << name;
            std::vector<tolvtest::HubMessage> lines = Lines();
            ASSERT_EQ(lines.size(), c.sent ? 1u : 0u) << name;
            if (c.sent) {
                EXPECT_EQ(lines[0].dwData, reinterpret_cast<ULONG_PTR>(browser)) << name;
                EXPECT_EQ(tolvtest::Hex(lines[0].bytes),
                          tolvtest::Hex(RoomEnvelope(ZMSG_CHAT, typed)))
                    << name;
                EXPECT_EQ(frame.InputView()->GetBuffer(), "") << name;
            } else {
                EXPECT_EQ(frame.InputView()->GetBuffer(), typed) << name << ": nothing lost";
            }
            EndFrame();
        }
    }
}

TEST_F(ChatInput, ABeepWeighsThreeLinesAndIsRefusedLikeALine) {
    const struct {
        const char* name;
        std::function<void(ZCChatFrame&)> state;
        const char* box;
        size_t counted; // ZM_PUBLIC_LINE_SENT
        bool sent;
    } cases[] = {
        {"connected", [](ZCChatFrame&) {}, nullptr, 3, true},
        {"not connected", [this](ZCChatFrame&) { Disconnect(); }, kNotConnected, 0, false},
        {"invisible", [this](ZCChatFrame&) { Invisible(); }, kInvisible, 0, false},
        {"paused", [this](ZCChatFrame& f) { Pause(f); }, kPaused, 0, false},
        // The first charge brings it below the limit; the two after it are not counted.
        {"at the limit", [](ZCChatFrame& f) { f.RateMeter(kSite).SetValue(4050); }, kTooFast, 1,
         false},
    };
    for (const auto& c : cases) {
        ZCChatFrame& frame = NewFrame();
        c.state(frame);
        hub.Clear();
        boxes.Clear();
        Click(frame, ZC_ID_BEEP);
        EXPECT_EQ(boxes.Texts(),
                  c.box ? std::vector<std::string>{c.box} : std::vector<std::string>())
            << c.name;
        std::vector<tolvtest::HubMessage> counted = hub.Received(ZM_PUBLIC_LINE_SENT);
        EXPECT_EQ(counted.size(), c.counted) << c.name;
        for (const tolvtest::HubMessage& each : counted)
            EXPECT_EQ(each.lParam, reinterpret_cast<LPARAM>(browser)) << c.name;
        std::vector<tolvtest::HubMessage> lines = Lines();
        ASSERT_EQ(lines.size(), c.sent ? 1u : 0u) << c.name;
        if (c.sent) {
            EXPECT_EQ(tolvtest::Hex(lines[0].bytes), tolvtest::Hex(RoomEnvelope(ZMSG_BEEP)));
            // The count of the beep's lines comes before the beep itself.
            EXPECT_EQ(hub.Messages().back().message, static_cast<UINT>(WM_COPYDATA));
        }
        EndFrame();
    }
}

// The room is connected, but the main program could not hand the line to the service: the user
// is told as for a room that is not connected, and the line stays in the input, never reported
// as said. A beep the same way.
TEST_F(ChatInput, ALineTheServiceDidNotTakeStaysInTheInputAndTheUserIsTold) {
    hub.AnswerRecord(ZCD_SEND_ROOM_MESSAGE, 0);
    const struct {
        const char* name;
        std::function<void(ZCChatFrame&)> press;
    } cases[] = {
        {"Enter", [this](ZCChatFrame& f) { Enter(f); }},
        {"send button", [this](ZCChatFrame& f) { Click(f, ZC_ID_SEND); }},
    };
    for (const auto& c : cases) {
        ZCChatFrame& frame = NewFrame();
        const std::string typed = Type(frame, "are you there");
        hub.Clear();
        boxes.Clear();
        c.press(frame);
        EXPECT_EQ(Lines().size(), 1u) << c.name << ": handed to the main program";
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kNotConnected}) << c.name;
        EXPECT_EQ(frame.InputView()->GetBuffer(), typed) << c.name << ": nothing lost";
        EndFrame();
    }
    ZCChatFrame& frame = NewFrame();
    boxes.Clear();
    Click(frame, ZC_ID_BEEP);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kNotConnected}) << "a beep";
    EndFrame();
}

// The rich-text windows hand their key-ups to the frame: Ctrl+G released sends a beep, a plain G
// does not.
TEST_F(ChatInput, CtrlGReleasedInTheInputSendsABeep) {
    ZCChatFrame& frame = NewFrame();
    BYTE keys[256] = {};
    ASSERT_TRUE(GetKeyboardState(keys));
    auto release = [&](bool control) {
        keys[VK_CONTROL] = control ? 0x80 : 0;
        SetKeyboardState(keys);
        SendMessageA(Typing(frame), WM_KEYUP, 'G', 0xC0220001);
    };
    release(false);
    EXPECT_TRUE(Lines().empty());
    release(true);
    release(false);
    std::vector<tolvtest::HubMessage> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(tolvtest::Hex(lines[0].bytes), tolvtest::Hex(RoomEnvelope(ZMSG_BEEP)));
}

// Lines one second apart: the tenth trips the meter and is refused (counted all the same);
// the meter's own timer lets the user talk again once idle time has pulled it up.
TEST_F(ChatInput, TheRateMeterHoldsBackAFastTalkerUntilItsTimerLetsHimGo) {
    ZCChatFrame& frame = NewFrame();
    HWND meter = frame.GetDlgItem(ZC_ID_RATE_METER_SITE);
    for (int line = 1; line <= 10; ++line) {
        RateClock() += 1000;
        Type(frame, "line " + std::to_string(line));
        Enter(frame);
    }
    EXPECT_EQ(Lines().size(), 9u);
    EXPECT_EQ(hub.Count(ZM_PUBLIC_LINE_SENT), 10u);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kTooFast});
    EXPECT_EQ(frame.RateMeter(kSite).GetValue(), 3990u);
    EXPECT_NE(frame.InputView()->GetBuffer().find("line 10"), std::string::npos);

    // Blocked: the line is refused again, not counted.
    Enter(frame);
    EXPECT_EQ(hub.Count(ZM_PUBLIC_LINE_SENT), 10u);
    int ticks = 0;
    while (frame.RateMeter(kSite).IsBlocked() && ticks < 100) {
        RateClock() += ZC_RATE_METER_MS;
        SendMessageA(meter, WM_TIMER, ZC_TIMER_RATE_METER, 0);
        ++ticks;
    }
    EXPECT_GT(frame.RateMeter(kSite).GetValue(), 5000u);
    EXPECT_GT(ticks, 10) << "an unblocking follows some time after the last line";
    hub.Clear();
    Enter(frame);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(frame.InputView()->GetBuffer(), "");
}

// What the main program tells a room's meter: lines of the user's other frames in the room, the
// value of a room copied from another frame, and a room lost or lef
TEST_F(ChatInput, TheMainProgramFeedsTheRoomsMeter) {
    ZCChatFrame& frame = NewFrame();
    ZCRateMeter& site = frame.RateMeter(kSite);
    RateClock() += 1000;
    Execute(browser, ZX_RATE_METER_TICK);
    EXPECT_EQ(site.GetValue(), 5750u);
    EXPECT_EQ(frame.RateMeter(kDomain).GetValue(), ZC_RATE_START) << "the other room's meter";
    EXPECT_EQ(hub.Count(ZM_PUBLIC_LINE_SENT), 0u) << "another frame's line is not counted again";

    Execute(browser, ZX_ROOM_RECONNECTING, 0);
    EXPECT_EQ(site.GetValue(), ZC_RATE_START);
    // A room copied from another frame takes that frame's value.
    EXPECT_EQ(Execute(browser, ZX_ROOM_JOINED, 4321), 1);
    EXPECT_EQ(site.GetValue(), 4321u);
    Execute(browser, ZX_ROOM_DISCONNECTED);
    EXPECT_EQ(site.GetValue(), ZC_RATE_START);
    EXPECT_EQ(Execute(browser, ZX_ROOM_JOINED, 3000), 1);
    EXPECT_TRUE(site.IsBlocked());
}

// The bar as it is painted: fifteen segments lighting from an average above 3000, red while
// blocked; read from a paint into a bitmap of the test's own.
TEST_F(ChatInput, TheRateMetersBarShowsTheAverage) {
    ZCChatFrame& frame = NewFrame();
    ZCRateMeter& meter = frame.RateMeter(kSite);
    auto paint = [&] {
        RECT client = meter.GetClientRect();
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageA(meter.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        std::vector<COLORREF> segments;
        for (int i = 0; i < ZC_RATE_SEGMENTS; ++i)
            segments.push_back(GetPixel(dc, 2 + 3 * i, client.bottom / 2));
        const COLORREF frameTop = GetPixel(dc, 5, 0);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        segments.push_back(frameTop);
        return segments;
    };
    std::vector<COLORREF> full = paint();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(full[i], RGB(0xFF, 0, 0)) << i;
    for (int i = 5; i < 10; ++i)
        EXPECT_EQ(full[i], RGB(0xFF, 0xFF, 0)) << i;
    for (int i = 10; i < 15; ++i)
        EXPECT_EQ(full[i], RGB(0, 0xFF, 0)) << i;
    EXPECT_EQ(full[15], GetSysColor(COLOR_BTNSHADOW)) << "the sunken frame";

    meter.SetValue(3990); // blocked: five segments lit, the yellow ones red
    std::vector<COLORREF> blocked = paint();
    EXPECT_EQ(blocked[4], RGB(0xFF, 0, 0));
    EXPECT_EQ(blocked[5], RGB(0x99, 0, 0));
    EXPECT_EQ(blocked[7], RGB(0x99, 0, 0));
    EXPECT_EQ(blocked[12], RGB(0, 0x99, 0));
}

} // namespace
