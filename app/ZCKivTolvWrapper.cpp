#include "ZCKivTolvWrapper.h"

namespace {

// Handles and pointers pass as plain 32-bit integers: the control shares the process.
fw::FwVariant Value(const void* pointer) {
    return fw::FwVariant(static_cast<long>(reinterpret_cast<LONG_PTR>(pointer)));
}

fw::FwVariant Value(long value) {
    return fw::FwVariant(value);
}

} // namespace

bool ZCKivTolvWrapper::Site::Ambient(DISPID id, VARIANT* value) {
    if (id != DISPID_AMBIENT_IMAGES_AFTER_START)
        return FwControlSite::Ambient(id, value);
    value->vt = VT_BOOL;
    value->boolVal = VARIANT_TRUE;
    return true;
}

bool ZCKivTolvWrapper::Create(HWND hub) {
    RECT empty = {0, 0, 0, 0};
    return SUCCEEDED(
        m_site.Create(CLSID_KivTolvWrapperCtrl, empty, hub, kZCControlChildId, WS_CHILD));
}

void ZCKivTolvWrapper::Destroy() {
    m_site.Destroy();
}

HWND ZCKivTolvWrapper::AddFrame(HWND browser) {
    long window = m_site.Caller().CallLong(DISPID_ADD_FRAME, {Value(browser)});
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(window));
}

bool ZCKivTolvWrapper::DeleteFrame(HWND browser) {
    return m_site.Caller().CallBool(DISPID_DELETE_FRAME, {Value(browser)});
}

int32_t ZCKivTolvWrapper::Execute(HWND browser, uint32_t code, int32_t parameter, const void* data,
                                  uint32_t dataSize) {
    return m_site.Caller().CallLong(DISPID_EXECUTE,
                                    {Value(browser), Value(static_cast<long>(code)),
                                     Value(static_cast<long>(parameter)), Value(data),
                                     Value(static_cast<long>(dataSize))});
}

int32_t ZCKivTolvWrapper::Initialize(void* store, void* statistics, uint32_t ownerNumber) {
    return m_site.Caller().CallLong(DISPID_INITIALIZE, {Value(store), Value(statistics),
                                                        Value(static_cast<long>(ownerNumber))});
}
