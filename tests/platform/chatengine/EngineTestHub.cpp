#include "EngineTestHub.h"

#include <cstdlib>
#include <cstring>

#include "ChatServiceSocket.h"

namespace {

constexpr char kHubClass[] = "KivEngineTestHub";

} // namespace

EngineTestHub::EngineTestHub(const char* title) {
    WNDCLASSA windowClass = {};
    if (!GetClassInfoA(GetModuleHandleA(nullptr), kHubClass, &windowClass)) {
        windowClass.lpfnWndProc = &EngineTestHub::WindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kHubClass;
        RegisterClassA(&windowClass);
    }
    m_window = CreateWindowExA(0, kHubClass, title, WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                               GetModuleHandleA(nullptr), this);
}

EngineTestHub::~EngineTestHub() {
    if (m_window)
        DestroyWindow(m_window);
}

LRESULT CALLBACK EngineTestHub::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrA(
            window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    auto* hub = reinterpret_cast<EngineTestHub*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY)
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    if (!hub ||
        (message != WM_COPYDATA && message != ZM_ENGINE_PROGRESS && message != ZM_ROOM_PAUSED))
        return DefWindowProcA(window, message, wParam, lParam);
    try {
        HubRecord record;
        record.message = message;
        record.wParam = wParam;
        if (message == WM_COPYDATA) {
            auto* copy = reinterpret_cast<COPYDATASTRUCT*>(lParam);
            record.dwData = copy->dwData;
            const uint8_t* data = static_cast<const uint8_t*>(copy->lpData);
            if (data)
                record.bytes.assign(data, data + copy->cbData);
            record.text.assign(
                reinterpret_cast<const char*>(record.bytes.data()),
                strnlen(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size()));
        } else if (message == ZM_ROOM_PAUSED && lParam) {
            record.text = std::string(reinterpret_cast<const char*>(lParam),
                                      strnlen(reinterpret_cast<const char*>(lParam), 300));
        }
        hub->records.push_back(record);
        if (hub->onRecord)
            hub->onRecord(record);
    } catch (...) {
    }
    return 1;
}

std::vector<HubRecord> EngineTestHub::Copies(WPARAM kind) const {
    std::vector<HubRecord> out;
    for (const HubRecord& record : records) {
        if (record.message == WM_COPYDATA && (kind == ~WPARAM(0) || record.wParam == kind))
            out.push_back(record);
    }
    return out;
}

size_t EngineTestHub::Count(UINT message) const {
    size_t count = 0;
    for (const HubRecord& record : records)
        count += record.message == message ? 1 : 0;
    return count;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    DWORD deadline = GetTickCount() + timeoutMs;
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (done())
            return true;
        int left = static_cast<int>(deadline - GetTickCount());
        if (left <= 0)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left < 50 ? left : 50),
                                  QS_ALLINPUT);
    }
}

Bstr::Bstr(const std::string& text) {
    std::wstring wide(text.begin(), text.end());
    m_text = SysAllocString(wide.c_str());
}

std::vector<uint8_t> FetchTicket(uint16_t port, uint32_t owner) {
    std::vector<uint8_t> reply;
    if (!kivsim::RequestAuthorization(port, owner, reply) ||
        reply.size() != kivsim::kReplySuccessSize)
        return {};
    return std::vector<uint8_t>(reply.begin() + 9, reply.end());
}

bool BringOnline(IChatEngine* engine, EngineTestHub& hub, uint16_t port, uint32_t owner) {
    std::vector<uint8_t> ticket = FetchTicket(port, owner);
    if (ticket.empty())
        return false;
    size_t before = hub.Count(ZM_ENGINE_PROGRESS);
    Bstr address(L"127.0.0.1");
    if (FAILED(engine->Connect(address, port, ticket.data(), static_cast<DWORD>(ticket.size()))))
        return false;
    if (!PumpUntil([&] { return hub.Count(ZM_ENGINE_PROGRESS) == before + 1; }))
        return false;
    if (FAILED(engine->RequestChatService()))
        return false;
    return PumpUntil([&] { return hub.Count(ZM_ENGINE_PROGRESS) == before + 2; });
}

HRESULT EnterRoom(IChatEngine* engine, const std::string& room, HWND target,
                  const std::string& nick, BYTE anonymous, std::vector<LONG> categories) {
    Bstr name(nick), description(nick + "'s line");
    HRESULT result = engine->SetIdentity(name, description, anonymous, 0, 7);
    for (size_t i = 0; i < 4 && SUCCEEDED(result); ++i) {
        Bstr text(categories[i] >= 0 ? nick + " likes " + std::to_string(i) : "No Description");
        result = engine->SetInterest(categories[i], text);
    }
    if (FAILED(result))
        return result;
    Bstr roomName(room);
    return engine->JoinRoom(roomName, target);
}

BYTE* TaskCopy(const std::vector<uint8_t>& bytes) {
    BYTE* block = static_cast<BYTE*>(CoTaskMemAlloc(bytes.size() ? bytes.size() : 1));
    if (block && !bytes.empty())
        std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::vector<uint8_t> FromHex(const char* hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) {
        char pair[3] = {hex[i], hex[i + 1], 0};
        bytes.push_back(static_cast<uint8_t>(std::strtoul(pair, nullptr, 16)));
    }
    return bytes;
}

IChatEngine* CreateEngine() {
    IChatEngine* engine = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ChatEngine, nullptr, CLSCTX_INPROC_SERVER, IID_IChatEngine,
                                reinterpret_cast<void**>(&engine))))
        return nullptr;
    return engine;
}
