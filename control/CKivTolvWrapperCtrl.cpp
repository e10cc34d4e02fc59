#include "CKivTolvWrapperCtrl.h"

#include "BCException.h"
#include "FwModule.h"
#include "FwTrace.h"
#include "ZCChatFrame.h"
#include "ZCControlIds.h"
#include "ZCControlModule.h"
#include "ZCControlRes.h"
#include "ZCDispatcherProtocol.h"
#include "ZCSharedImages.h"

namespace {

const fw::FwControlInfo kInfo = {&CLSID_KivTolvWrapperCtrl, &DIID__DKivTolvWrapper,
                                 &DIID__DKivTolvWrapperEvents, kZCControlMiscStatus};

// Handles and pointers travel as 32-bit integers: the main program shares the process.
HWND WindowOf(long value) {
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(value));
}

template <class T> T* PointerOf(long value) {
    return reinterpret_cast<T*>(static_cast<LONG_PTR>(value));
}

bool SameRoom(const std::string& name, const std::string& room) {
    return !name.empty() && lstrcmpiA(name.c_str(), room.c_str()) == 0;
}

// A docked frame narrowed its browser; a maximized browser gets the whole work area back.
void RestoreMaximizedBrowser(HWND browser) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!browser || !GetWindowPlacement(browser, &placement) ||
        placement.showCmd != SW_SHOWMAXIMIZED)
        return;
    RECT work = {};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        return;
    MoveWindow(browser, work.left, work.top, work.right - work.left, work.bottom - work.top, TRUE);
}

} // namespace

CKivTolvWrapperCtrl::CKivTolvWrapperCtrl() : FwActiveXControl(kInfo) {}

CKivTolvWrapperCtrl::~CKivTolvWrapperCtrl() {
    DestroyFrames();
    if (m_imagesHeld)
        ZCSharedImages::Release();
    if (m_classRegistered)
        fw::FwWindow::UnregisterNamedClass(kZCFrameClassName);
    if (m_oleStarted)
        OleUninitialize();
}

HWND CKivTolvWrapperCtrl::AddFrame(HWND browser) {
    FW_TRACE("AddFrame");
    HoldSharedImages();
    FW_TRACE("shared images held");
    auto frame = std::make_unique<ZCChatFrame>(this, browser);
    if (!frame->Create())
        return nullptr;
    FW_TRACE("frame created");
    frame->SetCreating(false);
    FW_TRACE("frame no longer creating");
    HWND window = frame->Handle();
    m_frames.push_back(std::move(frame));
    return window;
}

bool CKivTolvWrapperCtrl::DeleteFrame(HWND browser) {
    for (auto it = m_frames.begin(); it != m_frames.end(); ++it) {
        if ((*it)->Browser() != browser)
            continue;
        std::unique_ptr<ZCChatFrame> frame = std::move(*it);
        m_frames.erase(it);
        frame->DestroyWindow();
        frame.reset();
        RestoreMaximizedBrowser(browser);
        return true;
    }
    return false;
}

int32_t CKivTolvWrapperCtrl::Execute(HWND browser, uint32_t code, int32_t parameter,
                                     const void* data, uint32_t size) {
    ZCChatFrame* frame = FindFrame(browser);
    FW_TRACE("Execute %u %d", code, parameter);
    if (!frame)
        return 0;
    try {
        return frame->Execute(code, parameter, data, size);
    } catch (const BCException&) {
        // Data from other users that ended inside a field: dropped.
        return 0;
    }
}

int32_t CKivTolvWrapperCtrl::Initialize(BCPreferenceStore* store, ZCSessionStatistics* statistics,
                                        uint32_t ownNumber) {
    ZCControlModule::Lend(store, statistics, ownNumber);
    // Containment for the banner control that frames host; the host has OLE already.
    if (!m_oleStarted)
        m_oleStarted = SUCCEEDED(OleInitialize(nullptr));
    // A class left by an earlier control of the process is kept; AddFrame fails without one.
    if (!m_classRegistered)
        m_classRegistered = fw::FwWindow::RegisterNamedClass(
                                kZCFrameClassName, kZCFrameClassStyle,
                                fw::FwModule::LoadIcon(IDI_FRAME), LoadCursorA(nullptr, IDC_ARROW),
                                static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))) != 0;
    return 1;
}

int32_t CKivTolvWrapperCtrl::FindFrameWithRoom(const std::string& room, HWND skip,
                                               int32_t start) const {
    for (size_t i = start < 0 ? 0 : static_cast<size_t>(start); i < m_frames.size(); ++i) {
        const ZCChatFrame& frame = *m_frames[i];
        if (frame.Handle() == skip && skip)
            continue;
        if (SameRoom(frame.RoomName(ZX_SITE_ROOM), room))
            return kFoundSiteRoom << 16 | static_cast<int32_t>(i);
        if (SameRoom(frame.RoomName(ZX_DOMAIN_ROOM), room))
            return kFoundDomainRoom << 16 | static_cast<int32_t>(i);
    }
    return -1;
}

void CKivTolvWrapperCtrl::AcknowledgeUserEvent(uint32_t userId, const std::string& room,
                                               HWND caller) {
    for (int32_t found = FindFrameWithRoom(room, caller); found != -1;
         found = FindFrameWithRoom(room, caller, (found & 0xFFFF) + 1)) {
        uint32_t kind = (found >> 16) == kFoundDomainRoom ? ZX_DOMAIN_ROOM : ZX_SITE_ROOM;
        m_frames[found & 0xFFFF]->Execute(ZXRoomCode(ZX_ACK_USER_EVENT, kind),
                                          static_cast<int32_t>(userId), nullptr, 0);
    }
}

void CKivTolvWrapperCtrl::ShowTimestampsAll(bool on) {
    for (auto& frame : m_frames)
        frame->ShowTimestamps(on);
}

void CKivTolvWrapperCtrl::RefreshInternetTimeAll() {
    for (auto& frame : m_frames)
        frame->RefreshInternetTime();
}

ZCChatFrame* CKivTolvWrapperCtrl::FindFrame(HWND browser) const {
    for (const auto& frame : m_frames) {
        if (frame->Browser() == browser)
            return frame.get();
    }
    return nullptr;
}

fw::FwDispatchBinding CKivTolvWrapperCtrl::Dispatch() {
    using C = CKivTolvWrapperCtrl;
    static const fw::FwDispEntry<C> entries[] = {
        {{DISPID_ADD_FRAME, L"AddFrame", DISPATCH_METHOD, VT_I4, {VT_I4}}, &C::DispAddFrame},
        {{DISPID_DELETE_FRAME, L"DeleteFrame", DISPATCH_METHOD, VT_BOOL, {VT_I4}},
         &C::DispDeleteFrame},
        {{DISPID_EXECUTE, L"Execute", DISPATCH_METHOD, VT_I4, {VT_I4, VT_I4, VT_I4, VT_I4, VT_I4}},
         &C::DispExecute},
        {{DISPID_INITIALIZE, L"Initialize", DISPATCH_METHOD, VT_I4, {VT_I4, VT_I4, VT_I4}},
         &C::DispInitialize},
    };
    static const fw::FwDispatchTable<C> table(entries);
    return {&table, this};
}

HRESULT CKivTolvWrapperCtrl::DispAddFrame(fw::FwDispCall& call) {
    HWND frame = AddFrame(WindowOf(call.Long(0)));
    call.SetLong(static_cast<long>(reinterpret_cast<LONG_PTR>(frame)));
    return S_OK;
}

HRESULT CKivTolvWrapperCtrl::DispDeleteFrame(fw::FwDispCall& call) {
    call.SetBool(DeleteFrame(WindowOf(call.Long(0))));
    return S_OK;
}

HRESULT CKivTolvWrapperCtrl::DispExecute(fw::FwDispCall& call) {
    call.SetLong(Execute(WindowOf(call.Long(0)), static_cast<uint32_t>(call.Long(1)),
                         static_cast<int32_t>(call.Long(2)), PointerOf<const void>(call.Long(3)),
                         static_cast<uint32_t>(call.Long(4))));
    return S_OK;
}

HRESULT CKivTolvWrapperCtrl::DispInitialize(fw::FwDispCall& call) {
    call.SetLong(Initialize(PointerOf<BCPreferenceStore>(call.Long(0)),
                            PointerOf<ZCSessionStatistics>(call.Long(1)),
                            static_cast<uint32_t>(call.Long(2))));
    return S_OK;
}

int CKivTolvWrapperCtrl::OnCreate(CREATESTRUCTA* create) {
    int result = FwActiveXControl::OnCreate(create);
    if (result == -1)
        return result;
    if (AmbientFlag(DISPID_AMBIENT_IMAGES_AFTER_START, false))
        PostMessage(ZM_LOAD_SHARED_IMAGES, 0, 0);
    else
        HoldSharedImages();
    return result;
}

bool CKivTolvWrapperCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != ZM_LOAD_SHARED_IMAGES)
        return FwActiveXControl::OnMessage(message, wParam, lParam, result);
    HoldSharedImages();
    result = 0;
    return true;
}

void CKivTolvWrapperCtrl::HoldSharedImages() {
    if (m_imagesHeld)
        return;
    ZCSharedImages::Acquire();
    m_imagesHeld = true;
}

void CKivTolvWrapperCtrl::OnDestroy() {
    if (m_imagesHeld) {
        ZCSharedImages::Release();
        m_imagesHeld = false;
    }
    FwActiveXControl::OnDestroy();
}

void CKivTolvWrapperCtrl::OnControlClosing() {
    // Frames left behind would keep window procedures of a module that may be unloaded next.
    DestroyFrames();
    FwActiveXControl::OnControlClosing();
}

void CKivTolvWrapperCtrl::DestroyFrames() {
    std::vector<std::unique_ptr<ZCChatFrame>> frames = std::move(m_frames);
    m_frames.clear();
    for (auto& frame : frames)
        frame->DestroyWindow();
}
