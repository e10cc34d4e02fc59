// One participant of a chat room as a frame knows it: the identity read from the chat service's
// user information records, the status and interests, and the private messages exchanged with
// the user. Shared by reference count between the room's list, private chats, dialogs and
// envelopes; any thread may use it through the operations below, each of which takes the
// user's lock where it reads or changes more than one value.
#pragma once

#include "BCCriticalSection.h"
#include "BCRefPtr.h"
#include "ZCDispatcherProtocol.h"
#include "ZCEngineReports.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class BCOwnInfoStore;
class BCStream;
class ZCChatUser;
class ZCMessageEnvelope;
class ZCUserInfoMutex;

constexpr int ZC_INTEREST_SLOTS = 4;
constexpr int16_t ZC_NO_INTEREST = -1;
constexpr uint16_t ZC_ALL_MESSAGE_TYPES = 0xFFFF;
constexpr uint16_t ZC_NO_PENDING_TYPE = 0xFFFF;
constexpr char ZC_NO_DESCRIPTION[] = "No Description";
// The messages a user keeps of its conversation with the own user, pending ones included: as
// many as the private chat's history view shows (the rich-text library's lines of a view), so
// that a peer who floods whispers grows the process no further.
constexpr size_t ZC_PEER_MESSAGE_LIMIT = 5000;
// And the bytes they keep: each message's text and ZC_KEPT_MESSAGE_OVERHEAD for what holds it,
// at most ZC_PEER_MESSAGE_BYTES for one user and ZC_ALL_PEERS_MESSAGE_BYTES for every user of
// the process together (some 1,800 and 29,000 typed lines), so that many peers' floods of long
// whispers fill no more either.
constexpr size_t ZC_KEPT_MESSAGE_OVERHEAD = 64;
constexpr size_t ZC_PEER_MESSAGE_BYTES = 512 * 1024;
constexpr size_t ZC_ALL_PEERS_MESSAGE_BYTES = 8 * 1024 * 1024;

struct ZCUserInterest {
    int16_t category = ZC_NO_INTEREST; // 100 + the index in the client's interest list
    std::string text;
};

// A consistent copy of a user's fields.
struct ZCUserFields {
    std::string nickname;
    std::string description = ZC_NO_DESCRIPTION;
    bool anonymous = false;     // shown by room id ("ID#"), not by messaging number
    bool numberGranted = false; // the own messaging number was granted to this user
    uint32_t status = ZSTATUS_ONLINE;
    uint32_t id = 0;
    uint32_t number = 0; // messaging number; 0 none
    uint32_t extra = 0;  // the service's; kept and written back only
    ZCUserInterest interests[ZC_INTEREST_SLOTS];
    uint16_t interestCount = 0;
    bool ignorePersonal = false; // private messages from the user are not accepted
    bool ignorePublic = false;   // the user's public chat lines are not shown
    std::string goneTo;          // the room the user moved to
    bool ownUser = false;
    bool acknowledgeOnActivate = true; // the private chat window's
    bool chatOpen = false;             // the user's public chat pane, by its last 'Co' or 'Cc'
};

// The fields a room list orders its rows by, and nothing else: what a row keeps so that comparing
// two rows takes no lock and copies nothing.
struct ZCSortKey {
    std::string nickname;
    std::string description = ZC_NO_DESCRIPTION;
    bool anonymous = false;
    uint32_t id = 0;
    uint32_t number = 0;
    int16_t interests[ZC_INTEREST_SLOTS] = {ZC_NO_INTEREST, ZC_NO_INTEREST, ZC_NO_INTEREST,
                                            ZC_NO_INTEREST};
    bool ownUser = false;
};

// What a user asks of the chat frame it belongs to. The frame implements it.
class ZIUserFrame {
public:
    virtual ~ZIUserFrame() = default;
    // The own information of the frame's site room (false) or domain room (true).
    virtual BCOwnInfoStore* GetRoomOwnInfo(bool domainRoom) = 0;
    // The own information of the room the frame shows.
    virtual BCOwnInfoStore* GetDisplayedOwnInfo() = 0;
    virtual std::string GetRoomName(bool domainRoom) = 0;
    // The own status the site room remembered when it went offline; ZSTATUS_NONE for none.
    virtual uint32_t GetRememberedStatus() = 0;
    // Asks the main program for the user's interest texts (ZM_QUERY_USER_INTERESTS, sent); the
    // answer comes back later as ZX_USER_INTERESTS.
    virtual void QueryUserInterests(uint32_t userId, const std::string& roomName) = 0;
};

// Observer of a user. UserInfoChanged and MessageReceived are called inside the user's lock,
// possibly on another thread than the listener's: their bodies must only record the call and
// never wait for a window of another thread. MessageSent and UserGone come without the lock.
class ZIUserListener {
public:
    // typeFilter: the one message type that MessageReceived reports, or ZC_ALL_MESSAGE_TYPES.
    explicit ZIUserListener(uint16_t typeFilter = ZC_ALL_MESSAGE_TYPES)
        : m_typeFilter(typeFilter) {}
    virtual ~ZIUserListener() = default;
    virtual void UserInfoChanged(const BCRefPtr<ZCChatUser>& user) {}
    virtual void MessageReceived(const BCRefPtr<ZCMessageEnvelope>& message) {}
    virtual void MessageSent(const BCRefPtr<ZCMessageEnvelope>& message) {}
    // room: where the user went, empty when unknown or when the room itself is gone.
    virtual void UserGone(const BCRefPtr<ZCChatUser>& user, const std::string& room) {}
    // The user holds each listener it tells, from its copy of the list to the last call, so a
    // listener that another thread removes meanwhile can keep itself alive until then. Hold
    // runs with the user's lock held: count, nothing more.
    virtual void Hold() {}
    virtual void Unhold() {}

    uint16_t GetTypeFilter() const { return m_typeFilter; }
    bool Admits(uint16_t type) const {
        return m_typeFilter == ZC_ALL_MESSAGE_TYPES || m_typeFilter == type;
    }

private:
    uint16_t m_typeFilter;
};

using ZCEnvelopeList = std::vector<BCRefPtr<ZCMessageEnvelope>>;

// Always made with new and held through BCRefPtr: the notifications hand out references to it.
class ZCChatUser : public BCRefCounted {
public:
    // A member of a frame's room. Neither is owned; either may be null (then no mutex is taken,
    // nothing is asked of a frame).
    ZCChatUser(ZCUserInfoMutex* userInfoMutex, ZIUserFrame* frame);
    // The peer of a stored envelope read back: only the id.
    explicit ZCChatUser(uint32_t id);
    ~ZCChatUser() override;
    ZCChatUser(const ZCChatUser&) = delete;
    ZCChatUser& operator=(const ZCChatUser&) = delete;

    // Takes what the record's presence flags name. Inside the user's lock, then the user-info
    // mutex; false (nothing changed) when the mutex could not be had in time: the next record
    // retries. Texts are read up to their terminator, never beyond their field.
    bool UpdateFromRecord(const ZCUserInfoRecord& record, bool ownUser, bool domainRoom);
    // The record other frames are given: every presence flag set, no room name.
    void FillRecord(ZCUserInfoRecord& record) const;
    // The own user from the displayed room's own information, after the user edited it.
    void LoadFromPropertySet();
    // ZX_USER_INTERESTS after the user id: u32 count, then count x {u32 category, string}. At
    // most four entries are taken; a stream that ends early changes nothing (false).
    bool SetInterestsFromStream(BCStream& stream);
    // Values above ZSTATUS_OFFLINE are not stored.
    void SetStatus(uint32_t status);
    // Stores the room only while none is stored; tells every listener either way. Returns the
    // length of the stored room.
    size_t SetGoneTo(const std::string& room);

    // The listener is told at once of every history message (MessageSent) and then of every
    // pending message (MessageReceived, whatever its filter). Removing one twice is harmless.
    void AddListener(ZIUserListener* listener);
    void RemoveListener(ZIUserListener* listener);

    // Each of the adding operations keeps at most ZC_PEER_MESSAGE_LIMIT messages and
    // ZC_PEER_MESSAGE_BYTES in the history and the pending list together: the oldest of the
    // history leave first, then the oldest pending ones, but never a number exchange at the
    // front of the pending list, which waits to be answered. Then, while all users together
    // keep more than ZC_ALL_PEERS_MESSAGE_BYTES, the user whose next leaving message was kept
    // first lets it go, in the same order.
    // A message from the user. atFront: before every pending one and told to nobody (number
    // exchange); else appended and told to the listeners whose filter admits its type.
    void AddReceivedMessage(const BCRefPtr<ZCMessageEnvelope>& message, bool atFront);
    // A message from the user that an open private chat shows at once: into the history, told
    // as MessageReceived to the listeners whose filter admits its type.
    void AddTakenMessage(const BCRefPtr<ZCMessageEnvelope>& message);
    // A message to the user: into the history, then MessageSent.
    void AddSentMessage(const BCRefPtr<ZCMessageEnvelope>& message);
    // Into the history, told to nobody.
    void AddToHistory(const BCRefPtr<ZCMessageEnvelope>& message);
    // Moves that pending message to the history; false when it is not pending.
    bool AcknowledgeMessage(const BCRefPtr<ZCMessageEnvelope>& message);
    // Moves every pending message, oldest first, to the history.
    void AcknowledgeAllPending();
    // Removes and returns the oldest pending message (not put into the history), or null.
    BCRefPtr<ZCMessageEnvelope> PopFirstPending();
    // The type of the oldest pending message, ZC_NO_PENDING_TYPE when none.
    uint16_t GetFirstPendingType() const;
    int32_t GetPendingCountLocked() const { return GetPendingCount(); }
    int32_t GetPendingCount() const;
    int32_t GetHistoryCount() const;
    // Null when the index is out of range.
    BCRefPtr<ZCMessageEnvelope> GetPendingAt(int32_t index) const;
    BCRefPtr<ZCMessageEnvelope> GetHistoryAt(int32_t index) const;
    // Both queues as one consistent copy, for replaying them into another frame.
    void CopyMessages(ZCEnvelopeList& history, ZCEnvelopeList& pending) const;
    void ClearPending();
    void ClearMessages(); // the history
    // The bytes the user's messages keep, and every user's of the process.
    size_t GetKeptBytes() const;
    static size_t GetAllKeptBytes();

    // Locked copies of the fields.
    ZCUserFields GetFields() const;
    ZCSortKey GetSortKey() const;
    std::string GetNickname() const;
    std::string GetDescription() const;
    std::string GetGoneTo() const;
    uint32_t GetId() const;
    uint32_t GetNumber() const;
    uint32_t GetStatus() const;
    bool IsAnonymous() const;
    bool IsOwnUser() const;
    bool IsNumberGranted() const;
    bool IsIgnoringPersonal() const;
    bool IsIgnoringPublic() const;
    bool IsChatOpen() const;
    bool GetAcknowledgeOnActivate() const;

    void SetOwnUser(bool own);
    void SetNumberGranted(bool granted);
    void SetIgnorePersonal(bool ignore);
    void SetIgnorePublic(bool ignore);
    void SetChatOpen(bool open);
    void SetAcknowledgeOnActivate(bool acknowledge);

    ZIUserFrame* GetFrame() const { return m_frame; }
    ZCUserInfoMutex* GetUserInfoMutex() const { return m_userInfoMutex; }

private:
    // The fields the record's presence flags name; true when it carried the interests.
    bool ApplyRecord(const ZCUserInfoRecord& record, bool ownUser, bool domainRoom);
    template <class Change> void ChangeField(Change change);
    // The listeners as they are now, each held until the copy goes.
    class HeldListeners;
    HeldListeners CopyListeners() const;
    void NotifyInfoChanged();
    void NotifyReceived(const BCRefPtr<ZCMessageEnvelope>& message);
    // Inside the lock: the oldest messages leave until the limits hold.
    void KeepWithinLimit();
    // Inside the lock: a message kept, one let go; the message that leaves next.
    void Kept(const BCRefPtr<ZCMessageEnvelope>& message);
    void LetGo(const BCRefPtr<ZCMessageEnvelope>& message);
    // The list and place of the message that leaves next (place past its end: none).
    ZCEnvelopeList& NextLeaving(size_t& at);
    bool LeaveOldest();
    void NoteNextLeaving();
    // Outside every user's lock: users let their oldest go until all users' bound holds.
    static void KeepAllWithinBound();
    class Registry;

    ZCUserFields m_fields;
    ZCUserInfoMutex* m_userInfoMutex = nullptr;
    ZIUserFrame* m_frame = nullptr;
    ZCEnvelopeList m_pending;
    ZCEnvelopeList m_history;
    std::vector<ZIUserListener*> m_listeners;
    size_t m_keptBytes = 0;
    // When the message that leaves next was kept (UINT64_MAX: none), read by other threads.
    std::atomic<uint64_t> m_nextLeaving{UINT64_MAX};
    mutable BCCriticalSection m_lock;
};

// The type of the envelope's message; ZC_NO_PENDING_TYPE for no envelope or no message.
uint16_t ZCEnvelopeType(const BCRefPtr<ZCMessageEnvelope>& envelope);

// The decimal value of the leading digits of a number text; 0 for none, and for a value that
// does not fit 32 bits.
uint32_t ZCParseMessagingNumber(const char* text, size_t fieldSize);
