#include "ZCConnectionPoint.h"

#include <algorithm>
#include <atomic>
#include <new>

namespace {

// A snapshot enumerator over counted items: Next, Skip, Reset and Clone as COM prescribes.
template <class Interface, class Item, const IID* Iid, class Traits>
class ZCEnumerator : public Interface {
public:
    explicit ZCEnumerator(const std::vector<Item>& items, size_t position = 0)
        : m_items(items), m_position(position) {
        for (Item& item : m_items)
            Traits::AddRef(item);
    }
    virtual ~ZCEnumerator() {
        for (Item& item : m_items)
            Traits::Release(item);
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != *Iid)
            return E_NOINTERFACE;
        *out = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++m_refs); }
    STDMETHODIMP_(ULONG) Release() override {
        const long left = --m_refs;
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    STDMETHODIMP Next(ULONG count, Item* items, ULONG* fetched) override {
        if (!items || (count > 1 && !fetched))
            return E_POINTER;
        ULONG n = 0;
        for (; n < count && m_position < m_items.size(); ++n) {
            items[n] = m_items[m_position++];
            Traits::AddRef(items[n]);
        }
        if (fetched)
            *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG count) override {
        const size_t left = m_items.size() - m_position;
        m_position += std::min<size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override {
        m_position = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(Interface** copy) override {
        if (!copy)
            return E_POINTER;
        *copy = new (std::nothrow) ZCEnumerator(m_items, m_position);
        return *copy ? S_OK : E_OUTOFMEMORY;
    }

private:
    std::atomic<long> m_refs{1};
    std::vector<Item> m_items;
    size_t m_position;
};

struct PointTraits {
    static void AddRef(IConnectionPoint* point) { point->AddRef(); }
    static void Release(IConnectionPoint* point) { point->Release(); }
};

struct ConnectionTraits {
    static void AddRef(CONNECTDATA& data) { data.pUnk->AddRef(); }
    static void Release(CONNECTDATA& data) { data.pUnk->Release(); }
};

using ZCEnumConnectionPoints =
    ZCEnumerator<IEnumConnectionPoints, IConnectionPoint*, &IID_IEnumConnectionPoints, PointTraits>;
using ZCEnumConnections =
    ZCEnumerator<IEnumConnections, CONNECTDATA, &IID_IEnumConnections, ConnectionTraits>;

} // namespace

ZCConnectionPoint::ZCConnectionPoint(IUnknown& owner, ZCConnectionPointContainer& container,
                                     REFIID iid)
    : m_owner(owner), m_container(container), m_iid(iid) {}

ZCConnectionPoint::~ZCConnectionPoint() {
    for (Sink& sink : m_sinks)
        sink.sink->Release();
}

STDMETHODIMP ZCConnectionPoint::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint)
        return E_NOINTERFACE;
    *out = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP ZCConnectionPoint::GetConnectionInterface(IID* iid) {
    if (!iid)
        return E_POINTER;
    *iid = m_iid;
    return S_OK;
}

STDMETHODIMP ZCConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (!container)
        return E_POINTER;
    *container = &m_container;
    m_container.AddRef();
    return S_OK;
}

STDMETHODIMP ZCConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = 0;
    if (m_busy)
        return E_FAIL;
    IUnknown* events = nullptr;
    if (FAILED(sink->QueryInterface(m_iid, reinterpret_cast<void**>(&events))) || !events)
        return CONNECT_E_CANNOTCONNECT;
    try {
        m_sinks.push_back({m_nextCookie, events});
    } catch (...) {
        events->Release();
        return E_OUTOFMEMORY;
    }
    *cookie = m_nextCookie++;
    return S_OK;
}

STDMETHODIMP ZCConnectionPoint::Unadvise(DWORD cookie) {
    if (m_busy)
        return E_FAIL;
    auto found = std::find_if(m_sinks.begin(), m_sinks.end(),
                              [cookie](const Sink& sink) { return sink.cookie == cookie; });
    if (found == m_sinks.end())
        return CONNECT_E_NOCONNECTION;
    IUnknown* sink = found->sink;
    m_sinks.erase(found);
    sink->Release();
    return S_OK;
}

STDMETHODIMP ZCConnectionPoint::EnumConnections(IEnumConnections** connections) {
    if (!connections)
        return E_POINTER;
    *connections = nullptr;
    if (m_busy)
        return E_FAIL;
    try {
        std::vector<CONNECTDATA> data;
        for (const Sink& sink : m_sinks)
            data.push_back({sink.sink, sink.cookie});
        *connections = new ZCEnumConnections(data);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

ZCConnectionPointContainer::ZCConnectionPointContainer(IUnknown& owner, REFIID iid)
    : m_owner(owner), m_point(owner, *this, iid) {}

STDMETHODIMP ZCConnectionPointContainer::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (iid != IID_IConnectionPointContainer)
        return m_owner.QueryInterface(iid, out);
    *out = static_cast<IConnectionPointContainer*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP ZCConnectionPointContainer::EnumConnectionPoints(IEnumConnectionPoints** points) {
    if (!points)
        return E_POINTER;
    *points = nullptr;
    try {
        *points = new ZCEnumConnectionPoints({&m_point});
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

STDMETHODIMP ZCConnectionPointContainer::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (!point)
        return E_POINTER;
    *point = nullptr;
    IID own = IID_NULL;
    m_point.GetConnectionInterface(&own);
    if (iid != own)
        return CONNECT_E_NOCONNECTION;
    *point = &m_point;
    m_point.AddRef();
    return S_OK;
}
