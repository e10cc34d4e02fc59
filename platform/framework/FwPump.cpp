#include "FwPump.h"

#include "FwThread.h"
#include "FwThreadState.h"
#include "FwWindow.h"

namespace fw {

namespace {

// Whether the address lies in a module that is loaded now.
bool ModuleHolds(const void* address) {
    HMODULE module = nullptr;
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                  GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCSTR>(address), &module) != FALSE;
}

} // namespace

void FwPump::StorePending(std::exception_ptr exception) {
    FwThreadState& state = FwCurrentThreadState();
    if (!state.pending)
        state.pending = exception;
}

bool FwPump::HasPending() {
    return static_cast<bool>(FwCurrentThreadState().pending);
}

void FwPump::RethrowPending() {
    FwThreadState& state = FwCurrentThreadState();
    if (state.pending) {
        std::exception_ptr exception = state.pending;
        state.pending = nullptr;
        std::rethrow_exception(exception);
    }
}

bool FwPump::PreTranslate(MSG& message) {
    for (HWND window = message.hwnd; window;) {
        FwWindow* object = FwWindow::FromHandlePermanent(window);
        if (object && object->PreTranslateMessage(&message))
            return true;
        // A window object of another module (a library's modeless dialog on this loop).
        auto* hook = static_cast<const FwTranslateHook*>(GetPropA(window, kFwTranslateProp));
        if (hook && hook != FwWindow::OwnTranslateHook()) {
            if (!ModuleHolds(hook))
                RemovePropA(window, kFwTranslateProp); // its module is gone
            else if (hook->call(window, &message))
                return true;
        }
        if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
            break;
        window = GetParent(window);
    }
    FwThread* thread = FwCurrentThreadState().thread;
    return thread && thread->PreTranslateMessage(&message);
}

namespace {

// No window translates a timer or a paint, and the walk up a window's parents reads a window
// property at each (a server call under Wine): idle ticks skip it.
bool MayTranslate(UINT message) {
    return message != WM_TIMER && message != WM_PAINT;
}

} // namespace

void FwPump::Dispatch(MSG& message) {
    if (!MayTranslate(message.message) || !PreTranslate(message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    RethrowPending();
}

int FwPump::Run() {
    RethrowPending();
    MSG message;
    for (;;) {
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0)
            return static_cast<int>(message.wParam);
        if (got == -1)
            return -1;
        Dispatch(message);
    }
}

bool FwPump::RunModal(HWND dialog, HWND owner, const bool& ended) {
    bool idle = true;
    MSG message;
    // A dialog whose window went without being ended ends the loop too.
    while (!ended && IsWindow(dialog)) {
        if (idle && !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (owner)
                SendMessageA(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
            idle = false;
            RethrowPending();
            continue;
        }
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (got == -1)
            return false;
        Dispatch(message);
        // A new idle time begins once the queue has been emptied again.
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE))
            idle = true;
    }
    return true;
}

} // namespace fw
