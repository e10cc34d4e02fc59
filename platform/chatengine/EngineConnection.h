// The engine's connection to the chat service. A reader thread connects, introduces itself with
// the ticket and then only decodes frames and queues them; it wakes the engine's window with a
// posted message when the queue was empty. Everything that acts on a frame runs on the engine's
// own thread. The queue is bounded: while it is full the reader only reads ahead, as raw bytes up
// to a bound, so that a close is seen at once and every later send fails, and a service that
// sends faster than the program takes it then waits on the socket instead of filling the memory;
// what was read is queued before the close, whatever ended the connection.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ChatServiceSocket.h"
#include "ChatServiceWire.h"
#include "EngineItem.h"

class EngineConnection {
public:
    EngineConnection() = default;
    ~EngineConnection() { Stop(); }
    EngineConnection(const EngineConnection&) = delete;
    EngineConnection& operator=(const EngineConnection&) = delete;

    // Starts the reader for the server (host byte order); it posts wakeMessage to wakeWindow
    // whenever it queued an item. The ticket is copied and wiped once sent.
    bool Start(uint32_t address, uint16_t port, const uint8_t* ticket, HWND wakeWindow,
               UINT wakeMessage);
    // Closes the connection, waits for the reader and drops what it queued.
    void Stop();
    bool Active() const { return m_thread.joinable(); }
    bool Send(const std::vector<uint8_t>& frame);
    // The reader stopped at the held bound and has not read the socket to its end since: a
    // close behind the unread bytes may not show yet (Winsock reports it only once all is
    // read), so a line sent now could go to a socket the service has left.
    bool Behind() const { return m_behind; }
    bool Closed() const { return m_closed; }
    bool Pop(EngineItem& item);
    bool HasQueued();

    // Items queued at most, the count below which a stopped reader goes on, and the bytes read
    // ahead at most while the queue is full.
    static constexpr size_t kMaxQueued = 2048;
    static constexpr size_t kResumeBelow = kMaxQueued / 2;
    static constexpr size_t kMaxHeldBytes = 8u << 20;

private:
    void Read();
    bool ReadFrames();
    bool QueueFrames();
    // wait: a full socket is waited out for a while (the reader's own thread only).
    bool SendLocked(const uint8_t* bytes, size_t length, bool wait);
    void Queue(EngineItem item);
    void QueueClosed(const std::string& why);
    enum Wake { kStopped, kRoom, kSocket };
    bool QueueHasRoom();
    // Waits while the queue is full, until it has room or (watchSocket) the socket has news.
    Wake WaitForRoomOrSocket(bool watchSocket);
    // The service closed: every send fails from now on, what the socket held is still read.
    void NotePeerClosed();
    // Nothing more can be read (the close was read, or a receive failed): every send fails, and
    // what was read is still queued, then the close for that reason.
    void NoteReadEnded(const std::string& why);
    // The connection is over: every send fails from now on.
    void MarkClosed() { m_closed = true; }

    kivsim::WinsockSession m_winsock;
    SOCKET m_socket = INVALID_SOCKET;
    WSAEVENT m_socketEvent = WSA_INVALID_EVENT;
    HANDLE m_stopEvent = nullptr;
    HANDLE m_roomEvent = nullptr; // set when a full queue has room again
    std::thread m_thread;
    sockaddr_in m_server = {};
    uint8_t m_ticket[kivsim::kTicketSize] = {};
    HWND m_wakeWindow = nullptr;
    UINT m_wakeMessage = 0;
    kivsim::FrameAssembler m_frames;
    std::mutex m_sendLock;
    std::mutex m_queueLock;
    std::deque<EngineItem> m_queue;
    bool m_readerWaiting = false;
    std::atomic<bool> m_closed{false};
    std::atomic<bool> m_behind{false};
    bool m_peerClosed = false;      // the reader's: the service closed, what is left is read first
    bool m_readEnded = false;       // the reader's: nothing more comes from the socket
    std::string m_endedWhy;         // the reader's: why, for the close queued after what was read
    bool m_heldBoundLogged = false; // the reader's: the bound's stop was logged
    bool m_fullLogged = false;      // the reader's: the queue's first filling was logged
    uint64_t m_bytesRead = 0;       // the reader's: all it took from the socket
    uint64_t m_readLogged = 0;      // the reader's: the total it last logged
};
