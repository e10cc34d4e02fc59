// The chat messages' vocabulary: the two-letter codes that users of a room send each other and
// the kinds of the envelopes that carry them. Other clients of the chat service read and write
// the same codes.
#pragma once

#include <cstdint>

// A code is two ASCII letters, the first in the high byte; on the wire it is written low byte
// first, so 'Cm' travels as 6D 43.
constexpr uint16_t ZCMessageCode(char first, char second) {
    return static_cast<uint16_t>(static_cast<uint8_t>(first) << 8 | static_cast<uint8_t>(second));
}

enum : uint16_t {
    ZMSG_CHAT = ZCMessageCode('C', 'm'),                // public line to the room
    ZMSG_BEEP = ZCMessageCode('B', 'p'),                // beep to the room; no text
    ZMSG_WHISPER = ZCMessageCode('W', 'p'),             // private line to one user
    ZMSG_CHAT_OPEN = ZCMessageCode('C', 'o'),           // the sender's chat pane is open
    ZMSG_CHAT_CLOSED = ZCMessageCode('C', 'c'),         // the sender's chat pane is closed
    ZMSG_NUMBER_REQUEST = ZCMessageCode('R', 'I'),      // asks for the receiver's number; reason
    ZMSG_NUMBER_DATA_REQUEST = ZCMessageCode('R', 'D'), // asks for the receiver's number data
    ZMSG_NUMBER_SENT = ZCMessageCode('S', 'I'),         // the sender granted its number; reason
    ZMSG_NUMBER_DECLINED = ZCMessageCode('D', 'I'),     // a number request was declined
    ZMSG_NUMBER_ACCEPTED = ZCMessageCode('A', 'I'),     // a number request was accepted
};

// The messages of a number exchange: each waits at the front of its sender's messages until
// the user has been asked about it.
constexpr bool ZCIsNumberExchange(uint16_t type) {
    return type == ZMSG_NUMBER_REQUEST || type == ZMSG_NUMBER_DATA_REQUEST ||
           type == ZMSG_NUMBER_SENT || type == ZMSG_NUMBER_DECLINED || type == ZMSG_NUMBER_ACCEPTED;
}

// Envelope kinds.
enum : uint32_t {
    ZENV_UNSET = 0,
    ZENV_RECEIVED = 1, // from another user; the peer is the sender
    ZENV_SENT = 2,     // by this program; the peer is the addressee, none for the room
};

// The longest text a message can carry: its length travels in 16 bits.
constexpr uint32_t ZMSG_MAX_TEXT = 0xFFFF;
