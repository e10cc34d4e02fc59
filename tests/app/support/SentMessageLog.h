// What windows of this thread were sent, as a hook of the thread sees it before the window
// procedure runs: the hub's records to itself and the messages other processes send it (under
// Wine the hook does not see their copy-data records).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class SentMessageLog {
public:
    struct Entry {
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        // WM_COPYDATA: the record.
        ULONG_PTR dwData = 0;
        std::vector<uint8_t> data;
    };

    // Hooks the calling thread; one log per thread at a time.
    SentMessageLog();
    ~SentMessageLog();
    SentMessageLog(const SentMessageLog&) = delete;
    SentMessageLog& operator=(const SentMessageLog&) = delete;
    bool Ok() const { return m_hook != nullptr; }

    // The messages of that number sent to the window, in order.
    std::vector<Entry> To(HWND window, UINT message) const;
    // The WM_COPYDATA records of that kind sent to the window.
    std::vector<Entry> Records(HWND window, uint32_t kind) const;
    void Clear() { m_entries.clear(); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    void Add(const CWPSTRUCT& call);

    HHOOK m_hook = nullptr;
    std::vector<Entry> m_entries;
};

// The address of a ZCD_FRAME_URL record and its typed flag, as "address|flag"; "?" for a
// record that does not hold them.
std::string FrameUrlText(const SentMessageLog::Entry& record);
