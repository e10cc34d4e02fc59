#include "BCCriticalSection.h"

#ifdef _WIN32
#include <windows.h>

struct BCCriticalSection::Impl {
    CRITICAL_SECTION section;
};

BCCriticalSection::BCCriticalSection() : m_impl(new Impl) {
    InitializeCriticalSection(&m_impl->section);
}

BCCriticalSection::~BCCriticalSection() {
    DeleteCriticalSection(&m_impl->section);
    delete m_impl;
}

void BCCriticalSection::Enter() {
    EnterCriticalSection(&m_impl->section);
}

void BCCriticalSection::Leave() {
    LeaveCriticalSection(&m_impl->section);
}

bool BCCriticalSection::TryEnter() {
    return TryEnterCriticalSection(&m_impl->section) != 0;
}

#else
#include <mutex>

struct BCCriticalSection::Impl {
    std::recursive_mutex mutex;
};

BCCriticalSection::BCCriticalSection() : m_impl(new Impl) {}

BCCriticalSection::~BCCriticalSection() {
    delete m_impl;
}

void BCCriticalSection::Enter() {
    m_impl->mutex.lock();
}

void BCCriticalSection::Leave() {
    m_impl->mutex.unlock();
}

bool BCCriticalSection::TryEnter() {
    return m_impl->mutex.try_lock();
}
#endif
