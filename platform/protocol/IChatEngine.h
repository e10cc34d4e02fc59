// The messaging client's chat engine: an in-process COM server that carries all chat-service
// traffic. The program creates one object, calls it on its main thread only and never releases
// it; the reports come back as window messages (ZCEngineReports.h).
//
// Every slot returns an HRESULT; only a negative one (failure) means anything to the caller.
// Texts are NUL-terminated UTF-16 of at most 255 characters (BSTRs are fine); the engine copies
// them and keeps no pointer. Rooms are the program's room names.
#pragma once

#include <windows.h>
#include <objbase.h>

// {2411F7B4-F8CD-11D2-8976-00104B3E670E}
inline constexpr CLSID CLSID_ChatEngine = {
    0x2411F7B4, 0xF8CD, 0x11D2, {0x89, 0x76, 0x00, 0x10, 0x4B, 0x3E, 0x67, 0x0E}};
// {2411F7B1-F8CD-11D2-8976-00104B3E670E}
inline constexpr IID IID_IChatEngine = {
    0x2411F7B1, 0xF8CD, 0x11D2, {0x89, 0x76, 0x00, 0x10, 0x4B, 0x3E, 0x67, 0x0E}};

// Slots in vtable order (0-2 are IUnknown's). The slots marked "not used" exist only to keep the
// others in place; the engine answers them with E_NOTIMPL.
struct IChatEngine : public IUnknown {
    STDMETHOD(Reserved3)() = 0; // 3-7: not used
    STDMETHOD(Reserved4)() = 0;
    STDMETHOD(Reserved5)() = 0;
    STDMETHOD(Reserved6)() = 0;
    STDMETHOD(Reserved7)() = 0;
    // 8: drops the connection; the object is silent until the next Connect.
    STDMETHOD(Disconnect)() = 0;
    STDMETHOD(Reserved9)() = 0; // 9-18: not used
    STDMETHOD(Reserved10)() = 0;
    STDMETHOD(Reserved11)() = 0;
    STDMETHOD(Reserved12)() = 0;
    STDMETHOD(Reserved13)() = 0;
    STDMETHOD(Reserved14)() = 0;
    STDMETHOD(Reserved15)() = 0;
    STDMETHOD(Reserved16)() = 0;
    STDMETHOD(Reserved17)() = 0;
    STDMETHOD(Reserved18)() = 0;
    // 19: enters the room and reports its events to target; target 0 renews a joined room.
    STDMETHOD(JoinRoom)(BSTR room, HWND target) = 0;
    STDMETHOD(Reserved20)() = 0; // not used
    // 21: (0, flag, code, decimal text or null, 0).
    STDMETHOD(SetEngineValue)(DWORD zero, BYTE flag, WORD code, BSTR text, DWORD zero2) = 0;
    STDMETHOD(Reserved22)() = 0; // not used
    // 23
    STDMETHOD(LeaveRoom)(BSTR room) = 0;
    // 24: dotted IPv4 address, port, the 256-byte ticket and its length (256). Returns at once;
    // ZM_ENGINE_PROGRESS follows when the connection stands.
    STDMETHOD(Connect)(BSTR address, DWORD port, const BYTE* ticket, DWORD ticketLength) = 0;
    // 25: returns at once; ZM_ENGINE_PROGRESS follows when the service is granted.
    STDMETHOD(RequestChatService)() = 0;
    // 26: lets that user of the room see the own messaging number.
    STDMETHOD(GrantNumber)(BSTR room, DWORD userId) = 0;
    // 27: flags << 16 | status.
    STDMETHOD(SetRoomStatus)(BSTR room, DWORD status) = 0;
    // 28: the identity of the next JoinRoom or PublishInfo; empties the interest slots.
    STDMETHOD(SetIdentity)
    (BSTR nickname, BSTR description, BYTE anonymous, DWORD status, DWORD secondId) = 0;
    // 29: fills the next of the four interest slots, in call order after SetIdentity. category:
    // the code less 100 when 100 or more, -1 for an empty slot.
    STDMETHOD(SetInterest)(LONG category, BSTR text) = 0;
    // 30: tells the room the identity set last.
    STDMETHOD(PublishInfo)(BSTR room) = 0;
    // 31: category less 100 (-1 for all users), mode 0 sites, 1 domains.
    STDMETHOD(QueryHotPlaces)(LONG category, BYTE mode) = 0;
    // 32
    STDMETHOD(QueryUserInterests)(BSTR room, DWORD userId) = 0;
    // 33
    STDMETHOD(KeepAlive)() = 0;
    // 34, 35: at most 2048 bytes. The engine takes over the block, which must come from the COM
    // task allocator, and frees it whatever the result. E_PENDING: not sent, since the engine is
    // too far behind what the service sent to tell whether the connection still stands.
    STDMETHOD(SendUserData)(BSTR room, DWORD userId, BYTE* data, DWORD length) = 0;
    STDMETHOD(SendRoomData)(BSTR room, BYTE* data, DWORD length) = 0;
    // 36: (text, text, mode 1 or 2).
    STDMETHOD(QueryLocations)(BSTR first, BSTR second, DWORD mode) = 0;
};

#ifdef __CRT_UUID_DECL
__CRT_UUID_DECL(IChatEngine, 0x2411F7B1, 0xF8CD, 0x11D2, 0x89, 0x76, 0x00, 0x10, 0x4B, 0x3E, 0x67,
                0x0E)
#endif
