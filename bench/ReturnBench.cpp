// return_bench.exe PORT ROOM DOMAIN USERS RATE CRASHED_FILE [options]: the lost service's
// benchmark, run in the prefix of the program it measures, which is in ROOM and DOMAIN (its one
// frame's site and domain rooms) at the simulator on PORT. USERS virtual users enter ROOM and say
// RATE lines a second between them; after a while the service crashes (its connections reset),
// and CRASHED_FILE is written: the caller starts the service again on PORT after its outage.
// From the moment the service takes connections again (its return) the virtual users enter again
// and talk on, and the program comes back by itself. Options:
//   --talk-ms MS        how long the room talks before the crash (default 5000)
//   --reconnect-at MS   the user's Reconnect (the hub's ZM_DISCONNECT (0, 0)) that long after
//                       the crash, while the service is away
// It prints "name=value" lines:
//   outage_ms        from the crash to the return
//   program_ms       from the return to the program back in both its rooms
//   site_ms, domain_ms   the same for each room
//   users_ms         from the return to every virtual user back in the room: the time a client
//                    that has nothing to recover takes
// Times are milliseconds on the performance counter; "error=..." and exit code 1 on a failure.
#include "BenchClock.h"
#include "ChatServiceSocket.h"
#include "SimChatUser.h"
#include "ZCDispatcherProtocol.h"
#include "ZCMessageCodes.h"
#include "ZCMessageEnvelope.h"
#include "ZCMessageFactory.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kProgramOwner = 1001;
constexpr uint32_t kFirstUser = 3000;
constexpr unsigned kEnterThreads = 16;
constexpr double kGiveUpMs = 120000;
// The users' sockets are emptied this often, as the flood's are.
constexpr double kDiscardEveryMs = 100;

std::vector<uint8_t> Line(int number) {
    BCRefPtr<ZCMessageEnvelope> envelope(new ZCMessageEnvelope());
    envelope->SetMessage(ZCMessageFactory::CreateTextMessage(
        ZMSG_CHAT, "back " + std::to_string(number) + ": the room talks on."));
    return ZCRoomEnvelopeBytes(*envelope);
}

int Fail(const std::string& why) {
    std::printf("error=%s\n", why.c_str());
    return 1;
}

// The room's virtual users: they enter together, from threads of their own, and talk at a pace
// between them until the service goes or the benchmark ends.
class Room {
public:
    Room(std::string room, int users, double rate) : m_room(std::move(room)), m_rate(rate) {
        for (int i = 0; i < users; ++i)
            m_users.push_back(std::make_unique<kivsim::SimChatUser>());
    }
    ~Room() { StopTalking(); }

    // Every user enters (again); false when one could not.
    bool Enter(uint16_t port) {
        std::atomic<size_t> next{0};
        std::atomic<bool> failed{false};
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < kEnterThreads; ++t) {
            threads.emplace_back([&] {
                for (size_t i = next++; i < m_users.size(); i = next++) {
                    kivsim::Identity identity;
                    identity.nick = "user" + std::to_string(i);
                    m_users[i]->Close();
                    if (!m_users[i]->Enter(port, kFirstUser + static_cast<uint32_t>(i), m_room,
                                           identity))
                        failed = true;
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        return !failed;
    }
    void StartTalking() {
        StopTalking();
        m_stop = false;
        m_thread = std::thread([this] { Talk(); });
    }
    void StopTalking() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void Talk() {
        const double start = NowMs();
        double discarded = start;
        for (int n = 1; !m_stop; ++n) {
            kivsim::SimChatUser& user = *m_users[static_cast<size_t>(n) % m_users.size()];
            if (!user.Say(Line(m_said++)))
                return; // the service is gone
            const double due = start + n * 1000.0 / m_rate;
            while (!m_stop && NowMs() < due) {
                if (NowMs() - discarded >= kDiscardEveryMs) {
                    for (auto& each : m_users)
                        each->Discard();
                    discarded = NowMs();
                }
                Sleep(1);
            }
        }
    }

    std::string m_room;
    double m_rate;
    std::vector<std::unique_ptr<kivsim::SimChatUser>> m_users;
    std::thread m_thread;
    std::atomic<bool> m_stop{true};
    int m_said = 1;
};

// Who of the owners is a member of the room now; empty when the service did not answer.
std::vector<uint32_t> Owners(kivsim::SimAdminLink& admin, const std::string& room) {
    std::vector<uint32_t> owners;
    for (const std::string& member : admin.Command("members " + room, 10000)) {
        const char* owner = std::strchr(member.c_str(), ' ');
        if (owner)
            owners.push_back(static_cast<uint32_t>(std::strtoul(owner + 1, nullptr, 10)));
    }
    return owners;
}

bool Has(const std::vector<uint32_t>& owners, uint32_t owner) {
    for (uint32_t each : owners) {
        if (each == owner)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 7)
        return Fail("usage: return_bench PORT ROOM DOMAIN USERS RATE CRASHED_FILE [options]");
    const uint16_t port = static_cast<uint16_t>(std::atoi(argv[1]));
    const std::string site = argv[2], domain = argv[3];
    const int users = std::atoi(argv[4]);
    const double rate = std::atof(argv[5]);
    const std::string crashedFile = argv[6];
    double talkMs = 5000, reconnectAtMs = -1;
    for (int i = 7; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--talk-ms") == 0)
            talkMs = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--reconnect-at") == 0)
            reconnectAtMs = std::atof(argv[i + 1]);
        else
            return Fail(std::string("unknown option ") + argv[i]);
    }
    if (users < 1 || rate <= 0)
        return Fail("USERS and RATE must be positive");

    Room room(site, users, rate);
    kivsim::SimAdminLink admin;
    if (!admin.Connect(port) || !room.Enter(port))
        return Fail("the users did not enter");
    if (admin.Command("wait " + site + " " + std::to_string(users + 1) + " 60000", 70000).empty())
        return Fail("the room did not fill");
    room.StartTalking();
    Sleep(static_cast<DWORD>(talkMs));

    // The crash: the service resets every connection and ends at once; it is gone once it takes
    // no connection.
    admin.Command("crash", 10000);
    const double crashed = NowMs();
    admin.Close();
    room.StopTalking();
    while (admin.Connect(port)) {
        admin.Close();
        if (NowMs() - crashed > kGiveUpMs)
            return Fail("the service did not end");
        Sleep(5);
    }
    FILE* mark = std::fopen(crashedFile.c_str(), "wb");
    if (!mark)
        return Fail("the crash could not be told");
    std::fclose(mark);

    bool reconnectPressed = reconnectAtMs < 0;
    double returned = 0;
    while (!returned) {
        if (NowMs() - crashed > kGiveUpMs)
            return Fail("the service did not return");
        if (!reconnectPressed && NowMs() - crashed >= reconnectAtMs) {
            HWND hub = FindWindowA(nullptr, kZCDispatcherWindowTitle);
            if (!hub || !PostMessageA(hub, ZM_DISCONNECT, 0, 0))
                return Fail("the user's Reconnect could not be pressed");
            reconnectPressed = true;
        }
        if (admin.Connect(port))
            returned = NowMs();
        else
            Sleep(5);
    }
    if (!reconnectPressed)
        return Fail("the service returned before the user's Reconnect");

    // The users come back from threads of their own, as other clients do meanwhile.
    std::atomic<double> usersBack{0};
    std::thread usersThread([&] {
        if (room.Enter(port)) {
            usersBack = NowMs();
            room.StartTalking();
        }
    });
    double siteBack = 0, domainBack = 0, usersListed = 0;
    while ((!siteBack || !domainBack || !usersListed) && NowMs() - returned < kGiveUpMs) {
        const std::vector<uint32_t> inSite = Owners(admin, site);
        const double now = NowMs();
        if (!siteBack && Has(inSite, kProgramOwner))
            siteBack = now;
        if (!domainBack && Has(Owners(admin, domain), kProgramOwner))
            domainBack = now;
        int present = 0;
        for (int i = 0; i < users; ++i)
            present += Has(inSite, kFirstUser + static_cast<uint32_t>(i)) ? 1 : 0;
        if (!usersListed && present == users)
            usersListed = now;
        Sleep(5);
    }
    usersThread.join();
    room.StopTalking();
    if (!siteBack || !domainBack)
        return Fail("the program did not come back into its rooms");
    if (!usersListed || !usersBack)
        return Fail("the virtual users did not come back");
    std::printf("outage_ms=%.1f\n", returned - crashed);
    std::printf("site_ms=%.1f\n", siteBack - returned);
    std::printf("domain_ms=%.1f\n", domainBack - returned);
    std::printf("program_ms=%.1f\n", (siteBack > domainBack ? siteBack : domainBack) - returned);
    std::printf("users_ms=%.1f\n", usersListed - returned);
    return 0;
}
