#include "FwActiveXControl.h"

#include <commctrl.h>

namespace fw {

namespace {

bool IsActivatingVerb(LONG verb) {
    return verb == OLEIVERB_PRIMARY || verb == OLEIVERB_SHOW || verb == OLEIVERB_INPLACEACTIVATE ||
           verb == OLEIVERB_UIACTIVATE;
}

} // namespace

FwActiveXControl::FwActiveXControl(const FwControlInfo& info) : m_info(info), m_events(*this) {
    // The host may be a program that never started the common controls.
    static const bool commonControls = [] {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)commonControls;
}

FwActiveXControl::~FwActiveXControl() {
    // The window goes with the object: the base's destructor destroys it.
}

void* FwActiveXControl::FindInterface(REFIID iid) {
    if (iid == IID_IUnknown || iid == IID_IOleObject)
        return static_cast<IOleObject*>(this);
    if (iid == IID_IOleWindow || iid == IID_IOleInPlaceObject)
        return static_cast<IOleInPlaceObject*>(this);
    if (iid == IID_IOleInPlaceActiveObject)
        return static_cast<IOleInPlaceActiveObject*>(this);
    if (iid == IID_IOleControl)
        return static_cast<IOleControl*>(this);
    if (iid == IID_IDispatch || (m_info.dispatchIid && iid == *m_info.dispatchIid))
        return static_cast<IDispatch*>(this);
    if (iid == IID_IProvideClassInfo || iid == IID_IProvideClassInfo2)
        return static_cast<IProvideClassInfo2*>(this);
    if (iid == IID_IConnectionPointContainer)
        return static_cast<IConnectionPointContainer*>(this);
    if (iid == IID_IPersist || iid == IID_IPersistStreamInit)
        return static_cast<IPersistStreamInit*>(this);
    if (iid == IID_IPersistPropertyBag)
        return static_cast<IPersistPropertyBag*>(this);
    if (iid == IID_IViewObject || iid == IID_IViewObject2)
        return static_cast<IViewObject2*>(this);
    return nullptr;
}

STDMETHODIMP FwActiveXControl::SetClientSite(IOleClientSite* site) {
    return FwComGuard([&] {
        m_site = FwComPtr<IOleClientSite>(site);
        return S_OK;
    });
}

STDMETHODIMP FwActiveXControl::GetClientSite(IOleClientSite** site) {
    if (!site)
        return E_POINTER;
    *site = m_site.Get();
    if (*site)
        (*site)->AddRef();
    return S_OK;
}

STDMETHODIMP FwActiveXControl::Close(DWORD) {
    return FwComGuard([&] {
        OnControlClosing();
        InPlaceDeactivate();
        if (Handle())
            DestroyWindow();
        if (m_adviseHolder)
            m_adviseHolder->SendOnClose();
        m_adviseHolder.Reset();
        m_viewSink.Reset();
        return S_OK;
    });
}

STDMETHODIMP FwActiveXControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                                      LPCRECT position) {
    return FwComGuard([&] {
        if (IsActivatingVerb(verb))
            return InPlaceActivate(site ? site : m_site.Get(), parent, position);
        if (verb == OLEIVERB_HIDE) {
            if (Handle())
                ShowWindow(SW_HIDE);
            return S_OK;
        }
        return E_NOTIMPL;
    });
}

HRESULT FwActiveXControl::InPlaceActivate(IOleClientSite* site, HWND parent, LPCRECT position) {
    if (m_inPlace && Handle())
        return S_OK;
    if (!site)
        return E_UNEXPECTED;
    FwComPtr<IOleInPlaceSite> inPlaceSite;
    if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, inPlaceSite.OutVoid())))
        return E_NOINTERFACE;
    if (inPlaceSite->CanInPlaceActivate() != S_OK)
        return E_FAIL;
    HWND container = nullptr;
    if (FAILED(inPlaceSite->GetWindow(&container)) || !container)
        container = parent;
    RECT rect = position ? *position : RECT{0, 0, 0, 0};
    FwComPtr<IOleInPlaceFrame> frame;
    FwComPtr<IOleInPlaceUIWindow> document;
    RECT siteRect = {}, clip = {};
    OLEINPLACEFRAMEINFO frameInfo = {};
    frameInfo.cb = sizeof frameInfo;
    if (SUCCEEDED(inPlaceSite->GetWindowContext(frame.Out(), document.Out(), &siteRect, &clip,
                                                &frameInfo)) &&
        !position)
        rect = siteRect;
    inPlaceSite->OnInPlaceActivate();
    m_inPlaceSite = inPlaceSite;
    m_inPlace = true;

    CREATESTRUCTA create = {};
    create.hwndParent = container;
    create.x = rect.left;
    create.y = rect.top;
    create.cx = rect.right - rect.left;
    create.cy = rect.bottom - rect.top;
    create.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    std::string className = RegisterAnonymousClass(0);
    create.lpszClass = className.c_str();
    create.lpszName = "";
    bool created = PreCreateControlWindow(create) &&
                   CreateEx(create.dwExStyle, create.lpszClass, create.lpszName, create.style,
                            RECT{create.x, create.y, create.x + create.cx, create.y + create.cy},
                            create.hwndParent, reinterpret_cast<UINT_PTR>(create.hMenu),
                            create.lpCreateParams);
    if (!created) {
        // A control without its window closes itself.
        Close(OLECLOSE_NOSAVE);
        return E_FAIL;
    }
    return S_OK;
}

STDMETHODIMP FwActiveXControl::InPlaceDeactivate() {
    return FwComGuard([&] {
        if (!m_inPlace)
            return S_OK;
        m_inPlace = false;
        if (Handle())
            ShowWindow(SW_HIDE);
        FwComPtr<IOleInPlaceSite> site = m_inPlaceSite;
        m_inPlaceSite.Reset();
        if (site)
            site->OnInPlaceDeactivate();
        return S_OK;
    });
}

STDMETHODIMP FwActiveXControl::GetUserClassID(CLSID* clsid) {
    if (!clsid)
        return E_POINTER;
    *clsid = *m_info.clsid;
    return S_OK;
}

STDMETHODIMP FwActiveXControl::GetUserType(DWORD form, LPOLESTR* type) {
    return OleRegGetUserType(*m_info.clsid, form, type);
}

STDMETHODIMP FwActiveXControl::SetExtent(DWORD aspect, SIZEL* size) {
    if (!size)
        return E_POINTER;
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    m_extent = *size;
    return S_OK;
}

STDMETHODIMP FwActiveXControl::GetExtent(DWORD aspect, SIZEL* size) {
    if (!size)
        return E_POINTER;
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    *size = m_extent;
    return S_OK;
}

STDMETHODIMP FwActiveXControl::Advise(IAdviseSink* sink, DWORD* cookie) {
    return FwComGuard([&] {
        if (!m_adviseHolder && FAILED(CreateOleAdviseHolder(m_adviseHolder.Out())))
            return E_OUTOFMEMORY;
        return m_adviseHolder->Advise(sink, cookie);
    });
}

STDMETHODIMP FwActiveXControl::Unadvise(DWORD cookie) {
    return m_adviseHolder ? m_adviseHolder->Unadvise(cookie) : OLE_E_NOCONNECTION;
}

STDMETHODIMP FwActiveXControl::EnumAdvise(IEnumSTATDATA** advise) {
    return m_adviseHolder ? m_adviseHolder->EnumAdvise(advise) : E_FAIL;
}

STDMETHODIMP FwActiveXControl::GetMiscStatus(DWORD, DWORD* status) {
    if (!status)
        return E_POINTER;
    *status = m_info.miscStatus;
    return S_OK;
}

STDMETHODIMP FwActiveXControl::GetWindow(HWND* window) {
    if (!window)
        return E_POINTER;
    *window = Handle();
    return *window ? S_OK : E_FAIL;
}

STDMETHODIMP FwActiveXControl::SetObjectRects(LPCRECT position, LPCRECT) {
    if (!position)
        return E_POINTER;
    if (Handle())
        SetWindowPos(nullptr, position->left, position->top, position->right - position->left,
                     position->bottom - position->top, SWP_NOZORDER | SWP_NOACTIVATE);
    return S_OK;
}

STDMETHODIMP FwActiveXControl::GetControlInfo(CONTROLINFO* info) {
    if (!info)
        return E_POINTER;
    info->hAccel = nullptr;
    info->cAccel = 0;
    info->dwFlags = 0;
    return S_OK;
}

ITypeInfo* FwActiveXControl::TypeInfoOf(REFGUID guid) const {
    ITypeLib* library = FwModuleTypeLibrary();
    ITypeInfo* info = nullptr;
    if (!library || FAILED(library->GetTypeInfoOfGuid(guid, &info)))
        return nullptr;
    return info;
}

STDMETHODIMP FwActiveXControl::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    ITypeInfo* info = m_info.dispatchIid ? TypeInfoOf(*m_info.dispatchIid) : nullptr;
    *count = info ? 1 : 0;
    if (info)
        info->Release();
    return S_OK;
}

STDMETHODIMP FwActiveXControl::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (index != 0)
        return DISP_E_BADINDEX;
    *info = m_info.dispatchIid ? TypeInfoOf(*m_info.dispatchIid) : nullptr;
    return *info ? S_OK : TYPE_E_ELEMENTNOTFOUND;
}

STDMETHODIMP FwActiveXControl::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID,
                                             DISPID* ids) {
    return FwComGuard([&] { return Dispatch().table->GetIDsOfNames(iid, names, count, ids); });
}

STDMETHODIMP FwActiveXControl::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params,
                                      VARIANT* result, EXCEPINFO* exception, UINT* argError) {
    return FwComGuard([&] {
        FwDispatchBinding binding = Dispatch();
        // The control may be released by what it calls; keep it alive for the call.
        FwComPtr<IDispatch> keep(static_cast<IDispatch*>(this));
        return binding.table->Invoke(binding.self, id, iid, flags, params, result, exception,
                                     argError);
    });
}

STDMETHODIMP FwActiveXControl::GetClassInfo(ITypeInfo** info) {
    if (!info)
        return E_POINTER;
    *info = TypeInfoOf(*m_info.clsid);
    return *info ? S_OK : TYPE_E_ELEMENTNOTFOUND;
}

STDMETHODIMP FwActiveXControl::GetGUID(DWORD kind, GUID* guid) {
    if (!guid)
        return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID || !m_info.eventIid) {
        *guid = GUID_NULL;
        return E_INVALIDARG;
    }
    *guid = *m_info.eventIid;
    return S_OK;
}

STDMETHODIMP FwActiveXControl::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (!m_info.eventIid || iid != *m_info.eventIid)
        return CONNECT_E_NOCONNECTION;
    *point = &m_events;
    m_events.AddRef();
    return S_OK;
}

STDMETHODIMP FwActiveXControl::GetSizeMax(ULARGE_INTEGER* size) {
    if (!size)
        return E_POINTER;
    size->QuadPart = 0;
    return S_OK;
}

STDMETHODIMP FwActiveXControl::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
    return FwComGuard([&] {
        m_viewAspects = aspects;
        m_viewFlags = flags;
        m_viewSink = FwComPtr<IAdviseSink>(sink);
        return S_OK;
    });
}

STDMETHODIMP FwActiveXControl::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
    if (aspects)
        *aspects = m_viewAspects;
    if (flags)
        *flags = m_viewFlags;
    if (sink) {
        *sink = m_viewSink.Get();
        if (*sink)
            (*sink)->AddRef();
    }
    return S_OK;
}

void FwActiveXControl::FireEvent(DISPID id, std::vector<FwVariant> args) {
    std::vector<VARIANT> reversed;
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        reversed.push_back(it->Get());
    DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr,
                         static_cast<UINT>(reversed.size()), 0};
    // A sink may unadvise while it is called: call a copy of the list.
    std::vector<FwComPtr<IDispatch>> sinks;
    for (const auto& sink : m_events.sinks)
        sinks.push_back(sink.dispatch);
    FwComPtr<IDispatch> keep(static_cast<IDispatch*>(this));
    for (const auto& sink : sinks) {
        VARIANT result;
        VariantInit(&result);
        sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr,
                     nullptr);
        VariantClear(&result);
    }
}

bool FwActiveXControl::AmbientUserMode() const {
    return AmbientFlag(DISPID_AMBIENT_USERMODE, true);
}

bool FwActiveXControl::AmbientFlag(DISPID id, bool fallback) const {
    FwComPtr<IDispatch> ambient;
    if (!m_site || FAILED(m_site.QueryInto(IID_IDispatch, ambient)))
        return fallback;
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    FwVariant value;
    if (FAILED(ambient->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                               value.Out(), nullptr, nullptr)))
        return fallback;
    return value.ToBool(fallback);
}

bool FwActiveXControl::PreCreateControlWindow(CREATESTRUCTA&) {
    return true;
}

void FwActiveXControl::OnControlClosing() {}

STDMETHODIMP FwActiveXControl::ConnectionPoint::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
        *out = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP FwActiveXControl::ConnectionPoint::GetConnectionInterface(IID* iid) {
    if (!iid)
        return E_POINTER;
    *iid = *m_owner.m_info.eventIid;
    return S_OK;
}

STDMETHODIMP
FwActiveXControl::ConnectionPoint::GetConnectionPointContainer(
    IConnectionPointContainer** container) {
    if (!container)
        return E_POINTER;
    *container = static_cast<IConnectionPointContainer*>(&m_owner);
    m_owner.AddRef();
    return S_OK;
}

STDMETHODIMP FwActiveXControl::ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = 0;
    return FwComGuard([&] {
        FwComPtr<IDispatch> dispatch;
        if (FAILED(sink->QueryInterface(*m_owner.m_info.eventIid, dispatch.OutVoid())) &&
            FAILED(sink->QueryInterface(IID_IDispatch, dispatch.OutVoid())))
            return CONNECT_E_CANNOTCONNECT;
        sinks.push_back(Sink{m_nextCookie, dispatch});
        *cookie = m_nextCookie++;
        return S_OK;
    });
}

STDMETHODIMP FwActiveXControl::ConnectionPoint::Unadvise(DWORD cookie) {
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->cookie == cookie) {
            FwComPtr<IDispatch> released = std::move(it->dispatch);
            sinks.erase(it);
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

} // namespace fw
