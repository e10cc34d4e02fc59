#include "ZCPropertyRef.h"

#include "BCException.h"
#include "FwCom.h"
#include "IPropertySet.h"
#include "ZCComPtrHolder.h"
#include "ZCPropertyError.h"

#include <cstring>

namespace {

constexpr UINT kGuidBytes = 16;

// The integer a read delivered, as whichever integer type it came.
int32_t IntegerOf(const VARIANT& value, const std::string& path) {
    switch (value.vt) {
    case VT_UI1:
        return value.bVal;
    case VT_I1:
        return value.cVal;
    case VT_I2:
        return value.iVal;
    case VT_UI2:
        return value.uiVal;
    case VT_I4:
    case VT_INT:
        return value.lVal;
    case VT_UI4:
    case VT_UINT:
        return static_cast<int32_t>(value.ulVal);
    case VT_BOOL:
        return value.boolVal ? 1 : 0;
    default:
        throw BCExceptionPropertyTypeMismatch(path, "type mismatch");
    }
}

// The failure of a call made without an interface.
constexpr HRESULT kNoSettings = E_POINTER;

} // namespace

ZCPropertyRef::ZCPropertyRef(ZCComPtrHolder& holder, const char* name)
    : ZCPropertyRef(holder, std::string(name ? name : "")) {}

ZCPropertyRef::ZCPropertyRef(ZCComPtrHolder& holder, std::string path)
    : m_path(std::move(path)), m_holder(&holder) {}

ZCPropertyRef ZCPropertyRef::Element(int index) const {
    return ZCPropertyRef(*m_holder, m_path + "[" + std::to_string(index) + "]");
}

ZCPropertyRef ZCPropertyRef::Member(const char* name) const {
    return ZCPropertyRef(*m_holder, m_path + "." + (name ? name : ""));
}

template <class Call> void ZCPropertyRef::Invoke(Call call) const {
    IPropertySet* settings = m_holder->Get();
    ThrowPropertyError(settings ? call(*settings, m_path.c_str()) : kNoSettings, m_path);
}

void ZCPropertyRef::Read(VARIANT& value) const {
    Invoke([&](IPropertySet& settings, LPCSTR path) { return settings.GetValue(path, &value); });
}

bool ZCPropertyRef::TryRead(VARIANT& value) const {
    IPropertySet* settings = m_holder->Get();
    return settings && SUCCEEDED(settings->GetValue(m_path.c_str(), &value));
}

void ZCPropertyRef::Write(const VARIANT& value) const {
    Invoke([&](IPropertySet& settings, LPCSTR path) { return settings.SetValue(path, value); });
}

uint8_t ZCPropertyRef::GetByte() const {
    fw::FwVariant value;
    Read(*value.Out());
    return static_cast<uint8_t>(IntegerOf(value.Get(), m_path));
}

int16_t ZCPropertyRef::GetShort() const {
    fw::FwVariant value;
    Read(*value.Out());
    return static_cast<int16_t>(IntegerOf(value.Get(), m_path));
}

int32_t ZCPropertyRef::GetInt() const {
    fw::FwVariant value;
    Read(*value.Out());
    return IntegerOf(value.Get(), m_path);
}

double ZCPropertyRef::GetDouble() const {
    fw::FwVariant value;
    Read(*value.Out());
    if (value.Type() == VT_R8)
        return value.Get().dblVal;
    return IntegerOf(value.Get(), m_path);
}

bool ZCPropertyRef::GetBool() const {
    return GetInt() != 0;
}

std::string ZCPropertyRef::GetString() const {
    fw::FwVariant value;
    Read(*value.Out());
    if (value.Type() != VT_BSTR)
        throw BCExceptionPropertyTypeMismatch(m_path, "type mismatch");
    return fw::FwNarrow(value.Get().bstrVal);
}

std::unique_ptr<char[]> ZCPropertyRef::GetStringCopy() const {
    fw::FwVariant value;
    Read(*value.Out());
    if (value.Type() != VT_BSTR)
        throw BCExceptionPropertyTypeMismatch(m_path, "type mismatch");
    if (!value.Get().bstrVal)
        return nullptr;
    const std::string text = fw::FwNarrow(value.Get().bstrVal);
    std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

std::array<uint8_t, 16> ZCPropertyRef::GetGuid() const {
    std::array<uint8_t, 16> bytes = {};
    fw::FwVariant value;
    if (!TryRead(*value.Out()))
        return bytes;
    const VARIANT& read = value.Get();
    if (read.vt == VT_BSTR && read.bstrVal && SysStringByteLen(read.bstrVal) >= kGuidBytes)
        std::memcpy(bytes.data(), read.bstrVal, kGuidBytes);
    return bytes;
}

IUnknown* ZCPropertyRef::GetUnknown() const {
    fw::FwVariant value;
    if (!TryRead(*value.Out()))
        return nullptr;
    const VARIANT& read = value.Get();
    if (read.vt != VT_UNKNOWN || !read.punkVal)
        return nullptr;
    read.punkVal->AddRef();
    return read.punkVal;
}

int16_t ZCPropertyRef::GetCount() const {
    SHORT count = 0;
    Invoke([&](IPropertySet& settings, LPCSTR path) { return settings.GetCount(path, &count); });
    return count;
}

// A VARIANT of the type, filled in and sent; cleared after.
template <class Fill> void ZCPropertyRef::WriteAs(VARTYPE type, Fill fill) const {
    fw::FwVariant variant;
    std::memset(&variant.Get(), 0, sizeof(VARIANT));
    fill(variant.Get());
    variant.Get().vt = type;
    Write(variant.Get());
}

void ZCPropertyRef::SetByte(int value) const {
    WriteAs(VT_UI1, [&](VARIANT& v) { v.bVal = static_cast<BYTE>(value); });
}

void ZCPropertyRef::SetShort(int16_t value) const {
    WriteAs(VT_I2, [&](VARIANT& v) { v.iVal = value; });
}

void ZCPropertyRef::SetInt(int32_t value) const {
    WriteAs(VT_I4, [&](VARIANT& v) { v.lVal = value; });
}

void ZCPropertyRef::SetDouble(double value) const {
    WriteAs(VT_R8, [&](VARIANT& v) { v.dblVal = value; });
}

void ZCPropertyRef::SetString(const char* text) const {
    fw::FwVariant variant(std::string(text ? text : ""));
    Write(variant.Get());
}

void ZCPropertyRef::SetGuid(const uint8_t* bytes16) const {
    WriteAs(VT_BSTR, [&](VARIANT& v) {
        if (!bytes16)
            return;
        v.bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(bytes16), kGuidBytes);
        if (!v.bstrVal)
            throw BCExceptionProperty(m_path);
    });
}

void ZCPropertyRef::SetUnknown(IUnknown* unknown) const {
    WriteAs(VT_UNKNOWN, [&](VARIANT& v) {
        v.punkVal = unknown;
        if (unknown)
            unknown->AddRef();
    });
}

void ZCPropertyRef::RemoveElement(int index) const {
    Invoke([&](IPropertySet& settings, LPCSTR path) {
        return settings.RemoveElement(path, static_cast<USHORT>(index));
    });
}

void ZCPropertyRef::InsertElement(int index) const {
    Invoke([&](IPropertySet& settings, LPCSTR path) {
        return settings.InsertElement(path, static_cast<USHORT>(index));
    });
}

void ZCPropertyRef::ValidatePaths(const char* other) const {
    Invoke(
        [&](IPropertySet& settings, LPCSTR path) { return settings.ValidatePaths(path, other); });
}

uint32_t ZCPropertyRef::GetType() const {
    DWORD type = 0;
    Invoke([&](IPropertySet& settings, LPCSTR path) { return settings.GetType(path, &type); });
    return type;
}

bool ZCPropertyRef::IsPersistent() const {
    BOOL persistent = FALSE;
    Invoke([&](IPropertySet& settings, LPCSTR path) {
        return settings.IsPersistent(path, &persistent);
    });
    return persistent != FALSE;
}

bool ZCPropertyRef::HasRange() const {
    BOOL ranged = FALSE;
    Invoke([&](IPropertySet& settings, LPCSTR path) { return settings.HasRange(path, &ranged); });
    return ranged != FALSE;
}

int32_t ZCPropertyRef::GetMin() const {
    LONG minimum = 0;
    if (IPropertySet* settings = m_holder->Get())
        settings->GetMin(m_path.c_str(), &minimum);
    return minimum;
}

int32_t ZCPropertyRef::GetMax() const {
    LONG maximum = 0;
    if (IPropertySet* settings = m_holder->Get())
        settings->GetMax(m_path.c_str(), &maximum);
    return maximum;
}
