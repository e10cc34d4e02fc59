#include "ZCPrivateChatThread.h"

#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "ZCControlModule.h"
#include "ZCDispatcherProtocol.h"
#include "ZCPrivateChatDialog.h"

#include <mutex>
#include <set>

namespace {

// Waits for one of the handles while handling what other threads send to this one: the chat's
// thread may be sending to the main thread's windows (a line to the hub, its
// settings to the frame) until it ends. Nothing posted is taken from the queue. The short
// slices only guard against a wake that never comes.
void WaitHandlingSentMessages(const HANDLE* handles, DWORD count) {
    for (;;) {
        DWORD result = MsgWaitForMultipleObjects(count, handles, FALSE, 100, QS_SENDMESSAGE);
        if (result < WAIT_OBJECT_0 + count || result == WAIT_FAILED)
            return;
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

BCWindowRegistry& Registry() {
    return TheWindowRegistry();
}

// Held by a chat's thread while it builds its window. Wine's text layout shares one script
// cache per font among all threads and fills it on first use without a lock: two chats that
// laid out their new panes at once freed its blocks twice.
std::mutex& WindowBuildLock() {
    static std::mutex lock;
    return lock;
}

BCRefPtr<ZCPrivateChatThread> ChatOf(const BCWindowRegistry::Held& entry) {
    return BCRefPtr<ZCPrivateChatThread>(dynamic_cast<ZCPrivateChatThread*>(entry.Get()));
}

} // namespace

uint32_t ZCPrivateDisplaySettings() {
    uint32_t bits = 0;
    if (ZCControlModule::SettingBool("ScrollChatDown", true))
        bits |= ZC_PRIVATE_SCROLL_DOWN;
    if (ZCControlModule::SettingBool("EnterInsertReturn", true))
        bits |= ZC_PRIVATE_ENTER_SENDS;
    if (ZCControlModule::SettingBool("AlwaysViewTimestamp"))
        bits |= ZC_PRIVATE_TIMESTAMPS;
    if (ZCControlModule::SettingBool("DisableGraphicsSmiles"))
        bits |= ZC_PRIVATE_NO_SMILEYS;
    return bits;
}

void ZCSavePrivateDisplaySettings(uint32_t bits) {
    BCPreferenceStore* store = ZCControlModule::Store();
    if (!store)
        return;
    ZCControlModule::Setting("EnterInsertReturn")->SetBool((bits & ZC_PRIVATE_ENTER_SENDS) ? 1 : 0);
    ZCControlModule::Setting("AlwaysViewTimestamp")
        ->SetBool((bits & ZC_PRIVATE_TIMESTAMPS) ? 1 : 0);
    ZCControlModule::Setting("DisableGraphicsSmiles")
        ->SetBool((bits & ZC_PRIVATE_NO_SMILEYS) ? 1 : 0);
    store->NotifyListeners();
}

ZCPrivateChatThread::ZCPrivateChatThread()
    : BCWindowRegistryEntry(BCWR_TAG_CHAT), m_started(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
}

ZCPrivateChatThread::~ZCPrivateChatThread() {
    // Out of the registry before any member goes: another thread's lookup reads them.
    Unregister();
    if (m_started)
        CloseHandle(m_started);
}

bool ZCPrivateChatThread::Init(HWND frameWindow, HWND browser, const BCRefPtr<ZCChatUser>& ownUser,
                               const BCRefPtr<ZCChatUser>& peer, const std::string& roomName) {
    SetName(roomName);
    m_frame = frameWindow;
    m_browser = browser;
    m_ownUser = ownUser;
    m_peer = peer;
    m_peerId = peer ? peer->GetId() : 0;
    m_room = roomName;
    m_store = ZCControlModule::Store();
    m_statistics = ZCControlModule::Statistics();
    m_display = ZCPrivateDisplaySettings();
    return true;
}

uint32_t ZCPrivateChatThread::GetId() {
    return m_peerId;
}

void ZCPrivateChatThread::SetDialogWindow(HWND window) {
    m_dialogWindow = window;
    m_dialogUp = window != nullptr;
}

int ZCPrivateChatThread::OpenState() const {
    HWND dialog = m_dialogWindow.load();
    if (!m_dialogUp || !dialog || !::IsWindow(dialog))
        return 0;
    return ::GetForegroundWindow() == dialog ? -1 : 1;
}

namespace {

struct OwnedDialogSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindOwnedDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<OwnedDialogSearch*>(param);
    char className[16] = "";
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != ::GetCurrentProcessId() || ::GetWindow(window, GW_OWNER) != search->owner ||
        !::IsWindowEnabled(window) || !::GetClassNameA(window, className, sizeof className) ||
        lstrcmpA(className, "#32770") != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

} // namespace

HWND ZCPrivateChatThread::InnerBox() const {
    HWND dialog = m_dialogWindow.load();
    if (!dialog)
        return nullptr;
    HWND box = m_innerBox.load();
    if (box && ::IsWindow(box) && ::GetWindow(box, GW_OWNER) == dialog)
        return box;
    // A close can come while the box is still being made: from its first messages, before its
    // loop was ever idle.
    OwnedDialogSearch search = {dialog, nullptr};
    ::EnumWindows(&FindOwnedDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void ZCPrivateChatThread::WaitUntilStarted(HANDLE thread) {
    HANDLE handles[] = {m_started, thread};
    WaitHandlingSentMessages(handles, thread ? 2 : 1);
}

bool ZCPrivateChatThread::Close(HWND notifyWindow) {
    // Taken before the window closes: the thread deletes its object when it ends.
    HANDLE thread = DuplicateWaitHandle();
    WaitUntilStarted(thread);
    bool result = false;
    HWND dialog = m_dialogWindow.load();
    if (dialog && ::IsWindow(dialog)) {
        if (notifyWindow && m_userInfoOpen) {
            if (HWND inner = InnerBox()) {
                ::SendMessageA(inner, ZM_CLOSE_DIALOG, 0, 0);
                ::SendMessageA(inner, WM_COMMAND, IDCANCEL, 0);
            }
            m_innerBox = nullptr;
            m_userInfoOpen = false;
            ::PostMessageA(notifyWindow, ZM_CONTINUE_CLOSE, 0, 0);
            if (thread)
                CloseHandle(thread);
            return true;
        }
        ::SendMessageA(dialog, ZM_CLOSE_DIALOG, 0, 0);
        result = ::SendMessageA(dialog, WM_CLOSE, 0, 0) == 0;
    }
    if (thread) {
        WaitHandlingSentMessages(&thread, 1);
        CloseHandle(thread);
    }
    if (notifyWindow)
        ::PostMessageA(notifyWindow, ZM_CONTINUE_CLOSE, 0, 0);
    return result;
}

bool ZCPrivateChatThread::Activate() {
    HWND dialog = m_dialogWindow.load();
    if (!m_dialogUp || !dialog || !::IsWindow(dialog))
        return false;
    // The caller attends to the peer's event itself.
    if (m_peer)
        m_peer->SetAcknowledgeOnActivate(false);
    if (::IsIconic(dialog))
        ::ShowWindow(dialog, SW_RESTORE);
    ::SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    RECT window = {}, desktop = {};
    ::GetWindowRect(dialog, &window);
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    if (window.left > desktop.right || window.right < desktop.left || window.top > desktop.bottom ||
        window.bottom < desktop.top) {
        int width = window.right - window.left, height = window.bottom - window.top;
        ::SetWindowPos(dialog, nullptr, desktop.left + (desktop.right - desktop.left - width) / 2,
                       desktop.top + (desktop.bottom - desktop.top - height) / 2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return true;
}

bool ZCPrivateChatThread::Reload() {
    HWND dialog = m_dialogWindow.load();
    if (!m_dialogUp || !dialog)
        return false;
    m_display = ZCPrivateDisplaySettings();
    return ::SendMessageA(dialog, ZM_RELOAD_SETTINGS, 0, 0) != 0;
}

bool ZCPrivateChatThread::InitInstance() {
    bool made = false;
    try {
        m_dialog = std::make_unique<ZCPrivateChatDialog>(this);
        std::lock_guard<std::mutex> building(WindowBuildLock());
        made = m_dialog->CreateModeless(nullptr);
    } catch (...) {
        made = false;
    }
    if (made) {
        SetMainWindow(m_dialog.get());
        m_dialog->ShowWindow(SW_SHOW);
    } else {
        m_dialogUp = false;
        m_dialog.reset();
    }
    SetEvent(m_started);
    return made;
}

int ZCPrivateChatThread::ExitInstance() {
    m_dialogUp = false;
    // Its window is gone; the messages still queued go with it.
    m_dialog.reset();
    return FwThread::ExitInstance();
}

void ZCPrivateChatThread::Delete() {
    Unregister();
    ReleaseRef();
}

bool ZCOpenPrivateChat(HWND frameWindow, HWND browser, const BCRefPtr<ZCChatUser>& ownUser,
                       const BCRefPtr<ZCChatUser>& peer, const std::string& roomName) {
    if (!peer)
        return false;
    if (BCRefPtr<ZCPrivateChatThread> open =
            ChatOf(Registry().Hold(BCWR_TAG_CHAT, peer->GetId(), roomName))) {
        open->Activate();
        return false;
    }
    auto* thread = new ZCPrivateChatThread();
    if (!thread->Start(THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED)) {
        thread->ReleaseRef();
        return false;
    }
    // Named before it is added, and added before it runs, so a second request finds it.
    thread->Init(frameWindow, browser, ownUser, peer, roomName);
    Registry().Add(thread);
    thread->Resume();
    return true;
}

int ZCIsPrivateChatOpen(uint32_t peerId, const std::string& roomName) {
    BCRefPtr<ZCPrivateChatThread> chat = ChatOf(Registry().Hold(BCWR_TAG_CHAT, peerId, roomName));
    return chat ? chat->OpenState() : 0;
}

std::vector<BCRefPtr<ZCPrivateChatThread>> ZCPrivateChatsOf(HWND frameWindow,
                                                            const std::vector<std::string>& rooms) {
    std::vector<BCRefPtr<ZCPrivateChatThread>> chats;
    std::set<std::string> seen;
    for (const std::string& room : rooms) {
        if (room.empty() || !seen.insert(room).second)
            continue;
        for (BCWindowRegistry::Held entry = Registry().HoldFirstByName(room); entry;
             entry = Registry().HoldNextByName(entry.Get())) {
            BCRefPtr<ZCPrivateChatThread> chat = ChatOf(entry);
            if (chat && chat->FrameWindow() == frameWindow)
                chats.push_back(chat);
        }
    }
    return chats;
}

BCRefPtr<ZCPrivateChatThread> ZCFindPrivateChat(HWND frameWindow, HWND chatWindow,
                                                const std::vector<std::string>& rooms) {
    if (!chatWindow)
        return {};
    for (const BCRefPtr<ZCPrivateChatThread>& chat : ZCPrivateChatsOf(frameWindow, rooms)) {
        if (chat->DialogWindow() == chatWindow)
            return chat;
    }
    return {};
}
