#include "TavDialogHost.h"

#include "FwPump.h"
#include "ZCDispatcherProtocol.h"

#include <string>

namespace kivtest {

namespace {

constexpr char kWindowClass[] = "KivTavDialogTestHost";

template <class Proc> Proc Bind(HMODULE module, const char* name) {
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::string FolderOfThisProgram() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of("\\/"));
}

bool IsDialogWindow(HWND window) {
    char name[32] = "";
    return GetClassNameA(window, name, sizeof name) && std::string(name) == "#32770";
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM list) {
    if (IsDialogWindow(window))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

struct DialogSearch {
    const char* title;
    HWND found;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<DialogSearch*>(param);
    char text[128] = "";
    GetWindowTextA(window, text, sizeof text);
    if (!IsWindowVisible(window) || std::string(text) != search->title)
        return TRUE;
    search->found = window;
    return FALSE;
}

} // namespace

class TavDialogHost::Host final : public ZIDialogHost {
public:
    explicit Host(TavDialogHost& owner) : m_owner(owner) {}
    void CopyOwnInterests() override {
        m_owner.m_hostLog.push_back("CopyOwnInterests");
        if (m_owner.onCopyOwnInterests)
            m_owner.onCopyOwnInterests();
    }
    std::string GetAnimationPath() override {
        m_owner.m_hostLog.push_back("GetAnimationPath");
        return m_owner.animationPath;
    }
    void HotPlacesClosed(LPARAM value) override {
        m_owner.m_hostLog.push_back("HotPlacesClosed " + std::to_string(value));
    }

private:
    TavDialogHost& m_owner;
};

class TavDialogHost::Notify : public ZIPrefsNotify {
public:
    Notify(TavDialogHost& owner, int id) : m_owner(owner), m_id(std::to_string(id)) {}
    virtual ~Notify() { m_owner.m_notifyLog.push_back(m_id + " deleted"); }
    void DeletingDestructor(unsigned flags) override {
        m_owner.m_notifyLog.push_back(m_id + " DeletingDestructor");
        if (flags & ZC_DELETE_MEMORY)
            delete this;
    }
    void PrefsClosed(int32_t result) override {
        m_owner.m_notifyLog.push_back(m_id + " PrefsClosed " + std::to_string(result));
        delete this;
    }
    HWND GetNotifyWindow() override { return m_owner.m_window; }

private:
    TavDialogHost& m_owner;
    std::string m_id;
};

TavDialogHost::TavDialogHost() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);
    m_window = CreateWindowExA(0, kWindowClass, "notification window", WS_POPUP, 0, 0, 10, 10,
                               nullptr, nullptr, GetModuleHandleA(nullptr), this);

    m_library = LoadLibraryA((FolderOfThisProgram() + "\\" + kZCDialogModuleFile).c_str());
    if (!m_library)
        return;
    m_module = GetEntryPoint();
    if (m_module) {
        m_host = new Host(*this);
        m_module->SetHost(m_host);
    }
}

TavDialogHost::~TavDialogHost() {
    // The module's windows must not outlive its code.
    if (m_library) {
        std::vector<HWND> dialogs;
        EnumThreadWindows(GetCurrentThreadId(), &CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
        for (HWND dialog : dialogs) {
            if (IsWindow(dialog))
                DestroyWindow(dialog);
        }
        RemoveEntryPoint();
        FreeLibrary(m_library);
    }
    delete m_host;
    if (m_window)
        DestroyWindow(m_window);
}

ZIDialogModule* TavDialogHost::GetEntryPoint() const {
    auto get = Bind<ZKivModuleGetEntryPoint>(m_library, kZCGetEntryPointName);
    return get ? get() : nullptr;
}

int32_t TavDialogHost::RemoveEntryPoint() const {
    auto remove = Bind<ZKivModuleRemoveEntryPoint>(m_library, kZCRemoveEntryPointName);
    return remove ? remove() : -1;
}

int32_t TavDialogHost::CanUnload() const {
    auto canUnload = Bind<ZKivModuleCanUnload>(m_library, kZCCanUnloadName);
    return canUnload ? canUnload() : -1;
}

bool TavDialogHost::SetSoundPreview(ZKivSoundPreview player) const {
    auto set = Bind<ZKivModuleSetSoundPreview>(m_library, kZCSetSoundPreviewName);
    if (set)
        set(player);
    return set != nullptr;
}

IPropertySet* TavDialogHost::NewSettings(const ZCPropertyAccessFilter* filter) {
    auto* settings = new ZCPropertySetObject(&Settings(), nullptr, false, filter);
    settings->AddRef();
    return settings;
}

ZIPrefsNotify* TavDialogHost::NewNotify(int id) {
    return new Notify(*this, id);
}

std::vector<LPARAM> TavDialogHost::Notices(UINT message) const {
    std::vector<LPARAM> found;
    for (const Message& m : m_messages) {
        if (m.message == message)
            found.push_back(m.lParam);
    }
    return found;
}

void TavDialogHost::ClearLogs() {
    m_hostLog.clear();
    m_notifyLog.clear();
    m_messages.clear();
}

bool TavDialogHost::PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        // A queue that never runs dry (a timer due again by the time it is handled) still
        // lets the condition be looked at once the time is up.
        while (GetTickCount() - start <= timeoutMs &&
               PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!fw::FwPump::PreTranslate(message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        if (condition())
            return true;
        if (GetTickCount() - start > timeoutMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

HWND TavDialogHost::FindDialog(const char* title) {
    DialogSearch search = {title, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

LRESULT CALLBACK TavDialogHost::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* host = reinterpret_cast<TavDialogHost*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (host && message >= WM_USER && message < 0x8000) {
        const Message received{message, wParam, lParam};
        host->m_messages.push_back(received);
        // A copy: the hook may send the window more, which grows the log.
        LRESULT result = 0;
        if (host->onMessage && host->onMessage(received, result))
            return result;
        if (message == ZM_GET_ACTIVE_FRAME)
            return host->activeFrameAnswer;
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

namespace {

std::function<bool()> g_timerAction;

void CALLBACK RunTimerAction(HWND, UINT, UINT_PTR, DWORD) {
    if (g_timerAction && g_timerAction())
        g_timerAction = nullptr;
}

} // namespace

void DuringModal(const std::function<bool()>& action, const std::function<void()>& body) {
    g_timerAction = action;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, &RunTimerAction);
    body();
    KillTimer(nullptr, timer);
    g_timerAction = nullptr;
}

} // namespace kivtest
