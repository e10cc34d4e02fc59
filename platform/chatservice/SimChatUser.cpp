#include "SimChatUser.h"

#include <algorithm>

namespace kivsim {

bool SimChatUser::Expect(uint16_t answered, unsigned timeoutMs) {
    DWORD deadline = GetTickCount() + timeoutMs;
    std::vector<uint8_t> body;
    for (;;) {
        DWORD now = GetTickCount();
        unsigned left = static_cast<int>(deadline - now) > 0 ? deadline - now : 0;
        if (m_socket.Receive(body, left) != ChatServiceSocket::kFrame)
            return false;
        uint16_t type = 0;
        std::string why;
        if (ReadOk(body, type) && type == answered)
            return true;
        if (ReadErr(body, type, why))
            return false;
    }
}

bool SimChatUser::Enter(uint16_t port, uint32_t owner, const std::string& room,
                        const Identity& identity, unsigned timeoutMs) {
    return Serve(port, owner, timeoutMs) && Join(room, identity);
}

bool SimChatUser::Serve(uint16_t port, uint32_t owner, unsigned timeoutMs) {
    std::vector<uint8_t> reply;
    if (!RequestAuthorization(port, owner, reply, timeoutMs) || reply.size() != kReplySuccessSize)
        return false;
    std::vector<uint8_t> hello =
        WireWriter(kHello)
            .U8(kRoleChat)
            .Raw(reply.data() + kReplySuccessSize - kTicketSize, kTicketSize)
            .Frame();
    bool served = m_socket.Connect(port) && m_socket.Send(hello) && Expect(kHello, timeoutMs) &&
                  m_socket.Send(WireWriter(kService).Frame()) && Expect(kService, timeoutMs);
    SecureZeroMemory(reply.data(), reply.size());
    SecureZeroMemory(hello.data(), hello.size());
    if (!served)
        m_socket.Close();
    return served;
}

bool SimChatUser::Join(const std::string& room, const Identity& identity) {
    if (!m_socket.Send(WireWriter(kJoin).Str(room).Ident(identity).Frame())) {
        m_socket.Close();
        return false;
    }
    m_room = room;
    return true;
}

bool SimChatUser::Say(const std::vector<uint8_t>& data) {
    return data.size() <= kMaxData &&
           m_socket.Send(WireWriter(kRoomData).Str(m_room).Blob(data).Frame());
}

bool SimChatUser::Leave() {
    return m_socket.Send(WireWriter(kLeave).Str(m_room).Frame());
}

bool SimChatUser::WaitForData(const std::vector<uint8_t>& data, unsigned timeoutMs) {
    const DWORD deadline = GetTickCount() + timeoutMs;
    std::vector<uint8_t> body;
    for (;;) {
        const DWORD now = GetTickCount();
        const unsigned left = static_cast<int>(deadline - now) > 0 ? deadline - now : 0;
        if (m_socket.Receive(body, left) != ChatServiceSocket::kFrame)
            return false;
        // A room report ends with the data it carries.
        if (FrameTypeOf(body) == kReport && body.size() >= data.size() &&
            std::equal(data.begin(), data.end(), body.end() - static_cast<long>(data.size())))
            return true;
    }
}

void SimChatUser::Discard() {
    std::vector<uint8_t> body;
    while (m_socket.IsOpen() && m_socket.Receive(body, 0) == ChatServiceSocket::kFrame) {
    }
}

} // namespace kivsim
