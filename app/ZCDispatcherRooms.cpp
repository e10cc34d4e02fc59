// The hub's frames and rooms: the frame table's records, entering, copying,
// leaving and re-entering the site and domain rooms as pages change, the engine's room reports
// handed to the frames, the site lock, the own information, the check for browsers that are
// gone, and the Vuv Irevud queries.
#include "ZCDispatcherWindow.h"

#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"
#include "FwTrace.h"
#include "IChatEngine.h"
#include "ZCFrameRooms.h"
#include "ZCHubRecords.h"
#include "ZCInfoBox.h"
#include "ZCMessageText.h"
#include "ZCOwnInfoSettings.h"
#include "ZCRoomNames.h"
#include "ZCWideText.h"
#include "ZIFrameControl.h"
#include "kivtolv_res.h"

#include <algorithm>

namespace {

HWND Browser(const ZCFrameRecord& frame) {
    return reinterpret_cast<HWND>(frame.browser);
}

ZCWindowId Id(HWND window) {
    return reinterpret_cast<ZCWindowId>(window);
}

bool BrowserExists(ZCWindowId browser) {
    return ::IsWindow(reinterpret_cast<HWND>(browser)) != 0;
}

uint32_t EngineCategory(int16_t category) {
    return static_cast<uint32_t>(category >= 100 ? category - 100 : category);
}

} // namespace

// --- The frame table -----------------------------------------------------------------------

bool ZCDispatcherWindow::RegisterFrame(HWND frame, const std::string& address, HWND edit) {
    if (ZCFrameRecord* known = m_frames.Find(Id(frame))) {
        SetFrameRooms(*known, address);
        return true;
    }
    ZCFrameRecord record;
    FW_TRACE("AddFrame");
    record.browser = Id(frame);
    record.chatWindow = Id(m_control ? m_control->AddFrame(frame) : nullptr);
    record.edit = Id(edit);
    SetFrameRooms(record, address);
    m_frames.Add(record);
    FW_TRACE("AddFrame returned");
    return false;
}

void ZCDispatcherWindow::RemoveFrameAt(size_t index) {
    if (index >= m_frames.Count())
        return;
    const HWND frame = Browser(m_frames.Records()[index]);
    if (m_control)
        m_control->DeleteFrame(frame);
    // The control may have called back meanwhile: the record is dropped by its id.
    m_frames.Remove(Id(frame));
    // A frame that is gone never comes back with the connection.
    std::vector<ZCWindowId>& pending = m_frames.Pending();
    pending.erase(std::remove(pending.begin(), pending.end(), Id(frame)), pending.end());
}

std::string ZCDispatcherWindow::GetFrameRoom(HWND frame) {
    if (!m_frames.Find(Id(frame)))
        return std::string();
    const uint32_t kind = ExecuteFrame(frame, ZX_GET_EVENT_ROOM) ? ZX_DOMAIN_ROOM : ZX_SITE_ROOM;
    const ZCFrameRecord* record = m_frames.Find(Id(frame));
    return record ? FrameRoom(*record, kind) : std::string();
}

int32_t ZCDispatcherWindow::ExecuteFrame(HWND frame, uint32_t code, int32_t parameter,
                                         const void* data, uint32_t size) {
    return m_control ? m_control->Execute(frame, code, parameter, data, size) : 0;
}

bool ZCDispatcherWindow::InRoom(const ZCFrameRecord& frame, const std::string& room,
                                HWND other) const {
    return (!other || Browser(frame) != other) && FrameInRoom(frame, room, &BrowserExists);
}

std::vector<HWND> ZCDispatcherWindow::FramesInRoom(const std::string& room, HWND other) const {
    // Frames are told in turn, and a frame told may change the table: each is looked up again
    // by its id before it is used.
    std::vector<HWND> found;
    for (const ZCFrameRecord& frame : m_frames.Records()) {
        if (InRoom(frame, room, other))
            found.push_back(Browser(frame));
    }
    return found;
}

void ZCDispatcherWindow::ExecuteInRoom(const std::string& room, uint32_t code, int32_t parameter,
                                       const void* data, uint32_t size) {
    const uint32_t roomCode = ZXRoomCode(code, RoomKindOf(room));
    for (HWND frame : FramesInRoom(room))
        ExecuteFrame(frame, roomCode, parameter, data, size);
}

void ZCDispatcherWindow::AddPendingFrame(HWND frame) {
    std::vector<ZCWindowId>& pending = m_frames.Pending();
    if (m_frames.Find(Id(frame)) &&
        std::find(pending.begin(), pending.end(), Id(frame)) == pending.end())
        pending.push_back(Id(frame));
}

void ZCDispatcherWindow::PlayRoomSound(const char* event) {
    ::SendMessageA(Handle(), ZM_PLAY_SOUND, reinterpret_cast<WPARAM>(event), 0);
}

// --- A new browser and a new page ----------------------------------------------------------

void ZCDispatcherWindow::SuspendFrameRooms(HWND frame) {
    if (ZCFrameRecord* record = m_frames.Find(Id(frame)))
        record->notChattable = true;
    ExecuteFrame(frame, ZX_ROOM_STATE, ZX_STATE_SUSPEND);
    LeaveFrameRooms(ZC_LEAVE_SPECIAL_ADDRESS, frame);
}

LRESULT ZCDispatcherWindow::StartFrameRooms(HWND frame) {
    if (m_connection.Offline() || !m_connection.Online()) {
        // The rooms are not entered yet; a special page suspends them at once.
        std::string text;
        if (ReadAddressBar(frame, text)) {
            bool special = false;
            NormalizeUrl(text, ReadUrlOptions(Settings()), special);
            if (special) {
                SuspendFrameRooms(frame);
                return 3;
            }
        }
    }
    uint32_t& most = m_statistics.counters[ZSTAT_MOST_FRAMES];
    most = MostFrames(most, m_frames);
    const int32_t state = m_connection.Offline() ? ZX_STATE_DISCONNECTED : ZX_STATE_CONNECTING;
    ExecuteFrame(frame, ZXRoomCode(ZX_ROOM_STATE, ZX_SITE_ROOM), state);
    ExecuteFrame(frame, ZXRoomCode(ZX_ROOM_STATE, ZX_DOMAIN_ROOM), state);
    if (m_connection.Offline())
        return 2;
    if (!m_connection.Online())
        return 1;
    ReadFrameAddress(frame, false);
    return 0;
}

LRESULT ZCDispatcherWindow::OnFrameUrlRecord(const Record& record) {
    std::string address;
    bool typed = false;
    HWND frame = reinterpret_cast<HWND>(record.dwData);
    ZCFrameRecord* known = m_frames.Find(Id(frame));
    // Only the frames the hub follows; the record names any window a sender likes.
    if (!known || !ReadFrameUrl(record.data, record.size, address, typed))
        return 1;
    if (known->siteRoomLocked && !known->siteRoom.empty())
        return 1;
    bool special = false;
    const std::string site = NormalizeUrl(address, ReadUrlOptions(Settings()), special);
    FW_TRACE("frame address read: %s", site.c_str());
    if (special) {
        SuspendFrameRooms(frame);
        return 1;
    }
    known->notChattable = false;
    const int32_t resumed = ExecuteFrame(frame, ZX_ROOM_STATE, ZX_STATE_RESUME);
    if ((resumed == -1 || m_connection.Online()) && ExecuteFrame(frame, ZX_NEW_PAGE, 0) != 0)
        EnterFrameRooms(frame, site, typed);
    return 1;
}

bool ZCDispatcherWindow::CopyRoomFromPeer(HWND frame, const std::string& siteRoom,
                                          const std::string& room, uint32_t kind) {
    for (HWND peer : FramesInRoom(room, frame)) {
        if (ExecuteFrame(peer, ZXRoomCode(ZX_IS_ROOM_JOINED, kind)) == 0)
            continue;
        const bool domain = kind == ZX_DOMAIN_ROOM;
        if (Settings()
                .GetOwnProperty(domain ? "ShowDomainIdentityWarning" : "ShowIdentityWarning")
                ->GetBool())
            ShowWarningNote(domain ? IDS_NOTE_DOMAIN_IDENTITY : IDS_NOTE_SITE_IDENTITY);
        RegisterFrame(frame, siteRoom);
        ExecuteFrame(peer, ZXRoomCode(ZX_COPY_ROOM_TO_FRAME, kind),
                     static_cast<int32_t>(Id(frame)));
        return true;
    }
    return false;
}

bool ZCDispatcherWindow::EnterFrameRooms(HWND frame, const std::string& siteRoom, bool typed) {
    if (siteRoom.empty())
        return false;
    if (m_connection.Offline() || (m_connection.Closing() && !m_connection.Online())) {
        if (typed) {
            AddPendingFrame(frame);
            Disconnect(true, false);
        } else {
            ExecuteFrame(frame, ZXRoomCode(ZX_ROOM_DISCONNECTED, ZX_SITE_ROOM));
            ExecuteFrame(frame, ZXRoomCode(ZX_ROOM_DISCONNECTED, ZX_DOMAIN_ROOM));
        }
        return false;
    }
    m_connection.SetClosing(false);
    const ZCFrameRecord* record = m_frames.Find(Id(frame));
    if (!record)
        return false;
    // Names as the record will keep them.
    ZCFrameRecord next;
    SetFrameRooms(next, siteRoom);
    const std::string oldSite = record->siteRoom;
    const std::string oldDomain = record->domainRoom;
    if (SameRoomName(oldSite, next.siteRoom) &&
        ExecuteFrame(frame, ZXRoomCode(ZX_ROOM_JOINED, ZX_SITE_ROOM), -1) == 0)
        return true;
    const bool keepDomain =
        SameRoomName(oldDomain, next.domainRoom) &&
        ExecuteFrame(frame, ZXRoomCode(ZX_ROOM_JOINED, ZX_DOMAIN_ROOM), -1) == 0;

    // The old rooms no other frame holds are left: one entered again under its name at once,
    // the others once the new rooms are asked for, so that the page's join goes out first.
    struct OldRoom {
        std::string room;
        std::string leaveText;
        bool domain;
    };
    std::vector<OldRoom> left;
    if (!oldSite.empty()) {
        const bool letOthersSee =
            ExecuteFrame(frame, ZXRoomCode(ZX_ROOM_RECONNECTING, ZX_SITE_ROOM), 0) != 0;
        if (!keepDomain)
            ExecuteFrame(frame, ZXRoomCode(ZX_ROOM_RECONNECTING, ZX_DOMAIN_ROOM), 0);
        if (FramesInRoom(oldSite, frame).empty())
            left.push_back({oldSite, SiteLeaveText(next.siteRoom, letOthersSee), false});
        if (!keepDomain && FramesInRoom(oldDomain, frame).empty())
            left.push_back({oldDomain, DomainLeaveText(next.domainRoom, letOthersSee), true});
    }
    auto leave = [&](bool enteredAgain) {
        for (const OldRoom& old : left) {
            if (SameRoomName(old.room, old.domain ? next.domainRoom : next.siteRoom) ==
                enteredAgain)
                LeaveRoom(old.room, frame, false, old.leaveText, old.domain);
        }
    };
    leave(true);

    // A room another frame holds already is copied from it, not joined a second time.
    const bool siteCopied = CopyRoomFromPeer(frame, siteRoom, next.siteRoom, ZX_SITE_ROOM);
    const bool domainCopied =
        !keepDomain && CopyRoomFromPeer(frame, siteRoom, next.domainRoom, ZX_DOMAIN_ROOM);
    RegisterFrame(frame, siteRoom);
    const bool entering = HasRooms(next.siteRoom);
    if (entering && !siteCopied)
        EnterRoom(frame, 0);
    if (entering && !keepDomain && !domainCopied)
        EnterRoom(frame, 1);
    leave(false);
    return entering;
}

// --- Entering and leaving one room ---------------------------------------------------------

bool ZCDispatcherWindow::TellEngineIdentity() {
    BCPropertyContainer& settings = Settings();
    ZCBstr nickname = MakeWideText(m_identity.nickname);
    ZCBstr description = MakeWideText(m_identity.description);
    const BYTE anonymous = settings.GetOwnProperty("LoginWithKivNumber")->GetBool() ? 0 : 1;
    const DWORD status = static_cast<DWORD>(settings.GetOwnProperty("StartStatus")->GetInt());
    if (FAILED(m_engine->SetIdentity(nickname.Get(), description.Get(), anonymous, status,
                                     m_session.secondId)))
        return false;
    ZCIdentity merged = m_identity;
    MergeInterestDescriptions(merged);
    for (const ZCInterestSlot& slot : merged.interests) {
        ZCBstr text = MakeWideText(slot.text);
        if (FAILED(m_engine->SetInterest(static_cast<LONG>(EngineCategory(slot.category)),
                                         text.Get())))
            return false;
    }
    return true;
}

bool ZCDispatcherWindow::EnterRoom(HWND frame, int32_t which) {
    if (which == -1) {
        // The frame waited after a typed address: the typed text is the address now.
        SendFrameUrl(frame, nullptr, true, false);
        return true;
    }
    if (!m_engine || !m_connection.Online())
        return false;
    const ZCFrameRecord* record = m_frames.Find(Id(frame));
    if (!record)
        return false;
    const uint32_t kind = which == 0 ? ZX_SITE_ROOM : ZX_DOMAIN_ROOM;
    // A copy: the frame may change the record while it is told.
    const std::string room = FrameRoom(*record, kind);
    // A frame whose join failed a moment ago has no room to enter.
    if (room.empty())
        return false;
    // The frame may send its own information back at once, which becomes the identity below.
    ExecuteFrame(frame, ZXRoomCode(ZX_ROOM_ENTERING, kind), 0, room.c_str(),
                 static_cast<uint32_t>(room.size()));
    if (!m_engine || !TellEngineIdentity())
        return false;
    ZCBstr name = MakeWideText(room);
    FW_TRACE("join %s", room.c_str());
    if (!CheckEngineCall(m_engine->JoinRoom(name.Get(), Handle()))) {
        if (m_connection.LossPending()) {
            // The connection is lost: the room waits for it with the frame's other rooms.
            ExecuteFrame(frame, ZXRoomCode(ZX_ROOM_CONNECTING, kind), 0);
        } else {
            RegisterFrame(frame, std::string());
            ExecuteFrame(frame, ZXRoomCode(ZX_ROOM_DISCONNECTED, kind));
        }
    } else {
        ExecuteFrame(frame, ZXRoomCode(ZX_ROOM_CONNECTING, kind), 0);
        m_roomTimer.Start(room, Now());
    }
    return true;
}

bool ZCDispatcherWindow::LeaveRoom(const std::string& room, HWND frame, bool check,
                                   const std::string& text, bool domain) {
    if (!m_engine || !m_connection.Online() || room.empty())
        return false;
    const uint32_t kind = domain ? ZX_DOMAIN_ROOM : ZX_SITE_ROOM;
    if (check && ExecuteFrame(frame, ZXRoomCode(ZX_IS_ROOM_JOINED, kind)) == 0)
        return false;
    ZCBstr name = MakeWideText(room);
    // A page change leaves its old rooms after joining the new ones: a loss that shows first in
    // these calls is noted here, or the new rooms, whose answers the lost connection dropped,
    // wait for the frame's retry.
    if (!text.empty()) {
        // Where the user went: a carriage return, the text and its NUL, which the others show
        // as where this user went.
        const std::string said = "\r" + text;
        if (BYTE* block = TaskCopy(said.c_str(), said.size() + 1))
            CheckEngineCall(
                m_engine->SendRoomData(name.Get(), block, static_cast<DWORD>(said.size() + 1)));
    }
    if (!CheckEngineCall(m_engine->LeaveRoom(name.Get())))
        return false;
    m_roomTimer.Stop(room, Now(), m_statistics);
    return true;
}

LRESULT ZCDispatcherWindow::OnEnterRoom(WPARAM browser, LPARAM which) {
    return EnterRoom(reinterpret_cast<HWND>(browser), static_cast<int32_t>(which)) ? 1 : 0;
}

// --- Leaving a frame's rooms ---------------------------------------------------------------

LRESULT ZCDispatcherWindow::OnLeaveFrameRooms(WPARAM mode, LPARAM browser) {
    return LeaveFrameRooms(static_cast<uint32_t>(mode), reinterpret_cast<HWND>(browser));
}

LRESULT ZCDispatcherWindow::LeaveFrameRooms(uint32_t mode, HWND frame) {
    const ZCFrameRecord* record = m_frames.Find(Id(frame));
    if (!record)
        return 0;
    const std::string site = record->siteRoom;
    const std::string domain = record->domainRoom;
    const bool offline = (mode & ZC_LEAVE_OFFLINE) != 0;
    if (offline && !m_connection.Online()) {
        // Nothing is joined to leave. The frame goes out, and for the whole domain every other
        // frame whose page is on it, as online; a loss emptied the records, so they are found
        // by their pages. They are out before the closing below is weighed: they wait for none.
        std::vector<HWND> out{frame};
        if (mode == ZC_LEAVE_WHOLE_DOMAIN) {
            const ZCFrameRecord own = *record;
            const std::vector<HWND> others = FramesOnDomain(PageDomainRoom(own), frame);
            out.insert(out.end(), others.begin(), others.end());
        }
        for (HWND each : out) {
            if (m_frames.Find(Id(each)))
                RegisterFrame(each, std::string());
            ExecuteFrame(each, ZXRoomCode(ZX_ROOM_DISCONNECTED, ZX_SITE_ROOM));
            ExecuteFrame(each, ZXRoomCode(ZX_ROOM_DISCONNECTED, ZX_DOMAIN_ROOM));
        }
    }
    if (!offline) {
        RegisterFrame(frame, std::string());
        if (mode == ZC_LEAVE_REMOVE_FRAME) {
            for (size_t i = 0; i < m_frames.Count(); ++i) {
                if (Browser(m_frames.Records()[i]) == frame) {
                    RemoveFrameAt(i);
                    break;
                }
            }
            SetActiveFrame(m_frames.Empty() ? nullptr : Browser(m_frames.Records().front()));
        }
    } else if (!m_connection.Online() && !AnotherFrameWaits(frame)) {
        // The connection under way stops only when no other frame waits for it: Offline in
        // one frame during a reconnect takes that frame alone out.
        m_connection.SetClosing(true);
    }

    if (mode == ZC_LEAVE_WHOLE_DOMAIN) {
        bool left = true;
        for (HWND other : FramesInRoom(domain)) {
            ExecuteFrame(other, ZXRoomCode(ZX_ROOM_DISCONNECTED, ZX_SITE_ROOM));
            ExecuteFrame(other, ZXRoomCode(ZX_ROOM_DISCONNECTED, ZX_DOMAIN_ROOM));
            ZCFrameRecord* held = m_frames.Find(Id(other));
            if (!held)
                continue;
            const std::string heldSite = held->siteRoom;
            const std::string heldDomain = held->domainRoom;
            if (!heldSite.empty() && left)
                left = LeaveRoom(heldSite, other, false, std::string(), false);
            if (!heldDomain.empty() && left)
                left = LeaveRoom(heldDomain, other, false, std::string(), true);
            if ((held = m_frames.Find(Id(other))) != nullptr)
                SetFrameRooms(*held, std::string());
        }
        return left ? 1 : 0;
    }

    const std::vector<HWND> inSite = FramesInRoom(site);
    for (HWND other : inSite) {
        // Another page of the frame's site stays as long as another frame shows it.
        if (!offline)
            return 1;
        if (ZCFrameRecord* held = m_frames.Find(Id(other)))
            held->siteRoom.clear();
        ExecuteFrame(other, ZXRoomCode(ZX_ROOM_DISCONNECTED, ZX_SITE_ROOM));
    }
    bool domainStays = false;
    for (HWND other : FramesInRoom(domain)) {
        if (offline) {
            // A frame on another page of the domain that is not offline keeps the domain.
            if (std::find(inSite.begin(), inSite.end(), other) == inSite.end() &&
                !FrameIsOffline(other))
                domainStays = true;
        } else if (other != frame) {
            // Closing or suspending this frame does not take the domain from another one.
            domainStays = true;
        }
        if (domainStays)
            break;
    }
    const bool siteLeft = LeaveRoom(site, frame, false, std::string(), false);
    bool domainLeft = true;
    if (!domainStays && !domain.empty()) {
        if (offline) {
            for (HWND other : FramesInRoom(domain)) {
                if (ZCFrameRecord* held = m_frames.Find(Id(other)))
                    held->domainRoom.clear();
                ExecuteFrame(other, ZXRoomCode(ZX_ROOM_DISCONNECTED, ZX_DOMAIN_ROOM));
            }
        }
        domainLeft = LeaveRoom(domain, frame, false, std::string(), true);
    }
    if (mode == ZC_LEAVE_REMOVE_FRAME && m_frames.Empty()) {
        // The last frame closed: the logout follows.
        m_session.quitting = true;
        PostMessage(ZM_FRAME_CLOSED, 1, 0);
    }
    return siteLeft && domainLeft ? 1 : 0;
}

bool ZCDispatcherWindow::FrameIsOffline(HWND frame) {
    return ExecuteFrame(frame, ZXRoomCode(ZX_IS_ROOM_JOINED, ZX_SITE_ROOM), -1) != 0;
}

std::string ZCDispatcherWindow::PageDomainRoom(const ZCFrameRecord& frame) {
    if (!frame.domainRoom.empty())
        return frame.domainRoom;
    std::string text;
    if (frame.notChattable || !ReadAddressBar(Browser(frame), text))
        return std::string();
    bool special = false;
    ZCFrameRecord rooms;
    SetFrameRooms(rooms, NormalizeUrl(text, ReadUrlOptions(Settings()), special));
    return special ? std::string() : rooms.domainRoom;
}

std::vector<HWND> ZCDispatcherWindow::FramesOnDomain(const std::string& domain, HWND other) {
    // Copies: reading another process's address bar may let the table change meanwhile.
    const std::vector<ZCFrameRecord> records = m_frames.Records();
    std::vector<HWND> found;
    for (const ZCFrameRecord& record : records) {
        if (Browser(record) != other && ::IsWindow(Browser(record)) &&
            SameRoomName(PageDomainRoom(record), domain))
            found.push_back(Browser(record));
    }
    return found;
}

bool ZCDispatcherWindow::AnotherFrameWaits(HWND frame) {
    std::vector<HWND> others;
    for (const ZCFrameRecord& record : m_frames.Records()) {
        if (Browser(record) != frame && !record.notChattable && ::IsWindow(Browser(record)))
            others.push_back(Browser(record));
    }
    return std::any_of(others.begin(), others.end(),
                       [&](HWND other) { return !FrameIsOffline(other); });
}

// --- Entering rooms again ------------------------------------------------------------------

LRESULT ZCDispatcherWindow::ReenterRooms(WPARAM browser, LPARAM form) {
    HWND frame = reinterpret_cast<HWND>(browser);
    if (m_connection.ReconnectCount() > ZC_MAX_RECONNECTS)
        return 1;
    ZCReenterForm asked;
    std::string target;
    bool named = false;
    if (!ReadReenterForm(form, asked)) {
        if (!ReadMessageText(reinterpret_cast<const void*>(form), ZC_MAX_ADDRESS, target))
            return 0;
        asked.kind = RoomKindOf(target);
        named = true;
    }
    // While the program reconnects, a frame's room waits for the connection: it stays
    // connecting, so that the frame goes on asking and asks the user after its retries. A frame
    // hidden on a page without rooms waits for none.
    if (frame && !named && !asked.leave && m_connection.Reconnecting()) {
        const ZCFrameRecord* record = m_frames.Find(Id(frame));
        if (record && !record->notChattable)
            ExecuteFrame(frame, ZXRoomCode(ZX_ROOM_CONNECTING, asked.kind), 0);
        return 1;
    }
    if (asked.leave && frame) {
        const ZCFrameRecord* record = m_frames.Find(Id(frame));
        if (!record)
            return 0;
        target = FrameRoom(*record, asked.kind);
        named = true;
        LeaveRoom(target, frame, true, std::string(), asked.kind == ZX_DOMAIN_ROOM);
        // Every frame of that room comes in again, this one with them.
        frame = nullptr;
    }
    std::vector<HWND> matching;
    for (const ZCFrameRecord& record : m_frames.Records()) {
        if (record.notChattable)
            continue;
        if ((named && SameRoomName(FrameRoom(record, asked.kind), target)) ||
            (frame && Browser(record) == frame))
            matching.push_back(Browser(record));
    }
    for (HWND other : matching)
        ExecuteFrame(other, ZXRoomCode(ZX_ROOM_RECONNECTING, asked.kind), 0);
    for (HWND other : matching) {
        if (asked.kind == ZX_DOMAIN_ROOM) {
            EnterRoom(other, 1);
            continue;
        }
        ZCFrameRecord* record = m_frames.Find(Id(other));
        if (!record)
            continue;
        const std::string site = frame ? record->siteRoom : target;
        record->siteRoom.clear();
        EnterFrameRooms(other, site, false);
    }
    return 1;
}

// --- Own information -----------------------------------------------------------------------

LRESULT ZCDispatcherWindow::OnOwnInfoRecord(const Record& record) {
    ZCOwnInfo info;
    if (!ReadOwnInfo(record.data, record.size, info))
        return 1;
    StoreOwnInfo(Settings(), info);
    PublishOwnInfo(reinterpret_cast<HWND>(record.dwData));
    return 1;
}

void ZCDispatcherWindow::PublishOwnInfo(HWND frame) {
    m_identity = PublishedIdentity(Settings());
    if (!frame)
        return;
    if (m_connection.Online()) {
        if (!m_frames.Find(Id(frame)))
            return;
        const bool domain = ExecuteFrame(frame, ZX_GET_EVENT_ROOM) != 0;
        const ZCFrameRecord* record = m_frames.Find(Id(frame));
        const std::string room =
            record ? FrameRoom(*record, domain ? ZX_DOMAIN_ROOM : ZX_SITE_ROOM) : std::string();
        if (ExecuteFrame(frame, ZX_TAKE_REJOIN_FLAG) != 0) {
            ReenterRooms(reinterpret_cast<WPARAM>(frame), domain ? 2 : 1);
            return;
        }
        if (!m_engine || room.empty() || !TellEngineIdentity())
            return;
        ZCBstr name = MakeWideText(room);
        m_engine->PublishInfo(name.Get());
        return;
    }
    if (m_frames.Empty())
        return;
    if (frame != reinterpret_cast<HWND>(-1))
        AddPendingFrame(frame);
    Disconnect(true, false);
}

// --- Messages of the frames ----------------------------------------------------------------

LRESULT ZCDispatcherWindow::OnCopyRoomFromPeers(WPARAM, LPARAM browser) {
    if (browser == 0)
        return static_cast<LRESULT>(m_session.ownerNumber);
    HWND frame = reinterpret_cast<HWND>(browser);
    const std::string room = GetFrameRoom(frame);
    // The first other frame of the room gives its copy, or answers that its room is empty;
    // every frame of a room holds the same users. Asking on past a frame that copied had each
    // of ten frames entering a full room copy it nine times over: 90 copies of a thousand
    // users, seconds of the thread in one message.
    const std::vector<HWND> peers = FramesInRoom(room, frame);
    if (!peers.empty())
        ExecuteFrame(peers.front(), ZXRoomCode(ZX_COPY_ROOM_TO_FRAME, RoomKindOf(room)),
                     static_cast<int32_t>(Id(frame)));
    return 1;
}

LRESULT ZCDispatcherWindow::OnSiteRoomLock(WPARAM locked, LPARAM browser) {
    HWND frame = reinterpret_cast<HWND>(browser);
    ZCFrameRecord* record = frame ? m_frames.Find(Id(frame)) : nullptr;
    if (!record)
        return 1;
    record->siteRoomLocked = locked != 0;
    // Unlocked, the frame follows its browser again from the page it shows now.
    if (!locked)
        ReadFrameAddress(frame, true);
    return 1;
}

LRESULT ZCDispatcherWindow::OnFrameActivated(WPARAM, LPARAM browser) {
    HWND frame = reinterpret_cast<HWND>(browser);
    if (!frame || m_frames.Find(Id(frame)))
        SetActiveFrame(frame);
    return 1;
}

LRESULT ZCDispatcherWindow::OnPublicLineSent(WPARAM, LPARAM browser) {
    HWND frame = reinterpret_cast<HWND>(browser);
    if (!frame || !m_frames.Find(Id(frame)))
        return 0;
    const std::string room = GetFrameRoom(frame);
    const uint32_t code = ZXRoomCode(ZX_RATE_METER_TICK, RoomKindOf(room));
    for (HWND other : FramesInRoom(room, frame))
        ExecuteFrame(other, code);
    return 1;
}

// --- The engine's room reports -------------------------------------------------------------

LRESULT ZCDispatcherWindow::OnRoomRecord(const Record& record) {
    ZCRoomRecord room;
    if (!ReadRoomRecord(record.data, record.size, room))
        return 1;
    if (record.dwData != 0) {
        ExecuteInRoom(room.room, ZX_SET_USER_COUNT, static_cast<int32_t>(record.dwData));
        return 1;
    }
    FW_TRACE("room joined report: %s", room.room.c_str());
    if (!m_connectSitePlayed && !m_frames.Empty()) {
        m_connectSitePlayed = true;
        PlayRoomSound("ConnectSite");
    }
    const uint32_t kind = RoomKindOf(room.room);
    for (HWND frame : FramesInRoom(room.room)) {
        const int32_t joined = ExecuteFrame(frame, ZXRoomCode(ZX_ROOM_JOINED, kind), 0);
        if (joined == 0)
            continue;
        if (m_engine) {
            ZCBstr name = MakeWideText(room.room);
            m_engine->JoinRoom(name.Get(), nullptr);
        }
        // A room that comes back while the idle check counts the user away is away too: it
        // was joined with the start status.
        if (m_clock.Away() && EngineOnline() &&
            ExecuteFrame(frame, ZXRoomCode(ZX_AWAY_BEGIN, kind)) !=
                static_cast<int32_t>(ZSTATUS_NONE)) {
            ZCBstr name = MakeWideText(room.room);
            m_engine->SetRoomStatus(name.Get(), ZSTATUS_AWAY);
        }
        if (joined == 1)
            ++(kind == ZX_DOMAIN_ROOM ? m_statistics.domainRoomsJoined
                                      : m_statistics.siteRoomsJoined);
    }
    return 1;
}

LRESULT ZCDispatcherWindow::OnRoomDataRecord(const Record& record) {
    // A message longer than the engine carries is dropped whole: a cut one is corrupt.
    ZCRoomRecord room;
    if (!ReadRoomData(record.data, record.size, room))
        return 1;
    const std::vector<uint8_t> block = MakeFrameBlock(room.rest.data, room.rest.size);
    if (block.empty())
        return 1;
    ExecuteInRoom(room.room, ZX_ROOM_DATA, static_cast<int32_t>(record.dwData), block.data(),
                  static_cast<uint32_t>(block.size()));
    return 1;
}

LRESULT ZCDispatcherWindow::OnUserInfoRecord(const Record& record) {
    ZCUserInfoRecord info;
    if (!ReadUserInfo(record.data, record.size, info))
        return 1;
    ExecuteInRoom(info.room, ZX_USER_INFO, static_cast<int32_t>(record.dwData), &info, sizeof info);
    return 1;
}

LRESULT ZCDispatcherWindow::OnUserInterestsRecord(const Record& record) {
    std::string room;
    std::vector<uint8_t> encoded;
    if (!ReadUserInterests(record.data, record.size, static_cast<uint32_t>(record.dwData), room,
                           encoded))
        return 1;
    ExecuteInRoom(room, ZX_USER_INTERESTS, static_cast<int32_t>(encoded.size()), encoded.data(),
                  static_cast<uint32_t>(encoded.size()));
    return 1;
}

LRESULT ZCDispatcherWindow::OnRoomPaused(WPARAM paused, LPARAM text) {
    NoteEngineReport();
    std::string room;
    if (ReadMessageText(reinterpret_cast<const void*>(text), ZC_MAX_ENGINE_TEXT, room))
        ExecuteInRoom(room, ZX_ROOM_PAUSED, static_cast<int32_t>(paused));
    return 1;
}

// --- Browsers that are gone ----------------------------------------------------------------

void ZCDispatcherWindow::CheckFrames() {
    // A browser leaves the address-bar table once its frame is told to close (here or when the
    // filter library reports it closed), so a closing frame is told once.
    std::vector<HWND> gone;
    for (const ZCFrameRecord& record : m_frames.Records()) {
        if (!::IsWindow(Browser(record)) && m_addressBars.IsFrame(record.browser))
            gone.push_back(Browser(record));
    }
    for (HWND frame : gone) {
        m_addressBars.Remove(Id(frame));
        ExecuteFrame(frame, ZX_CLOSE_FRAME, ZX_CLOSE_BROWSER_GONE);
    }
}

// --- Vuv Irevud ----------------------------------------------------------------------------

LRESULT ZCDispatcherWindow::ShowHotPlaces(WPARAM, LPARAM sites) {
    if (!m_connection.Online()) {
        if (m_hotPlacesWindow)
            ::SendMessageA(m_hotPlacesWindow, WM_COMMAND, IDCANCEL, 0);
        ShowInfoBox(std::string(), IDS_HOT_PLACES_OFFLINE);
        return 0;
    }
    m_hotPlacesMode = sites ? 0 : 1;
    if (m_hotPlacesWindow && ::IsWindow(m_hotPlacesWindow)) {
        ::ShowWindow(m_hotPlacesWindow, SW_RESTORE);
    } else {
        m_hotPlacesWindow = nullptr;
        ZCInfoBox::Close(m_infoBox);
        HWND window = m_hotPlacesOpener ? m_hotPlacesOpener(Handle()) : OpenHotPlacesWindow();
        if (!window)
            return 0;
        m_hotPlacesWindow = window;
        ::ShowWindow(window, SW_SHOW);
    }
    ::SetForegroundWindow(m_hotPlacesWindow);
    ::SendMessageA(m_hotPlacesWindow, ZM_HOT_PLACES_MODE, static_cast<WPARAM>(m_hotPlacesMode), 0);
    ::SendMessageA(m_hotPlacesWindow, ZM_HOT_PLACES_QUERY, static_cast<WPARAM>(m_hotPlacesCategory),
                   0);
    return 1;
}

LRESULT ZCDispatcherWindow::QueryHotPlaces(WPARAM category, LPARAM) {
    if (!m_engine || !m_connection.Online())
        return 0;
    m_hotPlacesCategory = static_cast<int32_t>(category);
    if (FAILED(m_engine->QueryHotPlaces(static_cast<LONG>(m_hotPlacesCategory - 100),
                                        static_cast<BYTE>(m_hotPlacesMode)))) {
        ShowInfoBox(std::string(), IDS_HOT_PLACES_FAILED);
        return 0;
    }
    ++m_statistics.counters[m_hotPlacesMode ? ZSTAT_HOT_PLACES_DOMAINS : ZSTAT_HOT_PLACES_SITES];
    return 1;
}
