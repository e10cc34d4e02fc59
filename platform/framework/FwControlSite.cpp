#include "FwControlSite.h"

namespace fw {

namespace {

constexpr long kHimetricPerInch = 2540;

SIZEL PixelsToHimetric(int width, int height) {
    HDC screen = GetDC(nullptr);
    SIZEL size = {MulDiv(width, kHimetricPerInch, GetDeviceCaps(screen, LOGPIXELSX)),
                  MulDiv(height, kHimetricPerInch, GetDeviceCaps(screen, LOGPIXELSY))};
    ReleaseDC(nullptr, screen);
    return size;
}

} // namespace

// The site's COM face; it outlives its host when a control keeps references too long.
class FwControlSite::Site : public IOleClientSite,
                            public IOleInPlaceSite,
                            public IOleInPlaceFrame,
                            public IOleControlSite,
                            public IDispatch,
                            public FwComObject {
public:
    explicit Site(FwControlSite* host) : m_host(host) {}
    void Forget() { m_host = nullptr; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return QueryImpl(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return AddRefImpl(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseImpl(); }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return S_OK; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP GetContainer(IOleContainer** container) override {
        if (container)
            *container = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow
    STDMETHODIMP GetWindow(HWND* window) override {
        if (!window)
            return E_POINTER;
        *window = m_host ? m_host->m_parent : nullptr;
        return *window ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return m_host ? S_OK : S_FALSE; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                  LPRECT position, LPRECT clip,
                                  LPOLEINPLACEFRAMEINFO info) override {
        if (!frame || !document || !position || !clip)
            return E_POINTER;
        *frame = static_cast<IOleInPlaceFrame*>(this);
        AddRef();
        *document = nullptr;
        RECT rect = m_host ? m_host->m_rect : RECT{0, 0, 0, 0};
        *position = rect;
        *clip = rect;
        if (info) {
            info->fMDIApp = FALSE;
            info->hwndFrame = m_host ? GetAncestor(m_host->m_parent, GA_ROOT) : nullptr;
            info->haccel = nullptr;
            info->cAccelEntries = 0;
        }
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return S_FALSE; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
    STDMETHODIMP OnPosRectChange(LPCRECT position) override {
        if (!position)
            return E_POINTER;
        if (m_host)
            m_host->m_rect = *position;
        return S_OK;
    }

    // IOleInPlaceUIWindow, IOleInPlaceFrame: a frame without tools or menus
    STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    // IOleControlSite
    STDMETHODIMP OnControlInfoChanged() override { return S_OK; }
    STDMETHODIMP LockInPlaceActive(BOOL) override { return S_OK; }
    STDMETHODIMP GetExtendedControl(IDispatch** control) override {
        if (control)
            *control = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP TransformCoords(POINTL*, POINTF*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
    STDMETHODIMP OnFocus(BOOL) override { return S_OK; }
    STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }

    // IDispatch: the ambient properties
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                        EXCEPINFO*, UINT*) override {
        return FwComGuard([&] {
            if (!(flags & DISPATCH_PROPERTYGET) || !m_host)
                return DISP_E_MEMBERNOTFOUND;
            VARIANT value;
            VariantInit(&value);
            if (!m_host->Ambient(id, &value))
                return DISP_E_MEMBERNOTFOUND;
            if (result)
                *result = value;
            else
                VariantClear(&value);
            return S_OK;
        });
    }

protected:
    void* FindInterface(REFIID iid) override {
        if (iid == IID_IUnknown || iid == IID_IOleClientSite)
            return static_cast<IOleClientSite*>(this);
        if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
            return static_cast<IOleInPlaceSite*>(this);
        if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame)
            return static_cast<IOleInPlaceFrame*>(this);
        if (iid == IID_IOleControlSite)
            return static_cast<IOleControlSite*>(this);
        if (iid == IID_IDispatch)
            return static_cast<IDispatch*>(this);
        return nullptr;
    }

private:
    FwControlSite* m_host;
};

HRESULT FwDispatchCaller::Invoke(DISPID id, WORD flags, const std::vector<FwVariant>& args,
                                 VARIANT* result) const {
    if (!m_dispatch)
        return E_POINTER;
    return FwComGuard([&] {
        std::vector<VARIANT> reversed;
        for (auto it = args.rbegin(); it != args.rend(); ++it)
            reversed.push_back(it->Get());
        DISPID named = DISPID_PROPERTYPUT;
        bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
        DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), put ? &named : nullptr,
                             static_cast<UINT>(reversed.size()), put ? 1u : 0u};
        VARIANT ignored;
        VariantInit(&ignored);
        HRESULT hr = m_dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                        result ? result : &ignored, nullptr, nullptr);
        VariantClear(&ignored);
        return hr;
    });
}

HRESULT FwDispatchCaller::Put(DISPID id, const FwVariant& value) const {
    return Invoke(id, DISPATCH_PROPERTYPUT, {value}, nullptr);
}

long FwDispatchCaller::CallLong(DISPID id, const std::vector<FwVariant>& args,
                                long fallback) const {
    FwVariant result;
    return SUCCEEDED(Call(id, args, result.Out())) ? result.ToLong(fallback) : fallback;
}

bool FwDispatchCaller::CallBool(DISPID id, const std::vector<FwVariant>& args,
                                bool fallback) const {
    FwVariant result;
    return SUCCEEDED(Call(id, args, result.Out())) ? result.ToBool(fallback) : fallback;
}

FwVariant FwEventArg(const DISPPARAMS* params, UINT index) {
    if (!params || !params->rgvarg || index >= params->cArgs)
        return FwVariant();
    return FwVariant(params->rgvarg[params->cArgs - 1 - index]);
}

void* FwEventSink::FindInterface(REFIID iid) {
    if (iid == IID_IUnknown || iid == IID_IDispatch || (m_iid != IID_NULL && iid == m_iid))
        return static_cast<IDispatch*>(this);
    return nullptr;
}

HRESULT FwEventSink::Connect(IUnknown* source, const IID* eventIid) {
    if (!source)
        return E_POINTER;
    return FwComGuard([&] {
        Disconnect();
        IID iid = IID_NULL;
        if (eventIid) {
            iid = *eventIid;
        } else {
            FwComPtr<IProvideClassInfo2> info;
            if (FAILED(source->QueryInterface(IID_IProvideClassInfo2, info.OutVoid())) ||
                FAILED(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &iid)))
                return E_NOINTERFACE;
        }
        FwComPtr<IConnectionPointContainer> container;
        if (FAILED(source->QueryInterface(IID_IConnectionPointContainer, container.OutVoid())))
            return E_NOINTERFACE;
        FwComPtr<IConnectionPoint> point;
        HRESULT hr = container->FindConnectionPoint(iid, point.Out());
        if (FAILED(hr))
            return hr;
        m_iid = iid;
        DWORD cookie = 0;
        hr = point->Advise(static_cast<IDispatch*>(this), &cookie);
        if (FAILED(hr))
            return hr;
        m_point = point;
        m_cookie = cookie;
        return S_OK;
    });
}

void FwEventSink::Disconnect() {
    if (m_point) {
        FwComPtr<IConnectionPoint> point = std::move(m_point);
        point->Unadvise(m_cookie);
    }
    m_cookie = 0;
}

STDMETHODIMP FwEventSink::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP FwEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                 EXCEPINFO*, UINT*) {
    if (result)
        VariantInit(result);
    return FwComGuard([&] {
        if (!m_handler)
            return S_OK;
        FwComPtr<IDispatch> keep(static_cast<IDispatch*>(this));
        return m_handler->OnEvent(id, params);
    });
}

FwControlSite::FwControlSite() = default;

FwControlSite::~FwControlSite() {
    Destroy();
}

long FwControlSite::SiteReferences() const {
    return m_site ? m_site->RefCount() - 1 : 0;
}

HRESULT FwControlSite::Create(REFCLSID clsid, const RECT& rect, HWND parent, UINT id, DWORD style) {
    if (m_object)
        return E_UNEXPECTED;
    if (!parent || !IsWindow(parent))
        return E_INVALIDARG;
    return FwComGuard([&] {
        m_parent = parent;
        m_rect = rect;
        m_site = new Site(this);
        IOleClientSite* clientSite = static_cast<IOleClientSite*>(m_site);
        HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                      m_object.OutVoid());
        DWORD misc = 0;
        if (SUCCEEDED(hr)) {
            m_object->GetMiscStatus(DVASPECT_CONTENT, &misc);
            if (misc & OLEMISC_SETCLIENTSITEFIRST)
                hr = m_object->SetClientSite(clientSite);
        }
        if (SUCCEEDED(hr)) {
            FwComPtr<IPersistStreamInit> persist;
            if (SUCCEEDED(m_object.QueryInto(IID_IPersistStreamInit, persist)))
                hr = persist->InitNew();
        }
        if (SUCCEEDED(hr) && !(misc & OLEMISC_SETCLIENTSITEFIRST))
            hr = m_object->SetClientSite(clientSite);
        if (SUCCEEDED(hr)) {
            SIZEL extent = PixelsToHimetric(rect.right - rect.left, rect.bottom - rect.top);
            m_object->SetExtent(DVASPECT_CONTENT, &extent);
            hr =
                m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, clientSite, 0, parent, &m_rect);
        }
        FwComPtr<IOleInPlaceObject> inPlace;
        if (SUCCEEDED(hr))
            hr = m_object.QueryInto(IID_IOleInPlaceObject, inPlace);
        if (SUCCEEDED(hr) && (FAILED(inPlace->GetWindow(&m_window)) || !m_window))
            hr = E_FAIL;
        if (FAILED(hr)) {
            Destroy();
            return hr;
        }
        // A top-level window's id is its menu: a control that made itself a popup keeps none,
        // or the value would be taken for a menu bar whenever it matches a menu's handle.
        if (GetWindowLongA(m_window, GWL_STYLE) & WS_CHILD)
            SetWindowLongPtrA(m_window, GWLP_ID, static_cast<LONG_PTR>(id));
        if (!(style & WS_VISIBLE))
            ShowWindow(m_window, SW_HIDE);
        FwComPtr<IDispatch> dispatch;
        if (SUCCEEDED(m_object.QueryInto(IID_IDispatch, dispatch)))
            m_caller.Attach(dispatch.Get());
        m_sink = new FwEventSink(this);
        if (FAILED(m_sink->Connect(m_object.Get()))) {
            // A control without events is still a control.
            m_sink->Release();
            m_sink = nullptr;
        }
        return S_OK;
    });
}

HRESULT FwControlSite::CreateInPlaceOf(REFCLSID clsid, HWND placeholder) {
    HWND parent = placeholder ? GetParent(placeholder) : nullptr;
    if (!parent)
        return E_INVALIDARG;
    RECT rect;
    GetWindowRect(placeholder, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    UINT id = static_cast<UINT>(GetDlgCtrlID(placeholder));
    DWORD style = static_cast<DWORD>(GetWindowLongA(placeholder, GWL_STYLE));
    DestroyWindow(placeholder);
    return Create(clsid, rect, parent, id, WS_CHILD | (style & WS_VISIBLE));
}

void FwControlSite::Destroy() {
    if (m_sink) {
        m_sink->Disconnect();
        m_sink->Forget();
        m_sink->Release();
        m_sink = nullptr;
    }
    m_caller.Reset();
    if (m_object) {
        FwComPtr<IOleInPlaceObject> inPlace;
        if (SUCCEEDED(m_object.QueryInto(IID_IOleInPlaceObject, inPlace)))
            inPlace->InPlaceDeactivate();
        inPlace.Reset();
        m_object->Close(OLECLOSE_NOSAVE);
        m_object->SetClientSite(nullptr);
        m_object.Reset();
    }
    // A control that left its window behind.
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    m_window = nullptr;
    if (m_site) {
        m_site->Forget();
        m_site->Release();
        m_site = nullptr;
    }
}

HRESULT FwControlSite::OnEvent(DISPID, DISPPARAMS*) {
    return S_OK;
}

bool FwControlSite::Ambient(DISPID id, VARIANT* value) {
    if (id != DISPID_AMBIENT_USERMODE)
        return false;
    value->vt = VT_BOOL;
    value->boolVal = VARIANT_TRUE;
    return true;
}

} // namespace fw
