// The stand-in client's connection to the chat-service simulator: it sends the authorization
// requests and receives the replies and client-state changes, all on a thread of its own, which
// is also the thread that delivers them.
#pragma once

#include <windows.h>

#include "ChatServiceWire.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class KivAuthLink {
public:
    using ReplyHandler = std::function<void(const uint8_t* data, size_t length)>;
    using StateHandler = std::function<void(uint32_t code)>;
    using LogHandler = std::function<void(const std::string& line)>;

    // Starts the thread, which connects at once so that client-state changes can arrive.
    KivAuthLink(std::string host, uint16_t port, uint32_t owner, ReplyHandler onReply,
                StateHandler onState, LogHandler log);
    // Stops the thread and waits for it.
    ~KivAuthLink();
    KivAuthLink(const KivAuthLink&) = delete;
    KivAuthLink& operator=(const KivAuthLink&) = delete;

    // Queues a service packet; returns at once.
    void Send(std::vector<uint8_t> packet);

    // A log line for a reply: its length and kind, and of a ticket only the first 4 bytes.
    static std::string DescribeReply(const uint8_t* data, size_t length);

private:
    static DWORD WINAPI ThreadEntry(void* self);
    void Run();
    bool Connect();
    void Disconnect();
    bool SendQueued();
    bool Receive();
    bool HandleFrame(const std::vector<uint8_t>& body);
    bool SendFrame(const std::vector<uint8_t>& frame);

    std::string m_host;
    uint16_t m_port;
    uint32_t m_owner;
    ReplyHandler m_onReply;
    StateHandler m_onState;
    LogHandler m_log;

    std::mutex m_queueLock;
    std::deque<std::vector<uint8_t>> m_queue;
    HANDLE m_stop;
    HANDLE m_wake;
    HANDLE m_thread = nullptr;

    // Owned by the thread.
    uintptr_t m_socket;
    HANDLE m_socketEvent = nullptr;
    kivsim::FrameAssembler m_frames;
};
