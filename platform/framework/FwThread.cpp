#include "FwThread.h"

#include "FwPump.h"
#include "FwThreadState.h"

#include <process.h>

namespace fw {

FwThread::~FwThread() {
    if (m_handle)
        CloseHandle(m_handle);
    // The thread it ran on goes on without it: its loops must not ask a deleted object.
    FwThreadState* state = FwExistingThreadState();
    if (state && state->thread == this)
        state->thread = nullptr;
}

FwThread* FwThread::Current() {
    return FwCurrentThreadState().thread;
}

void FwThread::BindToCurrentThread() {
    FwCurrentThreadState().thread = this;
    m_threadId = GetCurrentThreadId();
}

bool FwThread::Start(int priority, unsigned stackSize, DWORD flags) {
    if (m_handle)
        return false;
    unsigned id = 0;
    uintptr_t handle = _beginthreadex(nullptr, stackSize, &ThreadMain, this, CREATE_SUSPENDED, &id);
    if (!handle)
        return false;
    m_handle = reinterpret_cast<HANDLE>(handle);
    m_threadId = id;
    SetThreadPriority(m_handle, priority);
    if (!(flags & CREATE_SUSPENDED))
        ResumeThread(m_handle);
    return true;
}

DWORD FwThread::Resume() {
    return m_handle ? ResumeThread(m_handle) : static_cast<DWORD>(-1);
}

HANDLE FwThread::DuplicateWaitHandle() const {
    HANDLE copy = nullptr;
    if (m_handle)
        DuplicateHandle(GetCurrentProcess(), m_handle, GetCurrentProcess(), &copy, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
    return copy;
}

unsigned __stdcall FwThread::ThreadMain(void* self) {
    FwThread* thread = static_cast<FwThread*>(self);
    thread->BindToCurrentThread();
    int code = 0;
    try {
        if (thread->InitInstance())
            thread->m_exitCode = thread->Run();
    } catch (...) {
        // Nothing may leave the thread's entry; the loop's end is the thread's end.
    }
    try {
        code = thread->ExitInstance();
    } catch (...) {
        code = -1;
    }
    FwCurrentThreadState().thread = nullptr;
    if (thread->m_autoDelete) {
        try {
            thread->Delete();
        } catch (...) {
            // Nothing may leave the thread's entry.
        }
    }
    FwReleaseThreadState();
    return static_cast<unsigned>(code);
}

void FwThread::Delete() {
    delete this;
}

bool FwThread::InitInstance() {
    return false;
}

int FwThread::Run() {
    return FwPump::Run();
}

int FwThread::ExitInstance() {
    return m_exitCode;
}

bool FwThread::PreTranslateMessage(MSG*) {
    return false;
}

} // namespace fw
