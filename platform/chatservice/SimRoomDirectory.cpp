#include "SimRoomDirectory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ZCEngineReports.h"

namespace kivsim {

namespace {

// Copies at most field - 1 bytes and stops at an embedded NUL, so the field stays terminated.
template <size_t N> void PutText(char (&field)[N], const std::string& text) {
    size_t length = std::min(text.size(), N - 1);
    const void* nul = std::memchr(text.data(), 0, length);
    if (nul)
        length = static_cast<size_t>(static_cast<const char*>(nul) - text.data());
    std::memcpy(field, text.data(), length);
    field[length] = 0;
}

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// A text and its NUL; the text ends at an embedded NUL.
void PutCText(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), std::find(text.begin(), text.end(), '\0'));
    out.push_back(0);
}

bool IsDomainRoom(const std::string& key) {
    return key.compare(0, sizeof SimRoomDirectory::kDomainPrefix - 1,
                       SimRoomDirectory::kDomainPrefix) == 0;
}

const std::vector<std::string> kNoRooms;

} // namespace

std::string SimRoomDirectory::KeyOf(const std::string& room) {
    return RoomKey(room);
}

SimRoom* SimRoomDirectory::Find(const std::string& room) {
    auto it = m_rooms.find(KeyOf(room));
    return it == m_rooms.end() ? nullptr : &it->second;
}

const SimRoom* SimRoomDirectory::Find(const std::string& room) const {
    auto it = m_rooms.find(KeyOf(room));
    return it == m_rooms.end() ? nullptr : &it->second;
}

SimMembership* SimRoomDirectory::Member(const std::string& room, ConnId conn) {
    SimRoom* found = Find(room);
    if (!found)
        return nullptr;
    for (SimMembership& member : found->members) {
        if (member.conn == conn)
            return &member;
    }
    return nullptr;
}

SimMembership* SimRoomDirectory::MemberByUid(const std::string& room, uint32_t uid) {
    SimRoom* found = Find(room);
    if (!found)
        return nullptr;
    for (SimMembership& member : found->members) {
        if (member.uid == uid)
            return &member;
    }
    return nullptr;
}

size_t SimRoomDirectory::MemberCount(const std::string& room) const {
    const SimRoom* found = Find(room);
    return found ? found->members.size() : 0;
}

const std::vector<std::string>& SimRoomDirectory::RoomsOf(ConnId conn) const {
    auto it = m_roomsOf.find(conn);
    return it == m_roomsOf.end() ? kNoRooms : it->second;
}

SimRoom& SimRoomDirectory::Join(SimMembership member) {
    std::string key = KeyOf(member.spelling);
    SimRoom& room = m_rooms[key];
    if (room.members.empty()) {
        room.key = key;
        room.firstSpelling = member.spelling;
    }
    m_roomsOf[member.conn].push_back(key);
    room.members.push_back(std::move(member));
    return room;
}

bool SimRoomDirectory::Leave(const std::string& roomName, ConnId conn) {
    std::string key = KeyOf(roomName);
    auto room = m_rooms.find(key);
    if (room == m_rooms.end())
        return false;
    auto& members = room->second.members;
    auto member = std::find_if(members.begin(), members.end(),
                               [conn](const SimMembership& m) { return m.conn == conn; });
    if (member == members.end())
        return false;
    members.erase(member);
    if (members.empty())
        m_rooms.erase(room);
    auto rooms = m_roomsOf.find(conn);
    if (rooms != m_roomsOf.end()) {
        auto& keys = rooms->second;
        keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
        if (keys.empty())
            m_roomsOf.erase(rooms);
    }
    return true;
}

bool SimRoomDirectory::ShowsNumber(const SimMembership& member, const SimMembership& viewer) {
    return viewer.uid == member.uid || !member.ident.anonymous ||
           member.grantedTo.count(viewer.uid) != 0;
}

std::vector<uint8_t> SimRoomDirectory::UserRecord(const SimMembership& member,
                                                  const SimMembership& viewer) {
    ZCUserInfoRecord record;
    std::memset(&record, 0, sizeof record);
    PutText(record.room, viewer.spelling);
    record.id = member.uid;
    PutText(record.nickname, member.ident.nick.substr(0, 127));
    PutText(record.description, member.ident.description.substr(0, 127));
    record.anonymous = member.ident.anonymous ? 1 : 0;
    if (ShowsNumber(member, viewer))
        std::snprintf(record.number, sizeof record.number, "%u", member.owner);
    record.status = static_cast<uint8_t>(member.ident.status);
    record.extra = 0;
    for (int i = 0; i < kInterestSlots; ++i) {
        record.interests[i].category = member.ident.interests[i].category;
        PutText(record.interests[i].text, member.ident.interests[i].text);
    }
    record.presence =
        ZCUI_HAS_NICKNAME | ZCUI_HAS_NUMBER | ZCUI_HAS_STATUS | ZCUI_HAS_EXTRA | ZCUI_HAS_INTERESTS;
    if (record.description[0])
        record.presence |= ZCUI_HAS_DESCRIPTION;
    record.interestCount = kInterestSlots;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
    return std::vector<uint8_t>(bytes, bytes + sizeof record);
}

std::vector<uint8_t> SimRoomDirectory::RoomText(const SimMembership& viewer) {
    std::vector<uint8_t> out;
    PutCText(out, viewer.spelling);
    return out;
}

std::vector<uint8_t> SimRoomDirectory::InterestsAnswer(const SimMembership& viewer,
                                                       const SimMembership* user) {
    std::vector<uint8_t> out = RoomText(viewer);
    std::vector<const Interest*> used;
    if (user) {
        for (const Interest& slot : user->ident.interests) {
            if (slot.category >= 0)
                used.push_back(&slot);
        }
    }
    PutU16(out, static_cast<uint16_t>(used.size()));
    for (const Interest* slot : used) {
        PutU16(out, static_cast<uint16_t>(slot->category));
        PutCText(out, slot->text);
    }
    return out;
}

std::vector<SimHotPlace> SimRoomDirectory::HotPlaces(int32_t category, uint8_t mode) const {
    std::vector<std::pair<const SimRoom*, uint32_t>> counted;
    for (const auto& entry : m_rooms) {
        const SimRoom& room = entry.second;
        if (IsDomainRoom(room.key) != (mode == 1))
            continue;
        uint32_t users = 0;
        for (const SimMembership& member : room.members) {
            bool match = category == -1;
            for (const Interest& slot : member.ident.interests)
                match = match || slot.category == category;
            users += match ? 1 : 0;
        }
        if (users)
            counted.emplace_back(&room, users);
    }
    // Rooms come in key order from the map, so a stable sort by count keeps names in order.
    std::stable_sort(counted.begin(), counted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (counted.size() > kMaxHotPlaces)
        counted.resize(kMaxHotPlaces);
    std::vector<SimHotPlace> places;
    for (const auto& entry : counted)
        places.push_back({entry.first->firstSpelling, entry.second});
    return places;
}

std::vector<uint8_t> SimRoomDirectory::HotPlacesData(const std::vector<SimHotPlace>& places,
                                                     bool domains) {
    std::vector<uint8_t> out;
    for (const SimHotPlace& place : places) {
        PutU16(out, 0);
        PutCText(out, place.address);
        PutU16(out, 0);
        if (domains)
            PutU32(out, place.users);
        else
            PutU16(out, static_cast<uint16_t>(std::min<uint32_t>(place.users, 0xFFFF)));
    }
    return out;
}

} // namespace kivsim
