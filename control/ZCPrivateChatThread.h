// A private chat with one user of one room: a user-interface thread of its own that runs the
// chat's window (ZCPrivateChatDialog), and the chat's entry in the window registry, found by
// the peer's user id and the room name.
//
// Threads. The chat frames, the room lists and the users belong to the main thread. The chat's
// thread reaches the main thread only by messages: sent ones to the hub, posted
// requests (with ids, never pointers) to its frame's window, and one sent message to the frame
// with the display settings it saves when it closes. The main thread reaches the chat through
// the registry entry: it sends the chat's window its messages, and waits for the thread's end
// in Close handling the messages other threads send it meanwhile, so neither thread can wait
// for the other for ever. Other threads hold an entry (BCWindowRegistry::Hold) while they use
// it; the thread lets go of its own reference when it ends.
#pragma once

#include "BCWindowRegistry.h"
#include "FwThread.h"
#include "ZCChatUser.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BCPreferenceStore;
class ZCPrivateChatDialog;
struct ZCSessionStatistics;

// What a chat's thread asks of its frame: posted (the last one sent), wParam the chat's
// window, which the frame looks up among its chats before it does anything.
enum : UINT {
    ZM_PRIVATE_PEER_SHOWN = WM_APP + 0x161,  // the peer's row is drawn again
    ZM_PRIVATE_ACKNOWLEDGE = WM_APP + 0x162, // the user attended the chat: the peer's event goes
    ZM_PRIVATE_OPEN_USER = WM_APP + 0x163,   // lParam an id, or a number with ZC_LINK_NUMBER
    ZM_PRIVATE_USER_MENU = WM_APP + 0x164,   // the same, for the user menu
    ZM_PRIVATE_SETTINGS = WM_APP + 0x165,    // sent: lParam ZC_PRIVATE_SHOWS_* bits, saved
    // To the chat's own window: the users changed (ZCPrivateChatInbox::TakeEvents).
    ZM_PRIVATE_WAKE = WM_APP + 0x160,
};
constexpr LPARAM ZC_LINK_NUMBER = 0x80000000;

// The main settings that a chat shows by, read on the main thread and handed to the chat (its
// thread never reads the main settings).
enum : uint32_t {
    ZC_PRIVATE_SCROLL_DOWN = 1, // "ScrollChatDown"
    ZC_PRIVATE_ENTER_SENDS = 2, // "EnterInsertReturn"
    ZC_PRIVATE_TIMESTAMPS = 4,  // "AlwaysViewTimestamp"
    ZC_PRIVATE_NO_SMILEYS = 8,  // "DisableGraphicsSmiles"
};
// On the main thread.
uint32_t ZCPrivateDisplaySettings();
void ZCSavePrivateDisplaySettings(uint32_t bits);

class ZCPrivateChatThread : public fw::FwThread, public BCWindowRegistryEntry {
public:
    ZCPrivateChatThread();
    ~ZCPrivateChatThread() override;

    // Once, on the main thread, before the thread runs: the frame's window and its browser,
    // both users and the room; also the settings the chat needs of the main thread.
    bool Init(HWND frameWindow, HWND browser, const BCRefPtr<ZCChatUser>& ownUser,
              const BCRefPtr<ZCChatUser>& peer, const std::string& roomName);

    // The registry entry's operations, for the main thread (through a hold).
    uint32_t GetId() override;
    // Closes the chat and waits for its thread. With a notify window: a user-information
    // dialog open over the chat is closed instead, and the chat stays; either way
    // ZM_CONTINUE_CLOSE is posted to the window afterwards.
    bool Close(HWND notifyWindow) override;
    // Brings the window back: restored, topmost, on the desktop.
    bool Activate() override;
    // The main settings again.
    bool Reload() override;

    // 0 without a chat window, -1 when it is the foreground window, else 1.
    int OpenState() const;
    HWND FrameWindow() const { return m_frame; }
    // The chat's window, once it was made, also while it goes: only for recognising it.
    HWND DialogWindow() const { return m_dialogWindow.load(); }

    // For the chat's window.
    HWND Browser() const { return m_browser; }
    const BCRefPtr<ZCChatUser>& OwnUser() const { return m_ownUser; }
    const BCRefPtr<ZCChatUser>& Peer() const { return m_peer; }
    const std::string& RoomName() const { return m_room; }
    BCPreferenceStore* Store() const { return m_store; }
    ZCSessionStatistics* Statistics() const { return m_statistics; }
    uint32_t DisplaySettings() const { return m_display.load(); }
    // The modal box over the chat's window (any thread's), or null: the one whose loop told
    // of it, or, before that loop first went idle, the enabled dialog the window owns.
    void SetInnerBox(HWND box) { m_innerBox = box; }
    HWND InnerBox() const;
    // Set by the frame while it shows a user-information dialog over the chat.
    void SetUserInfoOpen(bool open) { m_userInfoOpen = open; }
    bool IsUserInfoOpen() const { return m_userInfoOpen.load(); }
    // The chat's window as it is made; then, as it goes, it is no longer to be activated,
    // reloaded or counted as open.
    void SetDialogWindow(HWND window);
    void DialogEnding() { m_dialogUp = false; }

protected:
    bool InitInstance() override;
    int ExitInstance() override;
    // The thread's end: out of the registry, then its own reference let go.
    void Delete() override;

private:
    // Waits until the thread has made its window or given up (or has ended).
    void WaitUntilStarted(HANDLE thread);

    HWND m_frame = nullptr;
    HWND m_browser = nullptr;
    BCRefPtr<ZCChatUser> m_ownUser;
    BCRefPtr<ZCChatUser> m_peer;
    uint32_t m_peerId = 0;
    std::string m_room;
    BCPreferenceStore* m_store = nullptr;
    ZCSessionStatistics* m_statistics = nullptr;
    std::atomic<uint32_t> m_display{0};

    // The chat's thread only.
    std::unique_ptr<ZCPrivateChatDialog> m_dialog;

    std::atomic<HWND> m_dialogWindow{nullptr};
    std::atomic<bool> m_dialogUp{false};
    std::atomic<HWND> m_innerBox{nullptr};
    std::atomic<bool> m_userInfoOpen{false};
    HANDLE m_started; // set once InitInstance is over, either way
};

// The frames' side, on the main thread.
// Activates the chat of (peer, room) and answers false, or starts it: true when its thread
// runs.
bool ZCOpenPrivateChat(HWND frameWindow, HWND browser, const BCRefPtr<ZCChatUser>& ownUser,
                       const BCRefPtr<ZCChatUser>& peer, const std::string& roomName);
// -1 the chat of (peer, room) is the foreground window, 1 it is open, 0 there is none.
int ZCIsPrivateChatOpen(uint32_t peerId, const std::string& roomName);
// The frame's chats under those room names, held, in their order.
std::vector<BCRefPtr<ZCPrivateChatThread>> ZCPrivateChatsOf(HWND frameWindow,
                                                            const std::vector<std::string>& rooms);
// The frame's chat whose window that is, held; null for any other window.
BCRefPtr<ZCPrivateChatThread> ZCFindPrivateChat(HWND frameWindow, HWND chatWindow,
                                                const std::vector<std::string>& rooms);
