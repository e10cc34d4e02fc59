#include "FwWindow.h"

#include "FwMenu.h"
#include "FwModule.h"
#include "FwPump.h"
#include "FwThread.h"
#include "FwThreadState.h"
#include "FwTrace.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fw {

namespace {

// The objects this module's framework bound, by window. Every message looks its window up: a
// table of the module's own answers at once, where a window property would cost a call into
// the system each time. Never destroyed, as windows may outlive the module's static objects.
class BoundWindows {
public:
    BoundWindows() { InitializeCriticalSection(&m_lock); }
    void Set(HWND window, FwWindow* object) {
        Guard guard(m_lock);
        m_objects[window] = object;
    }
    void Remove(HWND window, const FwWindow* object) {
        Guard guard(m_lock);
        auto it = m_objects.find(window);
        if (it != m_objects.end() && it->second == object)
            m_objects.erase(it);
    }
    FwWindow* Find(HWND window) {
        Guard guard(m_lock);
        auto it = m_objects.find(window);
        return it == m_objects.end() ? nullptr : it->second;
    }
    std::vector<HWND> Windows() {
        Guard guard(m_lock);
        std::vector<HWND> windows;
        for (const auto& entry : m_objects)
            windows.push_back(entry.first);
        return windows;
    }

private:
    class Guard {
    public:
        explicit Guard(CRITICAL_SECTION& lock) : m_lock(lock) { EnterCriticalSection(&m_lock); }
        ~Guard() { LeaveCriticalSection(&m_lock); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        CRITICAL_SECTION& m_lock;
    };
    CRITICAL_SECTION m_lock;
    std::unordered_map<HWND, FwWindow*> m_objects;
};

void Restep(FwThreadState& state);

BoundWindows& Bound() {
    static BoundWindows* table = new BoundWindows();
    return *table;
}

FwWindow* BoundObject(HWND window) {
    return window ? Bound().Find(window) : nullptr;
}

} // namespace

LRESULT FwNeutralResult(HWND window, UINT message) {
    switch (message) {
    case WM_NCCREATE:
        return FALSE;
    case WM_CREATE:
        return -1;
    case WM_PAINT:
        ValidateRect(window, nullptr);
        return 0;
    default:
        return 0;
    }
}

FwWindow::~FwWindow() {
    if (m_deletePending) { // deleted otherwise meanwhile
        if (FwThreadState* state = FwExistingThreadState()) {
            std::vector<FwWindow*>& waiting = state->deleteAfterMessage;
            waiting.erase(std::remove(waiting.begin(), waiting.end(), this), waiting.end());
        }
    }
    if (!m_bound)
        return;
    HWND window = m_hwnd;
    bool owned = m_owned;
    Unbind();
    if (owned && ::IsWindow(window))
        ::DestroyWindow(window);
}

WNDPROC FwWindow::FrameworkProc() {
    return &FrameworkWndProc;
}

FwWindow* FwWindow::FromHandlePermanent(HWND window) {
    FwWindow* object = BoundObject(window);
    if (!object || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return nullptr;
    return object;
}

LRESULT CALLBACK FwWindow::FrameworkWndProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    FwWindow* object = BoundObject(window);
    if (!object)
        return DefWindowProcA(window, message, wParam, lParam);
    FwThreadState& state = FwCurrentThreadState();
    ++state.messageDepth;
    LARGE_INTEGER begun = {};
    if (TraceOn())
        QueryPerformanceCounter(&begun);
    LRESULT result = object->Receive(message, wParam, lParam);
    if (TraceOn()) {
        LARGE_INTEGER now, frequency;
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        const double ms = static_cast<double>(now.QuadPart - begun.QuadPart) * 1000.0 /
                          static_cast<double>(frequency.QuadPart);
        if (ms >= 1.0) {
            char name[64] = "";
            GetClassNameA(window, name, sizeof name);
            Trace("  message 0x%04x to %s (%p) depth %d: %.2f ms", message, name,
                  static_cast<void*>(window), state.messageDepth, ms);
        }
    }
    if (message == WM_NCDESTROY)
        object->OnLastMessage();
    // A window destroyed by one of its own handlers (a close, a Cancel button) gets its last
    // message while that handler still runs: the object must outlive the handler.
    if (object->m_lastMessageSeen && object->m_receiving == 0)
        object->FinishNcDestroy(); // may delete the object
    if (state.messageDepth == 1)
        DeleteWaiting(state);
    --state.messageDepth;
    return result;
}

void FwWindow::DeleteAfterMessage() {
    FwThreadState* state = FwExistingThreadState();
    if (!state || state->messageDepth == 0) {
        delete this;
        return;
    }
    if (m_deletePending)
        return;
    m_deletePending = true;
    state->deleteAfterMessage.push_back(this);
}

// Runs with the depth still counting the outermost message: the windows that the deletions
// destroy do not start another round.
void FwWindow::DeleteWaiting(FwThreadState& state) {
    while (!state.deleteAfterMessage.empty()) {
        FwWindow* object = state.deleteAfterMessage.back();
        state.deleteAfterMessage.pop_back();
        object->m_deletePending = false;
        delete object;
    }
}

LRESULT FwWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    MSG saved = m_current;
    m_current = MSG{m_hwnd, message, wParam, lParam, 0, {0, 0}};
    ++m_receiving;
    LRESULT result;
    try {
        result = WindowProc(message, wParam, lParam);
    } catch (...) {
        FwPump::StorePending(std::current_exception());
        result = FwNeutralResult(m_hwnd, message);
    }
    --m_receiving;
    m_current = saved;
    return result;
}

void FwWindow::OnLastMessage() {
    LeaveSharedTimers(m_hwnd, 0, true);
    Unbind();
    m_lastMessageSeen = true;
    FwThreadState& state = FwCurrentThreadState();
    if (state.thread && state.thread->MainWindow() == this) {
        state.thread->SetMainWindow(nullptr);
        PostQuitMessage(0);
    }
}

void FwWindow::FinishNcDestroy() {
    m_lastMessageSeen = false;
    if (m_inCreate)
        return; // the creator still owns the object and learns of the failure
    try {
        PostNcDestroy();
    } catch (...) {
        FwPump::StorePending(std::current_exception());
    }
}

void FwWindow::Bind(HWND window) {
    m_hwnd = window;
    m_bound = true;
    m_lastMessageSeen = false; // a new window: the last one's end is no longer awaited
    Bound().Set(window, this);
    const FwTranslateHook* hook = OwnTranslateHook();
    SetPropA(window, kFwTranslateProp, const_cast<FwTranslateHook*>(hook));
    SetPropA(window, kFwTranslateStampProp, reinterpret_cast<HANDLE>(hook->stamp));
    WNDPROC current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    if (current != &FrameworkWndProc) {
        m_prevProc = current;
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWndProc));
    } else {
        m_prevProc = nullptr;
    }
    PreSubclassWindow();
}

void FwWindow::Unbind() {
    if (!m_bound)
        return;
    if (m_prevProc &&
        reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hwnd, GWLP_WNDPROC)) == &FrameworkWndProc)
        SetWindowLongPtrA(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_prevProc));
    Bound().Remove(m_hwnd, this);
    if (GetPropA(m_hwnd, kFwTranslateProp) == OwnTranslateHook()) {
        RemovePropA(m_hwnd, kFwTranslateProp);
        RemovePropA(m_hwnd, kFwTranslateStampProp);
    }
    // Ticks for a window without its object would reach whatever procedure it has now.
    FwThreadState* state = FwExistingThreadState();
    if (state && !state->sharedTimers.empty())
        LeaveSharedTimers(m_hwnd, 0, true);
    m_hwnd = nullptr;
    m_prevProc = nullptr;
    m_bound = false;
    m_owned = false;
}

LRESULT CALLBACK FwWindow::CreateHook(int code, WPARAM wParam, LPARAM lParam) {
    FwThreadState& state = FwCurrentThreadState();
    if (code == HCBT_CREATEWND && state.creating) {
        FwWindow* object = state.creating;
        state.creating = nullptr;
        try {
            object->Bind(reinterpret_cast<HWND>(wParam));
        } catch (...) {
            FwPump::StorePending(std::current_exception());
        }
    }
    return CallNextHookEx(state.createHook, code, wParam, lParam);
}

void FwWindow::BeginCreate(FwWindow* object, FwWindow** previous) {
    FwThreadState& state = FwCurrentThreadState();
    *previous = state.creating;
    state.creating = object;
    if (state.createDepth++ == 0)
        state.createHook = SetWindowsHookExA(WH_CBT, &CreateHook, nullptr, GetCurrentThreadId());
}

void FwWindow::EndCreate(FwWindow* previous) {
    FwThreadState& state = FwCurrentThreadState();
    state.creating = previous;
    if (--state.createDepth == 0 && state.createHook) {
        UnhookWindowsHookEx(state.createHook);
        state.createHook = nullptr;
    }
}

bool FwWindow::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style,
                        const RECT& rect, HWND parentOrOwner, UINT_PTR idOrMenu, void* param) {
    if (m_hwnd)
        return false;
    CREATESTRUCTA create = {};
    create.dwExStyle = exStyle;
    create.lpszClass = className;
    create.lpszName = title;
    create.style = style;
    create.x = rect.left;
    create.y = rect.top;
    create.cx = rect.right - rect.left;
    create.cy = rect.bottom - rect.top;
    create.hwndParent = parentOrOwner;
    create.hMenu = reinterpret_cast<HMENU>(idOrMenu);
    create.hInstance = FwModule::Instance();
    create.lpCreateParams = param;
    if (!PreCreateWindow(create))
        return false;
    FwWindow* previous = nullptr;
    BeginCreate(this, &previous);
    m_inCreate = true;
    HWND window = CreateWindowExA(create.dwExStyle, create.lpszClass, create.lpszName, create.style,
                                  create.x, create.y, create.cx, create.cy, create.hwndParent,
                                  create.hMenu, create.hInstance, create.lpCreateParams);
    m_inCreate = false;
    EndCreate(previous);
    if (!window) {
        Unbind();
        return false;
    }
    if (!m_bound) // a creation the hook did not see
        Bind(window);
    m_owned = true;
    return true;
}

bool FwWindow::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, HWND parent,
                      UINT id) {
    return CreateEx(0, className, title, style | WS_CHILD, rect, parent, id);
}

bool FwWindow::Subclass(HWND window) {
    if (m_hwnd || !window || !::IsWindow(window) || BoundObject(window))
        return false;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId())
        return false;
    Bind(window);
    return true;
}

bool FwWindow::SubclassDlgItem(int id, HWND parent) {
    return Subclass(::GetDlgItem(parent, id));
}

bool FwWindow::Unsubclass() {
    if (!m_bound || m_owned)
        return false;
    if (m_prevProc &&
        reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hwnd, GWLP_WNDPROC)) != &FrameworkWndProc)
        return false;
    Unbind();
    return true;
}

void FwWindow::Attach(HWND window) {
    if (!m_bound)
        m_hwnd = window;
}

HWND FwWindow::Detach() {
    if (m_bound)
        return nullptr;
    HWND window = m_hwnd;
    m_hwnd = nullptr;
    return window;
}

bool FwWindow::DestroyWindow() {
    HWND window = m_hwnd; // the object may be gone when the call returns
    return window && ::DestroyWindow(window) != FALSE;
}

bool FwWindow::PreTranslateMessage(MSG*) {
    return false;
}

namespace {

// Tells this load of the module from another module, or another load of it, at the same place.
UINT_PTR DrawStamp() {
    LARGE_INTEGER counter = {};
    QueryPerformanceCounter(&counter);
    uint64_t value = static_cast<uint64_t>(counter.QuadPart) ^
                     (static_cast<uint64_t>(GetCurrentProcessId()) << 32) ^
                     reinterpret_cast<uintptr_t>(FwModule::Instance());
    value *= 0x9E3779B97F4A7C15ull; // spreads the counter's changing low bits
    const auto stamp = static_cast<UINT_PTR>(value ^ (value >> 32));
    return stamp ? stamp : 1;
}

} // namespace

const FwTranslateHook* FwWindow::OwnTranslateHook() {
    static const FwTranslateHook hook = {&TranslateThunk, FwModule::Instance(), DrawStamp()};
    return &hook;
}

BOOL FwWindow::TranslateThunk(HWND window, MSG* message) {
    try {
        FwWindow* object = FromHandlePermanent(window);
        return object && object->PreTranslateMessage(message) ? TRUE : FALSE;
    } catch (...) {
        FwPump::StorePending(std::current_exception());
        return FALSE;
    }
}

void FwWindow::ReleaseAllWindows() {
    // The module's own: made by its objects or in its name. A window of other code that an
    // object only subclassed stays, without the subclass.
    for (HWND window : Bound().Windows()) {
        const FwWindow* object = FromHandlePermanent(window);
        if (object && ::IsWindow(window) && !(GetWindowLongA(window, GWL_STYLE) & WS_CHILD) &&
            (object->m_owned || reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(
                                    window, GWLP_HINSTANCE)) == FwModule::Instance()))
            ::DestroyWindow(window);
    }
    // Windows of other code that objects of this module subclassed, and any on another thread.
    for (HWND window : Bound().Windows()) {
        if (FwWindow* object = BoundObject(window))
            object->Unbind();
    }
    // What is left of this thread's aligned timers: those of windows only wrapped.
    if (FwThreadState* state = FwExistingThreadState()) {
        state->sharedTimers.clear();
        Restep(*state);
    }
}

std::string FwWindow::RegisterAnonymousClass(UINT style, HCURSOR cursor, HBRUSH background,
                                             HICON icon) {
    char name[96];
    std::snprintf(name, sizeof name, "Fw:%p:%x:%p:%p:%p", static_cast<void*>(FwModule::Instance()),
                  style, static_cast<void*>(cursor), static_cast<void*>(background),
                  static_cast<void*>(icon));
    WNDCLASSA existing;
    if (!GetClassInfoA(FwModule::Instance(), name, &existing)) {
        WNDCLASSA windowClass = {};
        windowClass.style = style;
        windowClass.lpfnWndProc = &FrameworkWndProc;
        windowClass.hInstance = FwModule::Instance();
        windowClass.hCursor = cursor;
        windowClass.hbrBackground = background;
        windowClass.hIcon = icon;
        windowClass.lpszClassName = name;
        // Another thread may have registered it meanwhile.
        if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return std::string();
    }
    return name;
}

ATOM FwWindow::RegisterNamedClass(LPCSTR name, UINT style, HICON icon, HCURSOR cursor,
                                  HBRUSH background) {
    WNDCLASSA windowClass = {};
    windowClass.style = style;
    windowClass.lpfnWndProc = &FrameworkWndProc;
    windowClass.hInstance = FwModule::Instance();
    windowClass.hIcon = icon;
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass);
}

bool FwWindow::UnregisterNamedClass(LPCSTR name) {
    return UnregisterClassA(name, FwModule::Instance()) != FALSE;
}

LRESULT FwWindow::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_hwnd, message, wParam, lParam);
}

bool FwWindow::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageA(m_hwnd, message, wParam, lParam) != FALSE;
}

std::string FwWindow::GetText() const {
    int length = GetWindowTextLengthA(m_hwnd);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(m_hwnd, &text[0], length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

void FwWindow::SetText(const std::string& text) {
    SetWindowTextA(m_hwnd, text.c_str());
}

RECT FwWindow::GetClientRect() const {
    RECT rect = {};
    ::GetClientRect(m_hwnd, &rect);
    return rect;
}

RECT FwWindow::GetWindowRect() const {
    RECT rect = {};
    ::GetWindowRect(m_hwnd, &rect);
    return rect;
}

bool FwWindow::MoveWindow(const RECT& rect, bool repaint) {
    return ::MoveWindow(m_hwnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        repaint) != FALSE;
}

bool FwWindow::SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hwnd, after, x, y, cx, cy, flags) != FALSE;
}

namespace {

// Milliseconds on the performance counter, which the system's timers keep pace with.
uint64_t NowMs() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<uint64_t>(counter.QuadPart) * 1000 /
           static_cast<uint64_t>(frequency.QuadPart);
}

// The next multiple of the period after now. The system makes a wait shorter than its minimum
// longer, which would put a timer off its step: such a multiple is passed over.
uint64_t NextMultiple(uint64_t now, UINT period) {
    const uint64_t next = (now / period + 1) * period;
    return next - now < USER_TIMER_MINIMUM ? next + period : next;
}

UINT WaitToStep(UINT period) {
    const uint64_t now = NowMs();
    return static_cast<UINT>(NextMultiple(now, period) - now);
}

bool IsMember(const FwSharedTimer& timer, HWND window, UINT_PTR id) {
    for (const auto& member : timer.members) {
        if (member.first == window && member.second == id)
            return true;
    }
    return false;
}

void CALLBACK SharedTimerTick(HWND, UINT, UINT_PTR system, DWORD);

// Starts the thread timer again when the step that divides every period has changed.
void Restep(FwThreadState& state) {
    UINT step = 0;
    for (const FwSharedTimer& timer : state.sharedTimers)
        step = std::gcd(step, timer.period);
    FwSharedStep& current = state.sharedStep;
    if (step == current.period && current.system)
        return;
    if (current.system)
        ::KillTimer(nullptr, current.system);
    current = FwSharedStep();
    if (step == 0)
        return;
    current.system = ::SetTimer(nullptr, 0, WaitToStep(step), &SharedTimerTick);
    if (current.system)
        current.period = step;
}

void CALLBACK SharedTimerTick(HWND, UINT, UINT_PTR system, DWORD) {
    FwThreadState& state = FwCurrentThreadState();
    FwSharedStep& step = state.sharedStep;
    if (system != step.system) {
        ::KillTimer(nullptr, system);
        return;
    }
    if (step.first) {
        // From this tick on, the step itself: the ticks stay on its multiples.
        UINT_PTR next = ::SetTimer(nullptr, 0, step.period, &SharedTimerTick);
        if (next) {
            ::KillTimer(nullptr, system);
            step.system = next;
            step.first = false;
        }
    }
    // A tick serves the multiples nearest to it, so a late one still ticks what was due.
    const uint64_t reach = NowMs() + step.period / 2;
    std::vector<std::pair<UINT, std::pair<HWND, UINT_PTR>>> due;
    for (FwSharedTimer& timer : state.sharedTimers) {
        if (timer.due > reach)
            continue;
        while (timer.due <= reach)
            timer.due += timer.period;
        for (const auto& member : timer.members)
            due.emplace_back(timer.period, member);
    }
    // The windows' handlers may set and kill timers: each member is looked up again.
    for (const auto& [period, member] : due) {
        std::vector<FwSharedTimer>& timers = state.sharedTimers;
        auto now = std::find_if(timers.begin(), timers.end(),
                                [&](const FwSharedTimer& t) { return t.period == period; });
        if (now != timers.end() && IsMember(*now, member.first, member.second))
            ::SendMessageA(member.first, WM_TIMER, member.second, 0);
    }
}

} // namespace

bool FwWindow::LeaveSharedTimers(HWND window, UINT_PTR id, bool all) {
    bool left = false;
    FwThreadState& state = FwCurrentThreadState();
    std::vector<FwSharedTimer>& timers = state.sharedTimers;
    for (auto timer = timers.begin(); timer != timers.end();) {
        auto& members = timer->members;
        auto gone = std::remove_if(members.begin(), members.end(), [&](const auto& member) {
            return member.first == window && (all || member.second == id);
        });
        left = left || gone != members.end();
        members.erase(gone, members.end());
        timer = members.empty() ? timers.erase(timer) : timer + 1;
    }
    if (left)
        Restep(state);
    return left;
}

UINT_PTR FwWindow::SetTimer(UINT_PTR id, UINT milliseconds) {
    LeaveSharedTimers(m_hwnd, id, false);
    return ::SetTimer(m_hwnd, id, milliseconds, nullptr);
}

UINT_PTR FwWindow::SetAlignedTimer(UINT_PTR id, UINT milliseconds) {
    if (milliseconds == 0 || !m_hwnd)
        return SetTimer(id, milliseconds);
    ::KillTimer(m_hwnd, id);
    LeaveSharedTimers(m_hwnd, id, false);
    FwThreadState& state = FwCurrentThreadState();
    std::vector<FwSharedTimer>& timers = state.sharedTimers;
    auto timer = std::find_if(timers.begin(), timers.end(),
                              [&](const FwSharedTimer& t) { return t.period == milliseconds; });
    if (timer == timers.end()) {
        FwSharedTimer made;
        made.period = milliseconds;
        made.due = NextMultiple(NowMs(), milliseconds);
        timers.push_back(std::move(made));
        timer = timers.end() - 1;
    }
    timer->members.emplace_back(m_hwnd, id);
    Restep(state);
    if (!state.sharedStep.system) {
        LeaveSharedTimers(m_hwnd, id, false);
        return 0;
    }
    return id ? id : 1;
}

bool FwWindow::KillTimer(UINT_PTR id) {
    bool shared = LeaveSharedTimers(m_hwnd, id, false);
    bool plain = ::KillTimer(m_hwnd, id) != FALSE;
    return shared || plain;
}

bool FwQueuedWork::Request() {
    if (m_waiting)
        return true;
    HWND window = m_window.Handle();
    // No window would post to the thread, where no window's handler sees it.
    m_waiting = window && ::PostMessageA(window, m_message, 0, 0) != FALSE;
    if (!m_waiting)
        m_work();
    return m_waiting;
}

void FwQueuedWork::Arrived() {
    // Cleared first: the work may ask for itself again.
    if (!std::exchange(m_waiting, false))
        return;
    m_work();
}

void FwWindow::SetOwner(HWND owner) {
    SetWindowLongPtrA(m_hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

void FwWindow::SetFont(HFONT font, bool redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

HFONT FwWindow::GetFont() const {
    return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
}

DWORD FwWindow::GetStyle() const {
    return static_cast<DWORD>(GetWindowLongA(m_hwnd, GWL_STYLE));
}

DWORD FwWindow::GetExStyle() const {
    return static_cast<DWORD>(GetWindowLongA(m_hwnd, GWL_EXSTYLE));
}

void FwWindow::ModifyStyle(DWORD remove, DWORD add, UINT frameFlags) {
    SetWindowLongA(m_hwnd, GWL_STYLE, static_cast<LONG>((GetStyle() & ~remove) | add));
    if (frameFlags)
        ::SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0,
                       frameFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FwWindow::ModifyStyleEx(DWORD remove, DWORD add, UINT frameFlags) {
    SetWindowLongA(m_hwnd, GWL_EXSTYLE, static_cast<LONG>((GetExStyle() & ~remove) | add));
    if (frameFlags)
        ::SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0,
                       frameFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT FwWindow::Default() {
    return CallDefault(m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT FwWindow::CallDefault(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_prevProc)
        return CallWindowProcA(m_prevProc, m_hwnd, message, wParam, lParam);
    return DefWindowProcA(m_hwnd, message, wParam, lParam);
}

LRESULT FwWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnMessage(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_COMMAND:
        return RouteCommand(wParam, lParam);
    case WM_NOTIFY:
        return RouteNotify(wParam, lParam);
    case WM_DRAWITEM:
        return OnDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM:
        return OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(OnCtlColor(reinterpret_cast<HDC>(wParam),
                                                    reinterpret_cast<HWND>(lParam),
                                                    message - WM_CTLCOLORMSGBOX));
    default:
        return Default();
    }
}

bool FwWindow::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

bool FwWindow::PreCreateWindow(CREATESTRUCTA&) {
    return true;
}

void FwWindow::PreSubclassWindow() {}

void FwWindow::PostNcDestroy() {
    if (m_autoDelete)
        delete this;
}

int FwWindow::OnCreate(CREATESTRUCTA*) {
    return static_cast<int>(Default());
}

void FwWindow::OnDestroy() {
    Default();
}

void FwWindow::OnClose() {
    Default();
}

void FwWindow::OnTimer(UINT_PTR) {
    Default();
}

void FwWindow::OnPaint() {
    Default();
}

bool FwWindow::OnCommand(UINT, UINT, HWND) {
    return false;
}

bool FwWindow::OnNotify(NMHDR*, LRESULT&) {
    return false;
}

LRESULT FwWindow::RouteCommand(WPARAM wParam, LPARAM lParam) {
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control) {
        FwWindow* child = FromHandlePermanent(control);
        LRESULT result = 0;
        if (child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, result))
            return result;
    }
    if (OnCommand(LOWORD(wParam), HIWORD(wParam), control))
        return 0;
    return Default();
}

LRESULT FwWindow::RouteNotify(WPARAM wParam, LPARAM lParam) {
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return Default();
    FwWindow* child = FromHandlePermanent(header->hwndFrom);
    LRESULT result = 0;
    if (child && child != this && child->OnChildNotify(WM_NOTIFY, wParam, lParam, result))
        return result;
    if (OnNotify(header, result))
        return result;
    return Default();
}

LRESULT FwWindow::OnDrawItem(DRAWITEMSTRUCT* item) {
    if (!item)
        return Default();
    if (item->CtlType == ODT_MENU)
        return FwMenu::RouteDrawItem(item) ? TRUE : Default();
    FwWindow* child = FromHandlePermanent(item->hwndItem);
    LRESULT result = 0;
    if (child && child != this &&
        child->OnChildNotify(WM_DRAWITEM, m_current.wParam, m_current.lParam, result))
        return result;
    return Default();
}

LRESULT FwWindow::OnMeasureItem(MEASUREITEMSTRUCT* item) {
    if (!item)
        return Default();
    if (item->CtlType == ODT_MENU)
        return FwMenu::RouteMeasureItem(item) ? TRUE : Default();
    FwWindow* child = FromHandlePermanent(::GetDlgItem(m_hwnd, static_cast<int>(item->CtlID)));
    LRESULT result = 0;
    if (child && child != this &&
        child->OnChildNotify(WM_MEASUREITEM, m_current.wParam, m_current.lParam, result))
        return result;
    return Default();
}

HBRUSH FwWindow::OnCtlColor(HDC, HWND child, UINT) {
    FwWindow* object = FromHandlePermanent(child);
    LRESULT result = 0;
    if (object && object != this &&
        object->OnChildNotify(m_current.message, m_current.wParam, m_current.lParam, result))
        return reinterpret_cast<HBRUSH>(result);
    return reinterpret_cast<HBRUSH>(Default());
}

bool FwWindow::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_DRAWITEM:
        if (!DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)))
            return false;
        result = TRUE;
        return true;
    case WM_MEASUREITEM:
        if (!MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
            return false;
        result = TRUE;
        return true;
    case WM_COMMAND:
        if (!OnReflectedCommand(HIWORD(wParam)))
            return false;
        result = 0;
        return true;
    case WM_NOTIFY:
        return OnReflectedNotify(reinterpret_cast<NMHDR*>(lParam), result);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        HBRUSH brush = CtlColor(reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX);
        if (!brush)
            return false;
        result = reinterpret_cast<LRESULT>(brush);
        return true;
    }
    default:
        return false;
    }
}

bool FwWindow::DrawItem(DRAWITEMSTRUCT*) {
    return false;
}

bool FwWindow::MeasureItem(MEASUREITEMSTRUCT*) {
    return false;
}

bool FwWindow::OnReflectedCommand(UINT) {
    return false;
}

bool FwWindow::OnReflectedNotify(NMHDR*, LRESULT&) {
    return false;
}

HBRUSH FwWindow::CtlColor(HDC, UINT) {
    return nullptr;
}

} // namespace fw
