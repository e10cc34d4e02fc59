// The API library stand-in as the program meets it: linked by its undecorated names, configured
// by its file, answering on its own thread.
#include "KivMapi.h"
#include "KivMapiStandin.h"

#include "Bytes.h"
#include "FakeAuthService.h"
#include "ZCClientRequest.h"
#include "ZCOwnerInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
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

ByteList SuccessReply() {
    Bytes b;
    b.U16(0).U8(ZAUTH_KIND_SUCCESS).U32(0x7F000001).U16(7411);
    for (int i = 0; i < 256; ++i)
        b.U8(static_cast<uint8_t>(0xC0 + i));
    return b.Get();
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
        RemoveDirectoryA(m_folder.c_str());
    }

    void WriteIni(const std::string& text) { std::ofstream(m_ini) << text; }

    std::string Log() const {
        std::ifstream file(m_log);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    bool LogHas(const std::string& line) const { return Log().find(line) != std::string::npos; }

    std::string ServiceSection(uint16_t port) const {
        return "[Service]\nHost=127.0.0.1\nPort=" + std::to_string(port) + "\n";
    }

    std::string m_folder, m_ini, m_log;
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
    FakeAuthService service;
    service.SetReply(SuccessReply());
    // The environment names the simulator's port over the file's.
    WriteIni("[Owner]\nNumber=1002\n" + ServiceSection(1));
    SetEnvironmentVariableA("KIVSIM_PORT", std::to_string(service.Port()).c_str());
    g_seen.callApiFromCallback = true;

    ASSERT_TRUE(KIVAPIUtil_SetUserNotificationFunc(ZAPI_NOTIFY_SERVICE_REPLY,
                                                   reinterpret_cast<void*>(&OnReply)));
    ASSERT_TRUE(KIVAPIUtil_SetUserNotificationFunc(ZAPI_NOTIFY_CLIENT_STATE,
                                                   reinterpret_cast<void*>(&OnState)));
    ASSERT_TRUE(KIVAPICall_RegisterNotify(ZAPI_REGISTER_NOTIFY_WHAT, 2, ZAPI_NOTIFY_IDS));
    ByteList statistics = Bytes().U32(3).U8(7).U8(8).U8(9).Get();
    ByteList packet =
        BuildServicePacket(ZAPI_PACKET_AUTHORIZATION, statistics.data(), statistics.size());
    const BYTE* out = nullptr;
    DWORD outLength = 0;
    ASSERT_TRUE(KIVAPICall_Generic(ZAPI_SEND_SERVICE_PACKET, packet.data(),
                                   static_cast<DWORD>(packet.size()), &out, &outLength));

    std::vector<FakeAuthService::Frame> frames = service.WaitForFrames(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].type, 1);
    EXPECT_EQ(frames[0].body, (ByteList{1, 0xEA, 3, 0, 0})) << "HELLO as AUTH for owner 1002";
    EXPECT_EQ(frames[1].type, 2);
    ByteList request = Bytes().U32(1002).U16(static_cast<uint16_t>(packet.size())).Get();
    request.insert(request.end(), packet.begin(), packet.end());
    EXPECT_EQ(frames[1].body, request) << "AUTHREQ carries the packet's bytes";

    ASSERT_TRUE(WaitUntil([] {
        std::lock_guard<std::mutex> hold(g_seen.lock);
        return g_seen.replies == 1;
    }));
    std::lock_guard<std::mutex> hold(g_seen.lock);
    EXPECT_EQ(g_seen.reply, SuccessReply());
    EXPECT_NE(g_seen.replyThread, GetCurrentThreadId());
    EXPECT_TRUE(g_seen.versionFromCallback) << "the callback may call the library";
    EXPECT_TRUE(LogHas("Notify 50 len=265 kind=0x0A ticket=c0c1c2c3... -> delivered\n"));
    EXPECT_FALSE(LogHas("c0c1c2c3c4")) << "no more of the ticket than its first 4 bytes";
}

TEST_F(KivMapiTest, ReplyIsNotDeliveredWithoutRegistration) {
    FakeAuthService service;
    service.SetReply(SuccessReply());
    WriteIni(ServiceSection(service.Port()));
    ASSERT_TRUE(KIVAPIUtil_SetUserNotificationFunc(ZAPI_NOTIFY_SERVICE_REPLY,
                                                   reinterpret_cast<void*>(&OnReply)));
    ByteList packet = BuildServicePacket(ZAPI_PACKET_AUTHORIZATION, nullptr, 0);
    const BYTE* out = nullptr;
    DWORD outLength = 0;
    ASSERT_TRUE(KIVAPICall_Generic(ZAPI_SEND_SERVICE_PACKET, packet.data(), 10, &out, &outLength));
    ASSERT_TRUE(WaitUntil([&] { return LogHas("-> not registered\n"); }));
    std::lock_guard<std::mutex> hold(g_seen.lock);
    EXPECT_EQ(g_seen.replies, 0);
}

TEST_F(KivMapiTest, ClientStateComesFromTheService) {
    FakeAuthService service;
    WriteIni(ServiceSection(service.Port()));
    ASSERT_TRUE(KIVAPIUtil_SetUserNotificationFunc(ZAPI_NOTIFY_CLIENT_STATE,
                                                   reinterpret_cast<void*>(&OnState)));
    ASSERT_TRUE(KIVAPICall_RegisterNotify(ZAPI_REGISTER_NOTIFY_WHAT, 2, ZAPI_NOTIFY_IDS));
    ASSERT_EQ(service.WaitForFrames(1).size(), 1u) << "registering connects at once";
    ASSERT_TRUE(service.PushClientState(ZAPI_CLIENT_OFFLINE));
    ASSERT_TRUE(WaitUntil([] {
        std::lock_guard<std::mutex> hold(g_seen.lock);
        return g_seen.states == 1;
    }));
    std::lock_guard<std::mutex> hold(g_seen.lock);
    EXPECT_EQ(g_seen.stateCode, ZAPI_CLIENT_OFFLINE);
    EXPECT_NE(g_seen.stateThread, GetCurrentThreadId());
}

TEST_F(KivMapiTest, UnreachableServiceLosesTheRequestQuietly) {
    uint16_t freePort;
    {
        FakeAuthService probe;
        freePort = probe.Port();
    }
    WriteIni(ServiceSection(freePort));
    ASSERT_TRUE(KIVAPICall_RegisterNotify(ZAPI_REGISTER_NOTIFY_WHAT, 2, ZAPI_NOTIFY_IDS));
    ByteList packet = BuildServicePacket(ZAPI_PACKET_AUTHORIZATION, nullptr, 0);
    const BYTE* out = nullptr;
    DWORD outLength = 0;
    EXPECT_TRUE(KIVAPICall_Generic(ZAPI_SEND_SERVICE_PACKET, packet.data(), 10, &out, &outLength))
        << "the client takes the request; no answer ever comes";
    EXPECT_TRUE(WaitUntil([&] { return LogHas("Service request lost len=10\n"); }));
}

TEST_F(KivMapiTest, FailSendsRefusesThePacketsTheProgramRetries) {
    FakeAuthService service;
    WriteIni("[Client]\nFailSends=4\n" + ServiceSection(service.Port()));
    ByteList packet = BuildServicePacket(ZAPI_PACKET_AUTHORIZATION, nullptr, 0);
    const BYTE* out = nullptr;
    DWORD outLength = 0;
    for (int attempt = 1; attempt <= 4; ++attempt)
        EXPECT_FALSE(
            KIVAPICall_Generic(ZAPI_SEND_SERVICE_PACKET, packet.data(), 10, &out, &outLength))
            << "attempt " << attempt;
    EXPECT_TRUE(KIVAPICall_Generic(ZAPI_SEND_SERVICE_PACKET, packet.data(), 10, &out, &outLength));
    EXPECT_EQ(service.WaitForFrames(2).size(), 2u) << "HELLO and one AUTHREQ";
}

} // namespace
