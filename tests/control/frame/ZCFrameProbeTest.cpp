// The frame probe that the two-program test and the run command read other programs' frames
// with: what it reads from inside a frame's process is the frame's own state, and what it types
// goes out as the frame's line.
#include "ZCFrameTestSupport.h"

#include "FrameProbeDump.h"
#include "KivTolvHarness.h"
#include "ZCMessageCodes.h"

#include <cstdio>

using namespace frametest;

namespace {

class FrameProbe : public FrameFixture {
protected:
    // Runs the probe on the frame while this thread answers it; its output file's text.
    std::string Probe(HWND frame, const std::string& command, const std::string& text = "") {
        char temp[MAX_PATH] = "";
        GetTempPathA(sizeof temp, temp);
        const std::string file =
            std::string(temp) + "frame-probe-" + std::to_string(GetCurrentProcessId()) + ".txt";
        DeleteFileA(file.c_str());
        char handle[16] = "";
        std::snprintf(handle, sizeof handle, "%lX",
                      static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(frame)));
        std::string arguments = command + " \"" + file + "\" ";
        if (!text.empty())
            arguments += "\"" + text + "\" ";
        kivtest::ChildProcess probe;
        EXPECT_TRUE(
            probe.Start(kivtest::ProgramDir() + "\\kivtolv_frame_probe.exe", arguments + handle));
        EXPECT_TRUE(PumpUntil([&] { return !probe.Running(); }));
        EXPECT_EQ(probe.WaitExit(), 0);
        std::string output = kivtest::ReadFileBytes(file);
        DeleteFileA(file.c_str());
        return output;
    }
};

TEST_F(FrameProbe, ReadsTheFramesRoomsAndTypesIntoItsInput) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    EnterRoom(browser, kDomain, "domain::http://a.b");
    Info(browser, ZXRoomCode(ZX_USER_INFO, kDomain), 0, zctest::Record(7, "Bob\nby", 12345));
    // The list shows the nickname without its line break; the line's body keeps its own.
    Say(browser, kDomain, zctest::Record(7, "Bob\nby", 12345), RoomEnvelope(ZMSG_CHAT, "a\\b\nc"));

    std::vector<frameprobe::FrameState> frames =
        frameprobe::ReadDump(Probe(frame.Handle(), "dump"));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].window, reinterpret_cast<UINT_PTR>(frame.Handle()));
    EXPECT_EQ(frames[0].windowText, "Kiv Tolv Chatroom");
    EXPECT_EQ(frames[0].users[kSite], std::vector<std::string>());
    EXPECT_EQ(frames[0].users[kDomain], (std::vector<std::string>{"Me", "Bobby"}));
    EXPECT_EQ(frames[0].views[kDomain], Html(frame, kDomain));
    EXPECT_EQ(frames[0].views[kSite], "");
    EXPECT_EQ(frames[0].field, tolvtest::TextOf(frame.GetDlgItem(ZC_ID_ROOM_NAME)));

    // The line goes to the room on display, which is the one entered.
    frame.ShowDomainRoom();
    const std::string said = Probe(frame.Handle(), "say", "hi there");
    EXPECT_NE(said.find("hi there"), std::string::npos) << said;
    ASSERT_TRUE(PumpUntil([&] { return !hub.Records(ZCD_SEND_ROOM_MESSAGE).empty(); }));
    EXPECT_EQ(tolvtest::Hex(hub.Records(ZCD_SEND_ROOM_MESSAGE)[0].bytes),
              tolvtest::Hex(RoomEnvelope(ZMSG_CHAT, said)));
}

} // namespace
