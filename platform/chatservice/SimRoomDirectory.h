// The simulator's rooms: members in join order, and the report bytes that show one member to
// another (the user information record, the interests answer, the hot-places ranking).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ChatServiceWire.h"

namespace kivsim {

using ConnId = uint32_t;

struct SimMembership {
    ConnId conn = 0;
    uint32_t uid = 0;
    uint32_t owner = 0;
    std::string spelling; // the room as this member joined it
    Identity ident;
    std::set<uint32_t> grantedTo; // uids that may see this member's number
};

struct SimRoom {
    std::string key;
    std::string firstSpelling;
    std::vector<SimMembership> members; // in join order
};

struct SimHotPlace {
    std::string address;
    uint32_t users;
};

class SimRoomDirectory {
public:
    static constexpr size_t kMaxRoomsPerMember = 64;
    static constexpr size_t kMaxHotPlaces = 20;
    static constexpr char kDomainPrefix[] = "domain::";

    // Room names are compared in ASCII lower case.
    static std::string KeyOf(const std::string& room);

    SimRoom* Find(const std::string& room);
    const SimRoom* Find(const std::string& room) const;
    SimMembership* Member(const std::string& room, ConnId conn);
    SimMembership* MemberByUid(const std::string& room, uint32_t uid);
    size_t MemberCount(const std::string& room) const;
    // Keys of the rooms the connection is in, in join order.
    const std::vector<std::string>& RoomsOf(ConnId conn) const;

    // Adds a member (the caller checked it is not one yet); makes the room on first join.
    SimRoom& Join(SimMembership member);
    // Removes the member and drops a room left empty; false when it was not a member.
    bool Leave(const std::string& room, ConnId conn);
    const std::map<std::string, SimRoom>& Rooms() const { return m_rooms; }

    // Whether the record of member that viewer gets shows the member's number.
    static bool ShowsNumber(const SimMembership& member, const SimMembership& viewer);
    // The 1580-byte record of member as viewer sees it.
    static std::vector<uint8_t> UserRecord(const SimMembership& member,
                                           const SimMembership& viewer);
    // viewer's spelling, NUL.
    static std::vector<uint8_t> RoomText(const SimMembership& viewer);
    // viewer's spelling, NUL, u16 n, n x {u16 category, text NUL} of the slots in use; none
    // for an unknown user.
    static std::vector<uint8_t> InterestsAnswer(const SimMembership& viewer,
                                                const SimMembership* user);

    // Site rooms (mode 0) or domain rooms (mode 1) by their number of members with that
    // interest (-1: every member), most first, then by name; rooms without any are left out.
    std::vector<SimHotPlace> HotPlaces(int32_t category, uint8_t mode) const;
    static std::vector<uint8_t> HotPlacesData(const std::vector<SimHotPlace>& places, bool domains);

private:
    std::map<std::string, SimRoom> m_rooms;
    std::map<ConnId, std::vector<std::string>> m_roomsOf;
};

} // namespace kivsim
