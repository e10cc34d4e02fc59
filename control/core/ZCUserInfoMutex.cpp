#include "ZCUserInfoMutex.h"

#ifdef _WIN32
#include <windows.h>

struct ZCUserInfoMutex::Impl {
    HANDLE handle = nullptr;
};

ZCUserInfoMutex::ZCUserInfoMutex(const char* name) : m_impl(new Impl) {
    m_impl->handle = CreateMutexA(nullptr, FALSE, name);
}

ZCUserInfoMutex::~ZCUserInfoMutex() {
    if (m_impl->handle)
        CloseHandle(m_impl->handle);
    delete m_impl;
}

bool ZCUserInfoMutex::Wait() {
    if (!m_impl->handle)
        return false;
    // An owner that ended without releasing leaves the mutex to us, abandoned but ours.
    DWORD result = WaitForSingleObject(m_impl->handle, kWaitMilliseconds);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

void ZCUserInfoMutex::Release() {
    ReleaseMutex(m_impl->handle);
}

#else
#include <chrono>
#include <map>
#include <mutex>

// One lock per name for every object, as every handle of a named mutex is one mutex.
struct ZCUserInfoMutex::Impl {
    std::recursive_timed_mutex& mutex;
};

namespace {
std::recursive_timed_mutex& TheProcessMutex(const std::string& name) {
    static std::mutex guard;
    static std::map<std::string, std::recursive_timed_mutex> mutexes;
    std::lock_guard<std::mutex> lock(guard);
    return mutexes[name];
}
} // namespace

ZCUserInfoMutex::ZCUserInfoMutex(const char* name)
    : m_impl(new Impl{TheProcessMutex(name ? name : kName)}) {}

ZCUserInfoMutex::~ZCUserInfoMutex() {
    delete m_impl;
}

bool ZCUserInfoMutex::Wait() {
    return m_impl->mutex.try_lock_for(std::chrono::milliseconds(kWaitMilliseconds));
}

void ZCUserInfoMutex::Release() {
    m_impl->mutex.unlock();
}
#endif
