#include "ZCChatUser.h"

#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "BCStream.h"
#include "ZCMessageCodes.h"
#include "ZCMessageEnvelope.h"
#include "ZCUserInfoMutex.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The record's texts end at their terminator or at their field's end, whichever comes first.
// Into the string the user keeps: a record that repeats what it had costs no allocation.
void AssignFieldText(std::string& to, const char* field, size_t size) {
    const void* end = std::memchr(field, 0, size);
    to.assign(field, end ? static_cast<size_t>(static_cast<const char*>(end) - field) : size);
}

void PutFieldText(char* field, size_t size, const std::string& text) {
    size_t length = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), length);
    field[length] = 0;
}

BCRefPtr<ZCMessageEnvelope> At(const ZCEnvelopeList& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return {};
    return list[static_cast<size_t>(index)];
}

size_t KeptSize(const BCRefPtr<ZCMessageEnvelope>& message) {
    const ZCChatMessage* chat = message ? message->GetMessage() : nullptr;
    return ZC_KEPT_MESSAGE_OVERHEAD + (chat ? ZCMessageText(chat).size() : 0);
}

} // namespace

// Every user of the process, for the bound on what all of them keep. Its lock comes before any
// user's: a user takes it only outside its own.
class ZCChatUser::Registry {
public:
    static Registry& Get() {
        // Never destroyed: users may outlive the statics.
        static Registry* registry = new Registry;
        return *registry;
    }
    BCCriticalSection lock;
    std::vector<ZCChatUser*> users;
    std::atomic<size_t> keptBytes{0};
    std::atomic<uint64_t> lastOrder{0};

    void Add(ZCChatUser* user) {
        BCLockGuard guard(&lock);
        users.push_back(user);
    }
    void Remove(ZCChatUser* user) {
        BCLockGuard guard(&lock);
        users.erase(std::remove(users.begin(), users.end(), user), users.end());
    }
};

uint16_t ZCEnvelopeType(const BCRefPtr<ZCMessageEnvelope>& envelope) {
    if (!envelope || !envelope->GetMessage())
        return ZC_NO_PENDING_TYPE;
    return envelope->GetMessage()->GetType();
}

uint32_t ZCParseMessagingNumber(const char* text, size_t fieldSize) {
    uint64_t value = 0;
    for (size_t i = 0; i < fieldSize && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        if (value > 0xFFFFFFFFu)
            return 0;
    }
    return static_cast<uint32_t>(value);
}

ZCChatUser::ZCChatUser(ZCUserInfoMutex* userInfoMutex, ZIUserFrame* frame)
    : m_userInfoMutex(userInfoMutex), m_frame(frame) {
    Registry::Get().Add(this);
}

ZCChatUser::ZCChatUser(uint32_t id) {
    m_fields.id = id;
    m_fields.description.clear();
    Registry::Get().Add(this);
}

ZCChatUser::~ZCChatUser() {
    Registry::Get().Remove(this);
    Registry::Get().keptBytes -= m_keptBytes;
}

class ZCChatUser::HeldListeners {
public:
    explicit HeldListeners(std::vector<ZIUserListener*> listeners)
        : m_listeners(std::move(listeners)) {
        for (ZIUserListener* listener : m_listeners)
            listener->Hold();
    }
    HeldListeners(HeldListeners&& other) noexcept : m_listeners(std::move(other.m_listeners)) {
        other.m_listeners.clear();
    }
    HeldListeners(const HeldListeners&) = delete;
    HeldListeners& operator=(const HeldListeners&) = delete;
    ~HeldListeners() {
        for (ZIUserListener* listener : m_listeners)
            listener->Unhold();
    }
    std::vector<ZIUserListener*>::const_iterator begin() const { return m_listeners.begin(); }
    std::vector<ZIUserListener*>::const_iterator end() const { return m_listeners.end(); }

private:
    std::vector<ZIUserListener*> m_listeners;
};

ZCChatUser::HeldListeners ZCChatUser::CopyListeners() const {
    BCLockGuard lock(&m_lock);
    return HeldListeners(m_listeners);
}

// Inside the lock: a listener that removes itself while it is told changes only the original.
void ZCChatUser::NotifyInfoChanged() {
    BCRefPtr<ZCChatUser> self(this);
    for (ZIUserListener* listener : CopyListeners())
        listener->UserInfoChanged(self);
}

template <class Change> void ZCChatUser::ChangeField(Change change) {
    BCLockGuard lock(&m_lock);
    change(m_fields);
}

bool ZCChatUser::UpdateFromRecord(const ZCUserInfoRecord& record, bool ownUser, bool domainRoom) {
    bool interestsCame = false;
    {
        BCLockGuard lock(&m_lock);
        {
            ZCUserInfoMutexLock mutex(m_userInfoMutex);
            if (m_userInfoMutex && !mutex.Held())
                return false;
            interestsCame = ApplyRecord(record, ownUser, domainRoom);
        }
        NotifyInfoChanged();
    }
    // Asked once the locks are free: no window is called inside a user's lock.
    if (interestsCame && m_frame)
        m_frame->QueryUserInterests(record.id, m_frame->GetRoomName(domainRoom));
    return true;
}

bool ZCChatUser::ApplyRecord(const ZCUserInfoRecord& record, bool ownUser, bool domainRoom) {
    ZCUserFields& f = m_fields;
    f.id = record.id;
    if (record.presence & ZCUI_HAS_NICKNAME)
        AssignFieldText(f.nickname, record.nickname, sizeof record.nickname);
    if (record.presence & ZCUI_HAS_DESCRIPTION)
        AssignFieldText(f.description, record.description, sizeof record.description);
    else
        f.description = ZC_NO_DESCRIPTION;
    if (record.presence & ZCUI_HAS_NUMBER)
        f.number = ZCParseMessagingNumber(record.number, sizeof record.number);
    BCOwnInfoStore* ownInfo = ownUser && m_frame ? m_frame->GetRoomOwnInfo(domainRoom) : nullptr;
    if (ownInfo)
        f.anonymous = !ownInfo->GetSet().GetOwnProperty("LoginWithKivNumber")->GetBool();
    else
        f.anonymous = f.number == 0;
    // A status this program does not know would index its icons and texts out of range.
    if ((record.presence & ZCUI_HAS_STATUS) && record.status <= ZSTATUS_OFFLINE)
        f.status = record.status;
    if (record.presence & ZCUI_HAS_EXTRA)
        f.extra = record.extra;
    if (!(record.presence & ZCUI_HAS_INTERESTS))
        return false;
    uint16_t count = std::min<uint16_t>(record.interestCount, ZC_INTEREST_SLOTS);
    for (int i = 0; i < ZC_INTEREST_SLOTS; ++i) {
        const ZCUserInfoInterest& in = record.interests[i];
        f.interests[i].category = in.category;
        if (i < count)
            AssignFieldText(f.interests[i].text, in.text, sizeof in.text);
    }
    f.interestCount = count;
    return true;
}

void ZCChatUser::FillRecord(ZCUserInfoRecord& record) const {
    ZCUserFields f = GetFields();
    std::memset(&record, 0, sizeof record);
    record.id = f.id;
    PutFieldText(record.nickname, sizeof record.nickname, f.nickname);
    PutFieldText(record.description, sizeof record.description, f.description);
    record.anonymous = f.anonymous ? 1 : 0;
    std::snprintf(record.number, sizeof record.number, "%u", static_cast<unsigned>(f.number));
    record.status = static_cast<uint8_t>(f.status);
    record.extra = f.extra;
    for (int i = 0; i < ZC_INTEREST_SLOTS; ++i) {
        record.interests[i].category = f.interests[i].category;
        PutFieldText(record.interests[i].text, sizeof record.interests[i].text,
                     f.interests[i].text);
    }
    record.interestCount = f.interestCount;
    record.presence = 0xFFFFFFFF;
}

void ZCChatUser::LoadFromPropertySet() {
    BCOwnInfoStore* store = m_frame ? m_frame->GetDisplayedOwnInfo() : nullptr;
    if (!store)
        return;
    BCPropertySet& set = store->GetSet();
    auto text = [](BCPropertyValue* value) {
        const char* chars = value->GetString();
        return std::string(chars ? chars : "");
    };
    uint32_t status = static_cast<uint32_t>(set.GetOwnProperty("StartStatus")->GetInt());
    if (status == ZSTATUS_OFFLINE)
        status = m_frame->GetRememberedStatus();
    if (status > ZSTATUS_OFFLINE)
        status = ZSTATUS_ONLINE;
    std::string description = text(set.GetOwnProperty("Description"));
    bool anonymous = !set.GetOwnProperty("LoginWithKivNumber")->GetBool();
    std::string nickname = text(set.GetOwnProperty("NickName"));
    BCPropertyValue* categories = set.GetOwnProperty("InterestCategory");
    BCPropertyValue* texts = set.GetOwnProperty("InterestText");
    ZCUserInterest interests[ZC_INTEREST_SLOTS];
    uint16_t count = 0;
    for (int i = 0; i < ZC_INTEREST_SLOTS; ++i) {
        interests[i].category = categories->GetElement(i)->GetShort();
        interests[i].text = text(texts->GetElement(i));
        if (interests[i].category >= 0)
            ++count;
    }
    ChangeField([&](ZCUserFields& f) {
        f.status = status;
        f.description = description;
        f.anonymous = anonymous;
        f.nickname = nickname;
        std::copy(std::begin(interests), std::end(interests), std::begin(f.interests));
        f.interestCount = count;
    });
}

bool ZCChatUser::SetInterestsFromStream(BCStream& stream) {
    ZCUserInterest read[ZC_INTEREST_SLOTS];
    uint32_t count = 0;
    try {
        count = std::min<uint32_t>(stream.ReadUInt32(), ZC_INTEREST_SLOTS);
        for (uint32_t i = 0; i < count; ++i) {
            read[i].category = static_cast<int16_t>(stream.ReadUInt32());
            char* text = stream.ReadString();
            read[i].text = text ? text : "";
            delete[] text;
        }
    } catch (const BCException&) {
        return false;
    }
    BCLockGuard lock(&m_lock);
    for (int i = 0; i < ZC_INTEREST_SLOTS; ++i)
        m_fields.interests[i] = read[i];
    m_fields.interestCount = static_cast<uint16_t>(count);
    NotifyInfoChanged();
    return true;
}

void ZCChatUser::SetStatus(uint32_t status) {
    if (status > ZSTATUS_OFFLINE)
        return;
    BCLockGuard lock(&m_lock);
    m_fields.status = status;
    NotifyInfoChanged();
}

size_t ZCChatUser::SetGoneTo(const std::string& room) {
    std::string stored;
    {
        BCLockGuard lock(&m_lock);
        if (m_fields.goneTo.empty())
            m_fields.goneTo = room;
        stored = m_fields.goneTo;
    }
    BCRefPtr<ZCChatUser> self(this);
    for (ZIUserListener* listener : CopyListeners())
        listener->UserGone(self, stored);
    return stored.size();
}

void ZCChatUser::AddListener(ZIUserListener* listener) {
    if (!listener)
        return;
    BCLockGuard lock(&m_lock);
    m_listeners.push_back(listener);
    for (const BCRefPtr<ZCMessageEnvelope>& message : ZCEnvelopeList(m_history))
        listener->MessageSent(message);
    // A number exchange is never told when it comes either: it waits for its own dialog, and a
    // listener that takes what it was told must not take it away.
    for (const BCRefPtr<ZCMessageEnvelope>& message : ZCEnvelopeList(m_pending)) {
        if (!ZCIsNumberExchange(ZCEnvelopeType(message)))
            listener->MessageReceived(message);
    }
}

void ZCChatUser::RemoveListener(ZIUserListener* listener) {
    BCLockGuard lock(&m_lock);
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

void ZCChatUser::Kept(const BCRefPtr<ZCMessageEnvelope>& message) {
    message->SetKeptOrder(++Registry::Get().lastOrder);
    const size_t size = KeptSize(message);
    m_keptBytes += size;
    Registry::Get().keptBytes += size;
}

void ZCChatUser::LetGo(const BCRefPtr<ZCMessageEnvelope>& message) {
    const size_t size = std::min(KeptSize(message), m_keptBytes);
    m_keptBytes -= size;
    Registry::Get().keptBytes -= size;
}

ZCEnvelopeList& ZCChatUser::NextLeaving(size_t& at) {
    ZCEnvelopeList& list = !m_history.empty() ? m_history : m_pending;
    at = &list == &m_pending && !m_pending.empty() &&
                 ZCIsNumberExchange(ZCEnvelopeType(m_pending.front()))
             ? 1
             : 0;
    return list;
}

bool ZCChatUser::LeaveOldest() {
    size_t at = 0;
    ZCEnvelopeList& list = NextLeaving(at);
    if (at >= list.size())
        return false;
    LetGo(list[at]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

void ZCChatUser::NoteNextLeaving() {
    size_t at = 0;
    const ZCEnvelopeList& list = NextLeaving(at);
    m_nextLeaving = at < list.size() ? list[at]->GetKeptOrder() : UINT64_MAX;
}

void ZCChatUser::KeepWithinLimit() {
    while (m_history.size() + m_pending.size() > ZC_PEER_MESSAGE_LIMIT ||
           m_keptBytes > ZC_PEER_MESSAGE_BYTES) {
        if (!LeaveOldest())
            break;
    }
    NoteNextLeaving();
}

void ZCChatUser::KeepAllWithinBound() {
    Registry& registry = Registry::Get();
    while (registry.keptBytes > ZC_ALL_PEERS_MESSAGE_BYTES) {
        BCLockGuard guard(&registry.lock);
        ZCChatUser* oldest = nullptr;
        uint64_t order = UINT64_MAX;
        for (ZCChatUser* user : registry.users) {
            const uint64_t next = user->m_nextLeaving;
            if (next < order) {
                order = next;
                oldest = user;
            }
        }
        if (!oldest)
            return;
        BCLockGuard lock(&oldest->m_lock);
        oldest->LeaveOldest();
        oldest->NoteNextLeaving();
    }
}

size_t ZCChatUser::GetKeptBytes() const {
    BCLockGuard lock(&m_lock);
    return m_keptBytes;
}

size_t ZCChatUser::GetAllKeptBytes() {
    return Registry::Get().keptBytes;
}

void ZCChatUser::AddReceivedMessage(const BCRefPtr<ZCMessageEnvelope>& message, bool atFront) {
    if (!message)
        return;
    {
        BCLockGuard lock(&m_lock);
        Kept(message);
        if (atFront) {
            m_pending.insert(m_pending.begin(), message);
            KeepWithinLimit();
        } else {
            m_pending.push_back(message);
            KeepWithinLimit();
            NotifyReceived(message);
        }
    }
    KeepAllWithinBound();
}

void ZCChatUser::AddTakenMessage(const BCRefPtr<ZCMessageEnvelope>& message) {
    if (!message)
        return;
    {
        BCLockGuard lock(&m_lock);
        Kept(message);
        m_history.push_back(message);
        KeepWithinLimit();
        NotifyReceived(message);
    }
    KeepAllWithinBound();
}

// Inside the lock, as UserInfoChanged.
void ZCChatUser::NotifyReceived(const BCRefPtr<ZCMessageEnvelope>& message) {
    uint16_t type = ZCEnvelopeType(message);
    for (ZIUserListener* listener : CopyListeners()) {
        if (listener->Admits(type))
            listener->MessageReceived(message);
    }
}

void ZCChatUser::AddSentMessage(const BCRefPtr<ZCMessageEnvelope>& message) {
    if (!message)
        return;
    AddToHistory(message);
    for (ZIUserListener* listener : CopyListeners())
        listener->MessageSent(message);
}

void ZCChatUser::AddToHistory(const BCRefPtr<ZCMessageEnvelope>& message) {
    if (!message)
        return;
    {
        BCLockGuard lock(&m_lock);
        Kept(message);
        m_history.push_back(message);
        KeepWithinLimit();
    }
    KeepAllWithinBound();
}

bool ZCChatUser::AcknowledgeMessage(const BCRefPtr<ZCMessageEnvelope>& message) {
    BCLockGuard lock(&m_lock);
    auto found = std::find_if(m_pending.begin(), m_pending.end(),
                              [&](const auto& pending) { return pending.Get() == message.Get(); });
    if (!message || found == m_pending.end())
        return false;
    m_history.push_back(*found);
    m_pending.erase(found);
    NoteNextLeaving();
    return true;
}

void ZCChatUser::AcknowledgeAllPending() {
    BCLockGuard lock(&m_lock);
    m_history.insert(m_history.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    NoteNextLeaving();
}

BCRefPtr<ZCMessageEnvelope> ZCChatUser::PopFirstPending() {
    BCLockGuard lock(&m_lock);
    if (m_pending.empty())
        return {};
    BCRefPtr<ZCMessageEnvelope> first = m_pending.front();
    LetGo(first);
    m_pending.erase(m_pending.begin());
    NoteNextLeaving();
    return first;
}

uint16_t ZCChatUser::GetFirstPendingType() const {
    BCLockGuard lock(&m_lock);
    return m_pending.empty() ? ZC_NO_PENDING_TYPE : ZCEnvelopeType(m_pending.front());
}

int32_t ZCChatUser::GetPendingCount() const {
    BCLockGuard lock(&m_lock);
    return static_cast<int32_t>(m_pending.size());
}

int32_t ZCChatUser::GetHistoryCount() const {
    BCLockGuard lock(&m_lock);
    return static_cast<int32_t>(m_history.size());
}

BCRefPtr<ZCMessageEnvelope> ZCChatUser::GetPendingAt(int32_t index) const {
    BCLockGuard lock(&m_lock);
    return At(m_pending, index);
}

BCRefPtr<ZCMessageEnvelope> ZCChatUser::GetHistoryAt(int32_t index) const {
    BCLockGuard lock(&m_lock);
    return At(m_history, index);
}

void ZCChatUser::CopyMessages(ZCEnvelopeList& history, ZCEnvelopeList& pending) const {
    BCLockGuard lock(&m_lock);
    history = m_history;
    pending = m_pending;
}

void ZCChatUser::ClearPending() {
    BCLockGuard lock(&m_lock);
    for (const BCRefPtr<ZCMessageEnvelope>& message : m_pending)
        LetGo(message);
    m_pending.clear();
    NoteNextLeaving();
}

void ZCChatUser::ClearMessages() {
    BCLockGuard lock(&m_lock);
    for (const BCRefPtr<ZCMessageEnvelope>& message : m_history)
        LetGo(message);
    m_history.clear();
    NoteNextLeaving();
}

ZCUserFields ZCChatUser::GetFields() const {
    BCLockGuard lock(&m_lock);
    return m_fields;
}

ZCSortKey ZCChatUser::GetSortKey() const {
    ZCSortKey key;
    BCLockGuard lock(&m_lock);
    key.nickname = m_fields.nickname;
    key.description = m_fields.description;
    key.anonymous = m_fields.anonymous;
    key.id = m_fields.id;
    key.number = m_fields.number;
    for (int i = 0; i < ZC_INTEREST_SLOTS; ++i)
        key.interests[i] = m_fields.interests[i].category;
    key.ownUser = m_fields.ownUser;
    return key;
}

#define ZC_LOCKED_GETTER(type, name, field)                                                        \
    type ZCChatUser::name() const {                                                                \
        BCLockGuard lock(&m_lock);                                                                 \
        return m_fields.field;                                                                     \
    }
ZC_LOCKED_GETTER(std::string, GetNickname, nickname)
ZC_LOCKED_GETTER(std::string, GetDescription, description)
ZC_LOCKED_GETTER(std::string, GetGoneTo, goneTo)
ZC_LOCKED_GETTER(uint32_t, GetId, id)
ZC_LOCKED_GETTER(uint32_t, GetNumber, number)
ZC_LOCKED_GETTER(uint32_t, GetStatus, status)
ZC_LOCKED_GETTER(bool, IsAnonymous, anonymous)
ZC_LOCKED_GETTER(bool, IsOwnUser, ownUser)
ZC_LOCKED_GETTER(bool, IsNumberGranted, numberGranted)
ZC_LOCKED_GETTER(bool, IsIgnoringPersonal, ignorePersonal)
ZC_LOCKED_GETTER(bool, IsIgnoringPublic, ignorePublic)
ZC_LOCKED_GETTER(bool, IsChatOpen, chatOpen)
ZC_LOCKED_GETTER(bool, GetAcknowledgeOnActivate, acknowledgeOnActivate)
#undef ZC_LOCKED_GETTER

void ZCChatUser::SetOwnUser(bool own) {
    ChangeField([own](ZCUserFields& f) { f.ownUser = own; });
}

void ZCChatUser::SetNumberGranted(bool granted) {
    ChangeField([granted](ZCUserFields& f) { f.numberGranted = granted; });
}

void ZCChatUser::SetIgnorePersonal(bool ignore) {
    ChangeField([ignore](ZCUserFields& f) { f.ignorePersonal = ignore; });
}

void ZCChatUser::SetIgnorePublic(bool ignore) {
    ChangeField([ignore](ZCUserFields& f) { f.ignorePublic = ignore; });
}

void ZCChatUser::SetChatOpen(bool open) {
    ChangeField([open](ZCUserFields& f) { f.chatOpen = open; });
}

void ZCChatUser::SetAcknowledgeOnActivate(bool acknowledge) {
    ChangeField([acknowledge](ZCUserFields& f) { f.acknowledgeOnActivate = acknowledge; });
}
