// Window objects bound to window handles: creation, subclassing, message routing to named
// handlers and to per-class tables, reflection of control messages to the child's object, and
// self-deletion after the last message.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace fw {

struct FwThreadState;

// One entry of a class's table of messages: the handler gets wParam and lParam and returns
// the message's result.
template <class T> struct FwMessage {
    UINT message;
    LRESULT (T::*handler)(WPARAM, LPARAM);
};

// Calls the table's handler of the message; false when the table has none.
template <class T, size_t N>
bool FwRouteMessage(T* self, const FwMessage<T> (&table)[N], UINT message, WPARAM wParam,
                    LPARAM lParam, LRESULT& result) {
    for (const FwMessage<T>& entry : table) {
        if (entry.message == message) {
            result = (self->*entry.handler)(wParam, lParam);
            return true;
        }
    }
    return false;
}

// Notification codes of a command entry: any code, or a click (a menu item, an accelerator or
// BN_CLICKED; not the code 1 that list and combo boxes send as their selection change).
constexpr UINT kFwAnyCode = 0xFFFFFFFF;
constexpr UINT kFwClicked = 0xFFFFFFFE;

// One entry of a class's command table: the ids first..last with the code.
template <class T> struct FwCommand {
    UINT first;
    UINT last;
    void (T::*handler)(UINT id);
    UINT code = kFwClicked;
};

inline bool FwCommandCodeMatches(UINT wanted, UINT code, HWND control) {
    if (wanted == kFwAnyCode)
        return true;
    if (wanted == kFwClicked)
        return code == 0 || (code == 1 && !control);
    return wanted == code;
}

// Calls the table's handler of the command; false when the table has none.
template <class T, size_t N>
bool FwRouteCommand(T* self, const FwCommand<T> (&table)[N], UINT id, UINT code, HWND control) {
    for (const FwCommand<T>& entry : table) {
        if (id >= entry.first && id <= entry.last &&
            FwCommandCodeMatches(entry.code, code, control)) {
            (self->*entry.handler)(id);
            return true;
        }
    }
    return false;
}

// What a message answers when its handler threw: creation fails, painting counts as done,
// anything else 0.
LRESULT FwNeutralResult(HWND window, UINT message);

// What a window object of any module offers every module's message loop: its
// pre-translation, as a plain function that finds the window's object in its own module's table
// and lets no exception out. A window carries it in the property kFwTranslateProp, so a loop of
// the program also navigates the modeless dialogs of a library. The hook lies in the module's
// image and names the module; the window carries the module's stamp too (kFwTranslateStampProp),
// drawn as the module was loaded: a loop follows the hook only while the module that holds its
// address is the one that set it, not another loaded at the same place since.
struct FwTranslateHook {
    BOOL (*call)(HWND window, MSG* message);
    HMODULE module;
    UINT_PTR stamp;
};
constexpr char kFwTranslateProp[] = "FwTranslateHook";
constexpr char kFwTranslateStampProp[] = "FwTranslateStamp";

class FwWindow {
public:
    FwWindow() = default;
    // An unbound wrapper of a window that some other code owns.
    explicit FwWindow(HWND handle) : m_hwnd(handle) {}
    virtual ~FwWindow();
    FwWindow(const FwWindow&) = delete;
    FwWindow& operator=(const FwWindow&) = delete;

    HWND Handle() const { return m_hwnd; }
    bool IsBound() const { return m_bound; }

    // Creates the window with this object bound before its first message. A failed creation
    // never deletes the object.
    bool CreateEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, const RECT& rect,
                  HWND parentOrOwner, UINT_PTR idOrMenu, void* param = nullptr);
    // A child window with the control id.
    bool Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, HWND parent,
                UINT id);
    // Binds the object to an existing window of this process; its procedure is chained.
    bool Subclass(HWND window);
    bool SubclassDlgItem(int id, HWND parent);
    // Gives the window back its previous procedure. False when another subclass sits on top.
    bool Unsubclass();
    // Wrapping without binding: the object only carries the handle.
    void Attach(HWND window);
    HWND Detach();
    bool DestroyWindow();

    // The object bound to the window by this thread's framework, or null.
    static FwWindow* FromHandlePermanent(HWND window);
    // This module's hook, the one its windows carry.
    static const FwTranslateHook* OwnTranslateHook();
    // Before the module that holds this copy of the framework is freed: destroys the top-level
    // windows of its objects on this thread (their children with them), unbinds what is left
    // and stops this thread's aligned timers, so that no window keeps a procedure, a property
    // or a hook into the module, and no timer calls into it.
    static void ReleaseAllWindows();

    // Called for each queued message on its way from the message's window up to its top-level
    // window before it is dispatched; true takes the message.
    virtual bool PreTranslateMessage(MSG* message);

    // The object deletes itself after its window's last message.
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }
    // Deletes the object (made with new), at once when no message of this module's windows is
    // under way on this thread, else once the outermost of them has returned: code of the
    // object may still run below the handler that let it go.
    void DeleteAfterMessage();

    // Window classes whose procedure is the framework's.
    static std::string RegisterAnonymousClass(UINT style, HCURSOR cursor = nullptr,
                                              HBRUSH background = nullptr, HICON icon = nullptr);
    static ATOM RegisterNamedClass(LPCSTR name, UINT style, HICON icon, HCURSOR cursor,
                                   HBRUSH background);
    static bool UnregisterNamedClass(LPCSTR name);
    static WNDPROC FrameworkProc();

    // Thin helpers.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    std::string GetText() const;
    void SetText(const std::string& text);
    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    bool IsWindow() const { return m_hwnd && ::IsWindow(m_hwnd); }
    bool IsVisible() const { return m_hwnd && ::IsWindowVisible(m_hwnd); }
    bool ShowWindow(int command) { return ::ShowWindow(m_hwnd, command) != FALSE; }
    bool EnableWindow(bool enable) { return ::EnableWindow(m_hwnd, enable) != FALSE; }
    bool MoveWindow(const RECT& rect, bool repaint = true);
    bool SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags);
    void Invalidate(bool erase = true) { ::InvalidateRect(m_hwnd, nullptr, erase); }
    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds);
    // A timer of that period whose ticks fall on the multiples of the period, as those of every
    // other aligned timer of a period that divides it do. One thread timer, at the largest step
    // that divides every aligned period of the thread, ticks for every window of the thread and
    // sends each whose period is due its WM_TIMER: the timers of many windows and periods wake
    // the thread once and cost it one message. Its first tick comes at the next such moment,
    // within one period; KillTimer stops it, and so does the window's end.
    UINT_PTR SetAlignedTimer(UINT_PTR id, UINT milliseconds);
    bool KillTimer(UINT_PTR id);
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hwnd, id); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hwnd); }
    HWND GetParent() const { return ::GetParent(m_hwnd); }
    // The owner of a top-level window.
    void SetOwner(HWND owner);
    void SetFont(HFONT font, bool redraw = true);
    HFONT GetFont() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    void ModifyStyle(DWORD remove, DWORD add, UINT frameFlags = 0);
    void ModifyStyleEx(DWORD remove, DWORD add, UINT frameFlags = 0);

protected:
    // Every message of the bound window. The default offers it to OnMessage, then to the
    // named handlers, then to the default procedure.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A class's own table of messages (see FwRouteMessage); true when handled.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The current message, or the given one, to the previous window procedure.
    LRESULT Default();
    LRESULT CallDefault(UINT message, WPARAM wParam, LPARAM lParam);
    const MSG& CurrentMessage() const { return m_current; }

    // May change the creation's parameters; false cancels the creation.
    virtual bool PreCreateWindow(CREATESTRUCTA& create);
    // Runs once the object is bound, on creation and on subclassing alike.
    virtual void PreSubclassWindow();
    // After the last message, once the object is unbound. The default deletes an auto-delete
    // object.
    virtual void PostNcDestroy();

    // Named handlers; each default does the default processing.
    virtual int OnCreate(CREATESTRUCTA* create);
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnTimer(UINT_PTR id);
    virtual void OnPaint();
    // Commands and notifications reach the child's object first (OnChildNotify), then these;
    // false passes them on to the default processing.
    virtual bool OnCommand(UINT id, UINT code, HWND control);
    virtual bool OnNotify(NMHDR* header, LRESULT& result);
    // Defaults: menus go to their FwMenu objects, controls to their objects, the rest to the
    // default processing.
    virtual LRESULT OnDrawItem(DRAWITEMSTRUCT* item);
    virtual LRESULT OnMeasureItem(MEASUREITEMSTRUCT* item);
    virtual HBRUSH OnCtlColor(HDC dc, HWND child, UINT type);

    // What the parent hands to this object as the child: owner drawing, commands,
    // notifications and colour messages. True when taken.
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual bool DrawItem(DRAWITEMSTRUCT* item);
    virtual bool MeasureItem(MEASUREITEMSTRUCT* item);
    virtual bool OnReflectedCommand(UINT code);
    virtual bool OnReflectedNotify(NMHDR* header, LRESULT& result);
    // A brush for the child's colours, or null for the default.
    virtual HBRUSH CtlColor(HDC dc, UINT type);

    // Creation through the thread's creation hook, for the framework's own window kinds.
    static void BeginCreate(FwWindow* object, FwWindow** previous);
    static void EndCreate(FwWindow* previous);
    // Binding of the object to the window, and its end.
    void Bind(HWND window);
    void Unbind();
    bool m_inCreate = false;
    bool m_owned = false;

private:
    static LRESULT CALLBACK FrameworkWndProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam);
    static LRESULT CALLBACK CreateHook(int code, WPARAM wParam, LPARAM lParam);
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_NCDESTROY unbinds at once; PostNcDestroy waits until no message of the window is
    // under way.
    void OnLastMessage();
    void FinishNcDestroy();
    static void DeleteWaiting(FwThreadState& state);
    LRESULT RouteCommand(WPARAM wParam, LPARAM lParam);
    LRESULT RouteNotify(WPARAM wParam, LPARAM lParam);

    static BOOL TranslateThunk(HWND window, MSG* message);
    // Takes the window's aligned timer of that id (or all of them) off the thread's timers;
    // true when there was one.
    static bool LeaveSharedTimers(HWND window, UINT_PTR id, bool all);

    HWND m_hwnd = nullptr;
    WNDPROC m_prevProc = nullptr;
    bool m_bound = false;
    bool m_autoDelete = false;
    bool m_lastMessageSeen = false;
    bool m_deletePending = false;
    int m_receiving = 0; // messages of the window under way, nested ones included
    MSG m_current = {};
};

// Work that a window does once from its own queue, after the messages under way: asked for
// again while its message waits, it is still done once; when the message cannot be posted (the
// window is gone, or was never made), it is done at once. The window's handler of the message
// calls Arrived.
class FwQueuedWork {
public:
    FwQueuedWork(const FwWindow& window, UINT message, std::function<void()> work)
        : m_window(window), m_message(message), m_work(std::move(work)) {}
    FwQueuedWork(const FwQueuedWork&) = delete;
    FwQueuedWork& operator=(const FwQueuedWork&) = delete;

    UINT Message() const { return m_message; }
    bool Waiting() const { return m_waiting; }
    // Posts the message unless it waits already; true when it waits, false when the work was
    // done at once.
    bool Request();
    // The work was done another way: the message that waits does nothing.
    void Cancel() { m_waiting = false; }
    // The message has come: the work is done, unless it was cancelled meanwhile.
    void Arrived();

private:
    const FwWindow& m_window;
    UINT m_message;
    std::function<void()> m_work;
    bool m_waiting = false;
};

} // namespace fw
