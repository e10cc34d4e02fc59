#include "ZCRoomFrameLink.h"

#include "BCTextUtil.h"
#include "ZCDispatcherLink.h"
#include "ZCMessageFactory.h"

void ZCRoomFrameLink::QueryUserInterests(uint32_t userId, const std::string& roomName) {
    SendToDispatcher(ZM_QUERY_USER_INTERESTS, userId, reinterpret_cast<LPARAM>(roomName.c_str()));
}

bool ZCRoomFrameLink::SendUserMessage(const BCRefPtr<ZCChatUser>& user, uint16_t type,
                                      int32_t roomSelector) {
    if (!user)
        return false;
    BCRefPtr<ZCChatMessage> message = ZCMessageFactory::CreateTextMessage(type, std::string());
    return static_cast<bool>(::SendUserMessage(LinkBrowserWindow(), user.Get(), user->GetId(),
                                               message, static_cast<uint32_t>(roomSelector)));
}

void ZCRoomFrameLink::SendOwnInfo(BCOwnInfoStore& ownInfo) {
    ::SendOwnInfo(0, ownInfo.GetCollection());
}

void ZCRoomFrameLink::ShowMessage(uint32_t stringId, ZCBoxIcon icon) {
    UINT style = MB_OK | (icon == ZCBoxIcon::Stop ? MB_ICONHAND : MB_ICONEXCLAMATION);
    MessageBoxA(LinkOwnerWindow(), LoadResourceString(stringId).c_str(), "Kiv Tolv", style);
}
