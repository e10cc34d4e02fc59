// Watches the test's own process for the control's message boxes (captioned "Kiv Tolv", or the
// caption given) from a thread of its own, writes each one down and presses the button the test
// chose, so that a command that shows a box returns.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tolvtest {

struct SeenBox {
    std::string text;
    int button = 0; // the button pressed
};

class ZCBoxWatcher {
public:
    explicit ZCBoxWatcher(const char* caption = "Kiv Tolv");
    ~ZCBoxWatcher();
    ZCBoxWatcher(const ZCBoxWatcher&) = delete;
    ZCBoxWatcher& operator=(const ZCBoxWatcher&) = delete;

    // The button pressed on the boxes from now on (IDOK unless set); 0 leaves them standing,
    // unseen, until another button is set.
    void SetAnswer(int button) { m_answer = button; }
    std::vector<SeenBox> Seen() const;
    std::vector<std::string> Texts() const;
    void Clear();
    // The watch reads the texts of this process's dialogs, which sends their threads messages;
    // paused, it sends none, once the call has returned, until it is resumed.
    void Pause(bool paused);

private:
    void Watch();
    void WatchUntilStopped();

    const std::string m_caption;
    std::atomic<int> m_answer{IDOK};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_reading{false};
    mutable std::mutex m_lock;
    std::vector<SeenBox> m_seen;
    std::vector<HWND> m_answered;
    std::thread m_thread;
};

} // namespace tolvtest
