#include "ZCBoxWatcher.h"

#include "KivTolvHarness.h"

#include <algorithm>

namespace tolvtest {

namespace {

constexpr DWORD kPollMs = 20;

// Until the condition holds, this thread answers what it is sent.
template <class Condition> void AnswerSentUntil(Condition done) {
    MSG message;
    while (!done()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_SENDMESSAGE);
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

} // namespace

ZCBoxWatcher::ZCBoxWatcher(const char* caption)
    : m_caption(caption), m_thread([this] { Watch(); }) {}

// The watch reads the texts of this process's dialogs, which asks their threads, this one too:
// until it has ended, this thread answers what it is sent.
ZCBoxWatcher::~ZCBoxWatcher() {
    m_stop = true;
    AnswerSentUntil([this] { return m_ended.load(); });
    m_thread.join();
}

void ZCBoxWatcher::Pause(bool paused) {
    m_paused = paused;
    // A reading begun before the pause ends first.
    if (paused)
        AnswerSentUntil([this] { return !m_reading; });
}

std::vector<SeenBox> ZCBoxWatcher::Seen() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_seen;
}

std::vector<std::string> ZCBoxWatcher::Texts() const {
    std::vector<std::string> texts;
    for (const SeenBox& box : Seen())
        texts.push_back(box.text);
    return texts;
}

void ZCBoxWatcher::Clear() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_seen.clear();
}

void ZCBoxWatcher::Watch() {
    WatchUntilStopped();
    m_ended = true;
}

void ZCBoxWatcher::WatchUntilStopped() {
    while (!m_stop) {
        // Marked before the pause is looked at, so that a pause never misses a reading.
        m_reading = true;
        if (m_paused) {
            m_reading = false;
            Sleep(kPollMs);
            continue;
        }
        for (const kivtest::ShownBox& box : kivtest::MessageBoxesOf(GetCurrentProcessId())) {
            if (box.caption != m_caption || m_answer == 0)
                continue;
            std::lock_guard<std::mutex> lock(m_lock);
            // A box pressed already may still stand until its loop has handled the press.
            if (std::find(m_answered.begin(), m_answered.end(), box.window) != m_answered.end())
                continue;
            int button = m_answer;
            m_answered.push_back(box.window);
            m_seen.push_back({box.text, button});
            kivtest::AnswerMessageBox(box, button);
        }
        {
            // Handles of boxes that are gone may come back for the next box.
            std::lock_guard<std::mutex> lock(m_lock);
            m_answered.erase(std::remove_if(m_answered.begin(), m_answered.end(),
                                            [](HWND window) { return !IsWindow(window); }),
                             m_answered.end());
        }
        m_reading = false;
        Sleep(kPollMs);
    }
}

} // namespace tolvtest
