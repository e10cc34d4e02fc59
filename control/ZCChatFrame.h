// A chat frame: the top-level window the control attaches to one browser window, holding that
// window's site room and domain room. The main program drives it through Execute.
//
// The class grows feature by feature, one source file each:
//   ZCChatFrame.cpp        construction, window creation and destruction
//   ZCChatFrameExecute.cpp the Execute table (one entry per command code) and its room codes
//   ZCChatFrameClose.cpp   closing the frame
//   ZCChatFrameRooms.cpp   the rooms' connection state as the main program sets and asks it
// Add your feature as ZCChatFrame<Feature>.cpp with its handlers declared in the marked
// section below, and your codes as entries of the Execute table.
#pragma once

#include "BCPreferenceStore.h"
#include "FwWindow.h"
#include "ZCDispatcherProtocol.h"

#include <cstdint>
#include <string>

class CKivTolvWrapperCtrl;

// One Execute call as a handler sees it: room is the code's room kind (ZX_SITE_ROOM or
// ZX_DOMAIN_ROOM; ZX_SITE_ROOM for codes without a room). The data stays the caller's and is
// valid only during the call; size bytes of it may be read, no more, and none of it is
// terminated unless the handler checked.
struct ZCExecuteCall {
    uint32_t code;
    uint32_t room;
    int32_t parameter;
    const uint8_t* data;
    uint32_t size;
};

class ZCChatFrame : public fw::FwWindow {
public:
    ZCChatFrame(CKivTolvWrapperCtrl* control, HWND browser);
    ~ZCChatFrame() override;

    // Makes the window (class KivTolvFrameClass, owned by the browser window); false when it
    // cannot be made.
    bool Create();
    void SetCreating(bool creating) { m_creating = creating; }
    bool IsCreating() const { return m_creating; }

    CKivTolvWrapperCtrl* Control() const { return m_control; }
    HWND Browser() const { return m_browser; }
    bool IsBrowserGone() const { return m_browserGone; }

    // The main program's command (ZX_ codes); 0 for a code the frame does not know, and for
    // every code once the window is gone. Throws BCException for data that ends inside a field
    // (the control drops such data).
    int32_t Execute(uint32_t code, int32_t parameter, const void* data, uint32_t size);

    // A room's name ("" until the main program names it), its own-information store and its
    // connection state.
    const std::string& RoomName(uint32_t room) const { return m_rooms[RoomIndex(room)].name; }
    BCOwnInfoStore& RoomOwnInfo(uint32_t room) { return m_rooms[RoomIndex(room)].ownInfo; }
    bool IsRoomConnected(uint32_t room) const { return m_rooms[RoomIndex(room)].connected; }
    bool IsRoomConnecting(uint32_t room) const { return m_rooms[RoomIndex(room)].connecting; }

    // What the control asks of every frame.
    void ShowTimestamps(bool on);
    void RefreshInternetTime();

    // Ends the frame: its window goes; a parameter other than ZX_CLOSE_BROWSER_GONE tells the
    // main program that a frame has closed.
    void CloseFrame(int32_t parameter);

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    void OnDestroy() override;

private:
    // The frame's rooms until the room user lists take them over.
    struct Room {
        std::string name;
        BCOwnInfoStore ownInfo;
        bool connecting = false;
        bool connected = false;
    };
    Room& RoomOf(const ZCExecuteCall& call) { return m_rooms[RoomIndex(call.room)]; }
    static uint32_t RoomIndex(uint32_t room) { return room == ZX_DOMAIN_ROOM ? 1 : 0; }

    // --- Execute handlers (ZCChatFrameExecute.cpp and the feature files) ---------------------
    int32_t OnCloseFrameCode(const ZCExecuteCall& call);
    int32_t OnRoomEntering(const ZCExecuteCall& call);
    int32_t OnSendOwnInfo(const ZCExecuteCall& call);
    // ZCChatFrameRooms.cpp
    int32_t OnRoomJoined(const ZCExecuteCall& call);
    int32_t OnRoomReconnecting(const ZCExecuteCall& call);
    int32_t OnRoomDisconnected(const ZCExecuteCall& call);
    int32_t OnRoomConnecting(const ZCExecuteCall& call);
    int32_t OnIsRoomJoined(const ZCExecuteCall& call);
    int32_t OnNewPage(const ZCExecuteCall& call);
    int32_t OnAway(const ZCExecuteCall& call);

    CKivTolvWrapperCtrl* m_control;
    HWND m_browser;
    bool m_creating = true;
    bool m_browserGone = false;
    HANDLE m_userInfoMutex = nullptr;
    Room m_rooms[2];

    friend struct ZCExecuteTable;
};
