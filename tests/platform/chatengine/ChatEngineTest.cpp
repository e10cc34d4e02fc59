// The chat engine stand-in under Wine, against a simulator of its own per test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "ChatServiceSocket.h"
#include "EngineTestHub.h"
#include "SimChatUser.h"
#include "SimProcess.h"

namespace {

constexpr char kRoom[] = "http://Meet.test/page";

// Starts chatengine_peer.exe from the test's folder with these arguments.
bool StartPeer(const std::string& arguments, PROCESS_INFORMATION& process) {
    std::string command = "\"" + kivsim::ProgramFolder() + "chatengine_peer.exe\" " + arguments;
    std::vector<char> commandLine(command.begin(), command.end());
    commandLine.push_back(0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    return CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process) != FALSE;
}

std::vector<std::pair<WPARAM, ULONG_PTR>> Kinds(const std::vector<HubRecord>& records) {
    std::vector<std::pair<WPARAM, ULONG_PTR>> out;
    for (const HubRecord& record : records)
        out.emplace_back(record.wParam, record.dwData);
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Counts the frees of task-allocator blocks, to see the engine take over its data blocks.
class FreeCounter : public IMallocSpy {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IMallocSpy) {
            *out = static_cast<IMallocSpy*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP_(SIZE_T) PreAlloc(SIZE_T size) override { return size; }
    STDMETHODIMP_(void*) PostAlloc(void* block) override { return block; }
    STDMETHODIMP_(void*) PreFree(void* block, BOOL) override {
        if (block == watched)
            ++frees;
        return block;
    }
    STDMETHODIMP_(void) PostFree(BOOL) override {}
    STDMETHODIMP_(SIZE_T) PreRealloc(void* block, SIZE_T size, void** out, BOOL) override {
        *out = block;
        return size;
    }
    STDMETHODIMP_(void*) PostRealloc(void* block, BOOL) override { return block; }
    STDMETHODIMP_(void*) PreGetSize(void* block, BOOL) override { return block; }
    STDMETHODIMP_(SIZE_T) PostGetSize(SIZE_T size, BOOL) override { return size; }
    STDMETHODIMP_(void*) PreDidAlloc(void* block, BOOL) override { return block; }
    STDMETHODIMP_(int) PostDidAlloc(void*, BOOL, int actual) override { return actual; }
    STDMETHODIMP_(void) PreHeapMinimize() override {}
    STDMETHODIMP_(void) PostHeapMinimize() override {}

    void* watched = nullptr;
    int frees = 0;
};

class ChatEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        char path[MAX_PATH];
        std::snprintf(path, sizeof path, "%skivchateng_%lu.log", temp, GetCurrentProcessId());
        m_log = path;
        DeleteFileA(m_log.c_str());
        SetEnvironmentVariableA("KIVCHATENG_LOG", m_log.c_str());
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        ASSERT_NE(sim.Port(), 0) << "the simulator did not start";
        engine = CreateEngine();
        ASSERT_NE(engine, nullptr) << "the engine class is not registered";
    }
    void TearDown() override {
        if (engine) {
            engine->Disconnect();
            engine->Release();
        }
        CoUninitialize();
        EXPECT_TRUE(crashed || sim.Stop());
        DeleteFileA(m_log.c_str());
    }
    // Online with one room joined and its reports taken.
    void Online(uint32_t owner = 1001) { ASSERT_TRUE(BringOnline(engine, hub, sim.Port(), owner)); }
    bool WaitCopies(WPARAM kind, size_t count) {
        return PumpUntil([&] { return hub.Copies(kind).size() >= count; });
    }
    std::string Log() const { return ReadFile(m_log); }

    kivsim::SimProcess sim;
    bool crashed = false; // the test made the simulator fail
    EngineTestHub hub;
    IChatEngine* engine = nullptr;

private:
    std::string m_log;
};

} // namespace

TEST_F(ChatEngineTest, AnswersItsOwnInterfaceOnly) {
    IUnknown* unknown = nullptr;
    EXPECT_EQ(engine->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    if (unknown)
        unknown->Release();
    IDispatch* dispatch = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(engine->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)),
              E_NOINTERFACE);
    EXPECT_EQ(dispatch, nullptr);
    EXPECT_EQ(engine->Reserved3(), E_NOTIMPL);
    EXPECT_EQ(engine->Reserved18(), E_NOTIMPL);
    EXPECT_EQ(engine->Reserved22(), E_NOTIMPL);
}

namespace {

// The slot at a vtable index, called the way an outside caller would: by number.
template <class... Args> HRESULT CallSlot(IChatEngine* engine, int slot, Args... args) {
    using Slot = HRESULT(STDMETHODCALLTYPE*)(IChatEngine*, Args...);
    void** table = *reinterpret_cast<void***>(engine);
    return reinterpret_cast<Slot>(table[slot])(engine, args...);
}

} // namespace

TEST_F(ChatEngineTest, SlotsSitAtTheirVtableIndexes) {
    for (int slot : {3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22})
        EXPECT_EQ(CallSlot(engine, slot), E_NOTIMPL) << "slot " << slot;
    // Offline, each answers in its own way.
    EXPECT_EQ(CallSlot(engine, 8), S_OK) << "Disconnect";
    EXPECT_EQ(CallSlot(engine, 19, BSTR(nullptr), HWND(nullptr)), E_INVALIDARG) << "JoinRoom";
    EXPECT_EQ(CallSlot(engine, 24, BSTR(nullptr), DWORD(1), (const BYTE*)nullptr, DWORD(256)),
              E_INVALIDARG)
        << "Connect";
    EXPECT_EQ(CallSlot(engine, 25), E_FAIL) << "RequestChatService";
    EXPECT_EQ(CallSlot(engine, 29, LONG(-5), BSTR(nullptr)), E_INVALIDARG) << "SetInterest";
    EXPECT_EQ(CallSlot(engine, 31, LONG(3), BYTE(2)), E_INVALIDARG) << "QueryHotPlaces";
    EXPECT_EQ(CallSlot(engine, 33), E_FAIL) << "KeepAlive";
    EXPECT_EQ(CallSlot(engine, 35, BSTR(nullptr), (BYTE*)nullptr, DWORD(0)), E_INVALIDARG)
        << "SendRoomData";
    EXPECT_EQ(CallSlot(engine, 36, BSTR(nullptr), BSTR(nullptr), DWORD(3)), E_INVALIDARG)
        << "QueryLocations";
}

TEST_F(ChatEngineTest, ConnectAndServiceEachPostOneProgress) {
    Online();
    EXPECT_EQ(hub.Count(ZM_ENGINE_PROGRESS), 2u);
    EXPECT_EQ(engine->RequestChatService(), E_FAIL) << "granted already";
    // A round trip through the service: no third progress came meanwhile.
    ASSERT_EQ(EnterRoom(engine, kRoom, hub.Handle(), "alice"), S_OK);
    ASSERT_TRUE(WaitCopies(ZCD_ROOM_JOINED, 2));
    EXPECT_EQ(hub.Count(ZM_ENGINE_PROGRESS), 2u);
}

TEST_F(ChatEngineTest, SlotsRefusedBeforeTheirStage) {
    Bstr room(kRoom);
    EXPECT_EQ(engine->JoinRoom(room, hub.Handle()), E_FAIL) << "offline";
    EXPECT_EQ(engine->RequestChatService(), E_FAIL) << "offline";
    EXPECT_EQ(engine->KeepAlive(), E_FAIL) << "offline";
    std::vector<uint8_t> ticket = FetchTicket(sim.Port(), 1001);
    Bstr address(L"127.0.0.1");
    ASSERT_EQ(engine->Connect(address, sim.Port(), ticket.data(), 256), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return hub.Count(ZM_ENGINE_PROGRESS) == 1; }));
    EXPECT_EQ(engine->JoinRoom(room, hub.Handle()), E_FAIL) << "before the service";
    EXPECT_EQ(engine->KeepAlive(), S_OK);
}

TEST_F(ChatEngineTest, ConnectRefusesBadArguments) {
    std::vector<uint8_t> ticket = FetchTicket(sim.Port(), 1001);
    ASSERT_EQ(ticket.size(), 256u);
    struct Case {
        const char* name;
        const wchar_t* address;
        DWORD port;
        bool withTicket;
        DWORD length;
    } cases[] = {
        {"no address", nullptr, sim.Port(), true, 256},
        {"three numbers", L"127.0.0", sim.Port(), true, 256},
        {"five numbers", L"127.0.0.1.5", sim.Port(), true, 256},
        {"a number over 255", L"256.0.0.1", sim.Port(), true, 256},
        {"a name", L"localhost", sim.Port(), true, 256},
        {"port 0", L"127.0.0.1", 0, true, 256},
        {"port over 65535", L"127.0.0.1", 70000, true, 256},
        {"no ticket", L"127.0.0.1", sim.Port(), false, 256},
        {"a short ticket", L"127.0.0.1", sim.Port(), true, 255},
    };
    for (const Case& c : cases) {
        Bstr address(c.address);
        EXPECT_EQ(
            engine->Connect(address, c.port, c.withTicket ? ticket.data() : nullptr, c.length),
            E_INVALIDARG)
            << c.name;
    }
    Bstr address(L"127.0.0.1");
    ASSERT_EQ(engine->Connect(address, sim.Port(), ticket.data(), 256), S_OK);
    EXPECT_EQ(engine->Connect(address, sim.Port(), ticket.data(), 256), E_UNEXPECTED);
    EXPECT_TRUE(PumpUntil([&] { return hub.Count(ZM_ENGINE_PROGRESS) == 1; }));
}

TEST_F(ChatEngineTest, JoinYieldsTheOwnRecordThenJoinedThenTheCount) {
    Online();
    ASSERT_EQ(EnterRoom(engine, kRoom, hub.Handle(), "alice", 1, {3, -1, 12, -1}), S_OK);
    ASSERT_TRUE(WaitCopies(ZCD_ROOM_JOINED, 2));
    std::vector<HubRecord> copies = hub.Copies();
    ASSERT_EQ(Kinds(copies), (std::vector<std::pair<WPARAM, ULONG_PTR>>{
                                 {ZCD_USER_INFO, 0}, {ZCD_ROOM_JOINED, 0}, {ZCD_ROOM_JOINED, 1}}));
    const ZCUserInfoRecord* own = copies[0].Record();
    ASSERT_NE(own, nullptr);
    EXPECT_STREQ(own->room, kRoom) << "the room exactly as joined";
    EXPECT_STREQ(own->nickname, "alice");
    EXPECT_STREQ(own->number, "1001") << "the own number, although anonymous";
    EXPECT_EQ(own->anonymous, 1);
    EXPECT_EQ(own->interests[0].category, 3);
    EXPECT_EQ(own->interests[2].category, 12);
    EXPECT_STREQ(own->interests[2].text, "alice likes 2");
    EXPECT_EQ(copies[1].bytes, std::vector<uint8_t>(kRoom, kRoom + sizeof kRoom));
    EXPECT_EQ(copies[2].text, kRoom);

    Bstr text(L"fifth");
    EXPECT_EQ(engine->SetInterest(1, text), E_FAIL) << "four slots only";
}

TEST_F(ChatEngineTest, ReentryFromTheReportHandlersIsSafe) {
    Online();
    Bstr room(kRoom);
    std::vector<HRESULT> calls;
    // What the hub does inside its handlers: renew on the own join, ask for interests on a record.
    hub.onRecord = [&](const HubRecord& record) {
        if (record.wParam == ZCD_ROOM_JOINED && record.dwData == 0)
            calls.push_back(engine->JoinRoom(room, nullptr));
        if (record.wParam == ZCD_USER_INFO && record.Record())
            calls.push_back(engine->QueryUserInterests(room, record.Record()->id));
    };
    ASSERT_EQ(EnterRoom(engine, kRoom, hub.Handle(), "alice", 0, {5, -1, -1, 7}), S_OK);
    ASSERT_TRUE(WaitCopies(ZCD_USER_INTERESTS, 1));
    EXPECT_EQ(calls, (std::vector<HRESULT>{S_OK, S_OK}));
    HubRecord interests = hub.Copies(ZCD_USER_INTERESTS)[0];
    // n = 2, then {5, "alice likes 0"}, {7, "alice likes 3"}.
    std::vector<uint8_t> expected = {2, 0, 5, 0};
    const char first[] = "alice likes 0", second[] = "alice likes 3";
    expected.insert(expected.end(), first, first + sizeof first);
    expected.insert(expected.end(), {7, 0});
    expected.insert(expected.end(), second, second + sizeof second);
    EXPECT_EQ(interests.text, kRoom);
    EXPECT_EQ(interests.Tail(), expected);
    EXPECT_EQ(interests.dwData, hub.Copies(ZCD_USER_INFO)[0].Record()->id);
}

TEST_F(ChatEngineTest, HotPlacesAnswersArrive) {
    Online();
    ASSERT_EQ(EnterRoom(engine, kRoom, hub.Handle(), "alice", 0, {3, -1, -1, -1}), S_OK);
    ASSERT_TRUE(WaitCopies(ZCD_ROOM_JOINED, 2));
    ASSERT_EQ(engine->QueryHotPlaces(3, 0), S_OK);
    ASSERT_TRUE(WaitCopies(ZCD_HOT_PLACES_SITES, 1));
    HubRecord sites = hub.Copies(ZCD_HOT_PLACES_SITES)[0];
    EXPECT_EQ(sites.dwData, 3u | (1u << 16));
    std::vector<uint8_t> entry = {0, 0};
    entry.insert(entry.end(), kRoom, kRoom + sizeof kRoom);
    entry.insert(entry.end(), {0, 0, 1, 0});
    EXPECT_EQ(sites.bytes, entry);

    ASSERT_EQ(engine->QueryHotPlaces(4, 0), S_OK);
    ASSERT_TRUE(WaitCopies(ZCD_ENGINE_ERROR, 1));
    HubRecord none = hub.Copies(ZCD_ENGINE_ERROR)[0];
    EXPECT_EQ(none.dwData, ZCD_ENGINE_ERROR_NO_HOT_PLACES << 16);
    EXPECT_EQ(none.bytes, (std::vector<uint8_t>{4, 0, 0, 0}));

    EXPECT_EQ(engine->QueryHotPlaces(3, 2), E_INVALIDARG);
}

TEST_F(ChatEngineTest, ReportsGoToTheWindowGivenToJoinRoom) {
    Online();
    EngineTestHub frameWindow("not the hub");
    ASSERT_EQ(EnterRoom(engine, kRoom, frameWindow.Handle(), "alice"), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return frameWindow.Copies(ZCD_ROOM_JOINED).size() == 2; }));
    EXPECT_TRUE(hub.Copies().empty());

    EXPECT_EQ(sim.Admin(std::string("pause ") + kRoom + " 1"), std::vector<std::string>{"ok 1"});
    ASSERT_TRUE(PumpUntil([&] { return frameWindow.Count(ZM_ROOM_PAUSED) == 1; }));
    const HubRecord& paused = frameWindow.records.back();
    EXPECT_EQ(paused.wParam, 1u);
    EXPECT_EQ(paused.text, kRoom);

    Bstr room(kRoom);
    EXPECT_EQ(engine->JoinRoom(room, reinterpret_cast<HWND>(0x7FFF0)), E_INVALIDARG)
        << "not a window";
}

TEST_F(ChatEngineTest, OwnPublicLineComesBackNamingTheSender) {
    Online();
    ASSERT_EQ(EnterRoom(engine, kRoom, hub.Handle(), "alice"), S_OK);
    ASSERT_TRUE(WaitCopies(ZCD_ROOM_JOINED, 2));
    size_t before = hub.Copies().size();
    std::vector<uint8_t> leaveText = {'\r', 'h', 't', 't', 'p', ':', '/', '/', 'x', 0};
    Bstr room(kRoom);
    ASSERT_EQ(engine->SendRoomData(room, TaskCopy(leaveText), 10), S_OK);
    ASSERT_TRUE(WaitCopies(ZCD_ROOM_DATA, 1));
    std::vector<HubRecord> copies = hub.Copies();
    ASSERT_EQ(copies.size(), before + 2);
    EXPECT_EQ(copies[before].wParam, ZCD_USER_INFO);
    EXPECT_EQ(copies[before].dwData, ZCD_USER_INFO_PUBLIC_SENDER);
    EXPECT_STREQ(copies[before].Record()->nickname, "alice");
    EXPECT_EQ(copies[before + 1].dwData, ZCD_ROOM_DATA_PUBLIC);
    EXPECT_EQ(copies[before + 1].Tail(), leaveText);
}

TEST_F(ChatEngineTest, TwoProgramsExchangeLinesInOneRoom) {
    Online(1001);
    ASSERT_EQ(EnterRoom(engine, kRoom, hub.Handle(), "alice"), S_OK);
    ASSERT_TRUE(WaitCopies(ZCD_ROOM_JOINED, 2));

    std::vector<uint8_t> line = {'C', 'm', 1, 0, 0, 0, 'h', 'e', 'l', 'l', 'o', 0, 0xFF};
    std::vector<uint8_t> note = {'W', 'p', 0, 2, 'h', 'i', 0};
    PROCESS_INFORMATION peer = {};
    ASSERT_TRUE(StartPeer(std::to_string(sim.Port()) + " 1002 bob \"" + kRoom + "\" " +
                              ToHex(line) + " alice " + ToHex(note),
                          peer));
    bool ended =
        PumpUntil([&] { return WaitForSingleObject(peer.hProcess, 0) == WAIT_OBJECT_0; }, 60000);
    DWORD code = 99;
    GetExitCodeProcess(peer.hProcess, &code);
    if (!ended)
        TerminateProcess(peer.hProcess, 1);
    CloseHandle(peer.hProcess);
    CloseHandle(peer.hThread);
    ASSERT_TRUE(ended);
    EXPECT_EQ(code, 0u);

    // Each line is preceded by the record that names its sender.
    std::vector<HubRecord> copies = hub.Copies();
    int seen = 0;
    for (size_t i = 1; i < copies.size(); ++i) {
        if (copies[i].wParam != ZCD_ROOM_DATA)
            continue;
        const HubRecord& sender = copies[i - 1];
        ASSERT_EQ(sender.wParam, ZCD_USER_INFO);
        ASSERT_NE(sender.Record(), nullptr);
        EXPECT_STREQ(sender.Record()->nickname, "bob");
        EXPECT_EQ(sender.dwData, copies[i].dwData);
        EXPECT_EQ(copies[i].text, kRoom);
        EXPECT_EQ(copies[i].Tail(), copies[i].dwData == ZCD_ROOM_DATA_PUBLIC ? line : note);
        ++seen;
    }
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(sim.Admin(std::string("wait ") + kRoom + " 1"), std::vector<std::string>{"ok 1"});
    // Both programs have a window of that title; each engine told only its own.
    EXPECT_EQ(hub.Count(ZM_ENGINE_PROGRESS), 2u);
}

TEST_F(ChatEngineTest, ProgressGoesToTheDispatcherWindowOfThisProcessOnly) {
    // Another process holds a newer window with the same title while this engine connects.
    char ready[64], release[64];
    std::snprintf(ready, sizeof ready, "kivtest_ready_%lu", GetCurrentProcessId());
    std::snprintf(release, sizeof release, "kivtest_release_%lu", GetCurrentProcessId());
    HANDLE readyEvent = CreateEventA(nullptr, TRUE, FALSE, ready);
    HANDLE releaseEvent = CreateEventA(nullptr, TRUE, FALSE, release);
    PROCESS_INFORMATION holder = {};
    ASSERT_TRUE(StartPeer(std::string("--hold-window ") + ready + " " + release, holder));
    EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(readyEvent, 0) == WAIT_OBJECT_0; }));
    Online();
    SetEvent(releaseEvent);
    EXPECT_EQ(WaitForSingleObject(holder.hProcess, 30000), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(holder.hProcess, &code);
    EXPECT_EQ(code, 0u) << "the other process's window got nothing";
    CloseHandle(holder.hProcess);
    CloseHandle(holder.hThread);
    CloseHandle(readyEvent);
    CloseHandle(releaseEvent);
}

TEST_F(ChatEngineTest, DisconnectSilencesUntilTheNextConnect) {
    Online();
    ASSERT_EQ(EnterRoom(engine, kRoom, hub.Handle(), "alice"), S_OK);
    ASSERT_TRUE(WaitCopies(ZCD_ROOM_JOINED, 2));
    EXPECT_EQ(engine->Disconnect(), S_OK);
    Bstr room(kRoom);
    EXPECT_EQ(engine->JoinRoom(room, hub.Handle()), E_FAIL);
    EXPECT_EQ(engine->KeepAlive(), E_FAIL);
    EXPECT_EQ(sim.Admin(std::string("wait ") + kRoom + " 0"), std::vector<std::string>{"ok 0"});

    size_t reports = hub.Copies().size();
    Online();
    EXPECT_EQ(hub.Count(ZM_ENGINE_PROGRESS), 4u);
    EXPECT_EQ(hub.Copies().size(), reports) << "nothing from the old connection";
    ASSERT_EQ(EnterRoom(engine, kRoom, hub.Handle(), "alice"), S_OK);
    EXPECT_TRUE(WaitCopies(ZCD_ROOM_JOINED, 4));
}

TEST_F(ChatEngineTest, ALostServiceIsLoggedAndConnectWorksAgain) {
    Online();
    ASSERT_EQ(EnterRoom(engine, kRoom, hub.Handle(), "alice"), S_OK);
    ASSERT_TRUE(WaitCopies(ZCD_ROOM_JOINED, 2));
    EXPECT_EQ(sim.Admin("drop 1001"), std::vector<std::string>{"ok 1"});
    ASSERT_TRUE(PumpUntil([&] { return Log().find("connection lost") != std::string::npos; }));
    EXPECT_EQ(engine->KeepAlive(), E_FAIL);
    Online();
}

// The close report: an engine error of the engine's own value, with no data.
bool IsCloseReport(const HubRecord& record) {
    return record.wParam == ZCD_ENGINE_ERROR &&
           record.dwData == ZCD_ENGINE_ERROR_CONNECTION_CLOSED << 16 && record.bytes.empty();
}

// Carol says more lines than the engine queues (each is two reports, its sender and its data);
// the program takes none meanwhile, so once the service has answered after them the engine
// holds back a full queue and the socket the rest.
constexpr int kHeldBackLines = 2048;
std::string HeldBackLine(int i) {
    return "line " + std::to_string(i) + ".";
}

class HeldBackReports : public ChatEngineTest {
protected:
    void SetUp() override {
        ChatEngineTest::SetUp();
        Online();
        ASSERT_EQ(EnterRoom(engine, kRoom, hub.Handle(), "alice"), S_OK);
        ASSERT_TRUE(WaitCopies(ZCD_ROOM_JOINED, 2));
        kivsim::Identity identity;
        identity.nick = "carol";
        ASSERT_TRUE(carol.Enter(sim.Port(), 2001, kRoom, identity));
        ASSERT_EQ(sim.Admin(std::string("wait ") + kRoom + " 2"), std::vector<std::string>{"ok 2"});
        for (int i = 1; i <= kHeldBackLines; ++i) {
            const std::string text = HeldBackLine(i);
            ASSERT_TRUE(carol.Say(std::vector<uint8_t>(text.begin(), text.end())));
        }
        // Every line has gone out to the room once carol has her last one back; the answer
        // after it comes once the service has sent on what it read before.
        const std::string last = HeldBackLine(kHeldBackLines);
        ASSERT_TRUE(carol.WaitForData(std::vector<uint8_t>(last.begin(), last.end())));
        ASSERT_FALSE(sim.Admin(std::string("members ") + kRoom).empty());
        before = hub.Copies(ZCD_ROOM_DATA).size();
    }

    // Takes the reports up to the close, which comes last and once; the lines come in order,
    // each once: the count of them.
    int LinesUpToTheClose() {
        EXPECT_TRUE(PumpUntil([&] {
            std::vector<HubRecord> copies = hub.Copies();
            return !copies.empty() && IsCloseReport(copies.back());
        })) << "the close comes last";
        int next = 1;
        size_t closes = 0;
        for (const HubRecord& record : hub.Copies()) {
            closes += IsCloseReport(record) ? 1 : 0;
            if (record.wParam != ZCD_ROOM_DATA)
                continue;
            const std::vector<uint8_t> tail = record.Tail();
            const std::string line = HeldBackLine(next);
            if (std::string(tail.begin(), tail.end()).compare(0, line.size(), line) == 0)
                ++next;
        }
        EXPECT_EQ(hub.Copies(ZCD_ROOM_DATA).size(), static_cast<size_t>(next - 1))
            << "in order, each once";
        EXPECT_EQ(closes, 1u);
        return next - 1;
    }

    // Once the service has handed every line on, until the engine has read all of it: a reset
    // drops what a socket has not yet given its reader, on Windows as here. No messages are
    // taken meanwhile, so the queue stays full.
    bool ReadToTheEnd() {
        if (!sim.HandedOn())
            return false;
        const std::vector<std::string> handed = sim.Admin("handed 1001");
        if (handed.size() != 1)
            return false;
        const std::string caughtUp = "the socket read to its end, " + handed[0] + " bytes in all";
        const DWORD deadline = GetTickCount() + 20000;
        while (Log().find(caughtUp) == std::string::npos) {
            if (static_cast<int>(deadline - GetTickCount()) <= 0)
                return false;
            Sleep(10);
        }
        return true;
    }

    // A line as long as the wire carries, so that the bound is reached in few lines.
    static std::vector<uint8_t> LongLine(int i) {
        std::string text = HeldBackLine(i);
        text.resize(kivsim::kMaxData, ' ');
        return std::vector<uint8_t>(text.begin(), text.end());
    }
    bool SayLong(int i) { return carol.Say(LongLine(i)); }
    // Whether the engine logged its stop at the bound within the wait, read from the log without
    // taking a report: the program takes none meanwhile.
    bool AtTheBound(DWORD waitMs) {
        const DWORD until = GetTickCount() + waitMs;
        for (;;) {
            if (Log().find("bytes held, the service waits") != std::string::npos)
                return true;
            if (static_cast<int>(until - GetTickCount()) <= 0)
                return false;
            Sleep(2);
        }
    }
    // The first lines' records and the long lines below it keep what is held under the bound;
    // then a line at a time, each sent on by the service before the next, until the engine
    // stops at the bound with nothing unread behind it. The count of lines said.
    int SayUpToTheBound() {
        int said = kHeldBackLines;
        while (said < kHeldBackLines + 1500) {
            EXPECT_TRUE(SayLong(++said));
        }
        carol.Discard();
        EXPECT_FALSE(AtTheBound(1000)) << "the bound was passed too soon to tell";
        while (!AtTheBound(20) && said < kHeldBackLines + 4000) {
            EXPECT_TRUE(SayLong(++said));
            EXPECT_TRUE(carol.WaitForData(LongLine(said)));
        }
        [&] { ASSERT_TRUE(AtTheBound(0)) << said << " lines said"; }();
        return said;
    }

    kivsim::SimChatUser carol;
    size_t before = 0;
};

// A service that crashes (its connections reset) while the engine holds back a full queue and
// more read behind it: every call fails at once; every line read still comes, in order and each
// once, and after them the close, reported as an engine error of the engine's own value.
TEST_F(HeldBackReports, AServiceGoneFailsTheCallsAtOnceThenTheReportsAndTheClose) {
    ASSERT_TRUE(ReadToTheEnd());
    crashed = true;
    ASSERT_TRUE(sim.Crash());

    const DWORD deadline = GetTickCount() + 5000;
    while (engine->KeepAlive() == S_OK && static_cast<int>(deadline - GetTickCount()) > 0)
        Sleep(10);
    EXPECT_EQ(engine->KeepAlive(), E_FAIL) << "the calls fail before any report is taken";
    EXPECT_EQ(hub.Copies(ZCD_ROOM_DATA).size(), before);
    EXPECT_NE(Log().find("the queue is full"), std::string::npos);
    EXPECT_EQ(LinesUpToTheClose(), kHeldBackLines) << "every line the engine had read comes";
}

// A service that closes in order behind what the engine has not yet read: the engine reads on
// behind its full queue, so it sees the close before the program takes a report, and the very
// next call fails instead of going to a socket the service has left. Every line still comes.
TEST_F(HeldBackReports, AServiceThatClosesBehindThemFailsTheNextCallAtOnce) {
    EXPECT_EQ(sim.Admin("drop 1001"), std::vector<std::string>{"ok 1"});
    const DWORD deadline = GetTickCount() + 10000;
    while (Log().find("closed by the service") == std::string::npos &&
           static_cast<int>(deadline - GetTickCount()) > 0)
        Sleep(10);
    ASSERT_NE(Log().find("closed by the service"), std::string::npos)
        << "the close is seen while the reports wait";
    EXPECT_EQ(hub.Copies(ZCD_ROOM_DATA).size(), before);
    EXPECT_EQ(engine->KeepAlive(), E_FAIL) << "the first call after the close";
    EXPECT_EQ(LinesUpToTheClose(), kHeldBackLines);
}

// Past the bound of what the engine holds back it reads no more, but a service that has nothing
// more to send and closes still shows its close: the next call fails instead of going to a
// socket the service has left, and every line read comes before the close.
TEST_F(HeldBackReports, PastTheHeldBoundAServiceThatClosesFailsTheNextCall) {
    const int said = SayUpToTheBound();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(hub.Copies(ZCD_ROOM_DATA).size(), before);

    EXPECT_EQ(sim.Admin("drop 1001"), std::vector<std::string>{"ok 1"});
    const DWORD deadline = GetTickCount() + 10000;
    while (Log().find("closed by the service") == std::string::npos &&
           static_cast<int>(deadline - GetTickCount()) > 0)
        Sleep(10);
    EXPECT_NE(Log().find("closed by the service"), std::string::npos) << "the close is seen";
    EXPECT_EQ(engine->KeepAlive(), E_FAIL) << "the first call after the close";
    EXPECT_EQ(LinesUpToTheClose(), said);
}

// At the bound with more unread behind it, a close would not show under Winsock until all is
// read: a user's line is held back (E_PENDING, which is no loss) until the reader has caught up
// with the service, and then goes.
TEST_F(HeldBackReports, PastTheHeldBoundALineIsHeldBackUntilTheReaderCatchesUp) {
    int said = SayUpToTheBound();
    if (HasFatalFailure())
        return;
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(SayLong(++said));
    ASSERT_TRUE(carol.WaitForData(LongLine(said))) << "the service sent them on";
    const std::vector<uint8_t> line = {'C', 'm', 1, 0, 0, 0, 'h', 'i', 0};
    Bstr room(kRoom);
    EXPECT_EQ(engine->SendRoomData(room, TaskCopy(line), static_cast<DWORD>(line.size())),
              E_PENDING)
        << "behind the service at the bound";
    EXPECT_EQ(engine->SendUserData(room, 7, TaskCopy(line), static_cast<DWORD>(line.size())),
              E_PENDING);
    EXPECT_EQ(engine->KeepAlive(), S_OK) << "the connection stands";

    ASSERT_TRUE(PumpUntil([&] {
        return Log().find("caught up with the service") != std::string::npos;
    })) << "the program takes the reports and the reader reads on";
    EXPECT_EQ(engine->SendRoomData(room, TaskCopy(line), static_cast<DWORD>(line.size())), S_OK)
        << "caught up";
}

// A connection the program ends itself reports no close.
TEST_F(ChatEngineTest, TheProgramsOwnDisconnectReportsNoClose) {
    Online();
    ASSERT_EQ(EnterRoom(engine, kRoom, hub.Handle(), "alice"), S_OK);
    ASSERT_TRUE(WaitCopies(ZCD_ROOM_JOINED, 2));
    EXPECT_EQ(engine->Disconnect(), S_OK);
    Online();
    ASSERT_EQ(EnterRoom(engine, kRoom, hub.Handle(), "alice"), S_OK);
    ASSERT_TRUE(WaitCopies(ZCD_ROOM_JOINED, 4));
    for (const HubRecord& record : hub.Copies())
        EXPECT_FALSE(IsCloseReport(record));
    EXPECT_EQ(sim.Admin("drop 1001"), std::vector<std::string>{"ok 1"});
    EXPECT_TRUE(PumpUntil([&] {
        std::vector<HubRecord> copies = hub.Copies();
        return std::count_if(copies.begin(), copies.end(), IsCloseReport) == 1;
    })) << "a close of the service's";
}

TEST_F(ChatEngineTest, ARefusedTicketGivesNoProgress) {
    std::vector<uint8_t> ticket = FetchTicket(sim.Port(), 1001);
    ticket[17] ^= 0x40;
    Bstr address(L"127.0.0.1");
    ASSERT_EQ(engine->Connect(address, sim.Port(), ticket.data(), 256), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return Log().find("connection lost") != std::string::npos; }));
    EXPECT_EQ(hub.Count(ZM_ENGINE_PROGRESS), 0u);
    EXPECT_EQ(engine->RequestChatService(), E_FAIL);
}

TEST_F(ChatEngineTest, TheLogShowsOnlyATicketsFirstFourBytes) {
    Online();
    std::vector<uint8_t> ticket = FetchTicket(sim.Port(), 1001);
    engine->Disconnect();
    Bstr address(L"127.0.0.1");
    ASSERT_EQ(engine->Connect(address, sim.Port(), ticket.data(), 256), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return hub.Count(ZM_ENGINE_PROGRESS) == 3; }));
    std::string log = Log();
    std::string head = ToHex(std::vector<uint8_t>(ticket.begin(), ticket.begin() + 4));
    std::string next = ToHex(std::vector<uint8_t>(ticket.begin() + 4, ticket.begin() + 8));
    EXPECT_NE(log.find("ticket " + head + "..."), std::string::npos);
    EXPECT_EQ(log.find(next), std::string::npos);
}

TEST_F(ChatEngineTest, DataSlotsTakeOverTheirBlockInEveryCase) {
    FreeCounter spy;
    ASSERT_EQ(CoRegisterMallocSpy(&spy), S_OK);
    Bstr room(kRoom);
    struct Case {
        const char* name;
        bool online;
        bool toUser;
        BSTR room;
        DWORD length;
        HRESULT expected;
    } cases[] = {
        {"room data while offline", false, false, room, 10, E_FAIL},
        {"user data while offline", false, true, room, 10, E_FAIL},
        {"room data without a room", false, false, nullptr, 10, E_INVALIDARG},
        {"room data over 2048 bytes", true, false, room, 2049, E_INVALIDARG},
        {"user data over 2048 bytes", true, true, room, 2049, E_INVALIDARG},
        {"room data of 2048 bytes", true, false, room, 2048, S_OK},
        {"user data of 2048 bytes", true, true, room, 2048, S_OK},
    };
    for (const Case& c : cases) {
        if (c.online && hub.Count(ZM_ENGINE_PROGRESS) == 0) {
            Online();
            ASSERT_EQ(EnterRoom(engine, kRoom, hub.Handle(), "alice"), S_OK);
            ASSERT_TRUE(WaitCopies(ZCD_ROOM_JOINED, 2));
        }
        BYTE* block = static_cast<BYTE*>(CoTaskMemAlloc(c.length));
        std::memset(block, 'x', c.length);
        spy.watched = block;
        spy.frees = 0;
        HRESULT result = c.toUser ? engine->SendUserData(c.room, 1, block, c.length)
                                  : engine->SendRoomData(c.room, block, c.length);
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_EQ(spy.frees, 1) << c.name;
    }
    spy.watched = nullptr;
    CoRevokeMallocSpy();
}

namespace {

struct KeepAliveCall {
    IChatEngine* engine;
    HRESULT result;
};

DWORD WINAPI CallKeepAlive(void* param) {
    auto* call = static_cast<KeepAliveCall*>(param);
    call->result = call->engine->KeepAlive();
    return 0;
}

} // namespace

TEST_F(ChatEngineTest, CallsFromAnotherThreadAreRefused) {
    Online();
    KeepAliveCall call = {engine, S_OK};
    HANDLE thread = CreateThread(nullptr, 0, &CallKeepAlive, &call, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(call.result, RPC_E_WRONG_THREAD);
    EXPECT_EQ(engine->KeepAlive(), S_OK);
}

namespace {

// A service that answers HELLO, then sends one given frame and a good report, and holds the
// connection until it is told to let go.
class HostileService {
public:
    explicit HostileService(std::vector<uint8_t> frame) : m_frame(std::move(frame)) {
        m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            listen(m_listener, 1) == 0 &&
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
        m_release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_thread = CreateThread(nullptr, 0, &HostileService::Serve, this, 0, nullptr);
    }
    ~HostileService() {
        SetEvent(m_release);
        closesocket(m_listener);
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
        CloseHandle(m_release);
    }
    uint16_t Port() const { return m_port; }

private:
    static DWORD WINAPI Serve(void* param) {
        auto* self = static_cast<HostileService*>(param);
        SOCKET peer = accept(self->m_listener, nullptr, nullptr);
        if (peer == INVALID_SOCKET)
            return 0;
        std::vector<uint8_t> hello(4 + 2 + 1 + kivsim::kTicketSize);
        size_t got = 0;
        while (got < hello.size()) {
            int n = recv(peer, reinterpret_cast<char*>(hello.data() + got),
                         static_cast<int>(hello.size() - got), 0);
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        std::vector<uint8_t> out = kivsim::WireWriter(kivsim::kOk).U16(kivsim::kHello).Frame();
        out.insert(out.end(), self->m_frame.begin(), self->m_frame.end());
        std::vector<uint8_t> good = kivsim::WireWriter(kivsim::kReport)
                                        .Str("")
                                        .U32(ZCD_ROOM_JOINED)
                                        .U32(5)
                                        .Blob("r", 2)
                                        .Frame();
        out.insert(out.end(), good.begin(), good.end());
        send(peer, reinterpret_cast<const char*>(out.data()), static_cast<int>(out.size()), 0);
        WaitForSingleObject(self->m_release, 30000);
        closesocket(peer);
        return 0;
    }

    std::vector<uint8_t> m_frame;
    kivsim::WinsockSession m_winsock;
    SOCKET m_listener = INVALID_SOCKET;
    uint16_t m_port = 0;
    HANDLE m_release = nullptr;
    HANDLE m_thread = nullptr;
};

} // namespace

TEST_F(ChatEngineTest, HostileFramesFromTheServiceCloseTheConnectionOrAreIgnored) {
    std::vector<uint8_t> overLimit = {0x01, 0x20, 0, 0, 0x90, 0};
    std::vector<uint8_t> roomPastTheEnd = {6, 0, 0, 0, 0x90, 0, 200, 0, 'a', 'b'};
    struct Case {
        const char* name;
        std::vector<uint8_t> frame;
        bool keepsConnection;
    } cases[] = {
        {"an unknown type", kivsim::WireWriter(0x55).U32(1).Frame(), true},
        {"a frame over 8192 bytes", overLimit, false},
        {"a room past the end of the frame", roomPastTheEnd, false},
        {"bytes after the last field",
         kivsim::WireWriter(kivsim::kPaused).Str("r").U32(1).U8(9).Frame(), false},
    };
    for (const Case& c : cases) {
        HostileService service(c.frame);
        ASSERT_NE(service.Port(), 0) << c.name;
        hub.records.clear();
        std::vector<uint8_t> ticket(256, 1);
        Bstr address(L"127.0.0.1");
        ASSERT_EQ(engine->Connect(address, service.Port(), ticket.data(), 256), S_OK) << c.name;
        ASSERT_TRUE(PumpUntil([&] { return hub.Count(ZM_ENGINE_PROGRESS) == 1; })) << c.name;
        if (c.keepsConnection) {
            EXPECT_TRUE(WaitCopies(ZCD_ROOM_JOINED, 1)) << c.name;
            EXPECT_EQ(hub.Copies()[0].dwData, 5u) << c.name;
            EXPECT_EQ(engine->KeepAlive(), S_OK) << c.name;
        } else {
            EXPECT_TRUE(PumpUntil([&] { return !hub.Copies().empty(); })) << c.name;
            EXPECT_EQ(engine->KeepAlive(), E_FAIL) << c.name;
            const std::vector<HubRecord> copies = hub.Copies();
            EXPECT_TRUE(copies.size() == 1 && IsCloseReport(copies[0]))
                << c.name << ": nothing after the bad frame but the close";
        }
        engine->Disconnect();
    }
}

namespace {

// A chat service that greets the engine and then never reads again: a socket of the test's own,
// its receive buffer small, so that what the engine sends soon fills every buffer on the way.
class DeafService {
public:
    DeafService() {
        m_listen = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        int small = 4096;
        setsockopt(m_listen, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&small),
                   sizeof small);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof address;
        if (bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            listen(m_listen, 1) == 0 &&
            getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~DeafService() {
        if (m_peer != INVALID_SOCKET)
            closesocket(m_peer);
        closesocket(m_listen);
    }
    uint16_t Port() const { return m_port; }
    // Takes the engine's connection and answers its hello.
    bool Greet() {
        m_peer = accept(m_listen, nullptr, nullptr);
        if (m_peer == INVALID_SOCKET)
            return false;
        DWORD wait = 10000;
        setsockopt(m_peer, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&wait),
                   sizeof wait);
        // The hello: its length, then type, role and ticket.
        const size_t hello = 4 + 2 + 1 + kivsim::kTicketSize;
        if (!Read(hello))
            return false;
        std::vector<uint8_t> ok = kivsim::WireWriter(kivsim::kOk).U16(kivsim::kHello).Frame();
        return send(m_peer, reinterpret_cast<const char*>(ok.data()), static_cast<int>(ok.size()),
                    0) == static_cast<int>(ok.size());
    }
    // Reads what the engine sent until it ends the connection; false when it did not end it
    // within the socket's wait.
    bool ReadToTheEnd() {
        char buffer[65536];
        for (;;) {
            int got = recv(m_peer, buffer, sizeof buffer, 0);
            if (got == 0)
                return true;
            if (got < 0)
                return WSAGetLastError() != WSAETIMEDOUT;
        }
    }

private:
    bool Read(size_t count) {
        char buffer[512];
        while (count) {
            int got = recv(m_peer, buffer, static_cast<int>(std::min(count, sizeof buffer)), 0);
            if (got <= 0)
                return false;
            count -= static_cast<size_t>(got);
        }
        return true;
    }

    kivsim::WinsockSession m_winsock;
    SOCKET m_listen = INVALID_SOCKET;
    SOCKET m_peer = INVALID_SOCKET;
    uint16_t m_port = 0;
};

} // namespace

// A service that stops reading: the engine does not wait for it on the caller's thread. The
// first call it cannot send whole fails and ends the connection (a frame cut short would corrupt
// what follows); every later call fails too.
TEST_F(ChatEngineTest, AServiceThatStopsReadingEndsTheConnectionAndTheCallsFail) {
    DeafService service;
    ASSERT_NE(service.Port(), 0);
    std::vector<uint8_t> ticket(kivsim::kTicketSize, 7);
    Bstr address(L"127.0.0.1");
    ASSERT_EQ(engine->Connect(address, service.Port(), ticket.data(), 256), S_OK);
    ASSERT_TRUE(service.Greet());
    ASSERT_TRUE(PumpUntil([&] { return hub.Count(ZM_ENGINE_PROGRESS) == 1; }));

    // Locations queries of 510 characters each, until the buffers on the way are full.
    Bstr text(std::string(255, 'x'));
    HRESULT result = S_OK;
    int calls = 0;
    while (SUCCEEDED(result) && calls < 200000) {
        result = engine->QueryLocations(text, text, 1);
        ++calls;
    }
    ASSERT_EQ(result, E_FAIL) << "after " << calls << " calls";
    EXPECT_EQ(engine->KeepAlive(), E_FAIL) << "the connection is gone";
    EXPECT_TRUE(service.ReadToTheEnd()) << "the engine ended the connection";
    EXPECT_NE(Log().find("a frame could not be sent"), std::string::npos);
}
