// The lock that every frame and private chat of the system takes, inside a user's own lock,
// while it rewrites a user from a user information record: the named mutex
// "TavelonUserInfoMutex" on Windows, a lock of the process natively.
#pragma once

#include <cstdint>
#include <string>

class ZCUserInfoMutex {
public:
    // A system-wide name: another process can hold it, so no wait may be endless.
    static constexpr uint32_t kWaitMilliseconds = 2000;

    static constexpr char kName[] = "TavelonUserInfoMutex";

    // Another name only for tests, which must not hold the system's mutex that long.
    explicit ZCUserInfoMutex(const char* name = kName);
    ~ZCUserInfoMutex();
    ZCUserInfoMutex(const ZCUserInfoMutex&) = delete;
    ZCUserInfoMutex& operator=(const ZCUserInfoMutex&) = delete;

    // False when the mutex could not be had within kWaitMilliseconds (or does not exist).
    bool Wait();
    void Release();

private:
    struct Impl;
    Impl* m_impl;
};

// Holds the mutex from a successful wait to the end of the scope.
class ZCUserInfoMutexLock {
public:
    explicit ZCUserInfoMutexLock(ZCUserInfoMutex* mutex)
        : m_mutex(mutex && mutex->Wait() ? mutex : nullptr) {}
    ~ZCUserInfoMutexLock() {
        if (m_mutex)
            m_mutex->Release();
    }
    ZCUserInfoMutexLock(const ZCUserInfoMutexLock&) = delete;
    ZCUserInfoMutexLock& operator=(const ZCUserInfoMutexLock&) = delete;
    bool Held() const { return m_mutex != nullptr; }

private:
    ZCUserInfoMutex* m_mutex;
};
