// Control containment: a control made by its class id in a rectangle of a parent window,
// activated in place, called by DISPID, with its events sunk; and the two helpers behind it,
// a caller of any IDispatch and a sink for any object's events.
#pragma once

#include "FwCom.h"

#include <ocidl.h>

#include <vector>

namespace fw {

// Calls an IDispatch by DISPID; arguments in declared order.
class FwDispatchCaller {
public:
    FwDispatchCaller() = default;
    explicit FwDispatchCaller(IDispatch* dispatch) : m_dispatch(dispatch) {}
    void Attach(IDispatch* dispatch) { m_dispatch = FwComPtr<IDispatch>(dispatch); }
    void Reset() { m_dispatch.Reset(); }
    IDispatch* Get() const { return m_dispatch.Get(); }

    HRESULT Invoke(DISPID id, WORD flags, const std::vector<FwVariant>& args,
                   VARIANT* result) const;
    HRESULT Call(DISPID id, const std::vector<FwVariant>& args = {},
                 VARIANT* result = nullptr) const {
        return Invoke(id, DISPATCH_METHOD, args, result);
    }
    HRESULT Get(DISPID id, VARIANT* result) const {
        return Invoke(id, DISPATCH_PROPERTYGET, {}, result);
    }
    HRESULT Put(DISPID id, const FwVariant& value) const;
    // The method's result as a number or a flag; the fallback when the call fails.
    long CallLong(DISPID id, const std::vector<FwVariant>& args, long fallback = 0) const;
    bool CallBool(DISPID id, const std::vector<FwVariant>& args, bool fallback = false) const;

private:
    FwComPtr<IDispatch> m_dispatch;
};

// The argument of an event or call in declared order (the caller's list stands reversed);
// empty when there is none.
FwVariant FwEventArg(const DISPPARAMS* params, UINT index);

class FwEventHandler {
public:
    virtual ~FwEventHandler() = default;
    virtual HRESULT OnEvent(DISPID id, DISPPARAMS* params) = 0;
};

// Receives a source's events for a handler.
class FwEventSink : public IDispatch, public FwComObject {
public:
    explicit FwEventSink(FwEventHandler* handler) : m_handler(handler) {}

    // Connects to the source's default event interface, or to the one given.
    HRESULT Connect(IUnknown* source, const IID* eventIid = nullptr);
    void Disconnect();
    // The handler is gone; later events are dropped.
    void Forget() { m_handler = nullptr; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return QueryImpl(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return AddRefImpl(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseImpl(); }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO*, UINT*) override;

protected:
    void* FindInterface(REFIID iid) override;

private:
    FwEventHandler* m_handler;
    IID m_iid = IID_NULL;
    FwComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};

// Hosts one control in a parent window.
class FwControlSite : public FwEventHandler {
public:
    FwControlSite();
    ~FwControlSite() override;
    FwControlSite(const FwControlSite&) = delete;
    FwControlSite& operator=(const FwControlSite&) = delete;

    // Makes the control by class id with no persisted state, no storage and no licence key,
    // activates it in place in the rectangle as child id of the parent, and connects its
    // events. Without WS_VISIBLE in style its window is hidden. A control that makes its window
    // a popup gets no id.
    HRESULT Create(REFCLSID clsid, const RECT& rect, HWND parent, UINT id,
                   DWORD style = WS_CHILD | WS_VISIBLE);
    // In place of a dialog's placeholder control: its rectangle, id and visibility.
    HRESULT CreateInPlaceOf(REFCLSID clsid, HWND placeholder);
    // Deactivates, closes and releases the control; its window goes.
    void Destroy();

    HWND Window() const { return m_window; }
    HWND Parent() const { return m_parent; }
    IUnknown* Control() const { return m_object.Get(); }
    const FwDispatchCaller& Caller() const { return m_caller; }
    // References that the control holds on the site (0 after a clean Destroy).
    long SiteReferences() const;

    // The control's events; the default takes none.
    HRESULT OnEvent(DISPID id, DISPPARAMS* params) override;
    // Ambient properties; the default answers user mode (TRUE) and nothing else.
    virtual bool Ambient(DISPID id, VARIANT* value);

private:
    class Site;
    friend class Site;
    Site* m_site = nullptr;
    FwComPtr<IOleObject> m_object;
    FwDispatchCaller m_caller;
    FwEventSink* m_sink = nullptr;
    HWND m_window = nullptr;
    HWND m_parent = nullptr;
    RECT m_rect = {};
};

} // namespace fw
