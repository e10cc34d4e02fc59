#include "ZCClientApi.h"

#include "ZCClientRequest.h"
#include "ZCLibrary.h"

ZCClientApi::~ZCClientApi() {
    if (!m_module)
        return;
    // The client must not call into this program once its binding is gone: the callbacks it
    // was given are taken back before the library is let go.
    m_setNotification(ZAPI_NOTIFY_SERVICE_REPLY, nullptr);
    m_setNotification(ZAPI_NOTIFY_CLIENT_STATE, nullptr);
    FreeLibrary(m_module);
}

bool ZCClientApi::Load() {
    if (m_module)
        return true;
    HMODULE module = LoadProgramLibrary("KIVMAPI.dll");
    if (!module)
        return false;
    m_getVersion = BindProc<ZAPIGetVersionProc>(module, "KIVAPICall_GetVersion");
    m_registerNotify = BindProc<ZAPIRegisterNotifyProc>(module, "KIVAPICall_RegisterNotify");
    m_setNotification =
        BindProc<ZAPISetUserNotificationFuncProc>(module, "KIVAPIUtil_SetUserNotificationFunc");
    m_sendMessage = BindProc<ZAPISendMessageProc>(module, "KIVAPICall_SendMessage");
    m_generic = BindProc<ZAPIGenericProc>(module, "KIVAPICall_Generic");
    if (!m_getVersion || !m_registerNotify || !m_setNotification || !m_sendMessage || !m_generic) {
        FreeLibrary(module);
        return false;
    }
    m_module = module;
    return true;
}

bool ZCClientApi::GetVersion(DWORD& version) const {
    DWORD value = 0;
    if (!m_module || !m_getVersion(&value))
        return false;
    version = value;
    return true;
}

bool ZCClientApi::RegisterNotify() const {
    return m_module &&
           m_registerNotify(ZAPI_REGISTER_NOTIFY_WHAT, sizeof ZAPI_NOTIFY_IDS, ZAPI_NOTIFY_IDS);
}

bool ZCClientApi::SetNotification(DWORD id, void* callback) const {
    return m_module && m_setNotification(id, callback);
}

bool ZCClientApi::SendMessage(uint32_t number, const char* text) const {
    return m_module && m_sendMessage(number, text ? text : "");
}

bool ZCClientApi::Generic(uint32_t code, const void* input, size_t inputLength, const BYTE** output,
                          DWORD* outputLength) const {
    const BYTE* ignoredOutput = nullptr;
    DWORD ignoredLength = 0;
    return m_module && m_generic(code, static_cast<const BYTE*>(input),
                                 static_cast<DWORD>(inputLength), output ? output : &ignoredOutput,
                                 outputLength ? outputLength : &ignoredLength);
}

bool ZCClientApi::GetOwnerInfo(ZCOwnerInfo& info) const {
    const BYTE* output = nullptr;
    DWORD length = 0;
    return Generic(ZAPI_GET_OWNER_INFO, nullptr, 0, &output, &length) &&
           ParseOwnerInfo(output, length, info);
}

bool ZCClientApi::GetOwnerInterests(ZCOwnerInterests& interests) const {
    const BYTE* output = nullptr;
    DWORD length = 0;
    return Generic(ZAPI_GET_OWNER_INTERESTS, nullptr, 0, &output, &length) &&
           ParseOwnerInterests(output, length, interests);
}

bool ZCClientApi::SendAuthorizationRequest(const void* payload, size_t payloadLength) const {
    std::vector<uint8_t> packet =
        BuildServicePacket(ZAPI_PACKET_AUTHORIZATION, payload, payloadLength);
    return Generic(ZAPI_SEND_SERVICE_PACKET, packet.data(), packet.size(), nullptr, nullptr);
}

bool ZCClientApi::IsInContacts(uint32_t number) const {
    std::vector<uint8_t> input = BuildNumberInput(number);
    const BYTE* output = nullptr;
    DWORD length = 0;
    return Generic(ZAPI_IS_IN_CONTACTS, input.data(), input.size(), &output, &length) &&
           length != 0;
}

bool ZCClientApi::AddContact(uint32_t number) const {
    std::vector<uint8_t> input = BuildNumberInput(number);
    return Generic(ZAPI_ADD_CONTACT, input.data(), input.size(), nullptr, nullptr);
}

bool ZCClientApi::ShowUserInfo(uint32_t number) const {
    std::vector<uint8_t> input = BuildNumberInput(number);
    return Generic(ZAPI_SHOW_USER_INFO, input.data(), input.size(), nullptr, nullptr);
}

bool ZCClientApi::OpenUrl(const std::string& address) const {
    std::vector<uint8_t> input = BuildOpenUrlInput(address.c_str());
    return !input.empty() && Generic(ZAPI_OPEN_URL, input.data(), input.size(), nullptr, nullptr);
}

bool ZCClientApi::MailTo(const std::string& address) const {
    return Generic(ZAPI_MAIL_TO, address.c_str(), address.size() + 1, nullptr, nullptr);
}
