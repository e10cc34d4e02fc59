// A re-entrant lock: a Win32 critical section on Windows, a recursive mutex natively.
#pragma once

class BCCriticalSection {
public:
    BCCriticalSection();
    ~BCCriticalSection();
    BCCriticalSection(const BCCriticalSection&) = delete;
    BCCriticalSection& operator=(const BCCriticalSection&) = delete;

    void Enter();
    void Leave();
    // Enters when no other thread holds the lock; false otherwise.
    bool TryEnter();

private:
    struct Impl;
    Impl* m_impl;
};

// Holds a critical section from construction to destruction, so every exception that passes
// leaves it released.
class BCLockGuard {
public:
    explicit BCLockGuard(BCCriticalSection* lock) : m_lock(lock) { m_lock->Enter(); }
    ~BCLockGuard() { m_lock->Leave(); }
    BCLockGuard(const BCLockGuard&) = delete;
    BCLockGuard& operator=(const BCLockGuard&) = delete;

private:
    BCCriticalSection* m_lock;
};
