// The frame's message loop as a benchmark sees it: a message sent every so often, each timed
// from its slot until it is answered, so that a wait shows however long the loop held it.
#pragma once

#include "BenchClock.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

// The value at that part of the way through the sorted values (0.5 the median), -1 of none.
inline double Percentile(std::vector<double> values, double part) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t at = static_cast<size_t>(part * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// The window's answers to WM_NULL sent every everyMs on a thread of its own.
class AnswerProbe {
public:
    explicit AnswerProbe(HWND window, double everyMs = 50) : m_window(window), m_everyMs(everyMs) {}
    ~AnswerProbe() {
        if (m_thread.joinable())
            Stop();
    }
    AnswerProbe(const AnswerProbe&) = delete;
    AnswerProbe& operator=(const AnswerProbe&) = delete;
    void Start() {
        m_thread = std::thread([this] {
            const double start = NowMs();
            for (long slot = 0; !m_stop; ++slot) {
                const double due = start + m_everyMs * static_cast<double>(slot);
                while (!m_stop && NowMs() < due)
                    Sleep(1);
                DWORD_PTR result = 0;
                SendMessageTimeoutA(m_window, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &result);
                m_waits.push_back(NowMs() - due);
            }
        });
    }
    // The waits, in slot order.
    std::vector<double> Stop() {
        m_stop = true;
        m_thread.join();
        return m_waits;
    }

private:
    HWND m_window;
    double m_everyMs;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<double> m_waits;
};
