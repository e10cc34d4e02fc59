#include "SentMessageLog.h"

#include <cstring>

namespace {
thread_local SentMessageLog* t_log = nullptr;
}

SentMessageLog::SentMessageLog() {
    if (t_log)
        return;
    m_hook = SetWindowsHookExA(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
    if (m_hook)
        t_log = this;
}

SentMessageLog::~SentMessageLog() {
    if (m_hook) {
        UnhookWindowsHookEx(m_hook);
        t_log = nullptr;
    }
}

LRESULT CALLBACK SentMessageLog::Hook(int code, WPARAM wParam, LPARAM lParam) {
    SentMessageLog* log = t_log;
    if (code == HC_ACTION && log && lParam) {
        try {
            log->Add(*reinterpret_cast<const CWPSTRUCT*>(lParam));
        } catch (...) {
            // A message not written down fails the test that looks for it.
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void SentMessageLog::Add(const CWPSTRUCT& call) {
    Entry entry{call.hwnd, call.message, call.wParam, call.lParam};
    if (call.message == WM_COPYDATA && call.lParam) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(call.lParam);
        entry.dwData = copy->dwData;
        if (copy->lpData && copy->cbData)
            entry.data.assign(static_cast<const uint8_t*>(copy->lpData),
                              static_cast<const uint8_t*>(copy->lpData) + copy->cbData);
    }
    m_entries.push_back(std::move(entry));
}

std::vector<SentMessageLog::Entry> SentMessageLog::To(HWND window, UINT message) const {
    std::vector<Entry> found;
    for (const Entry& entry : m_entries) {
        if (entry.window == window && entry.message == message)
            found.push_back(entry);
    }
    return found;
}

std::vector<SentMessageLog::Entry> SentMessageLog::Records(HWND window, uint32_t kind) const {
    std::vector<Entry> found;
    for (const Entry& entry : To(window, WM_COPYDATA)) {
        if (entry.wParam == kind)
            found.push_back(entry);
    }
    return found;
}

std::string FrameUrlText(const SentMessageLog::Entry& record) {
    const std::vector<uint8_t>& data = record.data;
    const void* nul = data.empty() ? nullptr : std::memchr(data.data(), 0, data.size());
    if (!nul)
        return "?";
    size_t length = static_cast<const uint8_t*>(nul) - data.data();
    if (length + 2 != data.size())
        return "?";
    return std::string(reinterpret_cast<const char*>(data.data()), length) + "|" +
           std::to_string(data.back());
}
