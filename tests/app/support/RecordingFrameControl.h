// A stand-in for the chat frame control in the hub's tests: it records every call and answers
// from a small model of each frame's two rooms, the way a frame would.
#pragma once

#include "ZIFrameControl.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class RecordingFrameControl : public ZIFrameControl {
public:
    struct Call {
        std::string method; // "AddFrame", "DeleteFrame", "Execute", "Initialize"
        HWND browser = nullptr;
        uint32_t code = 0;
        int32_t parameter = 0;
        std::vector<uint8_t> data;
    };
    struct Frame {
        HWND browser = nullptr;
        HWND window = nullptr; // a hidden window standing for the chat frame
        bool joined[2] = {false, false};
        uint32_t ownSiteStatus = 0;
        int32_t awayAnswer = 7; // what ZX_AWAY_BEGIN and ZX_AWAY_END answer
        // What ZX_ROOM_RECONNECTING answers: 1 lets others see where the user went.
        int32_t reconnectingAnswer = 1;
        uint32_t eventRoom = 0; // what ZX_GET_EVENT_ROOM answers
        // What ZX_COPY_ROOM_TO_FRAME answers: 1 the room is empty, 0 it was copied.
        int32_t copyAnswer = 1;
    };

    // The hub that frames post their close steps to.
    explicit RecordingFrameControl(HWND hub = nullptr) : m_hub(hub) {}
    ~RecordingFrameControl();
    void SetHub(HWND hub) { m_hub = hub; }
    // AddFrame answers 0 from now on.
    void FailAddFrame(bool fail) { m_failAdd = fail; }

    HWND AddFrame(HWND browser) override;
    bool DeleteFrame(HWND browser) override;
    int32_t Execute(HWND browser, uint32_t code, int32_t parameter, const void* data,
                    uint32_t dataSize) override;
    int32_t Initialize(void* store, void* statistics, uint32_t ownerNumber) override;

    const std::vector<Call>& Calls() const { return m_calls; }
    // The Execute calls with that code, in order.
    std::vector<Call> Executed(uint32_t code) const;
    void ClearCalls() { m_calls.clear(); }
    Frame* FindFrame(HWND browser);
    uint32_t OwnerNumber() const { return m_ownerNumber; }

private:
    int32_t Answer(Frame& frame, uint32_t code, int32_t parameter);

    HWND m_hub;
    bool m_failAdd = false;
    uint32_t m_ownerNumber = 0;
    std::vector<Call> m_calls;
    std::vector<Frame> m_frames;
};
