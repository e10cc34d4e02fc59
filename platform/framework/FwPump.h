// The message loops of the framework: the thread's loop and modal loops. Each offers a
// message to the window objects on its way (pre-translation) before it is dispatched, and
// re-throws an exception that a callback caught, once the dispatch has returned.
#pragma once

#include <windows.h>

#include <exception>

namespace fw {

class FwPump {
public:
    // Runs until WM_QUIT; returns its exit code.
    static int Run();
    // Runs until `ended` is set or the dialog's window is gone. While the queue is empty the owner
    // gets WM_ENTERIDLE(MSGF_DIALOGBOX, dialog). Returns false when WM_QUIT arrived, which is
    // posted again for the outer loop.
    static bool RunModal(HWND dialog, HWND owner, const bool& ended);

    // The pre-translation walk: from the message's window up to its top-level window, then
    // the thread object.
    static bool PreTranslate(MSG& message);

    // Keeps the first exception of this thread until a framework loop re-throws it.
    static void StorePending(std::exception_ptr exception);
    static bool HasPending();
    static void RethrowPending();

private:
    static void Dispatch(MSG& message);
};

} // namespace fw
