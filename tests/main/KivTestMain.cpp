// GoogleTest's main, which waits before the program ends until every thread of the process has
// started. Under Wine a process that ends while one of its threads is still being started can
// die of a segmentation fault on its way out, every case passed: GoogleTest starts a thread for
// the thread-local values of a thread's first trace (SCOPED_TRACE), and a short case ends the
// program just after.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

namespace {

// The ids of the threads that have started and not ended; 0 is a free place.
constexpr int kPlaces = 1024;
volatile LONG g_running[kPlaces];

void NTAPI OnThread(PVOID, DWORD reason, PVOID) {
    const LONG id = static_cast<LONG>(GetCurrentThreadId());
    const bool attach = reason == DLL_THREAD_ATTACH;
    if (!attach && reason != DLL_THREAD_DETACH)
        return;
    // A starting thread takes a free place, an ending one frees its own.
    const LONG from = attach ? 0 : id, to = attach ? id : 0;
    for (volatile LONG& place : g_running) {
        if (InterlockedCompareExchange(&place, to, from) == from)
            return;
    }
}

// The loader calls it on each new thread once the thread runs code, and as a thread ends.
__attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK kOnThread = OnThread;

bool Running(DWORD id) {
    for (const volatile LONG& place : g_running) {
        if (static_cast<DWORD>(place) == id)
            return true;
    }
    return false;
}

// Whether each other thread of the process has started (and not begun to end).
bool EveryThreadRunning() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return true;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    bool all = true;
    for (BOOL more = Thread32First(snapshot, &entry); more && all;
         more = Thread32Next(snapshot, &entry)) {
        all = entry.th32OwnerProcessID != GetCurrentProcessId() ||
              entry.th32ThreadID == GetCurrentThreadId() || Running(entry.th32ThreadID);
    }
    CloseHandle(snapshot);
    return all;
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // A thread that neither starts nor ends within this is not waited for.
    const DWORD begin = GetTickCount();
    while (!EveryThreadRunning() && GetTickCount() - begin < 10000)
        Sleep(1);
    return result;
}
