// A virtual user of the chat service: a chat connection of its own, authorized as the
// messaging client would, in one room, saying what it is given. The tests and the flood
// benchmark drive rooms with them; blocking, one thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ChatServiceSocket.h"

namespace kivsim {

class SimChatUser {
public:
    // Authorizes as the owner, opens a chat connection and joins the room with the identity.
    // The join is sent, not awaited: the simulator's admin "wait" tells when the room holds it.
    bool Enter(uint16_t port, uint32_t owner, const std::string& room, const Identity& identity,
               unsigned timeoutMs = 10000);
    // Enter in its two steps: up to the service granted, then the join sent (a burst of joins
    // sends them back to back).
    bool Serve(uint16_t port, uint32_t owner, unsigned timeoutMs = 10000);
    bool Join(const std::string& room, const Identity& identity);
    // A public line (or any room data) into the room: ROOMDATA, at most kMaxData bytes.
    bool Say(const std::vector<uint8_t>& data);
    bool Leave();
    // Any frame as it is, into the chat connection: what a hostile peer sends.
    bool SendFrame(const std::vector<uint8_t>& frame) { return m_socket.Send(frame); }
    // Reads what the service sends until a room report ends with the data (every member gets
    // each line back, its sender too): all that was said before has gone out to the room.
    bool WaitForData(const std::vector<uint8_t>& data, unsigned timeoutMs = 10000);
    // Drops what the service sent meanwhile, without waiting: every member gets each line of
    // the room back, and a connection that never reads would fill the service's buffers.
    void Discard();
    void Close() { m_socket.Close(); }

private:
    bool Expect(uint16_t answered, unsigned timeoutMs);

    ChatServiceSocket m_socket;
    std::string m_room;
};

} // namespace kivsim
