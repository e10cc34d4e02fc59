// What the user dialogs take from other users and from the own user's typing: nicknames and
// public messages from user records, interests, and the number exchange texts ('RI', 'RD',
// 'SI', 'DI', 'AI') another user sends. A nickname is left without the service's name and is
// refused only when nothing is left; the own-information dialog shows no control character,
// writes what compares unchanged, and its record reads back as written; the hover popup has at
// most ten lines. Each number exchange message reaches at most one dialog or note, once, with
// its text as the sender wrote it.
#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "FuzzCheck.h"
#include "ZCHubRecords.h"
#include "ZCOwnInfoRecord.h"
#include "ZCUserDialogRules.h"
#include "ZCUserTestSupport.h"

#include <cstring>
#include <map>

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool HasControlChar(const std::string& text) {
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 0x01 && u <= 0x1F) || u == 0x80 || u == 0x8E || (u >= 0x91 && u <= 0x9C) ||
            (u >= 0x9E && u <= 0xA0))
            return true;
    }
    return false;
}

// What an edit control can hold: no NUL.
std::string EditText(FuzzInput& input, size_t max = 255) {
    std::string text = input.Text(max);
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    return text;
}

template <size_t N> void PutText(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

void Nickname(const std::string& typed) {
    std::string nickname = typed;
    const bool kept = ZCPrepareNickname(nickname);
    FUZZ_CHECK(kept == !nickname.empty());
    FUZZ_CHECK(nickname.size() <= 255 && nickname.size() <= typed.size());
    FUZZ_CHECK(Lower(nickname).find("velmorane") == std::string::npos);
    if (typed.find_first_not_of(' ') == std::string::npos)
        FUZZ_CHECK(!kept);
}

void OwnInfo(FuzzInput& input) {
    ZCUserInfoRecord record = {};
    record.id = 5;
    record.presence = input.U8() | ZCUI_HAS_NICKNAME;
    PutText(record.nickname, input.Text(127));
    PutText(record.description, input.Text(127));
    record.status = input.U8() % 8;
    std::snprintf(record.number, sizeof record.number, "%u", input.U16());
    record.interestCount = input.U8() % 6;
    for (ZCUserInfoInterest& interest : record.interests) {
        interest.category = static_cast<int16_t>(input.U16());
        PutText(interest.text, input.Text(20));
    }
    BCRefPtr<ZCChatUser> user(new ZCChatUser(nullptr, nullptr));
    FUZZ_CHECK(user->UpdateFromRecord(record, false, false));
    const ZCUserFields fields = user->GetFields();

    const std::vector<std::string> lines =
        ZCHoverLines(fields, [](int16_t category) { return std::to_string(category); });
    FUZZ_CHECK(!lines.empty() && lines.size() <= ZC_HOVER_MAX_LINES);
    FUZZ_CHECK(lines[0].compare(0, fields.nickname.size(), fields.nickname) == 0);
    const std::string joined = ZCJoinLines(lines);
    FUZZ_CHECK(joined.size() >= lines.size() - 1);

    ZCOwnInfoEdit edit = ZCOwnInfoFromUser(fields);
    FUZZ_CHECK(!HasControlChar(edit.nickname) && !HasControlChar(edit.description));
    FUZZ_CHECK(edit.statusIndex >= 0 && edit.statusIndex < static_cast<int>(ZSTATUS_OFFLINE));
    FUZZ_CHECK(edit.loginChoice == (fields.anonymous ? 1 : 0));
    // The user's typing over what the dialog showed.
    const uint8_t typing = input.U8();
    if (typing & 1)
        edit.nickname = EditText(input);
    if (typing & 2)
        edit.description = EditText(input);
    if (typing & 4)
        edit.keywords[typing >> 6] = EditText(input);
    edit.showWhereWent = typing & 8;
    if (!ZCPrepareNickname(edit.nickname))
        return;
    ZCDoubleOwnInfoAmpersands(edit);
    FUZZ_CHECK(!HasControlChar(edit.nickname) || (typing & 1));

    BCOwnInfoStore store;
    BCPropertySet& set = store.GetSet();
    ZCWriteOwnInfo(set, edit);
    FUZZ_CHECK(!ZCOwnInfoChanged(set, edit));
    std::vector<uint8_t> bytes;
    if (!ZCOwnInfoRecord::Build(set, bytes))
        return;
    ZCOwnInfo read;
    FUZZ_CHECK(ReadOwnInfo(bytes.data(), bytes.size(), read));
    FUZZ_CHECK(read.startStatus == static_cast<uint32_t>(edit.statusIndex));
    FUZZ_CHECK(read.nickname == edit.nickname);
    FUZZ_CHECK(read.description ==
               (edit.description == ZC_NO_DESCRIPTION ? std::string() : edit.description));
    FUZZ_CHECK(read.loginWithNumber == (edit.loginChoice == 0));
    FUZZ_CHECK(read.dontShowWhereWent == !edit.showWhereWent);
    for (int i = 0; i < ZC_INTEREST_SLOTS; ++i) {
        FUZZ_CHECK(read.categories[i] ==
                   static_cast<uint32_t>(static_cast<int32_t>(edit.codes[i])));
        FUZZ_CHECK(read.texts[i] ==
                   (edit.keywords[i].empty() ? std::string(ZC_NO_DESCRIPTION) : edit.keywords[i]));
    }
}

void Hover(FuzzInput& input) {
    const int32_t x = static_cast<int16_t>(input.U16());
    const int32_t rowLeft = static_cast<int16_t>(input.U16());
    const int32_t widths[3] = {input.U16() % 1000, input.U16() % 1000, input.U16() % 1000};
    int16_t categories[ZC_INTEREST_SLOTS];
    for (int16_t& category : categories)
        category = static_cast<int16_t>(input.U16());
    const int32_t region = ZCHoverRegion(x, rowLeft, widths, categories);
    FUZZ_CHECK(region >= ZC_HOVER_NONE && region <= ZC_HOVER_NICKNAME);
    if (region >= 0 && region < ZC_INTEREST_SLOTS)
        FUZZ_CHECK(ZCIsHoverCategory(categories[region]));
    const char* setting = ZCNoteSetting(7400 + input.U8());
    FUZZ_CHECK(!setting || std::strncmp(setting, "Show", 4) == 0);
}

// The frame's side of the number exchange: which message each dialog and note came from.
class ExchangeFrame : public zctest::FakeFrame {
public:
    int RunNumberEventDialog(const BCRefPtr<ZCChatUser>& user,
                             const BCRefPtr<ZCMessageEnvelope>& message) override {
        shown.push_back(message);
        return dialogResult;
    }
    void ShowMessage(uint32_t stringId, ZCBoxIcon icon) override { notes.push_back(stringId); }
    std::vector<BCRefPtr<ZCMessageEnvelope>> shown;
    std::vector<uint32_t> notes;
};

const uint16_t kExchange[] = {ZMSG_NUMBER_REQUEST,  ZMSG_NUMBER_DATA_REQUEST, ZMSG_NUMBER_SENT,
                              ZMSG_NUMBER_DECLINED, ZMSG_NUMBER_ACCEPTED,     ZMSG_WHISPER,
                              ZMSG_CHAT_OPEN};

void NumberExchange(FuzzInput& input) {
    ExchangeFrame frame;
    zctest::FakeView view;
    ZCRoomUsers room(&frame, false);
    room.SetView(&view);
    room.SetOwnNumber(1001, nullptr);
    room.SetConnected(true);
    std::string oldNick, newNick;
    room.AddOrUpdateUser(zctest::Record(1, "me", 1001), oldNick, newNick, nullptr);
    room.AddOrUpdateUser(zctest::Record(2, "peer", 2002), oldNick, newNick, nullptr);
    BCRefPtr<ZCChatUser> peer = room.FindUserById(2);
    FUZZ_CHECK(room.GetOwnUser() && peer);

    std::map<const ZCMessageEnvelope*, std::string> sent;
    // Held to the end, so that no address of a delivered message is taken again.
    std::vector<BCRefPtr<ZCMessageEnvelope>> delivered;
    size_t handed = 0;
    for (int step = 0; step < 32 && !input.Empty(); ++step) {
        const uint8_t op = input.U8();
        if (op % 4 == 0) {
            const uint16_t code = kExchange[input.U8() % (sizeof kExchange / sizeof kExchange[0])];
            const std::string text = input.Text();
            BCRefPtr<ZCMessageEnvelope> envelope(new ZCMessageEnvelope(
                ZENV_RECEIVED, 0, ZCMessageFactory::CreateTextMessage(code, text)));
            envelope->SetPeer(peer.Get(), 2);
            // Through the bytes the chat service carries.
            const std::vector<uint8_t> bytes = ZCRoomEnvelopeBytes(*envelope);
            BCRefPtr<ZCMessageEnvelope> received = ZCReadRoomEnvelope(bytes.data(), bytes.size());
            FUZZ_CHECK(received);
            received->SetKind(ZENV_RECEIVED);
            received->SetPeer(peer.Get(), 2);
            if (room.DeliverUserMessage(received)) {
                sent[received.Get()] = text;
                delivered.push_back(received);
            }
        } else if (op % 4 == 1) {
            frame.dialogResult = input.Bool() ? ZC_DIALOG_OK : 2;
            peer->SetNumberGranted(input.Bool());
            peer->SetStatus(input.U8() % 6);
            room.GetOwnUser()->SetStatus(input.U8() % 6);
        } else {
            const size_t notesBefore = frame.notes.size();
            const int32_t pendingBefore = peer->GetPendingCount();
            const uint16_t first = peer->GetFirstPendingType();
            switch (input.U8() % 3) {
            case 0:
                room.ProcessPendingEvents(peer);
                break;
            case 1:
                room.HandleNextPendingUser(true);
                break;
            default:
                room.AcknowledgeUserEvent(2);
                break;
            }
            FUZZ_CHECK(peer->GetPendingCount() <= pendingBefore);
            for (size_t i = notesBefore; i < frame.notes.size(); ++i) {
                const uint32_t note = frame.notes[i];
                if (note == ZCS_NUMBER_DECLINED)
                    FUZZ_CHECK(first == ZMSG_NUMBER_DECLINED);
                if (note == ZCS_NUMBER_ACCEPTED)
                    FUZZ_CHECK(first == ZMSG_NUMBER_ACCEPTED);
            }
        }
        for (; handed < frame.shown.size(); ++handed) {
            const BCRefPtr<ZCMessageEnvelope>& shown = frame.shown[handed];
            auto found = sent.find(shown.Get());
            FUZZ_CHECK(found != sent.end());
            const uint16_t type = ZCEnvelopeType(shown);
            FUZZ_CHECK(type != ZMSG_WHISPER && type != ZMSG_CHAT_OPEN);
            FUZZ_CHECK(ZCMessageText(shown->GetMessage()) == found->second);
            // Once only.
            sent.erase(found);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    switch (input.U8() % 4) {
    case 0: {
        const std::vector<uint8_t> typed = input.Rest();
        Nickname(std::string(typed.begin(), typed.end()));
        break;
    }
    case 1:
        OwnInfo(input);
        break;
    case 2:
        Hover(input);
        break;
    default:
        NumberExchange(input);
        break;
    }
    return 0;
}
