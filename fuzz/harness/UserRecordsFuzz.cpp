// The user records the chat service delivers to a frame (ZX_USER_INFO, ZX_USER_INTERESTS) and
// what a room makes of them, with the messages other users send: any bytes, in any order.
// A record is taken whole or refused with nothing changed; a user takes from it only what its
// presence flags name, texts never past their fields, a status the program knows, at most four
// interests; the record a user fills reads back to the same user. A room keeps each user once,
// its own user first, a row for every user, and hands back names within their limits; an
// interest stream that ends early changes nothing.
#include "BCMemoryStream.h"
#include "ChatMessageCodes.h"
#include "FuzzCheck.h"
#include "ZCUserTestSupport.h"

#include <cstring>
#include <memory>

namespace {

using zctest::FakeFrame;
using zctest::FakeView;

size_t FieldLength(const char* field, size_t size) {
    const void* nul = std::memchr(field, 0, size);
    return nul ? static_cast<size_t>(static_cast<const char*>(nul) - field) : size;
}

// The number the leading digits spell, 0 when there are none or it needs more than 32 bits.
uint32_t ReferenceNumber(const char* text, size_t size) {
    const std::string field(text, FieldLength(text, size));
    const std::string digits = field.substr(0, field.find_first_not_of("0123456789"));
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    if (digits.size() - first > 10)
        return 0;
    const unsigned long long value = std::stoull(digits.substr(first));
    return value > 0xFFFFFFFFull ? 0 : static_cast<uint32_t>(value);
}

bool SameFields(const ZCUserFields& a, const ZCUserFields& b) {
    if (a.nickname != b.nickname || a.description != b.description || a.anonymous != b.anonymous ||
        a.status != b.status || a.id != b.id || a.number != b.number || a.extra != b.extra ||
        a.interestCount != b.interestCount)
        return false;
    for (int i = 0; i < ZC_INTEREST_SLOTS; ++i)
        if (a.interests[i].category != b.interests[i].category ||
            a.interests[i].text != b.interests[i].text)
            return false;
    return true;
}

// What a user holds after a record given to a new user (no frame, no mutex).
void CheckTaken(const ZCUserInfoRecord& record, const ZCUserFields& f) {
    const uint32_t has = record.presence;
    FUZZ_CHECK(f.id == record.id);
    FUZZ_CHECK(
        f.nickname ==
        (has & ZCUI_HAS_NICKNAME
             ? std::string(record.nickname, FieldLength(record.nickname, sizeof record.nickname))
             : std::string()));
    FUZZ_CHECK(f.description ==
               (has & ZCUI_HAS_DESCRIPTION
                    ? std::string(record.description,
                                  FieldLength(record.description, sizeof record.description))
                    : std::string(ZC_NO_DESCRIPTION)));
    FUZZ_CHECK(f.number ==
               (has & ZCUI_HAS_NUMBER ? ReferenceNumber(record.number, sizeof record.number) : 0));
    FUZZ_CHECK(f.anonymous == (f.number == 0));
    FUZZ_CHECK(f.status == (has & ZCUI_HAS_STATUS && record.status <= ZSTATUS_OFFLINE
                                ? record.status
                                : ZSTATUS_ONLINE));
    FUZZ_CHECK(f.extra == (has & ZCUI_HAS_EXTRA ? record.extra : 0));
    const uint16_t count =
        has & ZCUI_HAS_INTERESTS ? std::min<uint16_t>(record.interestCount, ZC_INTEREST_SLOTS) : 0;
    FUZZ_CHECK(f.interestCount == count);
    for (int i = 0; i < ZC_INTEREST_SLOTS; ++i) {
        const ZCUserInfoInterest& in = record.interests[i];
        FUZZ_CHECK(f.interests[i].category ==
                   (has & ZCUI_HAS_INTERESTS ? in.category : ZC_NO_INTEREST));
        FUZZ_CHECK(f.interests[i].text ==
                   (i < count ? std::string(in.text, FieldLength(in.text, sizeof in.text))
                              : std::string()));
    }
}

void OneRecord(FuzzInput& input) {
    const std::vector<uint8_t> interests = input.Bytes();
    const std::vector<uint8_t> bytes = input.Rest();
    std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() + 1]);
    if (!bytes.empty())
        std::memcpy(exact.get(), bytes.data(), bytes.size());
    ZCUserInfoRecord read;
    std::memset(&read, 0xA5, sizeof read);
    const bool whole = ZCReadUserInfoRecord(exact.get(), bytes.size(), read);
    if (!whole) {
        ZCUserInfoRecord untouched;
        std::memset(&untouched, 0xA5, sizeof untouched);
        FUZZ_CHECK(std::memcmp(&read, &untouched, sizeof read) == 0);
        FUZZ_CHECK(bytes.size() < sizeof read || !ZCUserInfoTextsTerminated(exact.get()));
    } else {
        FUZZ_CHECK(std::memcmp(&read, bytes.data(), sizeof read) == 0);
        FUZZ_CHECK(ZCUserInfoTextsTerminated(read));
    }
    // A user takes even an unterminated record only within its fields.
    ZCUserInfoRecord record = {};
    if (!bytes.empty())
        std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
    BCRefPtr<ZCChatUser> user(new ZCChatUser(nullptr, nullptr));
    FUZZ_CHECK(user->UpdateFromRecord(record, false, false));
    const ZCUserFields fields = user->GetFields();
    CheckTaken(record, fields);

    ZCUserInfoRecord filled;
    user->FillRecord(filled);
    FUZZ_CHECK(ZCReadUserInfoRecord(&filled, sizeof filled, read));
    if (whole) {
        BCRefPtr<ZCChatUser> again(new ZCChatUser(nullptr, nullptr));
        FUZZ_CHECK(again->UpdateFromRecord(filled, false, false));
        FUZZ_CHECK(SameFields(fields, again->GetFields()));
    }

    // ZX_USER_INTERESTS after its user id: all or nothing.
    BCMemoryStream stream(interests.data(), static_cast<uint32_t>(interests.size()), 1);
    if (user->SetInterestsFromStream(stream)) {
        const ZCUserFields after = user->GetFields();
        FUZZ_CHECK(after.interestCount <= ZC_INTEREST_SLOTS);
        uint32_t announced = 0;
        std::memcpy(&announced, interests.data(), 4);
        FUZZ_CHECK(after.interestCount == std::min<uint32_t>(announced, ZC_INTEREST_SLOTS));
    } else {
        FUZZ_CHECK(SameFields(fields, user->GetFields()));
    }
}

template <size_t N> void PutText(char (&field)[N], const std::vector<uint8_t>& text) {
    std::memset(field, 0, N);
    if (!text.empty())
        std::memcpy(field, text.data(), std::min(text.size(), N));
}

// A record of one of a few users; its texts as the input gives them, terminated or not.
ZCUserInfoRecord MakeRecord(FuzzInput& input, uint32_t ownNumber) {
    ZCUserInfoRecord record = {};
    record.id = 1 + input.U8() % 6;
    record.presence = input.U8();
    PutText(record.nickname, input.Bytes(130));
    const uint8_t numberKind = input.U8() % 4;
    if (numberKind == 0)
        std::snprintf(record.number, sizeof record.number, "%u", ownNumber);
    else if (numberKind == 1)
        std::snprintf(record.number, sizeof record.number, "%u", 1001 + record.id);
    else if (numberKind == 2)
        PutText(record.number, input.Bytes(16));
    record.status = input.U8() % 8;
    PutText(record.description, input.Bytes(130));
    record.interestCount = input.U8() % 6;
    for (ZCUserInfoInterest& interest : record.interests) {
        interest.category = static_cast<int16_t>(input.U8() % 4 == 0 ? -1 : 100 + input.U8());
        PutText(interest.text, input.Bytes(8));
    }
    if (input.Bool())
        record.interests[0].text[sizeof record.interests[0].text - 1] = 'x';
    return record;
}

BCRefPtr<ZCMessageEnvelope> MakeEnvelope(FuzzInput& input) {
    if (input.Bool()) {
        const std::vector<uint8_t> bytes = input.Bytes();
        return ZCReadRoomEnvelope(bytes.data(), bytes.size());
    }
    const uint16_t code = kFuzzMessageCodes[input.U8() % kFuzzMessageCodeCount];
    BCRefPtr<ZCMessageEnvelope> envelope(new ZCMessageEnvelope());
    BCRefPtr<ZCChatMessage> message = ZCMessageFactory::CreateTextMessage(code, input.Text(16));
    envelope->SetMessage(message ? message : ZCMessageFactory::CreateMessage(code));
    return envelope;
}

// After every step: each user once, the own user first, a row for every user. At the end
// (whole): every user within its limits and its record whole.
void CheckRoom(const ZCRoomUsers& room, const FakeView* view, bool whole, bool order = false) {
    const std::vector<BCRefPtr<ZCChatUser>>& users = room.GetUsers();
    size_t own = 0;
    for (size_t i = 0; i < users.size(); ++i) {
        const uint32_t id = users[i]->GetId();
        for (size_t j = 0; j < i; ++j)
            FUZZ_CHECK(users[j]->GetId() != id);
        if (users[i]->IsOwnUser()) {
            ++own;
            FUZZ_CHECK(i == 0 && users[i].Get() == room.GetOwnUser().Get());
        }
        if (!whole)
            continue;
        const ZCUserFields f = users[i]->GetFields();
        FUZZ_CHECK(f.status <= ZSTATUS_OFFLINE && f.interestCount <= ZC_INTEREST_SLOTS);
        FUZZ_CHECK(f.nickname.size() <= 128 && f.description.size() <= 128);
        ZCUserInfoRecord record;
        FUZZ_CHECK(room.FillRecordFromUser(static_cast<int32_t>(i), record));
        FUZZ_CHECK(ZCUserInfoTextsTerminated(record));
    }
    FUZZ_CHECK(own <= 1);
    if (whole && order) {
        // The list's order over whatever the records said: the own user first, and a
        // consistent order, so that a sort of the rows stays within them.
        for (int32_t column = -1; column <= ZC_COLUMN_COUNT; ++column) {
            ZCSortOrder sort;
            sort.column = column;
            sort.ascending = column & 1;
            for (const auto& a : users)
                for (const auto& b : users) {
                    const int ab = sort.Compare(a.Get(), b.Get());
                    FUZZ_CHECK(ab == -sort.Compare(b.Get(), a.Get()));
                    if (a->IsOwnUser() != b->IsOwnUser())
                        FUZZ_CHECK(ab == (a->IsOwnUser() ? -1 : 1));
                    // The texts' order passes on from one pair to the next.
                    if (column != ZC_COLUMN_NICKNAME && column != ZC_COLUMN_DESCRIPTION)
                        continue;
                    for (const auto& c : users)
                        if (ab <= 0 && sort.Compare(b.Get(), c.Get()) <= 0)
                            FUZZ_CHECK(sort.Compare(a.Get(), c.Get()) <= 0);
                }
        }
    }
    if (whole) {
        ZCUserInfoRecord none;
        FUZZ_CHECK(!room.FillRecordFromUser(static_cast<int32_t>(users.size()), none));
        FUZZ_CHECK(!room.FillRecordFromUser(-1, none));
    }
    if (view) {
        FUZZ_CHECK(view->rows.size() == users.size());
        for (const BCRefPtr<ZCChatUser>& user : users)
            FUZZ_CHECK(std::any_of(view->rows.begin(), view->rows.end(),
                                   [&](const auto& row) { return row.Get() == user.Get(); }));
    }
}

int32_t Queued(const BCRefPtr<ZCChatUser>& user) {
    return user->GetPendingCount() + user->GetHistoryCount();
}

void Room(FuzzInput& input) {
    FakeFrame frame;
    FakeView view;
    const uint8_t setup = input.U8();
    ZCRoomUsers room(&frame, setup & 1);
    const bool withView = setup & 2;
    if (withView)
        room.SetView(&view);
    uint32_t ownNumber = setup & 4 ? 0 : 1001;
    room.SetOwnNumber(ownNumber, nullptr);
    room.SetConnected(setup & 8);
    room.SetRoomName("http://a.example/");
    for (int step = 0; step < 32 && !input.Empty(); ++step) {
        const uint8_t op = input.U8();
        const uint32_t id = 1 + input.U8() % 6;
        switch (op % 10) {
        case 0: {
            std::string oldNick = "-", newNick = "-";
            const uint32_t result =
                room.AddOrUpdateUser(MakeRecord(input, ownNumber), oldNick, newNick, nullptr);
            FUZZ_CHECK(result == ZC_USER_ADDED || result == ZC_USER_UPDATED ||
                       result == ZC_USER_RENAMED);
            if (result == ZC_USER_RENAMED) {
                FUZZ_CHECK(oldNick.size() <= ZC_MAX_NICKNAME && newNick.size() <= ZC_MAX_NICKNAME);
            } else {
                FUZZ_CHECK(oldNick == "-" && newNick == "-");
            }
            break;
        }
        case 1: {
            ZCUserInfoRecord record = MakeRecord(input, ownNumber);
            std::string goneTo;
            const size_t before = room.GetUsers().size();
            if (room.RemoveUserByRecord(record, goneTo)) {
                FUZZ_CHECK(goneTo.size() <= ZC_MAX_GONE_TO);
                FUZZ_CHECK(room.GetUsers().size() + 1 == before && !room.FindUserById(record.id));
            } else {
                FUZZ_CHECK(room.GetUsers().size() == before);
            }
            break;
        }
        case 2: {
            std::vector<uint8_t> bytes = {uint8_t(id), 0, 0, 0};
            const std::vector<uint8_t> rest = input.Bytes();
            bytes.insert(bytes.end(), rest.begin(), rest.end());
            BCMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()), 1);
            FUZZ_CHECK(room.UpdateUserInterests(stream) ==
                       static_cast<bool>(room.FindUserById(id)));
            break;
        }
        case 3: {
            BCRefPtr<ZCMessageEnvelope> envelope = MakeEnvelope(input);
            BCRefPtr<ZCChatUser> sender = room.FindUserById(id);
            if (!envelope)
                break;
            envelope->SetKind(ZENV_RECEIVED);
            envelope->SetPeer(sender.Get(), id);
            const int32_t before = sender ? Queued(sender) : 0;
            const bool granted = sender && sender->IsNumberGranted();
            const bool accepts = room.AcceptsUserMessage(envelope);
            if (room.DeliverUserMessage(envelope)) {
                FUZZ_CHECK(sender);
                const bool kept =
                    !(granted && ZCEnvelopeType(envelope) == ZMSG_NUMBER_DATA_REQUEST);
                FUZZ_CHECK(Queued(sender) == before + (kept ? 1 : 0));
            } else {
                FUZZ_CHECK(!accepts);
                FUZZ_CHECK(!sender || Queued(sender) == before);
            }
            break;
        }
        case 4: {
            const std::string room2 = input.Text();
            const size_t stored = room.SetUserGoneTo(id, room2);
            BCRefPtr<ZCChatUser> user = room.FindUserById(id);
            FUZZ_CHECK(user ? stored == user->GetGoneTo().size() : stored == 0);
            break;
        }
        case 5:
            switch (input.U8() % 4) {
            case 0:
                room.HandleNextPendingUser(input.Bool());
                break;
            case 1:
                room.AcknowledgeUserEvent(id);
                break;
            default:
                room.ProcessPendingEvents(room.FindUserById(id));
                break;
            }
            break;
        case 6:
            frame.dialogResult = input.Bool() ? ZC_DIALOG_OK : 2;
            frame.privateChatOpen = input.U8() % 3 - 1;
            frame.popupOpen = input.Bool();
            frame.chatPaneShown = input.Bool();
            frame.domainDisplayed = input.Bool();
            break;
        case 7:
            if (BCRefPtr<ZCChatUser> user = room.FindUserById(id)) {
                const uint8_t what = input.U8();
                user->SetIgnorePersonal(what & 1);
                user->SetIgnorePublic(what & 2);
                user->SetNumberGranted(what & 4);
                user->SetStatus(what >> 4);
                room.SetUserChatOpen(id, what & 8);
                FUZZ_CHECK(room.IsIgnoringPublic(id) == ((what & 2) != 0));
            } else {
                FUZZ_CHECK(room.IsIgnoringPublic(id));
            }
            break;
        case 8:
            switch (input.U8() % 6) {
            case 0:
                room.ClearRoom();
                FUZZ_CHECK(room.GetUsers().empty());
                break;
            case 1:
                room.DeleteAllUsers();
                break;
            case 2:
                room.ResetNumberGrantedFlags();
                break;
            case 3:
                room.BroadcastChatState();
                break;
            case 4:
                FUZZ_CHECK(room.SendOwnInfo() == static_cast<bool>(room.GetOwnUser()));
                break;
            default:
                room.RefreshAll(input.Bool());
                break;
            }
            break;
        default:
            room.SetConnected(input.Bool());
            if (input.Bool()) {
                ownNumber = input.Bool() ? 1001 + id : 0;
                room.SetOwnNumber(ownNumber, nullptr);
            }
            break;
        }
        CheckRoom(room, withView ? &view : nullptr, false);
    }
    // One room in four has its order checked too: that takes longer than all its steps.
    CheckRoom(room, withView ? &view : nullptr, true, (setup & 0x30) == 0x30);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    if (input.U8() & 1)
        Room(input);
    else
        OneRecord(input);
    return 0;
}
