// What a chat frame does for its rooms through the main program and message boxes: the part of
// ZIRoomFrame that needs nothing of the frame but its two windows. The chat frame derives from
// it and adds the rest.
#pragma once

#include "ZCRoomUsers.h"

#include <windows.h>

class ZCRoomFrameLink : public ZIRoomFrame {
public:
    // ZM_QUERY_USER_INTERESTS, sent: wParam the user's id, lParam the room's name.
    void QueryUserInterests(uint32_t userId, const std::string& roomName) override;
    // ZCD_SEND_USER_MESSAGE of an empty text message of the type, dwData the browser window.
    bool SendUserMessage(const BCRefPtr<ZCChatUser>& user, uint16_t type,
                         int32_t roomSelector) override;
    // ZCD_OWN_INFO of the store, dwData 0.
    void SendOwnInfo(BCOwnInfoStore& ownInfo) override;
    // A modal box captioned "Kiv Tolv" over the frame, its text from the module's strings.
    void ShowMessage(uint32_t stringId, ZCBoxIcon icon) override;

protected:
    // The frame's browser window, which names the frame to the main program.
    virtual HWND LinkBrowserWindow() = 0;
    // The window the boxes belong to.
    virtual HWND LinkOwnerWindow() = 0;
};
