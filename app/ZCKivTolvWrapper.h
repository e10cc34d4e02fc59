// The chat frame control hosted in the hub: made by its class id as a hidden
// child, and called by DISPID through its four dispatch methods.
#pragma once

#include "FwControlSite.h"
#include "ZIFrameControl.h"

#include <windows.h>

// The control's window id in the hub.
constexpr UINT kZCControlChildId = 1;

class ZCKivTolvWrapper : public ZIFrameControl {
public:
    // Makes the control in an empty rectangle of the hub; false when it cannot be made.
    bool Create(HWND hub);
    // Closes the control; its window goes.
    void Destroy();
    HWND Window() const { return m_site.Window(); }

    HWND AddFrame(HWND browser) override;
    bool DeleteFrame(HWND browser) override;
    int32_t Execute(HWND browser, uint32_t code, int32_t parameter, const void* data,
                    uint32_t dataSize) override;
    int32_t Initialize(void* store, void* statistics, uint32_t ownerNumber) override;

private:
    // Tells the control that the hub's start-up does not wait for the frames' pictures.
    class Site : public fw::FwControlSite {
    public:
        bool Ambient(DISPID id, VARIANT* value) override;
    };
    Site m_site;
};
