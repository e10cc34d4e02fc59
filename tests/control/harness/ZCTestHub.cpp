#include "ZCTestHub.h"

#include "ZCDispatcherProtocol.h"

namespace tolvtest {

namespace {

constexpr char kClassName[] = "TolvTestHub";

// The messages that carry a text by pointer, and in which parameter.
struct TextParameter {
    UINT message;
    bool inWParam;
};
constexpr TextParameter kTextParameters[] = {
    {ZM_PLAY_SOUND, true},  {ZM_NAVIGATE, true},       {ZM_INVITE_FRIEND, true},
    {ZM_TOTAL_USERS, true}, {ZM_DEBUG_LOG, true},      {ZM_QUERY_USER_INTERESTS, false},
    {ZM_OPEN_LINK, false},  {ZM_GET_LOCATIONS, false},
};

ZCTestHub* g_hub = nullptr;

// Marks what the thread's loops take from the queue for the hub: those messages were posted.
LRESULT CALLBACK QueueHook(int code, WPARAM remove, LPARAM lParam) {
    if (code == HC_ACTION && remove == PM_REMOVE && g_hub) {
        const MSG* queued = reinterpret_cast<const MSG*>(lParam);
        if (queued->hwnd == g_hub->Handle())
            g_hub->MarkQueued(*queued);
    }
    return CallNextHookEx(nullptr, code, remove, lParam);
}

std::string TextOf(const HubMessage& received) {
    for (const TextParameter& entry : kTextParameters) {
        if (entry.message != received.message)
            continue;
        const char* text =
            reinterpret_cast<const char*>(entry.inWParam ? received.wParam : received.lParam);
        // Texts are only ever sent; ZM_OPEN_LINK's -1 and small values are not texts.
        if (received.posted || reinterpret_cast<UINT_PTR>(text) < 0x10000 ||
            reinterpret_cast<UINT_PTR>(text) == ~UINT_PTR(0))
            return std::string();
        return text;
    }
    return std::string();
}

} // namespace

ZCTestHub::ZCTestHub() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    g_hub = this;
    m_hook = SetWindowsHookExA(WH_GETMESSAGE, &QueueHook, nullptr, GetCurrentThreadId());
    Create();
}

ZCTestHub::~ZCTestHub() {
    Destroy();
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
    g_hub = nullptr;
}

bool ZCTestHub::Create() {
    if (m_window)
        return true;
    m_window = CreateWindowExA(0, kClassName, kZCDispatcherWindowTitle, WS_POPUP, 0, 0, 0, 0,
                               nullptr, nullptr, GetModuleHandleA(nullptr), this);
    return m_window != nullptr;
}

void ZCTestHub::Destroy() {
    if (m_window)
        DestroyWindow(m_window);
    m_window = nullptr;
}

std::vector<HubMessage> ZCTestHub::Received(UINT message) const {
    std::vector<HubMessage> found;
    for (const HubMessage& received : m_messages) {
        if (received.message == message)
            found.push_back(received);
    }
    return found;
}

std::vector<HubMessage> ZCTestHub::Records(uint32_t kind) const {
    std::vector<HubMessage> found;
    for (const HubMessage& received : m_messages) {
        if (received.message == WM_COPYDATA && received.wParam == kind)
            found.push_back(received);
    }
    return found;
}

LRESULT CALLBACK ZCTestHub::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* hub = reinterpret_cast<ZCTestHub*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (hub && (message == WM_COPYDATA || (message >= WM_USER && message < 0x8000)))
        return hub->Receive(message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT ZCTestHub::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    HubMessage received;
    received.message = message;
    received.wParam = wParam;
    received.lParam = lParam;
    // A posted message was taken from the queue just before it reached the window.
    received.posted = m_queued.message == message && m_queued.wParam == wParam &&
                      m_queued.lParam == lParam && m_queued.hwnd == m_window;
    m_queued = MSG{};
    if (message == WM_COPYDATA) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (copy) {
            received.dwData = copy->dwData;
            const auto* bytes = static_cast<const uint8_t*>(copy->lpData);
            if (bytes && copy->cbData)
                received.bytes.assign(bytes, bytes + copy->cbData);
        }
    }
    received.text = TextOf(received);
    m_messages.push_back(received);
    if (handler)
        return handler(received);
    if (message == WM_COPYDATA) {
        auto answer = m_recordAnswers.find(static_cast<uint32_t>(wParam));
        return answer == m_recordAnswers.end() ? 1 : answer->second;
    }
    auto answer = m_answers.find(message);
    return answer == m_answers.end() ? 1 : answer->second;
}

} // namespace tolvtest
