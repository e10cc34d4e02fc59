#include "ZCPrivateChatInbox.h"

#include "ZCMessageEnvelope.h"

void ZCPrivateChatInbox::SetWake(Wake wake) {
    BCLockGuard lock(&m_lock);
    m_wake = std::move(wake);
    m_wakeAsked = false;
}

ZCPrivateChatInbox::Messages ZCPrivateChatInbox::TakeMessages() {
    Messages taken;
    BCLockGuard lock(&m_lock);
    taken.sent.swap(m_sent);
    taken.received.swap(m_received);
    return taken;
}

bool ZCPrivateChatInbox::HasReceived() const {
    BCLockGuard lock(&m_lock);
    return !m_received.empty();
}

ZCPrivateChatInbox::Events ZCPrivateChatInbox::TakeEvents() {
    BCLockGuard lock(&m_lock);
    Events taken = m_events;
    m_events = Events();
    m_wakeAsked = false;
    return taken;
}

void ZCPrivateChatInbox::WakeLocked() {
    if (m_wakeAsked || !m_wake)
        return;
    m_wakeAsked = true;
    m_wake();
}

void ZCPrivateChatInbox::UserInfoChanged(const BCRefPtr<ZCChatUser>&) {
    BCLockGuard lock(&m_lock);
    m_events.userChanged = true;
    WakeLocked();
}

void ZCPrivateChatInbox::MessageReceived(const BCRefPtr<ZCMessageEnvelope>& message) {
    BCLockGuard lock(&m_lock);
    m_received.push_back(message);
}

void ZCPrivateChatInbox::MessageSent(const BCRefPtr<ZCMessageEnvelope>& message) {
    BCLockGuard lock(&m_lock);
    m_sent.push_back(message);
}

void ZCPrivateChatInbox::UserGone(const BCRefPtr<ZCChatUser>& user, const std::string& room) {
    // Read before the lock: the user's lock is never taken inside the inbox's.
    const uint32_t id = user ? user->GetId() : 0;
    BCLockGuard lock(&m_lock);
    if (m_goneTold)
        return;
    m_goneTold = true;
    m_events.userGone = true;
    m_events.goneUserId = id;
    m_events.goneTo = room;
    WakeLocked();
}
