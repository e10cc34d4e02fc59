#include "HubFixture.h"

#include "Bytes.h"
#include "RecordingUrlOpener.h"
#include "SentMessageLog.h"
#include "ZCDispatcherProtocol.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

constexpr char kDebugLog[] = "c:\\a.txt";

std::string ReadDebugLog() {
    std::ifstream file(kDebugLog, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

using DispatcherWindow = HubFixture;

TEST_F(DispatcherWindow, IsFoundByItsTitle) {
    EXPECT_EQ(FindWindowA(nullptr, kZCDispatcherWindowTitle), hub->Handle());
    EXPECT_FALSE(IsWindowVisible(hub->Handle()));
    EXPECT_EQ(GetWindowLongA(hub->Handle(), GWL_STYLE) & (WS_CHILD | WS_VISIBLE), 0);
}

TEST_F(DispatcherWindow, ActiveFrameIsMinusOneUntilTheLogin) {
    EXPECT_EQ(Send(ZM_GET_ACTIVE_FRAME, 0, 1), -1);
    hub->Session().loggedIn = true;
    EXPECT_EQ(Send(ZM_GET_ACTIVE_FRAME, 0, 1), 0) << "logged in, no frame active";
}

TEST_F(DispatcherWindow, CopyRoomFromPeersWithoutAFrameAnswersTheOwnerNumber) {
    EXPECT_EQ(Send(ZM_COPY_ROOM_FROM_PEERS, 0, 0), 4711);
}

TEST_F(DispatcherWindow, BarOffsetQueryGetsTheDefaultAnswer) {
    EXPECT_EQ(Send(ZM_BAR_OFFSET_QUERY, 0, 0), 0);
}

struct Answer {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};

// With no frame, browser or engine: every message that names a browser window answers as for an
// unregistered one, every request that needs the connection as when not online.
TEST_F(DispatcherWindow, EveryMessageAnswersWithoutFramesOrConnection) {
    HWND browser = reinterpret_cast<HWND>(0x1234);
    LPARAM b = reinterpret_cast<LPARAM>(browser);
    const Answer answers[] = {
        {"ZM_BROWSER_MOVED", ZM_BROWSER_MOVED, 0x1234, 1, 1},
        {"ZM_BROWSER_PLACEMENT", ZM_BROWSER_PLACEMENT, 0x1234, 2, 1},
        {"ZM_BROWSER_CLOSED", ZM_BROWSER_CLOSED, 0x1234, 0, 1},
        {"ZM_IS_KNOWN_WINDOW", ZM_IS_KNOWN_WINDOW, 0x1234, 0, 0},
        {"ZM_BROWSER_EVENT", ZM_BROWSER_EVENT, 0x1234, 2, 0},
        {"ZM_FIND_ADDRESS_BAR", ZM_FIND_ADDRESS_BAR, 0x1234, 1, 0},
        {"ZM_SITE_ROOM_LOCK", ZM_SITE_ROOM_LOCK, 1, b, 1},
        {"ZM_AUTHORIZER_REPLY", ZM_AUTHORIZER_REPLY, 7411, 0x7F000001, 0},
        {"ZM_GET_SERVER_IP", ZM_GET_SERVER_IP, 0, 0, 0},
        {"ZM_LEAVE_FRAME_ROOMS", ZM_LEAVE_FRAME_ROOMS, ZC_LEAVE_OFFLINE, b, 0},
        {"ZM_SET_STATUS", ZM_SET_STATUS, ZSTATUS_AWAY, b, 0},
        {"ZM_PUBLIC_LINE_SENT", ZM_PUBLIC_LINE_SENT, 0, b, 0},
        {"ZM_HOT_PLACES_QUERY", ZM_HOT_PLACES_QUERY, 103, 0, 0},
        {"ZM_HOT_PLACES_CLOSED", ZM_HOT_PLACES_CLOSED, 0, 1, 1},
        {"ZM_FRAME_ACTIVATED", ZM_FRAME_ACTIVATED, 0, b, 1},
        {"ZM_SHOW_HOT_PLACES", ZM_SHOW_HOT_PLACES, 0, 1, 0},
        {"ZM_SHOW_PREFERENCES", ZM_SHOW_PREFERENCES, 0, -1, 1},
        {"ZM_GRANT_NUMBER", ZM_GRANT_NUMBER, 5, b, 0},
        {"ZM_ENTER_ROOM", ZM_ENTER_ROOM, 0x1234, 0, 0},
        {"ZM_GET_STATE", ZM_GET_STATE, 0, 0, ZCONN_IDLE},
        {"ZM_IS_IN_CONTACTS", ZM_IS_IN_CONTACTS, 0, 1002, 0},
        {"ZM_HOT_PLACES_MODE", ZM_HOT_PLACES_MODE, 0, 1, 1},
        {"ZM_FRAME_TOPMOST", ZM_FRAME_TOPMOST, 0x1234, 1, 1},
        {"ZM_SET_ENGINE_VALUE", ZM_SET_ENGINE_VALUE, 3, 7, 0},
        {"WM_HOTKEY", WM_HOTKEY, 1, 0, 1},
    };
    for (const Answer& a : answers)
        EXPECT_EQ(Send(a.message, a.wParam, a.lParam), a.result) << a.name;
    EXPECT_TRUE(engine.Calls().empty());
    EXPECT_TRUE(control.Calls().empty());
}

std::string Chars(size_t count) {
    return std::string(count, 'r');
}

// A frame in the rooms of "http://a" with its browser's address bar, online, and the Vuv Irevud
// window open: every record that the hub takes reaches one of them, the engine or the client.
class RecordsReachingAFrame : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        ASSERT_TRUE(log.Ok());
        GoOnline();
        hub->Session().loggedIn = true;
        hub->SetUrlOpener(&opener);
        browser = MakeWindow("browser");
        edit = MakeWindow("edit");
        hotPlaces = MakeWindow("vuv irevud");
        control.AddFrame(browser);
        ZCFrameRecord record;
        record.browser = reinterpret_cast<ZCWindowId>(browser);
        hub->Frames().Add(record);
        ASSERT_TRUE(hub->AddressBars().Add(record.browser, reinterpret_cast<ZCWindowId>(edit)));
        hub->SetHotPlacesOpener([this](HWND) { return hotPlaces; });
        ASSERT_EQ(Send(ZM_SHOW_HOT_PLACES, 0, 1), 1);
    }
    void TearDown() override {
        HubFixture::TearDown();
        for (HWND window : {browser, edit, hotPlaces})
            DestroyWindow(window);
    }
    static HWND MakeWindow(const char* title) {
        return CreateWindowExA(0, "STATIC", title, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                               nullptr);
    }
    // Back in the rooms of "http://a", with nothing recorded: a page a record entered before
    // is left behind.
    void Clear() {
        ZCFrameRecord& record = hub->Frames().Records().front();
        record.siteRoom = "http://a";
        record.domainRoom = "domain::http://a";
        control.ClearCalls();
        engine.ClearCalls();
        opener.mailed.clear();
        log.Clear();
    }
    // What reached the frame, the engine, the Vuv Irevud window and the client since Clear.
    std::vector<std::string> Effects() const {
        std::vector<std::string> found;
        for (const RecordingFrameControl::Call& call : control.Calls())
            found.push_back(call.method + " " + std::to_string(call.code));
        for (const std::string& call : engine.Calls())
            found.push_back("engine " + call.substr(0, call.find('(')));
        for (UINT message : {ZM_HOT_PLACES_RESULT, ZM_HOT_PLACES_ERROR}) {
            if (!log.To(hotPlaces, message).empty())
                found.push_back("window " + std::to_string(message));
        }
        for (const std::string& address : opener.mailed)
            found.push_back("mail to " + address);
        return found;
    }

    SentMessageLog log;
    RecordingUrlOpener opener;
    HWND browser = nullptr;
    HWND edit = nullptr;
    HWND hotPlaces = nullptr;
};

std::string Frame(uint32_t code) {
    return "Execute " + std::to_string(code);
}
std::string Engine(const char* method) {
    return std::string("engine ") + method;
}
std::string Window(UINT message) {
    return "window " + std::to_string(message);
}

// Where a record names a window: the browser, its address-bar edit, or none.
enum class From { None, Browser, Edit };

struct RecordCase {
    const char* name;
    uint32_t kind;
    From from;
    ULONG_PTR dwData;
    Bytes bytes;
    LRESULT result;
    std::string reached; // what a record taken reaches; empty: nothing at all happens
};

// Each kind with a record too short for its layout, one that holds it exactly, and one longer
// than the layout or the limit: a record taken reaches what it is for, one dropped changes
// nothing anywhere, every answer is the protocol's, and the hub still serves.
TEST_F(RecordsReachingAFrame, EveryKindWithShortExactAndLongRecords) {
    ZCUserInfoRecord info = {};
    std::strcpy(info.room, "http://a");
    Bytes user = Bytes().Text(std::string(reinterpret_cast<const char*>(&info), sizeof info));
    Bytes own = Bytes().U32(0).Counted("").U32(1).Counted("me");
    for (int i = 0; i < 4; ++i)
        own.U32(0).Counted("");
    own.U32(0);
    const std::string none;
    const RecordCase cases[] = {
        {"typed address, no NUL", ZCD_TYPED_ADDRESS, From::Edit, 0, Bytes().Text("http://b"), 1,
         none},
        {"typed address", ZCD_TYPED_ADDRESS, From::Edit, 0, Bytes().Text("http://b", true), 1,
         Frame(ZX_ROOM_STATE)},
        {"typed address over 255", ZCD_TYPED_ADDRESS, From::Edit, 0,
         Bytes().Text("http://" + Chars(300), true), 1, Frame(ZX_ROOM_STATE)},
        {"frame url, no flag", ZCD_FRAME_URL, From::Browser, 0, Bytes().Text("http://c", true), 1,
         none},
        {"frame url", ZCD_FRAME_URL, From::Browser, 0, Bytes().Text("http://c", true).U8(1), 1,
         Frame(ZX_ROOM_STATE)},
        {"frame url, long", ZCD_FRAME_URL, From::Browser, 0,
         Bytes().Text("http://" + Chars(300), true).U8(1), 1, none},
        {"room joined, empty", ZCD_ROOM_JOINED, From::None, 0, Bytes(), 1, none},
        {"room joined", ZCD_ROOM_JOINED, From::None, 5, Bytes().Text("http://a", true), 1,
         Frame(ZX_SET_USER_COUNT)},
        {"room joined, long name", ZCD_ROOM_JOINED, From::None, 5,
         Bytes().Text("http://a" + Chars(4000), true), 1, none},
        {"room data, no message", ZCD_ROOM_DATA, From::None, 1, Bytes().Text("http://a", true), 1,
         none},
        {"room data", ZCD_ROOM_DATA, From::None, 1, Bytes().Text("http://a", true).Fill(1020, 1), 1,
         Frame(ZX_ROOM_DATA)},
        {"room data, over a block", ZCD_ROOM_DATA, From::None, 1,
         Bytes().Text("http://a", true).Fill(1021, 1), 1, Frame(ZX_ROOM_DATA)},
        {"room data, over the engine's", ZCD_ROOM_DATA, From::None, 1,
         Bytes().Text("http://a", true).Fill(2049, 1), 1, none},
        {"user info, short", ZCD_USER_INFO, From::None, 0, Bytes(user).Cut(1), 1, none},
        {"user info", ZCD_USER_INFO, From::None, 0, user, 1, Frame(ZX_USER_INFO)},
        {"user info, long", ZCD_USER_INFO, From::None, 0, Bytes(user).Fill(100, 1), 1,
         Frame(ZX_USER_INFO)},
        {"room message, empty", ZCD_SEND_ROOM_MESSAGE, From::Browser, 0, Bytes(), 0, none},
        {"room message", ZCD_SEND_ROOM_MESSAGE, From::Browser, 0, Bytes().Fill(2048, 1), 1,
         Engine("SendRoomData")},
        {"room message, long", ZCD_SEND_ROOM_MESSAGE, From::Browser, 0, Bytes().Fill(2049, 1), 0,
         none},
        {"user message, short", ZCD_SEND_USER_MESSAGE, From::Browser, 0, Bytes().U32(1), 0, none},
        {"user message", ZCD_SEND_USER_MESSAGE, From::Browser, 0, Bytes().U32(1).U32(0).U8(1), 1,
         Engine("SendUserData")},
        {"user message, long", ZCD_SEND_USER_MESSAGE, From::Browser, 0,
         Bytes().U32(1).U32(0).Fill(2049, 1), 0, none},
        {"mail to, no NUL", ZCD_MAIL_TO, From::None, 0, Bytes().Text("a@b"), 1, none},
        {"mail to", ZCD_MAIL_TO, From::None, 0, Bytes().Text("a@b", true), 1, "mail to a@b"},
        {"mail to, long", ZCD_MAIL_TO, From::None, 0, Bytes().Text(Chars(5000), true), 1, none},
        // Only a mail address reaches the client's mail, whoever sent the record.
        {"mail to, a share", ZCD_MAIL_TO, From::None, 0,
         Bytes().Text("\\\\evil@host.x\\share\\x.exe", true), 1, none},
        {"mail to, a file", ZCD_MAIL_TO, From::None, 0, Bytes().Text("file://x@y.z/c:/x.exe", true),
         1, none},
        {"mail to, a script", ZCD_MAIL_TO, From::None, 0, Bytes().Text("javascript:a@b.c", true), 1,
         none},
        {"mail to, a page", ZCD_MAIL_TO, From::None, 0,
         Bytes().Text("http://user@host.example/", true), 1, none},
        {"trace user joined, empty", ZCD_TRACE_USER_JOINED, From::None, 0, Bytes(), 1, none},
        {"trace user left", ZCD_TRACE_USER_LEFT, From::None, 0,
         Bytes().Text("u", true).Text("http://a", true), 1, none},
        {"trace group joined", ZCD_TRACE_GROUP_JOINED, From::None, 0, Bytes().Text("g", true), 1,
         none},
        {"trace leader quit", ZCD_TRACE_GROUP_LEADER_QUIT, From::None, 0, Bytes().Fill(9000, 1), 1,
         none},
        {"hot places, cut", ZCD_HOT_PLACES_SITES, From::None, ZCHotPlacesWord(3, 2), Bytes().U16(0),
         1, none},
        {"hot places", ZCD_HOT_PLACES_SITES, From::None, ZCHotPlacesWord(3, 1),
         Bytes().U16(0).Text("http://a", true).U16(0).U16(2), 1, Window(ZM_HOT_PLACES_RESULT)},
        {"user interests, short", ZCD_USER_INTERESTS, From::None, 5, Bytes().Text("http://a", true),
         1, none},
        {"user interests", ZCD_USER_INTERESTS, From::None, 5,
         Bytes().Text("http://a", true).U16(1).U16(2).Text("x", true), 1, Frame(ZX_USER_INTERESTS)},
        {"user interests, too many", ZCD_USER_INTERESTS, From::None, 5,
         Bytes().Text("http://a", true).U16(9), 1, none},
        {"own info, short", ZCD_OWN_INFO, From::Browser, 0, Bytes(own).Cut(1), 1, none},
        {"own info", ZCD_OWN_INFO, From::Browser, 0, own, 1, Engine("PublishInfo")},
        {"own info, long", ZCD_OWN_INFO, From::Browser, 0, Bytes(own).Fill(50, 1), 1,
         Engine("PublishInfo")},
        {"engine error 38, short", ZCD_ENGINE_ERROR, From::None, 38u << 16, Bytes().U16(1), 1,
         none},
        {"engine error 38", ZCD_ENGINE_ERROR, From::None, 38u << 16, Bytes().U32(3), 1,
         Window(ZM_HOT_PLACES_ERROR)},
        {"hot domains, cut", ZCD_HOT_PLACES_DOMAINS, From::None, ZCHotPlacesWord(3, 1),
         Bytes().U16(0), 1, none},
        {"hot domains", ZCD_HOT_PLACES_DOMAINS, From::None, ZCHotPlacesWord(3, 1),
         Bytes().U16(0).Text("http://a", true).U16(0).U32(2), 1, Window(ZM_HOT_PLACES_RESULT)},
        {"kind 100", 100, From::None, 0, Bytes().Text("anything"), 1, none},
    };
    for (const RecordCase& c : cases) {
        const ULONG_PTR from = c.from == From::Browser ? reinterpret_cast<ULONG_PTR>(browser)
                               : c.from == From::Edit  ? reinterpret_cast<ULONG_PTR>(edit)
                                                       : c.dwData;
        // A typed address counts once the browser has reported its navigation too.
        if (c.from == From::Edit) {
            Bytes navigation = Bytes().Text("", true);
            SendRecord(ZCD_TYPED_ADDRESS, reinterpret_cast<ULONG_PTR>(browser), navigation.Data(),
                       navigation.Size());
        }
        Clear();
        EXPECT_EQ(SendRecord(c.kind, from, c.bytes.Data(), c.bytes.Size()), c.result) << c.name;
        Pump();
        const std::vector<std::string> effects = Effects();
        if (c.reached.empty()) {
            EXPECT_TRUE(effects.empty())
                << c.name << ": dropped, yet " << effects.front().substr(0, 60);
        } else {
            EXPECT_TRUE(std::find(effects.begin(), effects.end(), c.reached) != effects.end())
                << c.name << ": taken, yet " << c.reached << " did not happen";
        }
        EXPECT_EQ(Send(ZM_COPY_ROOM_FROM_PEERS, 0, 0), 4711) << "after " << c.name;
    }
}

TEST_F(DispatcherWindow, ARecordWithoutItsBlockIsDropped) {
    EXPECT_EQ(Send(WM_COPYDATA, ZCD_ROOM_KEEPALIVE, 0), 1);
    COPYDATASTRUCT missing = {0, 40, nullptr};
    EXPECT_EQ(Send(WM_COPYDATA, ZCD_ROOM_KEEPALIVE, reinterpret_cast<LPARAM>(&missing)), 1);
    EXPECT_TRUE(engine.Calls().empty());
}

TEST_F(DispatcherWindow, RoomKeepAliveRenewsTheRoomOnlyForAWholeName) {
    struct Case {
        const char* name;
        Bytes bytes;
        LRESULT result;
        const char* call;
    } cases[] = {
        {"no NUL", Bytes().Text("http://a.b"), 0, nullptr},
        {"exact", Bytes().Text("http://a.b", true), 1, "JoinRoom(\"http://a.b\", 0)"},
        {"blanks around the name", Bytes().Text("  http://a.b ", true), 1,
         "JoinRoom(\"http://a.b\", 0)"},
        {"name over 255 characters", Bytes().Text(Chars(256), true), 0, nullptr},
    };
    for (const Case& c : cases) {
        engine.ClearCalls();
        EXPECT_EQ(SendRecord(ZCD_ROOM_KEEPALIVE, 0, c.bytes.Data(), c.bytes.Size()), c.result)
            << c.name;
        if (c.call) {
            EXPECT_EQ(engine.Calls(), std::vector<std::string>{c.call}) << c.name;
        } else {
            EXPECT_TRUE(engine.Calls().empty()) << c.name;
        }
    }
    engine.ClearCalls();
    engine.SetResult("JoinRoom", E_FAIL);
    Bytes room = Bytes().Text("http://a.b", true);
    EXPECT_EQ(SendRecord(ZCD_ROOM_KEEPALIVE, 0, room.Data(), room.Size()), 0) << "engine fails";
}

TEST_F(DispatcherWindow, EngineValuesGoToTheEngineOnlyWhileOnline) {
    EXPECT_EQ(Send(ZM_SET_ENGINE_VALUE, 3, 7), 0) << "not online";
    GoOnline();
    EXPECT_EQ(Send(ZM_SET_ENGINE_VALUE, 3, 7), 1);
    EXPECT_EQ(Send(ZM_SET_ENGINE_VALUE, 1, 0), 1);
    EXPECT_EQ(engine.Calls(), (std::vector<std::string>{"SetEngineValue(0, 0, 15, \"7\", 0)",
                                                        "SetEngineValue(0, 1, 12, null, 0)"}));
    engine.SetResult("SetEngineValue", E_FAIL);
    EXPECT_EQ(Send(ZM_SET_ENGINE_VALUE, 0, 1), 0) << "engine fails";
    hub->Session().quitting = true;
    engine.ClearCalls();
    EXPECT_EQ(Send(ZM_SET_ENGINE_VALUE, 0, 1), 1) << "quitting";
    EXPECT_TRUE(engine.Calls().empty());
    hub->Session().quitting = false;
    hub->DropEngine();
    EXPECT_EQ(Send(ZM_SET_ENGINE_VALUE, 0, 1), 0) << "no engine";
}

TEST_F(DispatcherWindow, StateIsZeroInOfflineModeAndWhileAFrameCloses) {
    hub->Connection().SetState(ZCONN_SERVICE_REQUESTED);
    EXPECT_EQ(Send(ZM_GET_STATE), ZCONN_SERVICE_REQUESTED);
    hub->Connection().SetClosing(true);
    EXPECT_EQ(Send(ZM_GET_STATE), 0);
    hub->Connection().SetClosing(false);
    hub->Connection().SetOffline(true);
    EXPECT_EQ(Send(ZM_GET_STATE), 0);
}

TEST_F(DispatcherWindow, ServerAddressInNetworkOrder) {
    hub->Connection().SetServerAddress(0x0201A8C0);
    EXPECT_EQ(static_cast<uint32_t>(Send(ZM_GET_SERVER_IP)), 0x0201A8C0u);
}

TEST_F(DispatcherWindow, DebugLogAppendsBothTextsFromThisThread) {
    DeleteFileA(kDebugLog);
    const char first[] = "first";
    const char second[] = "second";
    EXPECT_EQ(Send(ZM_DEBUG_LOG, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(second)),
              1);
    EXPECT_EQ(Send(ZM_DEBUG_LOG, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(second)),
              1);
    EXPECT_EQ(ReadDebugLog(), "first secondfirst second");
    DeleteFileA(kDebugLog);
}

TEST_F(DispatcherWindow, DebugLogFromAnotherThreadWritesNothing) {
    DeleteFileA(kDebugLog);
    static const char text[] = "text";
    HWND window = hub->Handle();
    LRESULT result = 0;
    std::atomic<bool> done{false};
    std::thread sender([&] {
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(window, ZM_DEBUG_LOG, reinterpret_cast<WPARAM>(text),
                            reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 10000, &answer);
        result = static_cast<LRESULT>(answer);
        done = true;
    });
    while (!done) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        Pump();
    }
    sender.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(GetFileAttributesA(kDebugLog), INVALID_FILE_ATTRIBUTES);
}

TEST_F(DispatcherWindow, TextPointersAreNeverTakenFromTheQueue) {
    DeleteFileA(kDebugLog);
    static const char text[] = "posted";
    PostMessageA(hub->Handle(), ZM_DEBUG_LOG, reinterpret_cast<WPARAM>(text),
                 reinterpret_cast<LPARAM>(text));
    // Garbage that no text lies behind: dropped from the queue all the same.
    PostMessageA(hub->Handle(), ZM_PLAY_SOUND, 0x10, 0);
    PostMessageA(hub->Handle(), ZM_NAVIGATE, 0xDEAD0000, 0x1234);
    PostMessageA(hub->Handle(), ZM_REENTER_ROOMS, 0, 0x10);
    Pump();
    EXPECT_EQ(GetFileAttributesA(kDebugLog), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(Send(ZM_COPY_ROOM_FROM_PEERS, 0, 0), 4711);
}

TEST_F(DispatcherWindow, DebugLogWithPointersThatAreNoTextsWritesNothing) {
    DeleteFileA(kDebugLog);
    const char text[] = "text";
    EXPECT_EQ(Send(ZM_DEBUG_LOG, 0x10, reinterpret_cast<LPARAM>(text)), 1);
    EXPECT_EQ(Send(ZM_DEBUG_LOG, reinterpret_cast<WPARAM>(text), 0), 1);
    EXPECT_EQ(GetFileAttributesA(kDebugLog), INVALID_FILE_ATTRIBUTES);
}

TEST_F(DispatcherWindow, QuitBeforeTheLoginOnlyEndsTheLoop) {
    EXPECT_EQ(Send(ZM_QUIT), 1);
    EXPECT_FALSE(hub->Session().quitting);
    EXPECT_TRUE(Pump()) << "the quit message";
}

TEST_F(DispatcherWindow, QuitAfterTheLoginLogsOut) {
    hub->Session().loggedIn = true;
    EXPECT_EQ(Send(ZM_QUIT), 1);
    EXPECT_TRUE(hub->Session().quitting);
    EXPECT_TRUE(Pump()) << "the quit message";
}

} // namespace
