// What the tests of chat users and room lists share: user records, envelopes, and a frame and a
// list view that record what the room asks of them.
#pragma once

#include "BCPropertyValue.h"
#include "ZCMessageFactory.h"
#include "ZCChatUser.h"
#include "ZCMessageEnvelope.h"
#include "ZCRoomUsers.h"
#include "ZCUserSort.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace zctest {

// A user information record as the chat service sends it.
struct Record {
    ZCUserInfoRecord bytes = {};

    Record(uint32_t id, const std::string& nickname, uint32_t number,
           uint32_t presence = ZCUI_HAS_NICKNAME | ZCUI_HAS_NUMBER | ZCUI_HAS_STATUS) {
        bytes.id = id;
        Text(bytes.nickname, nickname);
        if (number)
            std::snprintf(bytes.number, sizeof bytes.number, "%u", static_cast<unsigned>(number));
        for (ZCUserInfoInterest& interest : bytes.interests)
            interest.category = ZC_NO_INTEREST;
        bytes.presence = presence;
    }
    Record& Description(const std::string& text) {
        Text(bytes.description, text);
        bytes.presence |= ZCUI_HAS_DESCRIPTION;
        return *this;
    }
    Record& Status(uint8_t status) {
        bytes.status = status;
        bytes.presence |= ZCUI_HAS_STATUS;
        return *this;
    }
    Record& NumberText(const std::string& text) {
        std::memset(bytes.number, 0, sizeof bytes.number);
        std::memcpy(bytes.number, text.data(), std::min(text.size(), sizeof bytes.number));
        bytes.presence |= ZCUI_HAS_NUMBER;
        return *this;
    }
    Record& Interest(int slot, int16_t category, const std::string& text) {
        bytes.interests[slot].category = category;
        Text(bytes.interests[slot].text, text);
        bytes.presence |= ZCUI_HAS_INTERESTS;
        return *this;
    }
    Record& Count(uint16_t count) {
        bytes.interestCount = count;
        bytes.presence |= ZCUI_HAS_INTERESTS;
        return *this;
    }
    operator const ZCUserInfoRecord&() const { return bytes; }

    template <size_t N> static void Text(char (&field)[N], const std::string& text) {
        std::memset(field, 0, N);
        std::memcpy(field, text.data(), std::min(text.size(), N - 1));
    }
};

inline BCRefPtr<ZCMessageEnvelope> Envelope(uint16_t type, ZCChatUser* peer,
                                            uint32_t kind = ZENV_RECEIVED) {
    BCRefPtr<ZCMessageEnvelope> envelope(new ZCMessageEnvelope());
    envelope->SetKind(kind);
    envelope->SetPeer(peer, peer ? peer->GetId() : 0);
    envelope->SetMessage(ZCMessageFactory::CreateMessage(type));
    return envelope;
}

inline std::string TypeName(uint16_t type) {
    if (type == ZC_NO_PENDING_TYPE)
        return "none";
    return std::string{static_cast<char>(type >> 8), static_cast<char>(type & 0xFF)};
}

// A listener that writes what it is told into a log.
class LogListener : public ZIUserListener {
public:
    explicit LogListener(uint16_t filter = ZC_ALL_MESSAGE_TYPES) : ZIUserListener(filter) {}
    void UserInfoChanged(const BCRefPtr<ZCChatUser>& user) override { log.push_back("info"); }
    void MessageReceived(const BCRefPtr<ZCMessageEnvelope>& message) override {
        log.push_back("received " + TypeName(ZCEnvelopeType(message)));
    }
    void MessageSent(const BCRefPtr<ZCMessageEnvelope>& message) override {
        log.push_back("sent " + TypeName(ZCEnvelopeType(message)));
    }
    void UserGone(const BCRefPtr<ZCChatUser>& user, const std::string& room) override {
        log.push_back("gone '" + room + "'");
    }
    std::vector<std::string> log;
};

// The frame: records each call in its log, answers what the test sets.
class FakeFrame : public ZIRoomFrame {
public:
    BCOwnInfoStore* GetRoomOwnInfo(bool domainRoom) override {
        return domainRoom ? &domainInfo : &siteInfo;
    }
    BCOwnInfoStore* GetDisplayedOwnInfo() override { return &siteInfo; }
    std::string GetRoomName(bool domainRoom) override {
        return domainRoom ? "domain::http://a.example" : "http://a.example/";
    }
    uint32_t GetRememberedStatus() override { return rememberedStatus; }
    void QueryUserInterests(uint32_t userId, const std::string& roomName) override {
        Log("interests? " + std::to_string(userId) + " " + roomName);
    }
    void ShowRoomJoined(bool domainRoom) override { Log("joined"); }
    void AnnounceRoomEntered(ZCQelWindow* chatView, bool domainRoom) override { Log("entered"); }
    void SetConnectionStatus(uint32_t status, bool domainRoom) override {
        Log("status " + std::to_string(status));
    }
    bool IsChatPaneShown() override { return chatPaneShown; }
    bool IsDomainRoomDisplayed() override { return domainDisplayed; }
    bool SendUserMessage(const BCRefPtr<ZCChatUser>& user, uint16_t type,
                         int32_t roomSelector) override {
        Log("send " + TypeName(type) + " to " + std::to_string(user->GetId()) + " room " +
            std::to_string(roomSelector));
        return true;
    }
    bool HasOpenPopup() override { return popupOpen; }
    int IsPrivateChatOpen(uint32_t userId, const std::string& roomName) override {
        return privateChatOpen;
    }
    void AcknowledgeUserEvent(uint32_t userId, const std::string& roomName) override {
        Log("ack " + std::to_string(userId));
    }
    void OpenPrivateChat(const BCRefPtr<ZCChatUser>& ownUser, const BCRefPtr<ZCChatUser>& user,
                         const std::string& roomName) override {
        Log("chat " + std::to_string(user->GetId()));
    }
    int RunNumberEventDialog(const BCRefPtr<ZCChatUser>& user,
                             const BCRefPtr<ZCMessageEnvelope>& message) override {
        Log("dialog " + TypeName(ZCEnvelopeType(message)));
        return dialogResult;
    }
    int ShowChangeUserInfoDialog() override {
        Log("own info dialog");
        return dialogResult;
    }
    void ShowMessage(uint32_t stringId, ZCBoxIcon icon) override {
        Log(std::string(icon == ZCBoxIcon::Stop ? "box " : "note ") + std::to_string(stringId));
    }
    void SendOwnInfo(BCOwnInfoStore& ownInfo) override {
        sentStartStatus = ownInfo.GetSet().GetOwnProperty("StartStatus")->GetInt();
        Log("own info " + std::to_string(sentStartStatus));
    }

    void Log(const std::string& entry) { log.push_back(entry); }
    // The entries since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    BCOwnInfoStore siteInfo;
    BCOwnInfoStore domainInfo;
    uint32_t rememberedStatus = ZSTATUS_NONE;
    bool chatPaneShown = true;
    bool domainDisplayed = false;
    bool popupOpen = false;
    int privateChatOpen = 0;
    int dialogResult = ZC_DIALOG_OK;
    int32_t sentStartStatus = -1;
    std::vector<std::string> log;
};

// The list window: rows in the list's order (a new row at the top, then all sorted).
class FakeView : public ZIRoomUserView {
public:
    void InsertUserRow(const BCRefPtr<ZCChatUser>& user) override {
        rows.insert(rows.begin(), user);
        std::stable_sort(rows.begin(), rows.end(), [this](const auto& a, const auto& b) {
            return order.Compare(a.Get(), b.Get()) < 0;
        });
    }
    void DeleteUserRow(const BCRefPtr<ZCChatUser>& user) override {
        int32_t row = FindUserRow(user);
        if (row >= 0)
            rows.erase(rows.begin() + row);
    }
    void DeleteAllRows() override { rows.clear(); }
    int32_t FindUserRow(const BCRefPtr<ZCChatUser>& user) override {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Get() == user.Get())
                return static_cast<int32_t>(i);
        }
        return -1;
    }
    void RedrawRow(int32_t row, int mode) override { ++redraws; }
    void InsertColumns(bool insert) override { columns = insert ? 4 : 0; }
    void SetBackground(uint32_t color) override { background = color; }
    void DestroyStatusAnimation() override { animation = false; }
    void HideHoverPopup() override {}
    void StartBlinking() override { blinking = true; }
    void FocusList() override { focused = true; }

    // The nicknames of the rows, in order, joined by blanks.
    std::string Nicknames() const {
        std::string names;
        for (const BCRefPtr<ZCChatUser>& user : rows)
            names += (names.empty() ? "" : " ") + user->GetNickname();
        return names;
    }

    std::vector<BCRefPtr<ZCChatUser>> rows;
    ZCSortOrder order;
    int columns = 0;
    uint32_t background = ZC_ROOM_BACKGROUND_EMPTY;
    bool animation = true;
    bool blinking = false;
    bool focused = false;
    int redraws = 0;
};

} // namespace zctest
