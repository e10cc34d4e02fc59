// The API library stand-in as the program meets it: linked by its undecorated names, configured
// by its file, answering on its own thread.
#include "KivMapi.h"
#include "KivMapiStandin.h"

#include "Bytes.h"
#include "Polling.h"
#include "SimProcess.h"
#include "ZCAuthorizerAnswer.h"
#include "ZCClientRequest.h"
#include "ZCOwnerInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using ByteList = std::vector<uint8_t>;

// What the notification callbacks saw; they are plain functions, so the state is global.
struct Notifications {
    std::mutex lock;
    ByteList reply;
    DWORD replyThread = 0;
    int replies = 0;
    DWORD stateCode = 0;
    DWORD stateThread = 0;
    int states = 0;
    BOOL versionFromCallback = FALSE;
    bool callApiFromCallback = false;
};
Notifications g_seen;

void __stdcall OnReply(const BYTE* data, DWORD length) {
    std::lock_guard<std::mutex> hold(g_seen.lock);
    g_seen.reply.assign(data, data + length);
    g_seen.replyThread = GetCurrentThreadId();
    if (g_seen.callApiFromCallback) {
        DWORD version = 0;
        g_seen.versionFromCallback = KIVAPICall_GetVersion(&version);
    }
    ++g_seen.replies;
}

void __stdcall OnState(DWORD code) {
    std::lock_guard<std::mutex> hold(g_seen.lock);
    g_seen.stateCode = code;
    g_seen.stateThread = GetCurrentThreadId();
    ++g_seen.states;
}

std::string Hex(const ByteList& bytes, size_t from, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = from; i < from + count && i < bytes.size(); ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

bool ReplyArrived() {
    std::lock_guard<std::mutex> hold(g_seen.lock);
    return g_seen.replies > 0;
}

class KivMapiTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        static int counter = 0;
        m_folder = std::string(temp) + "kivmapi-" + std::to_string(GetCurrentProcessId()) + "-" +
                   std::to_string(++counter);
        CreateDirectoryA(m_folder.c_str(), nullptr);
        m_ini = m_folder + "\\kivclient.ini";
        m_log = m_folder + "\\KIVMAPI.log";
        m_simulatorLog = m_folder + "\\kivchatsim.log";
        SetEnvironmentVariableA("KIVMAPI_INI", m_ini.c_str());
        SetEnvironmentVariableA("KIVSIM_PORT", nullptr);
        KIVAPIStandin_Reset();
        std::lock_guard<std::mutex> hold(g_seen.lock);
        g_seen.reply.clear();
        g_seen.replies = g_seen.states = 0;
        g_seen.callApiFromCallback = false;
    }

    void TearDown() override {
        KIVAPIStandin_Reset();
        DeleteFileA(m_ini.c_str());
        DeleteFileA(m_log.c_str());
        DeleteFileA(m_simulatorLog.c_str());
        RemoveDirectoryA(m_folder.c_str());
    }

    void WriteIni(const std::string& text) { std::ofstream(m_ini) << text; }

    std::string Log() const { return ReadWholeFile(m_log); }

    bool LogHas(const std::string& line) const { return Log().find(line) != std::string::npos; }

    std::string ServiceSection(uint16_t port) const {
        return "[Service]\nHost=127.0.0.1\nPort=" + std::to_string(port) + "\n";
    }

    // Registers both callbacks and notifications, as the program does before each request.
    void Register() {
        ASSERT_TRUE(KIVAPIUtil_SetUserNotificationFunc(ZAPI_NOTIFY_SERVICE_REPLY,
                                                       reinterpret_cast<void*>(&OnReply)));
        ASSERT_TRUE(KIVAPIUtil_SetUserNotificationFunc(ZAPI_NOTIFY_CLIENT_STATE,
                                                       reinterpret_cast<void*>(&OnState)));
        ASSERT_TRUE(KIVAPICall_RegisterNotify(ZAPI_REGISTER_NOTIFY_WHAT, 2, ZAPI_NOTIFY_IDS));
    }

    BOOL SendPacket(const ByteList& packet) {
        const BYTE* out = nullptr;
        DWORD outLength = 0;
        return KIVAPICall_Generic(ZAPI_SEND_SERVICE_PACKET, packet.data(),
                                  static_cast<DWORD>(packet.size()), &out, &outLength);
    }

    using Lines = std::vector<std::string>;

    std::string m_folder, m_ini, m_log;
    // Where the simulators of a test log; gone with the test's folder.
    std::string m_simulatorLog;
};

TEST_F(KivMapiTest, ExportsCarryUndecoratedNames) {
    HMODULE library = GetModuleHandleA("KIVMAPI.dll");
    ASSERT_NE(library, nullptr);
    for (const char* name :
         {"KIVAPICall_GetVersion", "KIVAPICall_RegisterNotify",
          "KIVAPIUtil_SetUserNotificationFunc", "KIVAPICall_SendMessage", "KIVAPICall_Generic"})
        EXPECT_NE(GetProcAddress(library, name), nullptr) << name;
    EXPECT_EQ(GetProcAddress(library, "KIVAPICall_GetVersion@4"), nullptr);
    EXPECT_EQ(GetProcAddress(library, "_KIVAPICall_GetVersion@4"), nullptr);
    auto getVersion = reinterpret_cast<ZAPIGetVersionProc>(
        reinterpret_cast<void*>(GetProcAddress(library, "KIVAPICall_GetVersion")));
    DWORD version = 0;
    ASSERT_TRUE(getVersion(&version));
    EXPECT_EQ(version, ZAPI_MIN_VERSION);
}

TEST_F(KivMapiTest, IdentityAndInterestsComeFromTheConfiguration) {
    WriteIni("[Client]\nVersion=0x10002\n[Owner]\nNumber=1002\nSecondId=5\nNickName=bob\n"
             "[Interests]\nCat0=105\nText0=cooking\nCat3=100\nText3=paint\n"
             "[Contacts]\nList=1001\n");
    DWORD version = 0;
    ASSERT_TRUE(KIVAPICall_GetVersion(&version));
    EXPECT_EQ(version, 0x10002u);

    const BYTE* out = nullptr;
    DWORD outLength = 0;
    ASSERT_TRUE(KIVAPICall_Generic(ZAPI_GET_OWNER_INFO, nullptr, 0, &out, &outLength));
    ZCOwnerInfo info;
    ASSERT_TRUE(ParseOwnerInfo(out, outLength, info));
    EXPECT_EQ(info.number, 1002u);
    EXPECT_EQ(info.secondId, 5u);
    EXPECT_EQ(info.nickname, "bob");

    ASSERT_TRUE(KIVAPICall_Generic(ZAPI_GET_OWNER_INTERESTS, nullptr, 0, &out, &outLength));
    ZCOwnerInterests interests;
    ASSERT_TRUE(ParseOwnerInterests(out, outLength, interests));
    EXPECT_EQ(interests.slots[0].category, 105);
    EXPECT_EQ(interests.slots[0].text, "cooking");
    EXPECT_EQ(interests.slots[3].category, 100);

    ByteList number = BuildNumberInput(1001);
    ASSERT_TRUE(KIVAPICall_Generic(ZAPI_IS_IN_CONTACTS, number.data(), 4, &out, &outLength));
    EXPECT_EQ(outLength, 4u);
    ASSERT_TRUE(KIVAPICall_SendMessage(0, "Come join me\r\nnow"));
    EXPECT_TRUE(LogHas("GetVersion 0x10002 -> 1\n"));
    EXPECT_TRUE(LogHas("Generic 5 IsInContacts 1001 -> 1 len=4\n"));
    EXPECT_TRUE(LogHas("SendMessage 0 Come join me\\r\\nnow -> 1\n"));
}

TEST_F(KivMapiTest, NoApiFailsEveryCallAndAFailedCallGivesNoOutput) {
    WriteIni("[Client]\nNoApi=1\n");
    DWORD version = 0;
    EXPECT_FALSE(KIVAPICall_GetVersion(&version));
    EXPECT_FALSE(KIVAPICall_RegisterNotify(ZAPI_REGISTER_NOTIFY_WHAT, 2, ZAPI_NOTIFY_IDS));
    EXPECT_FALSE(KIVAPIUtil_SetUserNotificationFunc(ZAPI_NOTIFY_SERVICE_REPLY,
                                                    reinterpret_cast<void*>(&OnReply)));
    EXPECT_FALSE(KIVAPICall_SendMessage(0, ""));
    const BYTE* out = reinterpret_cast<const BYTE*>(&version);
    DWORD outLength = 99;
    EXPECT_FALSE(KIVAPICall_Generic(ZAPI_GET_OWNER_INFO, nullptr, 0, &out, &outLength));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(outLength, 0u);
}

TEST_F(KivMapiTest, ReplyComesThroughTheCallbackOnAThreadOfItsOwn) {
    kivsim::SimProcess simulator(m_simulatorLog);
    ASSERT_NE(simulator.Port(), 0);
    // The environment names the simulator's port over the file's.
    WriteIni("[Owner]\nNumber=1002\n" + ServiceSection(1));
    SetEnvironmentVariableA("KIVSIM_PORT", std::to_string(simulator.Port()).c_str());
    g_seen.callApiFromCallback = true;
    Register();
    ByteList statistics = Bytes().U32(3).U8(7).U8(8).U8(9).Get();
    ASSERT_TRUE(SendPacket(
        BuildServicePacket(ZAPI_PACKET_AUTHORIZATION, statistics.data(), statistics.size())));

    ASSERT_TRUE(WaitUntil(ReplyArrived));
    EXPECT_EQ(simulator.Admin("stats 1002"), Lines{"3 070809"})
        << "the payload reached the service";
    std::lock_guard<std::mutex> hold(g_seen.lock);
    EXPECT_NE(g_seen.replyThread, GetCurrentThreadId());
    EXPECT_TRUE(g_seen.versionFromCallback) << "the callback may call the library";
    ZCAuthorizerAnswer answer;
    answer.Parse(g_seen.reply.data(), g_seen.reply.size());
    ASSERT_EQ(answer.kind, ZCAuthorizerAnswerKind::Success);
    EXPECT_EQ(answer.address, 0x7F000001u);
    EXPECT_EQ(answer.port, simulator.Port());
    std::string tag = Hex(g_seen.reply, 9, 4);
    EXPECT_TRUE(LogHas("Notify 50 len=265 kind=0x0A ticket=" + tag + "... -> delivered\n"));
    EXPECT_FALSE(LogHas(Hex(g_seen.reply, 9, 5))) << "no more of the ticket than 4 bytes";
}

TEST_F(KivMapiTest, ScriptedAnswersReachTheProgramAsTheyWereSent) {
    struct {
        const char* script;
        ZCAuthorizerAnswerKind kind;
        const char* text;
    } cases[] = {
        {"fail Service down", ZCAuthorizerAnswerKind::Failure, "Service down"},
        {"weird", ZCAuthorizerAnswerKind::Failure, ZAUTH_UNKNOWN_ERROR_TEXT},
    };
    for (const auto& c : cases) {
        kivsim::SimProcess simulator(m_simulatorLog);
        ASSERT_NE(simulator.Port(), 0) << c.script;
        EXPECT_EQ(simulator.Admin(std::string("auth 1001 ") + c.script), Lines{"ok"}) << c.script;
        KIVAPIStandin_Reset();
        {
            std::lock_guard<std::mutex> hold(g_seen.lock);
            g_seen.replies = 0;
        }
        WriteIni(ServiceSection(simulator.Port()));
        Register();
        ASSERT_TRUE(SendPacket(BuildServicePacket(ZAPI_PACKET_AUTHORIZATION, nullptr, 0)));
        ASSERT_TRUE(WaitUntil(ReplyArrived)) << c.script;
        std::lock_guard<std::mutex> hold(g_seen.lock);
        ZCAuthorizerAnswer answer;
        answer.Parse(g_seen.reply.data(), g_seen.reply.size());
        EXPECT_EQ(answer.kind, c.kind) << c.script;
        EXPECT_EQ(answer.failureText, c.text) << c.script;
    }
}

TEST_F(KivMapiTest, SilentServiceGivesNoReply) {
    kivsim::SimProcess simulator(m_simulatorLog);
    ASSERT_NE(simulator.Port(), 0);
    simulator.Admin("auth 1001 silent");
    WriteIni(ServiceSection(simulator.Port()));
    Register();
    ASSERT_TRUE(SendPacket(BuildServicePacket(ZAPI_PACKET_AUTHORIZATION, nullptr, 0)));
    ASSERT_TRUE(WaitUntil([&] {
        return simulator.Log().find("authorization of 1001 left unanswered") != std::string::npos;
    }));
    // The link handles frames in order: one more request, answered, proves nothing came before.
    simulator.Admin("auth 1001 ok");
    ASSERT_TRUE(SendPacket(BuildServicePacket(ZAPI_PACKET_AUTHORIZATION, nullptr, 0)));
    ASSERT_TRUE(WaitUntil(ReplyArrived));
    std::lock_guard<std::mutex> hold(g_seen.lock);
    EXPECT_EQ(g_seen.replies, 1);
}

TEST_F(KivMapiTest, ReplyIsNotDeliveredWithoutRegistration) {
    kivsim::SimProcess simulator(m_simulatorLog);
    ASSERT_NE(simulator.Port(), 0);
    WriteIni(ServiceSection(simulator.Port()));
    ASSERT_TRUE(KIVAPIUtil_SetUserNotificationFunc(ZAPI_NOTIFY_SERVICE_REPLY,
                                                   reinterpret_cast<void*>(&OnReply)));
    ASSERT_TRUE(SendPacket(BuildServicePacket(ZAPI_PACKET_AUTHORIZATION, nullptr, 0)));
    ASSERT_TRUE(WaitUntil([&] { return LogHas("-> not registered\n"); }));
    std::lock_guard<std::mutex> hold(g_seen.lock);
    EXPECT_EQ(g_seen.replies, 0);
}

TEST_F(KivMapiTest, ClientStateComesFromTheService) {
    kivsim::SimProcess simulator(m_simulatorLog);
    ASSERT_NE(simulator.Port(), 0);
    WriteIni(ServiceSection(simulator.Port()));
    Register();
    // Registering connects at once; the state goes to every connection of the owner.
    ASSERT_TRUE(WaitUntil([&] { return LogHas("Service accepted type=1\n"); }));
    EXPECT_EQ(simulator.Admin("clientstate 1001 3"), Lines{"ok 1"});
    ASSERT_TRUE(WaitUntil([] {
        std::lock_guard<std::mutex> hold(g_seen.lock);
        return g_seen.states == 1;
    }));
    std::lock_guard<std::mutex> hold(g_seen.lock);
    EXPECT_EQ(g_seen.stateCode, ZAPI_CLIENT_OFFLINE);
    EXPECT_NE(g_seen.stateThread, GetCurrentThreadId());
}

TEST_F(KivMapiTest, AProgramThatTakesItsCallbacksBackEndsItsSession) {
    kivsim::SimProcess simulator(m_simulatorLog);
    ASSERT_NE(simulator.Port(), 0);
    WriteIni("[Owner]\nNumber=1001\n" + ServiceSection(simulator.Port()));
    Register();
    ASSERT_TRUE(WaitUntil([&] { return LogHas("Service accepted type=1\n"); }));
    auto owner = [] {
        const BYTE* out = nullptr;
        DWORD length = 0;
        uint32_t number = 0;
        if (KIVAPICall_Generic(ZAPI_GET_OWNER_INFO, nullptr, 0, &out, &length) && length >= 4)
            std::memcpy(&number, out, 4);
        return number;
    };
    EXPECT_EQ(owner(), 1001u);
    WriteIni("[Owner]\nNumber=2002\n" + ServiceSection(simulator.Port()));
    ASSERT_TRUE(KIVAPIUtil_SetUserNotificationFunc(ZAPI_NOTIFY_SERVICE_REPLY, nullptr));
    EXPECT_EQ(owner(), 1001u) << "one callback is still set";
    ASSERT_TRUE(KIVAPIUtil_SetUserNotificationFunc(ZAPI_NOTIFY_CLIENT_STATE, nullptr));
    EXPECT_EQ(owner(), 2002u) << "a new session reads its configuration";
    EXPECT_TRUE(WaitUntil([&] {
        return simulator.Log().find("closed by peer") != std::string::npos;
    })) << "the link is gone";
}

TEST_F(KivMapiTest, UnreachableServiceLosesTheRequestQuietly) {
    uint16_t freePort;
    {
        kivsim::SimProcess probe;
        freePort = probe.Port();
    }
    ASSERT_NE(freePort, 0);
    WriteIni(ServiceSection(freePort));
    Register();
    EXPECT_TRUE(SendPacket(BuildServicePacket(ZAPI_PACKET_AUTHORIZATION, nullptr, 0)))
        << "the client takes the request; no answer ever comes";
    EXPECT_TRUE(WaitUntil([&] { return LogHas("Service request lost len=10\n"); }));
}

TEST_F(KivMapiTest, FailSendsRefusesThePacketsTheProgramRetries) {
    kivsim::SimProcess simulator(m_simulatorLog);
    ASSERT_NE(simulator.Port(), 0);
    WriteIni("[Client]\nFailSends=4\n" + ServiceSection(simulator.Port()));
    Register();
    ByteList packet = BuildServicePacket(ZAPI_PACKET_AUTHORIZATION, nullptr, 0);
    for (int attempt = 1; attempt <= 4; ++attempt)
        EXPECT_FALSE(SendPacket(packet)) << "attempt " << attempt;
    EXPECT_TRUE(SendPacket(packet));
    ASSERT_TRUE(WaitUntil(ReplyArrived));
    EXPECT_EQ(simulator.Admin("stats 1001"), Lines{"none"});
    std::lock_guard<std::mutex> hold(g_seen.lock);
    EXPECT_EQ(g_seen.replies, 1) << "only the accepted request went out";
}

} // namespace

// "Log=off" answers as usual and writes no log, neither beside the ini nor under that name.
TEST_F(KivMapiTest, LogOffWritesNoLog) {
    WriteIni("[Owner]\nNumber=1001\n[Client]\nLog=off\n");
    SetCurrentDirectoryA(m_folder.c_str());
    DWORD version = 0;
    EXPECT_TRUE(KIVAPICall_GetVersion(&version));
    EXPECT_NE(version, 0u);
    EXPECT_EQ(GetFileAttributesA(m_log.c_str()), INVALID_FILE_ATTRIBUTES) << "beside the ini";
    EXPECT_EQ(GetFileAttributesA((m_folder + "\\off").c_str()), INVALID_FILE_ATTRIBUTES);
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    SetCurrentDirectoryA(temp);
}
