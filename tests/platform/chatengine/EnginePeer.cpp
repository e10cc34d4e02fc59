// A second program for the tests that need another process:
//   chatengine_peer PORT OWNER NICK ROOM PUBLIC-HEX PRIVATE-TO PRIVATE-HEX
// goes online with its own engine, joins ROOM, sends the public bytes to the room and the
// private bytes to the member called PRIVATE-TO, waits for its own public line to come back and
// exits with 0.
//   chatengine_peer --hold-window READY-EVENT RELEASE-EVENT
// only holds a window titled like the dispatcher window until RELEASE-EVENT is set.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "EngineTestHub.h"

namespace {

int Fail(const char* step) {
    std::printf("peer failed: %s\n", step);
    return 1;
}

int Run(int argc, char** argv) {
    if (argc != 8)
        return Fail("usage");
    uint16_t port = static_cast<uint16_t>(std::atoi(argv[1]));
    uint32_t owner = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    std::string nick = argv[3], room = argv[4], privateTo = argv[6];
    std::vector<uint8_t> line = FromHex(argv[5]), note = FromHex(argv[7]);

    EngineTestHub hub;
    IChatEngine* engine = CreateEngine();
    if (!engine)
        return Fail("no engine");
    if (!BringOnline(engine, hub, port, owner))
        return Fail("online");
    if (FAILED(EnterRoom(engine, room, hub.Handle(), nick)))
        return Fail("join");
    uint32_t peerId = 0;
    auto findPeer = [&] {
        for (const HubRecord& record : hub.Copies(ZCD_USER_INFO)) {
            if (record.Record() && privateTo == record.Record()->nickname)
                peerId = record.Record()->id;
        }
        return peerId != 0;
    };
    if (!PumpUntil(findPeer))
        return Fail("peer in the room");
    Bstr roomName(room);
    if (FAILED(engine->SendRoomData(roomName, TaskCopy(line), static_cast<DWORD>(line.size()))))
        return Fail("send to the room");
    if (FAILED(engine->SendUserData(roomName, peerId, TaskCopy(note),
                                    static_cast<DWORD>(note.size()))))
        return Fail("send to the user");
    auto echoed = [&] {
        for (const HubRecord& record : hub.Copies(ZCD_ROOM_DATA)) {
            if (record.dwData == ZCD_ROOM_DATA_PUBLIC && record.Tail() == line)
                return true;
        }
        return false;
    };
    if (!PumpUntil(echoed))
        return Fail("own line back");
    engine->Disconnect();
    engine->Release();
    return 0;
}

} // namespace

int HoldWindow(const char* ready, const char* release) {
    EngineTestHub hub;
    HANDLE readyEvent = OpenEventA(EVENT_MODIFY_STATE, FALSE, ready);
    HANDLE releaseEvent = OpenEventA(SYNCHRONIZE, FALSE, release);
    if (!hub.Handle() || !readyEvent || !releaseEvent)
        return Fail("hold window");
    SetEvent(readyEvent);
    bool released =
        PumpUntil([&] { return WaitForSingleObject(releaseEvent, 0) == WAIT_OBJECT_0; }, 60000);
    CloseHandle(readyEvent);
    CloseHandle(releaseEvent);
    return released && hub.records.empty() ? 0 : Fail("the window got messages");
}

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--hold-window") == 0)
        return HoldWindow(argv[2], argv[3]);
    if (FAILED(CoInitialize(nullptr)))
        return Fail("COM");
    int result = Run(argc, argv);
    CoUninitialize();
    std::printf("peer result %d\n", result);
    return result;
}
