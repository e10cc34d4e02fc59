// What the user dialogs' tests share: a frame with the own user and two others in its site
// room, and steps run while a modal dialog runs on this thread.
#pragma once

#include "ZCFrameTestSupport.h"
#include "ZCUserDialogRes.h"

#include <functional>
#include <vector>

namespace userdlgtest {

using frametest::kSite;

constexpr uint32_t kBobId = 7;   // anonymous
constexpr uint32_t kCarolId = 8; // messaging number 12345
constexpr uint32_t kCarolNumber = 12345;

// The top-level dialog of this process with that title, or null.
HWND FindDialog(const char* title);
// Each step runs on a timer of this thread, again at the next tick until it answers true, then
// the next one, while the body runs its modal loop.
void DuringModals(std::vector<std::function<bool()>> steps, const std::function<void()>& body);
// A step: the dialog of that title is there, and the action is done on it.
std::function<bool()> OnDialog(const char* title, std::function<void(HWND)> action);
// Presses a button of the dialog (posted, as a click would come).
void Press(HWND dialog, int id);

class UserDialogFixture : public frametest::FrameFixture {
protected:
    void SetUp() override;
    BCRefPtr<ZCChatUser> User(uint32_t id) const;
    ZCRoomUserList& SiteList() const { return *frame->RoomList(kSite); }
    // The kind 60 records, each as [u32 addressee][u32 selector][envelope].
    std::vector<std::vector<uint8_t>> UserMessages() const;
    // The room form of a text message, as a frame sends it (time fixed).
    static std::vector<uint8_t> Sent(uint16_t code, const std::string& text);
    static std::vector<uint8_t> UserRecord(uint32_t id, uint32_t selector, uint16_t code,
                                           const std::string& text);

    HWND browser = nullptr;
    ZCChatFrame* frame = nullptr;
};

} // namespace userdlgtest
