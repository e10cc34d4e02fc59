#include "ZCPropertySetObject.h"

#include "BCException.h"
#include "BCPropertyContainer.h"
#include "BCPropertyPath.h"
#include "BCPropertySet.h"
#include "BCPropertyTypes.h"
#include "BCPropertyValue.h"
#include "BCStream.h"
#include "FwCom.h"

#include <cstring>

namespace {

constexpr UINT kGuidBytes = 16;

// The library's errors as the interface reports them; nothing leaves a slot.
template <class Body> HRESULT Guarded(Body body) noexcept {
    try {
        return body();
    } catch (const BCExceptionPropertyDoesNotExist&) {
        return ZE_PROPERTY_DOES_NOT_EXIST;
    } catch (const BCExceptionPropertyNotPropertySet&) {
        // A name after a value that holds no set: the path names nothing.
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

// Texts come from another module: one without its end within the bound names nothing.
bool Bounded(LPCSTR text) {
    return text && ::strnlen(text, ZC_MAX_PROPERTY_PATH + 1) <= ZC_MAX_PROPERTY_PATH;
}

// GetType's answer for each property type; 0 for the types without one.
VARTYPE VariantTypeOf(int32_t type) {
    switch (type) {
    case BCPT_CHAR:
        return VT_I1;
    case BCPT_UCHAR:
        return VT_UI1;
    case BCPT_SHORT:
        return VT_I2;
    case BCPT_USHORT:
        return VT_UI2;
    case BCPT_INT:
        return VT_INT;
    case BCPT_UINT:
        return VT_UINT;
    case BCPT_DOUBLE:
        return VT_R8;
    case BCPT_STRING:
        return VT_BYREF | VT_I1;
    case BCPT_PROPERTYSET:
    case BCPT_IUNKNOWN:
        return VT_UNKNOWN;
    case BCPT_GUID:
        return VT_BSTR;
    default:
        return 0;
    }
}

// A text of the settings as a BSTR; null for a null text.
BSTR MakeBstr(const char* text) {
    if (!text)
        return nullptr;
    std::wstring wide = fw::FwWide(text);
    BSTR made = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!made)
        throw std::bad_alloc();
    return made;
}

// The settings file stores a text with a 16-bit length: a longer one could never be saved, and
// every later save of the settings would fail.
std::string TextOf(BSTR text) {
    if (SysStringLen(text) >= static_cast<UINT>(BC_MAX_STRING_LENGTH))
        throw BCExceptionPropertyOutOfRange("");
    std::string narrow = fw::FwNarrow(text);
    if (narrow.size() + 1 > static_cast<size_t>(BC_MAX_STRING_LENGTH))
        throw BCExceptionPropertyOutOfRange("");
    return narrow;
}

} // namespace

// --- Access filter ---------------------------------------------------------------------------

void ZCPropertyAccessFilter::Set(const std::string& name, uint32_t flags, Translator translator) {
    m_entries[name] = Entry{flags, std::move(translator)};
}

void ZCPropertyAccessFilter::SetDefault(uint32_t flags, Translator translator) {
    m_default = Entry{flags, std::move(translator)};
}

std::string ZCPropertyAccessFilter::NameOf(const char* path) {
    std::string name;
    bool inIndex = false;
    for (const char* p = path; p && *p; ++p) {
        if (*p == '[')
            inIndex = true;
        else if (*p == ']')
            inIndex = false;
        else if (!inIndex)
            name += *p;
    }
    return name;
}

const ZCPropertyAccessFilter::Entry& ZCPropertyAccessFilter::Find(const char* path) const {
    auto found = m_entries.find(NameOf(path));
    return found != m_entries.end() ? found->second : m_default;
}

// --- Outer objects ---------------------------------------------------------------------------

STDMETHODIMP ZCSimpleUnknown::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown)
        return E_NOINTERFACE;
    *out = static_cast<IUnknown*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) ZCSimpleUnknown::Release() {
    const long left = --m_refs;
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

namespace {

class ZCUncountedUnknown : public IUnknown {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = iid == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
};

} // namespace

IUnknown* ZCPropertySetObject::UncountedOuter() {
    static ZCUncountedUnknown outer;
    return &outer;
}

// --- Relay -----------------------------------------------------------------------------------

void ZCPropertyChangeRelay::OnChanged(BCPropertyValue* value, int32_t kind) {
    if (kind == BCPN_CHANGED && value)
        m_object.FireChanged(value->GetName());
}

// --- The object ------------------------------------------------------------------------------

ZCPropertySetObject::ZCPropertySetObject(BCPropertyContainer* set, IUnknown* outer, bool borrowed,
                                         const ZCPropertyAccessFilter* filter)
    : m_set(set), m_life(set ? set->GetLifeToken() : std::weak_ptr<void>()), m_filter(filter),
      m_container(static_cast<IPropertySet&>(*this), IID_IPropertySetEvents), m_relay(*this),
      m_outer(outer ? outer : UncountedOuter()), m_borrowed(borrowed) {
    if (m_set)
        m_set->AddListener(&m_relay);
}

ZCPropertySetObject::~ZCPropertySetObject() {
    if (BCPropertyContainer* set = LiveSet())
        set->RemoveListener(&m_relay);
}

size_t ZCPropertySetObject::SinkCount() const {
    return const_cast<ZCConnectionPointContainer&>(m_container).Point().SinkCount();
}

STDMETHODIMP ZCPropertySetObject::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (iid == IID_IConnectionPointContainer) {
        *out = static_cast<IConnectionPointContainer*>(&m_container);
        AddRef();
        return S_OK;
    }
    if (m_borrowed)
        return m_outer->QueryInterface(iid, out);
    if (iid != IID_IUnknown && iid != IID_IPropertySet)
        return E_NOINTERFACE;
    *out = static_cast<IPropertySet*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) ZCPropertySetObject::AddRef() {
    const ULONG outer = m_outer->AddRef();
    return m_borrowed ? outer : static_cast<ULONG>(++m_refs);
}

STDMETHODIMP_(ULONG) ZCPropertySetObject::Release() {
    // The outer object is released after this one may be gone.
    IUnknown* outer = m_outer;
    ULONG own = 0;
    if (!m_borrowed) {
        own = static_cast<ULONG>(--m_refs);
        if (own == 0)
            delete this;
    }
    outer->Release();
    return own;
}

void ZCPropertySetObject::FireChanged(const char* name) {
    // A sink may let go of the last reference while it is told.
    AddRef();
    m_container.Point().ForEachSink([name](IUnknown* sink) {
        static_cast<IPropertySetEvents*>(sink)->OnPropertyChanged(name);
    });
    Release();
}

BCPropertyContainer& ZCPropertySetObject::Set() {
    BCPropertyContainer* set = LiveSet();
    if (!set)
        throw BCException(BCE_PROPERTY);
    return *set;
}

BCPropertyValue* ZCPropertySetObject::Resolve(LPCSTR path) {
    BCPropertyContainer* set = LiveSet();
    if (!set || !Bounded(path))
        throw BCExceptionPropertyDoesNotExist("");
    BCPropertyValue* value = FindExistingPropertyByPath(*set, path);
    if (!value)
        throw BCExceptionPropertyDoesNotExist(path);
    return value;
}

STDMETHODIMP ZCPropertySetObject::Dump() {
    return Guarded([&] {
        std::string discarded;
        Set().Dump(&discarded, "");
        return S_OK;
    });
}

STDMETHODIMP ZCPropertySetObject::Clear() {
    return Guarded([&] {
        Set().Clear();
        return S_OK;
    });
}

STDMETHODIMP ZCPropertySetObject::ResetValue(LPCSTR name) {
    if (!name)
        return E_POINTER;
    return Guarded([&] {
        BCPropertyContainer* set = LiveSet();
        if (!set || !Bounded(name))
            throw BCExceptionPropertyDoesNotExist("");
        // An unknown name is refused, not passed over.
        set->GetProperty(name);
        set->ResetProperty(name);
        return S_OK;
    });
}

STDMETHODIMP ZCPropertySetObject::IsModified(BOOL* modified) {
    if (!modified)
        return E_POINTER;
    return Guarded([&] {
        *modified = Set().IsModified() ? TRUE : FALSE;
        return S_OK;
    });
}

STDMETHODIMP ZCPropertySetObject::SetModified(BOOL modified) {
    return Guarded([&] {
        Set().SetModified(modified != FALSE);
        return S_OK;
    });
}

STDMETHODIMP ZCPropertySetObject::ReplaySetHooks(BOOL includeDefaults) {
    return Guarded([&] {
        Set().ReplaySetHooks(includeDefaults != FALSE);
        return S_OK;
    });
}

STDMETHODIMP ZCPropertySetObject::GetValue(LPCSTR path, VARIANT* value) {
    if (!path || !value)
        return E_POINTER;
    std::memset(value, 0, sizeof *value);
    HRESULT result = Guarded([&] { return ReadValue(path, *value); });
    if (FAILED(result))
        VariantClear(value);
    return result;
}

HRESULT ZCPropertySetObject::ReadValue(LPCSTR path, VARIANT& out) {
    if (m_filter && !(m_filter->Find(path).flags & ZCPropertyAccessFilter::kReadable))
        return ZE_PROPERTY_DOES_NOT_EXIST;
    BCPropertyValue* value = Resolve(path);
    switch (value->GetType()) {
    case BCPT_CHAR:
    case BCPT_UCHAR:
        out.vt = VT_UI1;
        out.bVal = value->GetUChar();
        break;
    case BCPT_SHORT:
    case BCPT_USHORT:
        out.vt = VT_I2;
        out.iVal = value->GetShort();
        break;
    case BCPT_INT:
    case BCPT_UINT:
        out.vt = VT_I4;
        out.lVal = value->GetInt();
        break;
    case BCPT_DOUBLE:
        out.vt = VT_R8;
        out.dblVal = value->GetDouble();
        break;
    case BCPT_STRING: {
        const char* text = value->GetString();
        const ZCPropertyAccessFilter::Translator* translator =
            m_filter ? &m_filter->Find(path).translator : nullptr;
        std::string translated;
        if (translator && *translator) {
            translated = (*translator)(text ? text : "");
            text = translated.c_str();
        }
        out.bstrVal = MakeBstr(text);
        out.vt = VT_BSTR;
        break;
    }
    case BCPT_PROPERTYSET: {
        BCPropertySet* nested = value->GetPropertySet();
        if (!nested)
            return E_UNEXPECTED;
        auto* object = new ZCPropertySetObject(nested, m_outer, false, m_filter);
        object->AddRef();
        out.punkVal = static_cast<IPropertySet*>(object);
        out.vt = VT_UNKNOWN;
        break;
    }
    case BCPT_GUID: {
        const uint8_t* guid = value->GetGuid();
        if (guid) {
            out.bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(guid), kGuidBytes);
            if (!out.bstrVal)
                return E_OUTOFMEMORY;
        }
        out.vt = VT_BSTR;
        break;
    }
    case BCPT_IUNKNOWN:
        out.punkVal = value->GetUnknown();
        if (out.punkVal)
            out.punkVal->AddRef();
        out.vt = VT_UNKNOWN;
        break;
    default:
        return E_UNEXPECTED;
    }
    return S_OK;
}

STDMETHODIMP ZCPropertySetObject::SetValue(LPCSTR path, VARIANT value) {
    if (!path)
        return E_POINTER;
    return Guarded([&] { return WriteValue(path, value); });
}

HRESULT ZCPropertySetObject::WriteValue(LPCSTR path, const VARIANT& value) {
    if (m_filter && !(m_filter->Find(path).flags & ZCPropertyAccessFilter::kWritable))
        return ZE_PROPERTY_NOT_WRITABLE;
    BCPropertyValue* target = Resolve(path);
    switch (value.vt) {
    case VT_I2:
        target->SetShort(value.iVal);
        break;
    case VT_I4:
        target->SetInt(value.lVal);
        break;
    case VT_R8:
        target->SetDouble(value.dblVal);
        break;
    case VT_UI1:
        target->SetUChar(value.bVal);
        break;
    case VT_UNKNOWN:
        target->SetUnknown(value.punkVal);
        break;
    case VT_BSTR:
        if (target->GetType() != BCPT_GUID) {
            target->SetStdString(TextOf(value.bstrVal));
        } else if (!value.bstrVal) {
            target->SetGuid(nullptr);
        } else {
            // Only a value that holds all 16 bytes is read.
            if (SysStringByteLen(value.bstrVal) < kGuidBytes)
                return ZE_PROPERTY_BAD_TYPE;
            target->SetGuid(reinterpret_cast<const uint8_t*>(value.bstrVal));
        }
        break;
    default:
        return E_UNEXPECTED;
    }
    return S_OK;
}

STDMETHODIMP ZCPropertySetObject::ValidatePaths(LPCSTR first, LPCSTR second) {
    if (!first || !second)
        return E_POINTER;
    return Guarded([&] {
        Resolve(first);
        Resolve(second);
        return S_OK;
    });
}

STDMETHODIMP ZCPropertySetObject::RemoveElement(LPCSTR path, USHORT index) {
    if (!path)
        return E_POINTER;
    return Guarded([&] {
        Resolve(path)->RemoveElement(index);
        return S_OK;
    });
}

STDMETHODIMP ZCPropertySetObject::InsertElement(LPCSTR path, USHORT index) {
    if (!path)
        return E_POINTER;
    return Guarded([&] {
        Resolve(path)->InsertElement(index);
        return S_OK;
    });
}

template <class Out, class Read>
HRESULT ZCPropertySetObject::Query(LPCSTR path, Out* out, Read read) {
    if (!path || !out)
        return E_POINTER;
    return Guarded([&] {
        *out = read(*Resolve(path));
        return S_OK;
    });
}

STDMETHODIMP ZCPropertySetObject::GetCount(LPCSTR path, SHORT* count) {
    return Query(path, count, [](BCPropertyValue& v) { return static_cast<SHORT>(v.GetCount()); });
}

STDMETHODIMP ZCPropertySetObject::GetType(LPCSTR path, DWORD* type) {
    HRESULT result =
        Query(path, type, [](BCPropertyValue& v) { return DWORD(VariantTypeOf(v.GetType())); });
    return SUCCEEDED(result) && *type == 0 ? E_UNEXPECTED : result;
}

STDMETHODIMP ZCPropertySetObject::IsPersistent(LPCSTR path, BOOL* persistent) {
    return Query(path, persistent,
                 [](BCPropertyValue& v) { return v.IsPersistent() ? TRUE : FALSE; });
}

STDMETHODIMP ZCPropertySetObject::HasRange(LPCSTR path, BOOL* ranged) {
    return Query(path, ranged, [](BCPropertyValue& v) { return v.HasRange() ? TRUE : FALSE; });
}

STDMETHODIMP ZCPropertySetObject::GetMin(LPCSTR path, LONG* minimum) {
    return Query(path, minimum, [](BCPropertyValue& v) { return LONG(v.GetMin()); });
}

STDMETHODIMP ZCPropertySetObject::GetMax(LPCSTR path, LONG* maximum) {
    return Query(path, maximum, [](BCPropertyValue& v) { return LONG(v.GetMax()); });
}
