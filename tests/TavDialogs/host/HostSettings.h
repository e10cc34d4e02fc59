// The settings the test host lends the dialogs module: the host's own IPropertySet over one set
// of its preference store, in the place of the main program's, with access to names it can take
// away while a dialog runs. Values by path as VARIANTs, the class library's errors as the face's
// HRESULTs; no change events, since the module listens for none.
#pragma once

#include "IPropertySet.h"

#include <map>
#include <memory>
#include <string>

class BCPropertyContainer;
class BCPropertyValue;

namespace kivtest {

// What the module may do with a name, without its element indices ("Sound.GetChat" for
// "Sound[0].GetChat"); a name not set here may be read and written.
class HostSettingsAccess {
public:
    enum : unsigned { kReadable = 1, kWritable = 2 };
    void Set(const std::string& name, unsigned flags) { m_flags[name] = flags; }
    bool Allows(const char* path, unsigned flag) const;

private:
    std::map<std::string, unsigned> m_flags;
};

class HostSettings final : public IPropertySet {
public:
    // One reference, the caller's; deleted at the last release. Neither the set nor the access
    // is owned; the access may be null.
    HostSettings(BCPropertyContainer& set, const HostSettingsAccess* access);
    HostSettings(const HostSettings&) = delete;
    HostSettings& operator=(const HostSettings&) = delete;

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

private:
    ~HostSettings() = default;
    // The set while the store keeps it; throws a property error once it is gone.
    BCPropertyContainer& Set() const;
    BCPropertyValue& Resolve(LPCSTR path) const;
    // What the value at the path answers through out.
    template <class Out, class Read> HRESULT Answer(LPCSTR path, Out* out, Read read) const;

    BCPropertyContainer* m_set;
    std::weak_ptr<void> m_life;
    const HostSettingsAccess* m_access;
    long m_refs = 1;
};

} // namespace kivtest
