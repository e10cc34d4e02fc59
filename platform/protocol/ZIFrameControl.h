// The chat frame control as the hub uses it: its class, its four dispatch methods
// and the ambient flag it asks its container. The production side is the wrapper of the hosted
// control; tests put a recording control here.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <cstdint>

// The control class KivTolvWrapper, which the hub creates as a hidden child.
constexpr CLSID CLSID_KivTolvWrapperCtrl = {
    0xF1E57768, 0xB5F5, 0x11D3, {0xAF, 0x85, 0x00, 0x90, 0x27, 0x36, 0x68, 0x5A}};

// The dispatch methods, in this order; every argument and result is a 32-bit number.
enum : LONG {
    DISPID_ADD_FRAME = 1,
    DISPID_DELETE_FRAME = 2,
    DISPID_EXECUTE = 3,
    DISPID_INITIALIZE = 4,
};

// An ambient flag of the control's container: true, the shared images are loaded on the first
// turn of the container's message loop or by the first frame, whichever comes first, rather
// than with the control's window (which the container's start-up waits for).
constexpr DISPID DISPID_AMBIENT_IMAGES_AFTER_START = 1;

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
