// The messaging client's API library "KIVMAPI": its functions, the notification and generic
// codes, and the layouts of what passes through them. Every layout is little-endian and packed.
// The functions are __stdcall with undecorated export names.
#pragma once

#include <cstddef>
#include <cstdint>

// The oldest client version the program runs with.
constexpr uint32_t ZAPI_MIN_VERSION = 0x10001;

// KIVAPICall_RegisterNotify: what the program asks for, and the ids it registers.
constexpr uint32_t ZAPI_REGISTER_NOTIFY_WHAT = 0x80010002;
enum : uint32_t {
    ZAPI_NOTIFY_CLIENT_STATE = 9,   // callback (code)
    ZAPI_NOTIFY_SERVICE_REPLY = 50, // callback (data, length): a ZCAuthorizerReply
};
constexpr uint8_t ZAPI_NOTIFY_IDS[2] = {ZAPI_NOTIFY_SERVICE_REPLY, ZAPI_NOTIFY_CLIENT_STATE};

// Codes of notification ZAPI_NOTIFY_CLIENT_STATE; any other code is a further state change.
enum : uint32_t {
    ZAPI_CLIENT_OFFLINE = 3,
    ZAPI_CLIENT_SHUTTING_DOWN = 4,
};

// KIVAPICall_Generic codes.
enum : uint32_t {
    ZAPI_GET_OWNER_INFO = 4,         // out: ZCOwnerInfoHead, nickname NUL, ignored fields
    ZAPI_IS_IN_CONTACTS = 5,         // in: u32 number; out length not 0: in the contact list
    ZAPI_OPEN_URL = 1011,            // in: u16 length with the NUL, address, NUL, u8 1
    ZAPI_SEND_SERVICE_PACKET = 1100, // in: ZCServicePacketHeader, payload
    ZAPI_ADD_CONTACT = 1500,         // in: u32 number
    ZAPI_SHOW_USER_INFO = 1501,      // in: u32 number
    ZAPI_MAIL_TO = 1506,             // in: address, NUL
    ZAPI_GET_OWNER_INTERESTS = 1508, // out: 4 x {u16 category, u16-counted text, u16-counted text}
};

constexpr uint8_t ZAPI_OPEN_URL_FLAG = 1; // the byte after the address of ZAPI_OPEN_URL
constexpr int ZAPI_OWNER_INTEREST_COUNT = 4;

#pragma pack(push, 1)

// The fixed start of the ZAPI_GET_OWNER_INFO output; the NUL-terminated nickname follows.
struct ZCOwnerInfoHead {
    uint32_t number;
    uint32_t secondId;
};
static_assert(sizeof(ZCOwnerInfoHead) == 8, "ZCOwnerInfoHead is 8 bytes");

// Starts every ZAPI_SEND_SERVICE_PACKET input; the payload follows directly.
struct ZCServicePacketHeader {
    uint32_t kind;       // ZAPI_PACKET_AUTHORIZATION
    uint16_t version;    // ZAPI_PACKET_VERSION
    uint16_t headerSize; // ZAPI_PACKET_HEADER_SIZE
    uint16_t hasPayload; // 1 when a payload was meant to follow
};
static_assert(sizeof(ZCServicePacketHeader) == 10, "ZCServicePacketHeader is 10 bytes");

#pragma pack(pop)

constexpr uint32_t ZAPI_PACKET_AUTHORIZATION = 1;
constexpr uint16_t ZAPI_PACKET_VERSION = 3;
constexpr uint16_t ZAPI_PACKET_HEADER_SIZE = 10;
// Longest packet, header included; a payload that does not fit is left off.
constexpr size_t ZAPI_MAX_SERVICE_PACKET = 512;

// ZCAuthorizerReply, the bytes of notification ZAPI_NOTIFY_SERVICE_REPLY: a 3-byte head whose
// kind decides what follows.
constexpr uint8_t ZAUTH_KIND_FAILURE = 0x46; // 'F'
constexpr uint8_t ZAUTH_KIND_SUCCESS = 0x0A;
constexpr size_t ZAUTH_TICKET_SIZE = 256;

#pragma pack(push, 1)

struct ZCAuthorizerReplyHead {
    uint16_t unused;
    uint8_t kind;
};
static_assert(sizeof(ZCAuthorizerReplyHead) == 3, "ZCAuthorizerReplyHead is 3 bytes");

// Kind 'F': textLength bytes of text and a NUL follow.
struct ZCAuthorizerFailure {
    ZCAuthorizerReplyHead head;
    uint16_t textLength;
};
static_assert(sizeof(ZCAuthorizerFailure) == 5, "ZCAuthorizerFailure is 5 bytes");

// Kind 0x0A. The address has the first number of the dotted form in its most significant byte.
struct ZCAuthorizerSuccess {
    ZCAuthorizerReplyHead head;
    uint32_t address;
    uint16_t port;
    uint8_t ticket[ZAUTH_TICKET_SIZE];
};
static_assert(sizeof(ZCAuthorizerSuccess) == 265, "ZCAuthorizerSuccess is 265 bytes");

#pragma pack(pop)

#ifdef _WIN32
#include <windows.h>

typedef void(__stdcall* ZAPIServiceReplyFunc)(const BYTE* data, DWORD length);
typedef void(__stdcall* ZAPIClientStateFunc)(DWORD code);

extern "C" {
// Each returns 0 when it fails.
BOOL WINAPI KIVAPICall_GetVersion(DWORD* version);
BOOL WINAPI KIVAPICall_RegisterNotify(DWORD what, DWORD count, const BYTE* ids);
// callback: a ZAPIServiceReplyFunc for ZAPI_NOTIFY_SERVICE_REPLY, a ZAPIClientStateFunc for
// ZAPI_NOTIFY_CLIENT_STATE. Callbacks may come on any thread.
BOOL WINAPI KIVAPIUtil_SetUserNotificationFunc(DWORD id, void* callback);
// number 0: no recipient given.
BOOL WINAPI KIVAPICall_SendMessage(DWORD number, const char* text);
// The output stays the client's and is valid until the next call.
BOOL WINAPI KIVAPICall_Generic(DWORD code, const BYTE* input, DWORD inputLength,
                               const BYTE** output, DWORD* outputLength);
}

// The same functions bound by name at run time.
typedef BOOL(WINAPI* ZAPIGetVersionProc)(DWORD*);
typedef BOOL(WINAPI* ZAPIRegisterNotifyProc)(DWORD, DWORD, const BYTE*);
typedef BOOL(WINAPI* ZAPISetUserNotificationFuncProc)(DWORD, void*);
typedef BOOL(WINAPI* ZAPISendMessageProc)(DWORD, const char*);
typedef BOOL(WINAPI* ZAPIGenericProc)(DWORD, const BYTE*, DWORD, const BYTE**, DWORD*);
#endif
