// Lines gathered for a plain RichEdit the way a chat view gathers its appended text before it
// goes into the RichEdit (platform/kivqel/QelView_win.cpp): the first line waiting sets a timer
// of 25 ms, and what waits goes in when it fires, or at once once 8 KB wait or when a line comes
// 100 ms after the first (the timer late on a busy thread). The caller puts in everything that
// waits in one insert, its drawing off during it, as the view does. Line by line, each line goes
// in as it comes.
#pragma once

#include <windows.h>

#include <functional>
#include <map>

class LineGatherer {
public:
    static constexpr UINT kDelayMs = 25;
    static constexpr DWORD kLatencyMs = 100;
    static constexpr size_t kBytes = 8 * 1024;

    // insert: puts in every line that waits.
    LineGatherer(std::function<void()> insert, bool lineByLine)
        : m_insert(std::move(insert)), m_lineByLine(lineByLine) {}
    ~LineGatherer() { StopTimer(); }
    LineGatherer(const LineGatherer&) = delete;
    LineGatherer& operator=(const LineGatherer&) = delete;

    // A line of that many bytes (as the view counts what it is given) waits.
    void Added(size_t bytes) {
        if (m_waiting == 0) {
            m_since = GetTickCount();
            m_bytes = 0;
        }
        ++m_waiting;
        m_bytes += bytes;
        if (m_lineByLine || m_bytes >= kBytes || GetTickCount() - m_since >= kLatencyMs) {
            Flush();
        } else if (!m_timer) {
            m_timer = SetTimer(nullptr, 0, kDelayMs, OnTimer);
            if (m_timer)
                Timers()[m_timer] = this;
            else
                Flush();
        }
    }

    // What waits goes in now.
    void Flush() {
        StopTimer();
        if (m_waiting == 0)
            return;
        m_waiting = 0;
        m_bytes = 0;
        m_insert();
    }

    size_t Waiting() const { return m_waiting; }

private:
    // A thread timer's procedure learns only its id.
    static std::map<UINT_PTR, LineGatherer*>& Timers() {
        static std::map<UINT_PTR, LineGatherer*> timers;
        return timers;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
        auto found = Timers().find(id);
        if (found != Timers().end())
            found->second->Flush();
    }
    void StopTimer() {
        if (!m_timer)
            return;
        KillTimer(nullptr, m_timer);
        Timers().erase(m_timer);
        m_timer = 0;
    }

    std::function<void()> m_insert;
    bool m_lineByLine;
    UINT_PTR m_timer = 0;
    size_t m_waiting = 0;
    size_t m_bytes = 0;
    DWORD m_since = 0;
};
