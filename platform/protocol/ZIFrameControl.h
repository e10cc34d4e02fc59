// The chat frame control as the dispatcher window uses it: its four dispatch methods. The
// production side is the wrapper of the hosted control; tests put a recording control here.
#pragma once

#include <windows.h>

#include <cstdint>

class ZIFrameControl {
public:
    // A chat frame for the browser window: the frame's window, or 0.
    virtual HWND AddFrame(HWND browser) = 0;
    // Removes the first frame of the browser window; false when it has none.
    virtual bool DeleteFrame(HWND browser) = 0;
    // The frame's answer to the command (ZX_ codes); 0 when the browser window has no frame. The
    // data stays the caller's and is read only during the call.
    virtual int32_t Execute(HWND browser, uint32_t code, int32_t parameter, const void* data,
                            uint32_t dataSize) = 0;
    // Lends the control the preference store, the statistics block and the own number.
    virtual int32_t Initialize(void* store, void* statistics, uint32_t ownerNumber) = 0;

protected:
    ~ZIFrameControl() = default;
};
