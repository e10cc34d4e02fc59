#include "FwPump.h"

#include "FwThread.h"
#include "FwThreadState.h"
#include "FwTrace.h"
#include "FwWindow.h"

namespace fw {

namespace {

// The loaded module whose image holds the address, or null.
HMODULE ModuleAt(const void* address) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(address), &module))
        return nullptr;
    return module;
}

// Whether the window's hook is still that of the module that set it: the hook lies wholly in a
// loaded module, names that module, holds the window's stamp and calls into the module. Its
// bytes are read only once they are known to lie in a loaded image; a module loaded since
// where a freed one lay fails the name or the stamp.
bool HookOfLoadedModule(const FwTranslateHook* hook, HANDLE stamp) {
    HMODULE module = ModuleAt(hook);
    if (!module || ModuleAt(reinterpret_cast<const char*>(hook + 1) - 1) != module)
        return false;
    return hook->module == module && reinterpret_cast<HANDLE>(hook->stamp) == stamp &&
           ModuleAt(reinterpret_cast<const void*>(hook->call)) == module;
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
            if (!HookOfLoadedModule(hook, GetPropA(window, kFwTranslateStampProp))) {
                RemovePropA(window, kFwTranslateProp); // its module is gone
                RemovePropA(window, kFwTranslateStampProp);
            } else if (hook->call(window, &message)) {
                return true;
            }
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

namespace {

// A queued message in the trace: what it was, for which window, and how long it took.
void TraceQueued(const MSG& message, LARGE_INTEGER begun) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    char name[64] = "";
    if (message.hwnd)
        GetClassNameA(message.hwnd, name, sizeof name);
    Trace("queued 0x%04x to %s (%p, id %d) wParam %lu: %.2f ms", message.message, name,
          static_cast<void*>(message.hwnd), message.hwnd ? GetDlgCtrlID(message.hwnd) : 0,
          static_cast<unsigned long>(message.wParam),
          static_cast<double>(now.QuadPart - begun.QuadPart) * 1000.0 /
              static_cast<double>(frequency.QuadPart));
}

} // namespace

void FwPump::Dispatch(MSG& message) {
    LARGE_INTEGER begun = {};
    const bool traced = TraceOn();
    if (traced)
        QueryPerformanceCounter(&begun);
    if (!MayTranslate(message.message) || !PreTranslate(message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (traced)
        TraceQueued(message, begun);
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
