#include "HostSettings.h"

#include "BCException.h"
#include "BCPropertyContainer.h"
#include "BCPropertyPath.h"
#include "BCPropertyTypes.h"
#include "BCPropertyValue.h"
#include "FwCom.h"

namespace kivtest {

namespace {

// Every slot answers; what the class library throws becomes the face's error.
template <class Body> HRESULT Guard(Body body) noexcept {
    try {
        return body();
    } catch (const BCExceptionPropertyDoesNotExist&) {
        return ZE_PROPERTY_DOES_NOT_EXIST;
    } catch (const BCExceptionPropertyNotPropertySet&) {
        return ZE_PROPERTY_DOES_NOT_EXIST;
    } catch (const BCExceptionPropertyOutOfRange&) {
        return ZE_PROPERTY_OUT_OF_RANGE;
    } catch (const BCExceptionPropertyNotVector&) {
        return ZE_PROPERTY_NOT_VECTOR;
    } catch (const BCExceptionPropertyTypeMismatch&) {
        return ZE_PROPERTY_BAD_TYPE;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

std::string NameWithoutIndices(const char* path) {
    std::string name;
    int depth = 0;
    for (const char* p = path; *p; ++p) {
        if (*p == '[')
            ++depth;
        else if (*p == ']')
            --depth;
        else if (depth == 0)
            name += *p;
    }
    return name;
}

} // namespace

bool HostSettingsAccess::Allows(const char* path, unsigned flag) const {
    auto found = m_flags.find(NameWithoutIndices(path));
    return found == m_flags.end() || (found->second & flag);
}

HostSettings::HostSettings(BCPropertyContainer& set, const HostSettingsAccess* access)
    : m_set(&set), m_life(set.GetLifeToken()), m_access(access) {}

STDMETHODIMP HostSettings::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out =
        iid == IID_IUnknown || iid == IID_IPropertySet ? static_cast<IPropertySet*>(this) : nullptr;
    if (!*out)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) HostSettings::AddRef() {
    return static_cast<ULONG>(++m_refs);
}

STDMETHODIMP_(ULONG) HostSettings::Release() {
    const long left = --m_refs;
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

BCPropertyContainer& HostSettings::Set() const {
    if (m_life.expired())
        throw BCExceptionPropertyDoesNotExist("");
    return *m_set;
}

BCPropertyValue& HostSettings::Resolve(LPCSTR path) const {
    BCPropertyValue* value = FindExistingPropertyByPath(Set(), path);
    if (!value)
        throw BCExceptionPropertyDoesNotExist(path);
    return *value;
}

template <class Out, class Read>
HRESULT HostSettings::Answer(LPCSTR path, Out* out, Read read) const {
    if (!path || !out)
        return E_POINTER;
    return Guard([&] {
        *out = read(Resolve(path));
        return S_OK;
    });
}

STDMETHODIMP HostSettings::Dump() {
    return Guard([&] {
        Set().Dump(nullptr, "");
        return S_OK;
    });
}

STDMETHODIMP HostSettings::Clear() {
    return Guard([&] {
        Set().Clear();
        return S_OK;
    });
}

STDMETHODIMP HostSettings::ResetValue(LPCSTR name) {
    if (!name)
        return E_POINTER;
    return Guard([&] {
        Set().GetProperty(name); // an unknown name is refused
        Set().ResetProperty(name);
        return S_OK;
    });
}

STDMETHODIMP HostSettings::IsModified(BOOL* modified) {
    if (!modified)
        return E_POINTER;
    return Guard([&] {
        *modified = Set().IsModified();
        return S_OK;
    });
}

STDMETHODIMP HostSettings::SetModified(BOOL modified) {
    return Guard([&] {
        Set().SetModified(modified != FALSE);
        return S_OK;
    });
}

STDMETHODIMP HostSettings::ReplaySetHooks(BOOL includeDefaults) {
    return Guard([&] {
        Set().ReplaySetHooks(includeDefaults != FALSE);
        return S_OK;
    });
}

// The types the module's pages read and write; any other is a failure of the host.
STDMETHODIMP HostSettings::GetValue(LPCSTR path, VARIANT* value) {
    if (!path || !value)
        return E_POINTER;
    VariantInit(value);
    if (m_access && !m_access->Allows(path, HostSettingsAccess::kReadable))
        return ZE_PROPERTY_DOES_NOT_EXIST;
    return Guard([&] {
        BCPropertyValue& read = Resolve(path);
        switch (read.GetType()) {
        case BCPT_CHAR:
        case BCPT_UCHAR:
            value->vt = VT_UI1;
            value->bVal = read.GetUChar();
            return S_OK;
        case BCPT_SHORT:
        case BCPT_USHORT:
            value->vt = VT_I2;
            value->iVal = read.GetShort();
            return S_OK;
        case BCPT_INT:
        case BCPT_UINT:
            value->vt = VT_I4;
            value->lVal = read.GetInt();
            return S_OK;
        case BCPT_DOUBLE:
            value->vt = VT_R8;
            value->dblVal = read.GetDouble();
            return S_OK;
        case BCPT_STRING:
            value->bstrVal = read.GetString() ? fw::FwBstr(read.GetString()).Detach() : nullptr;
            value->vt = VT_BSTR;
            return S_OK;
        default:
            return E_UNEXPECTED;
        }
    });
}

STDMETHODIMP HostSettings::SetValue(LPCSTR path, VARIANT value) {
    if (!path)
        return E_POINTER;
    if (m_access && !m_access->Allows(path, HostSettingsAccess::kWritable))
        return ZE_PROPERTY_NOT_WRITABLE;
    return Guard([&] {
        BCPropertyValue& written = Resolve(path);
        switch (value.vt) {
        case VT_UI1:
            written.SetUChar(value.bVal);
            return S_OK;
        case VT_I2:
            written.SetShort(value.iVal);
            return S_OK;
        case VT_I4:
            written.SetInt(value.lVal);
            return S_OK;
        case VT_R8:
            written.SetDouble(value.dblVal);
            return S_OK;
        case VT_BSTR:
            written.SetStdString(fw::FwNarrow(value.bstrVal));
            return S_OK;
        default:
            return E_UNEXPECTED;
        }
    });
}

STDMETHODIMP HostSettings::ValidatePaths(LPCSTR first, LPCSTR second) {
    if (!first || !second)
        return E_POINTER;
    return Guard([&] {
        Resolve(first);
        Resolve(second);
        return S_OK;
    });
}

STDMETHODIMP HostSettings::RemoveElement(LPCSTR path, USHORT index) {
    if (!path)
        return E_POINTER;
    return Guard([&] {
        Resolve(path).RemoveElement(index);
        return S_OK;
    });
}

STDMETHODIMP HostSettings::InsertElement(LPCSTR path, USHORT index) {
    if (!path)
        return E_POINTER;
    return Guard([&] {
        Resolve(path).InsertElement(index);
        return S_OK;
    });
}

STDMETHODIMP HostSettings::GetCount(LPCSTR path, SHORT* count) {
    return Answer(path, count, [](BCPropertyValue& v) { return static_cast<SHORT>(v.GetCount()); });
}

// The module asks no value's type.
STDMETHODIMP HostSettings::GetType(LPCSTR, DWORD*) {
    return E_NOTIMPL;
}

STDMETHODIMP HostSettings::IsPersistent(LPCSTR path, BOOL* persistent) {
    return Answer(path, persistent, [](BCPropertyValue& v) { return BOOL(v.IsPersistent()); });
}

STDMETHODIMP HostSettings::HasRange(LPCSTR path, BOOL* ranged) {
    return Answer(path, ranged, [](BCPropertyValue& v) { return BOOL(v.HasRange()); });
}

STDMETHODIMP HostSettings::GetMin(LPCSTR path, LONG* minimum) {
    return Answer(path, minimum, [](BCPropertyValue& v) { return LONG(v.GetMin()); });
}

STDMETHODIMP HostSettings::GetMax(LPCSTR path, LONG* maximum) {
    return Answer(path, maximum, [](BCPropertyValue& v) { return LONG(v.GetMax()); });
}

} // namespace kivtest
