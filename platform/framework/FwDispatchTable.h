// A server-side IDispatch from a table of the object's methods and properties: names are
// found without regard to case, arguments arrive in declared order coerced to the declared
// types. A member need not be in the type library to be called.
#pragma once

#include "FwCom.h"

#include <string>

namespace fw {

constexpr int kFwMaxDispArgs = 6;

// The arguments of one call, coerced and in declared order, and its result.
class FwDispCall {
public:
    FwDispCall(VARIANT* args, int count, VARIANT* result)
        : m_args(args), m_count(count), m_result(result) {}
    int Count() const { return m_count; }
    const VARIANT& Arg(int index) const { return m_args[index]; }
    long Long(int index) const { return m_args[index].lVal; }
    bool Bool(int index) const { return m_args[index].boolVal != VARIANT_FALSE; }
    BSTR Bstr(int index) const { return m_args[index].bstrVal; }
    std::string String(int index) const { return FwNarrow(m_args[index].bstrVal); }
    // The result, when the caller asked for one.
    void SetLong(long value);
    void SetBool(bool value);
    void SetString(const std::string& value);

private:
    VARIANT* m_args;
    int m_count;
    VARIANT* m_result;
};

struct FwDispInfo {
    DISPID id;
    const wchar_t* name;
    WORD kind; // DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT
    VARTYPE result;
    VARTYPE args[kFwMaxDispArgs]; // up to the first VT_EMPTY; a put's value is its one argument
};

template <class T> struct FwDispEntry {
    FwDispInfo info;
    HRESULT (T::*call)(FwDispCall& call);
};

// The table without its object type.
class FwDispatcher {
public:
    virtual ~FwDispatcher() = default;
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, DISPID* ids) const;
    HRESULT Invoke(void* self, DISPID id, REFIID iid, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argError) const;

protected:
    virtual size_t Size() const = 0;
    virtual const FwDispInfo& Info(size_t index) const = 0;
    virtual HRESULT Call(void* self, size_t index, FwDispCall& call) const = 0;
};

template <class T> class FwDispatchTable : public FwDispatcher {
public:
    template <size_t N>
    explicit FwDispatchTable(const FwDispEntry<T> (&entries)[N]) : m_entries(entries), m_count(N) {}

protected:
    size_t Size() const override { return m_count; }
    const FwDispInfo& Info(size_t index) const override { return m_entries[index].info; }
    HRESULT Call(void* self, size_t index, FwDispCall& call) const override {
        return (static_cast<T*>(self)->*m_entries[index].call)(call);
    }

private:
    const FwDispEntry<T>* m_entries;
    size_t m_count;
};

// The table bound to its object, as a control hands it to its base.
struct FwDispatchBinding {
    const FwDispatcher* table;
    void* self;
};

} // namespace fw
