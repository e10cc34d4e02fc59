// One outgoing interface of an object, the COM way: a connection point container with its one
// connection point, and the standard enumerators of points and connections. The container and
// the point count their references on the object that owns them.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <vector>

class ZCConnectionPointContainer;

class ZCConnectionPoint : public IConnectionPoint {
public:
    ZCConnectionPoint(IUnknown& owner, ZCConnectionPointContainer& container, REFIID iid);
    ~ZCConnectionPoint();
    ZCConnectionPoint(const ZCConnectionPoint&) = delete;
    ZCConnectionPoint& operator=(const ZCConnectionPoint&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return m_owner.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_owner.Release(); }

    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

    // Calls each sink, as its interface of the point, in the order of advising. Meanwhile no
    // sink can be added or removed.
    template <class Call> void ForEachSink(Call call) {
        ++m_busy;
        for (const Sink& sink : m_sinks)
            call(sink.sink);
        --m_busy;
    }
    size_t SinkCount() const { return m_sinks.size(); }

private:
    struct Sink {
        DWORD cookie;
        IUnknown* sink; // the point's interface of the sink, counted
    };

    IUnknown& m_owner;
    ZCConnectionPointContainer& m_container;
    IID m_iid;
    std::vector<Sink> m_sinks;
    DWORD m_nextCookie = 1;
    int m_busy = 0;
};

class ZCConnectionPointContainer : public IConnectionPointContainer {
public:
    ZCConnectionPointContainer(IUnknown& owner, REFIID iid);
    ZCConnectionPointContainer(const ZCConnectionPointContainer&) = delete;
    ZCConnectionPointContainer& operator=(const ZCConnectionPointContainer&) = delete;

    // Every interface but the container's own is the owner's.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return m_owner.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_owner.Release(); }

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    ZCConnectionPoint& Point() { return m_point; }

private:
    IUnknown& m_owner;
    ZCConnectionPoint m_point;
};
