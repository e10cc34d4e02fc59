// kivqelwnd.dll: thread support of the rich-text chat library. Each window wrapper made on a
// thread calls KivQel_InitThread once and KivQel_UninitThread once when it ends; the calls
// nest. The first on a thread starts OLE there (the RichEdit's clipboard and drag and drop
// use it), the last ends it again when the first started it.
#include <windows.h>
#include <ole2.h>

namespace {

struct ThreadState {
    LONG count = 0;
    bool startedOle = false;
};
thread_local ThreadState t_state;

} // namespace

extern "C" {

void WINAPI KivQel_InitThread() {
    if (t_state.count++ == 0)
        t_state.startedOle = SUCCEEDED(OleInitialize(nullptr));
}

void WINAPI KivQel_UninitThread() {
    if (t_state.count == 0)
        return; // more ends than starts: nothing to end
    if (--t_state.count == 0 && t_state.startedOle) {
        t_state.startedOle = false;
        OleUninitialize();
    }
}

// How many starts on this thread have not ended yet.
LONG WINAPI KivQel_ThreadCount() {
    return t_state.count;
}

} // extern "C"
