#include "ZCDispatcherLink.h"

#include "ZCDispatcherProtocol.h"
#include "ZCDispatcherRecords.h"
#include "ZCOwnInfoRecord.h"

#include <atomic>

namespace {

// Written without a lock by every thread that finds the window; each writes the same value.
std::atomic<HWND> g_dispatcher{nullptr};

bool IsOwnWindow(HWND window) {
    DWORD process = 0;
    return window && IsWindow(window) && GetWindowThreadProcessId(window, &process) &&
           process == GetCurrentProcessId();
}

struct HubSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindOwnHub(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<HubSearch*>(parameter);
    DWORD process = 0;
    if (!GetWindowThreadProcessId(window, &process) || process != search->process)
        return TRUE;
    // The text as the window keeps it: asking the window itself could wait on another thread.
    wchar_t title[64] = L"";
    int length = InternalGetWindowText(window, title, 64);
    const char* wanted = kZCDispatcherWindowTitle;
    for (int i = 0; i < length; ++i) {
        if (wanted[i] == '\0' || title[i] != static_cast<unsigned char>(wanted[i]))
            return TRUE;
    }
    if (wanted[length] != '\0')
        return TRUE;
    search->found = window;
    return FALSE;
}

// The top-level windows as they are at one moment: a walk from window to window would end
// where another program destroyed the window it stood on, before it reached the hub.
HWND LookUp() {
    HubSearch search = {GetCurrentProcessId(), nullptr};
    EnumWindows(&FindOwnHub, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

LRESULT SendRecord(ULONG_PTR dwData, uint32_t kind, const std::vector<uint8_t>& bytes) {
    if (bytes.empty())
        return 0;
    return SendCopyDataToDispatcher(dwData, kind, bytes.data(),
                                    static_cast<uint32_t>(bytes.size()));
}

} // namespace

HWND FindDispatcher() {
    HWND window = g_dispatcher.load();
    if (IsOwnWindow(window))
        return window;
    window = LookUp();
    g_dispatcher = window;
    return window;
}

void ForgetDispatcher() {
    g_dispatcher = nullptr;
}

LRESULT SendToDispatcher(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = FindDispatcher();
    return window ? SendMessageA(window, message, wParam, lParam) : 0;
}

bool PostToDispatcher(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = FindDispatcher();
    return window && PostMessageA(window, message, wParam, lParam);
}

LRESULT SendCopyDataToDispatcher(ULONG_PTR dwData, uint32_t kind, const void* data, uint32_t size) {
    COPYDATASTRUCT copy = {dwData, size, const_cast<void*>(data)};
    return SendToDispatcher(WM_COPYDATA, kind, reinterpret_cast<LPARAM>(&copy));
}

BCRefPtr<ZCMessageEnvelope> SendRoomMessage(HWND browser, BCRefPtr<ZCChatMessage> message) {
    if (!message)
        return BCRefPtr<ZCMessageEnvelope>();
    BCRefPtr<ZCMessageEnvelope> envelope = ZCMakeSentEnvelope(std::move(message));
    if (!SendRecord(reinterpret_cast<ULONG_PTR>(browser), ZCD_SEND_ROOM_MESSAGE,
                    ZCRoomMessageRecord(*envelope)))
        return BCRefPtr<ZCMessageEnvelope>();
    return envelope;
}

BCRefPtr<ZCMessageEnvelope> SendUserMessage(HWND browser, ZCChatUser* addressee,
                                            uint32_t addresseeId, BCRefPtr<ZCChatMessage> message,
                                            uint32_t selector) {
    if (!addressee || !message)
        return BCRefPtr<ZCMessageEnvelope>();
    BCRefPtr<ZCMessageEnvelope> envelope =
        ZCMakeSentEnvelope(std::move(message), addressee, addresseeId);
    if (!SendRecord(reinterpret_cast<ULONG_PTR>(browser), ZCD_SEND_USER_MESSAGE,
                    ZCUserMessageRecord(addresseeId, selector, *envelope)))
        return BCRefPtr<ZCMessageEnvelope>();
    return envelope;
}

LRESULT SendRoomKeepAlive(const std::string& room) {
    return SendRecord(0, ZCD_ROOM_KEEPALIVE, ZCTextRecord(room));
}

LRESULT SendMailTo(const std::string& address) {
    return SendRecord(0, ZCD_MAIL_TO, ZCTextRecord(address));
}

LRESULT SendOwnInfo(ULONG_PTR dwData, BCPropertyContainer& set) {
    std::vector<uint8_t> bytes;
    if (!ZCOwnInfoRecord::Build(set, bytes))
        return 0;
    return SendRecord(dwData, ZCD_OWN_INFO, bytes);
}
