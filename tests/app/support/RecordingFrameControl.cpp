#include "RecordingFrameControl.h"

#include "ZCDispatcherProtocol.h"

RecordingFrameControl::~RecordingFrameControl() {
    for (Frame& frame : m_frames) {
        if (frame.window)
            DestroyWindow(frame.window);
    }
}

HWND RecordingFrameControl::AddFrame(HWND browser) {
    m_calls.push_back({"AddFrame", browser, 0, 0, {}});
    if (m_failAdd)
        return nullptr;
    Frame frame;
    frame.browser = browser;
    frame.window = CreateWindowExA(0, "STATIC", "Kiv Tolv Chatroom", WS_POPUP, 0, 0, 0, 0, nullptr,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
    m_frames.push_back(frame);
    return frame.window;
}

bool RecordingFrameControl::DeleteFrame(HWND browser) {
    m_calls.push_back({"DeleteFrame", browser, 0, 0, {}});
    for (auto it = m_frames.begin(); it != m_frames.end(); ++it) {
        if (it->browser == browser) {
            if (it->window)
                DestroyWindow(it->window);
            m_frames.erase(it);
            return true;
        }
    }
    return false;
}

int32_t RecordingFrameControl::Execute(HWND browser, uint32_t code, int32_t parameter,
                                       const void* data, uint32_t dataSize) {
    Call call{"Execute", browser, code, parameter, {}};
    if (data && dataSize)
        call.data.assign(static_cast<const uint8_t*>(data),
                         static_cast<const uint8_t*>(data) + dataSize);
    m_calls.push_back(call);
    Frame* frame = FindFrame(browser);
    return frame ? Answer(*frame, code, parameter) : 0;
}

int32_t RecordingFrameControl::Initialize(void*, void*, uint32_t ownerNumber) {
    m_calls.push_back({"Initialize", nullptr, 0, static_cast<int32_t>(ownerNumber), {}});
    m_ownerNumber = ownerNumber;
    return 1;
}

std::vector<RecordingFrameControl::Call> RecordingFrameControl::Executed(uint32_t code) const {
    std::vector<Call> found;
    for (const Call& call : m_calls) {
        if (call.method == "Execute" && call.code == code)
            found.push_back(call);
    }
    return found;
}

RecordingFrameControl::Frame* RecordingFrameControl::FindFrame(HWND browser) {
    for (Frame& frame : m_frames) {
        if (frame.browser == browser)
            return &frame;
    }
    return nullptr;
}

int32_t RecordingFrameControl::Answer(Frame& frame, uint32_t code, int32_t parameter) {
    const uint32_t room = code % 100 == ZX_DOMAIN_ROOM ? ZX_DOMAIN_ROOM : ZX_SITE_ROOM;
    switch (code - code % 100) {
    case ZX_ROOM_JOINED:
        if (frame.joined[room])
            return 0;
        if (parameter == -1)
            return 2;
        frame.joined[room] = true;
        return 1;
    case ZX_IS_ROOM_JOINED:
        if (parameter == -1)
            return frame.ownSiteStatus == ZSTATUS_OFFLINE ? 1 : 0;
        return frame.joined[room] ? 1 : 0;
    case ZX_ROOM_RECONNECTING:
        frame.joined[room] = false;
        return frame.reconnectingAnswer;
    case ZX_ROOM_DISCONNECTED:
        frame.joined[room] = false;
        return 0;
    case ZX_NEW_PAGE:
        return 1;
    case ZX_COPY_ROOM_TO_FRAME:
        return frame.copyAnswer;
    case ZX_AWAY_BEGIN:
    case ZX_AWAY_END:
        return frame.awayAnswer;
    case ZX_CLOSE_FRAME:
        if (parameter == ZX_CLOSE_BROWSER_GONE) {
            PostMessageA(m_hub, ZM_LEAVE_FRAME_ROOMS, ZC_LEAVE_REMOVE_FRAME,
                         reinterpret_cast<LPARAM>(frame.browser));
        } else {
            if (frame.window)
                DestroyWindow(frame.window);
            frame.window = nullptr;
            PostMessageA(m_hub, ZM_FRAME_CLOSED, 0, 0);
        }
        return 0;
    case 0:
        return code == ZX_GET_EVENT_ROOM ? static_cast<int32_t>(frame.eventRoom) : 0;
    default:
        return 0;
    }
}
