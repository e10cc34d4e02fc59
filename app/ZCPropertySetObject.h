// IPropertySet over one set of the preference store, for the dialogs module: values by path as
// VARIANTs, the library's errors as HRESULTs, and an event to every advised sink when a value of
// the set changes. Used on the main thread only.
#pragma once

#include "BCPropertyListener.h"
#include "IPropertySet.h"
#include "ZCConnectionPoint.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class BCPropertyContainer;
class BCPropertyValue;
class ZCPropertySetObject;

// What a caller may read and write, by name with the element indices taken out
// ("Sound[0].GetChat" is "Sound.GetChat"). Without a filter everything is readable and writable.
class ZCPropertyAccessFilter {
public:
    enum : uint32_t { kReadable = 1, kWritable = 2 };
    // May replace the text a read of a string value gives.
    using Translator = std::function<std::string(const std::string& text)>;
    struct Entry {
        uint32_t flags = kReadable | kWritable;
        Translator translator;
    };

    void Set(const std::string& name, uint32_t flags, Translator translator = Translator());
    void SetDefault(uint32_t flags, Translator translator = Translator());
    const Entry& Find(const char* path) const;
    static std::string NameOf(const char* path);

private:
    std::map<std::string, Entry> m_entries;
    Entry m_default;
};

// An outer object that counts and deletes itself; it answers IUnknown only.
class ZCSimpleUnknown : public IUnknown {
public:
    ZCSimpleUnknown() = default;
    virtual ~ZCSimpleUnknown() = default;
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++m_refs); }
    STDMETHODIMP_(ULONG) Release() override;

private:
    long m_refs = 0;
};

// Tells its object of every change of the set it listens to.
class ZCPropertyChangeRelay : public BCPropertyListener {
public:
    explicit ZCPropertyChangeRelay(ZCPropertySetObject& object) : m_object(object) {}
    void OnChanged(BCPropertyValue* value, int32_t kind) override;

private:
    ZCPropertySetObject& m_object;
};

class ZCPropertySetObject : public IPropertySet {
public:
    // borrowed: the object lives exactly as long as the outer object (one on the stack) and
    // counts nothing itself; else it counts its own references as well and deletes itself at 0.
    // Starts with no reference of its own. Neither the set nor the filter is owned.
    ZCPropertySetObject(BCPropertyContainer* set, IUnknown* outer, bool borrowed,
                        const ZCPropertyAccessFilter* filter = nullptr);
    virtual ~ZCPropertySetObject();
    ZCPropertySetObject(const ZCPropertySetObject&) = delete;
    ZCPropertySetObject& operator=(const ZCPropertySetObject&) = delete;

    // An outer object whose AddRef and Release do nothing, for an object on the stack.
    static IUnknown* UncountedOuter();

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP Dump() override;
    STDMETHODIMP Clear() override;
    STDMETHODIMP ResetValue(LPCSTR name) override;
    STDMETHODIMP IsModified(BOOL* modified) override;
    STDMETHODIMP SetModified(BOOL modified) override;
    STDMETHODIMP ReplaySetHooks(BOOL includeDefaults) override;
    STDMETHODIMP GetValue(LPCSTR path, VARIANT* value) override;
    STDMETHODIMP SetValue(LPCSTR path, VARIANT value) override;
    STDMETHODIMP ValidatePaths(LPCSTR first, LPCSTR second) override;
    STDMETHODIMP RemoveElement(LPCSTR path, USHORT index) override;
    STDMETHODIMP InsertElement(LPCSTR path, USHORT index) override;
    STDMETHODIMP GetCount(LPCSTR path, SHORT* count) override;
    STDMETHODIMP GetType(LPCSTR path, DWORD* type) override;
    STDMETHODIMP IsPersistent(LPCSTR path, BOOL* persistent) override;
    STDMETHODIMP HasRange(LPCSTR path, BOOL* ranged) override;
    STDMETHODIMP GetMin(LPCSTR path, LONG* minimum) override;
    STDMETHODIMP GetMax(LPCSTR path, LONG* maximum) override;

    size_t SinkCount() const;

private:
    friend class ZCPropertyChangeRelay;
    void FireChanged(const char* name);
    // The set while it exists: a nested one goes with its element, and the module may keep a
    // reference longer than the store keeps the set.
    BCPropertyContainer* LiveSet() const { return m_life.expired() ? nullptr : m_set; }

    // The value at the path; throws what the library throws for a path that names nothing.
    BCPropertyValue* Resolve(LPCSTR path);
    BCPropertyContainer& Set();
    HRESULT ReadValue(LPCSTR path, VARIANT& out);
    HRESULT WriteValue(LPCSTR path, const VARIANT& value);
    // A slot that answers one thing of the value at the path.
    template <class Out, class Read> HRESULT Query(LPCSTR path, Out* out, Read read);

    BCPropertyContainer* m_set;
    std::weak_ptr<void> m_life;
    const ZCPropertyAccessFilter* m_filter;
    ZCConnectionPointContainer m_container;
    ZCPropertyChangeRelay m_relay;
    IUnknown* m_outer;
    bool m_borrowed;
    long m_refs = 0;
};
