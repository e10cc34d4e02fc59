// The fake dispatcher window of the control's tests: a window of the test's own process titled
// "TavelonConnectorDispatcherWindow" that records every private message (ZM_, WM_USER and up)
// and WM_COPYDATA record the control sends it, and answers as the test says.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tolvtest {

struct HubMessage {
    UINT message = 0;
    WPARAM wParam = 0; // WM_COPYDATA: the record kind
    LPARAM lParam = 0;
    bool posted = false;        // taken from the queue (else sent)
    ULONG_PTR dwData = 0;       // WM_COPYDATA
    std::vector<uint8_t> bytes; // WM_COPYDATA: the record's bytes
    std::string text; // the text a sent message carries by pointer (ZM_PLAY_SOUND, ZM_NAVIGATE...)
};

class ZCTestHub {
public:
    ZCTestHub();
    ~ZCTestHub();
    ZCTestHub(const ZCTestHub&) = delete;
    ZCTestHub& operator=(const ZCTestHub&) = delete;

    HWND Handle() const { return m_window; }
    // Destroys the window: the control then finds no hub (Create makes a new one).
    void Destroy();
    bool Create();

    // Everything received, in order.
    const std::vector<HubMessage>& Messages() const { return m_messages; }
    void Clear() { m_messages.clear(); }
    // The private messages of that number, and the WM_COPYDATA records of that kind.
    std::vector<HubMessage> Received(UINT message) const;
    std::vector<HubMessage> Records(uint32_t kind) const;
    size_t Count(UINT message) const { return Received(message).size(); }

    // Answers: a private message answers its set value (1 unless set), a record of a kind
    // likewise; a handler, when set, answers instead.
    void Answer(UINT message, LRESULT value) { m_answers[message] = value; }
    void AnswerRecord(uint32_t kind, LRESULT value) { m_recordAnswers[kind] = value; }
    std::function<LRESULT(const HubMessage&)> handler;

    // For the queue hook.
    void MarkQueued(const MSG& message) { m_queued = message; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    HHOOK m_hook = nullptr;
    MSG m_queued = {};
    std::vector<HubMessage> m_messages;
    std::map<UINT, LRESULT> m_answers;
    std::map<uint32_t, LRESULT> m_recordAnswers;
};

} // namespace tolvtest
