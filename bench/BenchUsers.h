// Many virtual users of the simulator in a benchmark: brought up to the service several at once,
// and their sockets emptied on a thread of their own while they are in a room, so that the
// service does not forget them for what they leave unread.
#pragma once

#include "BenchClock.h"
#include "SimChatUser.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using BenchUsers = std::vector<std::unique_ptr<kivsim::SimChatUser>>;

// Serves every user, owners firstOwner on, on threads at once; "" when all were served, else
// which was not.
inline std::string BringUp(BenchUsers& users, uint16_t port, uint32_t firstOwner,
                           unsigned threads = 16) {
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::string why;
    std::vector<std::thread> running;
    for (unsigned t = 0; t < threads; ++t) {
        running.emplace_back([&] {
            for (size_t i; !failed && (i = next++) < users.size();) {
                if (!users[i]->Serve(port, firstOwner + static_cast<uint32_t>(i)) &&
                    !failed.exchange(true))
                    why = "user " + std::to_string(i) + " was not served";
            }
        });
    }
    for (std::thread& thread : running)
        thread.join();
    return why;
}

// Empties the users' sockets every everyMs; the users are touched under the lock only. The
// driver shares the program's wineserver, and asking it for every socket each millisecond would
// slow the program it measures.
class Discarder {
public:
    Discarder(BenchUsers& users, std::mutex& lock, double everyMs = 100)
        : m_users(users), m_lock(lock), m_everyMs(everyMs) {}
    ~Discarder() { Stop(); }
    Discarder(const Discarder&) = delete;
    Discarder& operator=(const Discarder&) = delete;
    void Start() {
        m_stop = false;
        m_thread = std::thread([this] { Run(); });
    }
    void Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void Run() {
        while (!m_stop) {
            const double started = NowMs();
            for (size_t i = 0; !m_stop; ++i) {
                std::lock_guard<std::mutex> hold(m_lock);
                if (i >= m_users.size())
                    break;
                m_users[i]->Discard();
            }
            Sleep(static_cast<DWORD>(std::max(0.0, m_everyMs - (NowMs() - started))));
        }
    }

    BenchUsers& m_users;
    std::mutex& m_lock;
    double m_everyMs;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
