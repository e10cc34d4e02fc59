// What the users of a private chat tell it, kept until the chat's own thread takes it: the
// messages sent and received (the pump shows them), and that the peer changed or a user left
// (shown at once). It is the chat's listener of both users. The users tell it on their
// threads, often inside their locks, so it only records under its own lock and at most asks
// for a wake; nothing it does waits for anything.
#pragma once

#include "BCCriticalSection.h"
#include "BCRefPtr.h"
#include "ZCChatUser.h"

#include <cstdint>
#include <functional>
#include <string>

class ZCPrivateChatInbox : public ZIUserListener, public BCRefCounted {
public:
    // Asks the chat's thread to come for the user events; called under the inbox's lock, so
    // it must only post.
    using Wake = std::function<void()>;

    ZCPrivateChatInbox() = default;
    ZCPrivateChatInbox(const ZCPrivateChatInbox&) = delete;
    ZCPrivateChatInbox& operator=(const ZCPrivateChatInbox&) = delete;

    // A null wake detaches the chat: nothing is asked for any more.
    void SetWake(Wake wake);

    struct Messages {
        ZCEnvelopeList sent;
        ZCEnvelopeList received;
    };
    // Both queues, in their order, and empties them.
    Messages TakeMessages();
    bool HasReceived() const;

    struct Events {
        bool userChanged = false;
        bool userGone = false;
        uint32_t goneUserId = 0; // the first user who left
        std::string goneTo;      // where that user went, "" when unknown
    };
    // What happened to the users since the last call; a departure is told once.
    Events TakeEvents();

    // ZIUserListener.
    void UserInfoChanged(const BCRefPtr<ZCChatUser>& user) override;
    void MessageReceived(const BCRefPtr<ZCMessageEnvelope>& message) override;
    void MessageSent(const BCRefPtr<ZCMessageEnvelope>& message) override;
    void UserGone(const BCRefPtr<ZCChatUser>& user, const std::string& room) override;
    void Hold() override { AddRef(); }
    void Unhold() override { ReleaseRef(); }

private:
    // Under the lock: one wake until the chat took the events.
    void WakeLocked();

    mutable BCCriticalSection m_lock;
    ZCEnvelopeList m_sent;
    ZCEnvelopeList m_received;
    Events m_events;
    bool m_goneTold = false;
    bool m_wakeAsked = false;
    Wake m_wake;
};
