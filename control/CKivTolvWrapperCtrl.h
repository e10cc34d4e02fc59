// The chat frame control: hosted once by the main program as a hidden child of its dispatcher
// window, it owns one chat frame per browser window and offers the four dispatch methods
// AddFrame (1), DeleteFrame (2), Execute (3) and Initialize (4). It draws nothing. Main thread
// only.
#pragma once

#include "FwActiveXControl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZCChatFrame;
class BCPreferenceStore;
struct ZCSessionStatistics;

class CKivTolvWrapperCtrl : public fw::FwActiveXControl {
public:
    CKivTolvWrapperCtrl();
    ~CKivTolvWrapperCtrl() override;

    // The dispatch methods as plain calls. AddFrame: the new frame's window, or null.
    HWND AddFrame(HWND browser);
    // The first frame of the browser window goes; false when it has none.
    bool DeleteFrame(HWND browser);
    // The first frame of the browser window answers the command; 0 when it has none.
    int32_t Execute(HWND browser, uint32_t code, int32_t parameter, const void* data,
                    uint32_t size);
    int32_t Initialize(BCPreferenceStore* store, ZCSessionStatistics* statistics,
                       uint32_t ownNumber);

    // What frames ask of the control.
    int32_t ExecuteInFrame(HWND browser, uint32_t code, int32_t parameter, const void* data,
                           uint32_t size) {
        return Execute(browser, code, parameter, data, size);
    }
    // From index start on, the first frame other than skip with a room of that name (without
    // regard to case): (kind << 16) | index, kind 1 site room, 2 domain room; -1 when none.
    int32_t FindFrameWithRoom(const std::string& room, HWND skip, int32_t start = 0) const;
    // The user's first pending event of that room is taken in every other frame that holds it.
    void AcknowledgeUserEvent(uint32_t userId, const std::string& room, HWND caller);
    void ShowTimestampsAll(bool on);
    void RefreshInternetTimeAll();

    // The frames in the order AddFrame made them.
    size_t FrameCount() const { return m_frames.size(); }
    ZCChatFrame* FrameAt(size_t index) const { return m_frames[index].get(); }
    ZCChatFrame* FindFrame(HWND browser) const;

    // The result kinds of FindFrameWithRoom.
    static constexpr int32_t kFoundSiteRoom = 1;
    static constexpr int32_t kFoundDomainRoom = 2;

protected:
    fw::FwDispatchBinding Dispatch() override;
    int OnCreate(CREATESTRUCTA* create) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnDestroy() override;
    void OnControlClosing() override;

private:
    HRESULT DispAddFrame(fw::FwDispCall& call);
    HRESULT DispDeleteFrame(fw::FwDispCall& call);
    HRESULT DispExecute(fw::FwDispCall& call);
    HRESULT DispInitialize(fw::FwDispCall& call);

    void DestroyFrames();
    // The shared images, once for this control.
    void HoldSharedImages();

    std::vector<std::unique_ptr<ZCChatFrame>> m_frames;
    bool m_imagesHeld = false;
    bool m_classRegistered = false;
    bool m_oleStarted = false;
};
