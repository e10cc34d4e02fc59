// User-interface threads: each runs its own message loop with its own framework state, and
// ends when its main window goes.
#pragma once

#include <windows.h>

namespace fw {

class FwWindow;

class FwThread {
public:
    FwThread() = default;
    virtual ~FwThread();
    FwThread(const FwThread&) = delete;
    FwThread& operator=(const FwThread&) = delete;

    // Starts the thread; with CREATE_SUSPENDED in flags it waits for Resume. False when the
    // thread could not be made.
    bool Start(int priority = THREAD_PRIORITY_NORMAL, unsigned stackSize = 0, DWORD flags = 0);
    DWORD Resume();
    HANDLE Handle() const { return m_handle; }
    DWORD ThreadId() const { return m_threadId; }
    // A handle of the thread that stays valid after the object has deleted itself; the
    // caller closes it.
    HANDLE DuplicateWaitHandle() const;

    FwWindow* MainWindow() const { return m_mainWindow; }
    void SetMainWindow(FwWindow* window) { m_mainWindow = window; }
    // The object deletes itself when its thread ends (the default).
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }
    // The auto-deleting thread's last use of its object, on the thread itself; the default
    // deletes it. An object that other threads may still hold lets go of it here instead.
    virtual void Delete();

    // The thread object of the calling thread, or null.
    static FwThread* Current();

    // On the new thread: false ends it at once (ExitInstance still runs).
    virtual bool InitInstance();
    // The message loop; the result is the exit code.
    virtual int Run();
    // After the loop, or after a failed InitInstance; the result is the thread's exit code.
    virtual int ExitInstance();
    // Sees each queued message after the window objects have passed on it, also messages
    // without a window; true takes it.
    virtual bool PreTranslateMessage(MSG* message);

protected:
    // Binds this object to the calling thread (the application does this for the main
    // thread).
    void BindToCurrentThread();
    int m_exitCode = 0;

private:
    static unsigned __stdcall ThreadMain(void* self);

    HANDLE m_handle = nullptr;
    DWORD m_threadId = 0;
    FwWindow* m_mainWindow = nullptr;
    bool m_autoDelete = true;
};

} // namespace fw
