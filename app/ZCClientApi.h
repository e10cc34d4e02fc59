// The messaging client's API library, bound by name at run time from the program's own folder,
// so that a missing or broken library is a message at start and not a loader failure. Every
// call answers false when it fails or the library is not there.
#pragma once

#include "KivMapi.h"
#include "ZCOwnerInfo.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

class ZCClientApi {
public:
    ZCClientApi() = default;
    ~ZCClientApi();
    ZCClientApi(const ZCClientApi&) = delete;
    ZCClientApi& operator=(const ZCClientApi&) = delete;

    // Loads "KIVMAPI.dll" beside the program and binds its five functions.
    bool Load();
    bool Loaded() const { return m_module != nullptr; }

    bool GetVersion(DWORD& version) const;
    // Asks for notifications 50 and 9.
    bool RegisterNotify() const;
    bool SetNotification(DWORD id, void* callback) const;
    bool SendMessage(uint32_t number, const char* text) const;
    // The output stays the client's and is valid until the next call.
    bool Generic(uint32_t code, const void* input, size_t inputLength, const BYTE** output,
                 DWORD* outputLength) const;

    bool GetOwnerInfo(ZCOwnerInfo& info) const;
    bool GetOwnerInterests(ZCOwnerInterests& interests) const;
    // The authorization request with the payload (none when null).
    bool SendAuthorizationRequest(const void* payload, size_t payloadLength) const;
    bool IsInContacts(uint32_t number) const;
    bool AddContact(uint32_t number) const;
    bool ShowUserInfo(uint32_t number) const;
    bool OpenUrl(const std::string& address) const;
    // The address with its NUL, as the mail-to record holds it.
    bool MailTo(const std::string& address) const;

private:
    HMODULE m_module = nullptr;
    ZAPIGetVersionProc m_getVersion = nullptr;
    ZAPIRegisterNotifyProc m_registerNotify = nullptr;
    ZAPISetUserNotificationFuncProc m_setNotification = nullptr;
    ZAPISendMessageProc m_sendMessage = nullptr;
    ZAPIGenericProc m_generic = nullptr;
};
