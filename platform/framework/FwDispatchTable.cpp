#include "FwDispatchTable.h"

#include <exception>

namespace fw {

namespace {

int ArgCount(const FwDispInfo& info) {
    int count = 0;
    while (count < kFwMaxDispArgs && info.args[count] != VT_EMPTY)
        ++count;
    return count;
}

// Coerced copies of the arguments, cleared at the end of the call.
struct Coerced {
    VARIANT values[kFwMaxDispArgs];
    Coerced() {
        for (VARIANT& value : values)
            VariantInit(&value);
    }
    ~Coerced() {
        for (VARIANT& value : values)
            VariantClear(&value);
    }
};

} // namespace

void FwDispCall::SetLong(long value) {
    if (!m_result)
        return;
    VariantClear(m_result);
    m_result->vt = VT_I4;
    m_result->lVal = value;
}

void FwDispCall::SetBool(bool value) {
    if (!m_result)
        return;
    VariantClear(m_result);
    m_result->vt = VT_BOOL;
    m_result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void FwDispCall::SetString(const std::string& value) {
    if (!m_result)
        return;
    VariantClear(m_result);
    m_result->vt = VT_BSTR;
    m_result->bstrVal = FwBstr(value).Detach();
}

HRESULT FwDispatcher::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, DISPID* ids) const {
    if (iid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    if (!names[0])
        return DISP_E_UNKNOWNNAME;
    for (size_t i = 0; i < Size(); ++i) {
        if (lstrcmpiW(Info(i).name, names[0]) == 0) {
            ids[0] = Info(i).id;
            // Argument names are not offered.
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

HRESULT FwDispatcher::Invoke(void* self, DISPID id, REFIID iid, WORD flags, DISPPARAMS* params,
                             VARIANT* result, EXCEPINFO* exception, UINT* argError) const {
    if (iid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!params)
        return E_INVALIDARG;
    if (params->cArgs > 0 && !params->rgvarg)
        return E_INVALIDARG;
    if (params->cNamedArgs > 0 && !params->rgdispidNamedArgs)
        return E_INVALIDARG;
    bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    size_t found = Size();
    for (size_t i = 0; i < Size() && found == Size(); ++i) {
        const FwDispInfo& info = Info(i);
        if (info.id != id)
            continue;
        if (put ? info.kind == DISPATCH_PROPERTYPUT
                : (info.kind & flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) != 0)
            found = i;
    }
    if (found == Size())
        return DISP_E_MEMBERNOTFOUND;
    const FwDispInfo& info = Info(found);
    if (put) {
        if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTFOUND;
    } else if (params->cNamedArgs != 0) {
        return DISP_E_NONAMEDARGS;
    }
    int count = ArgCount(info);
    if (params->cArgs != static_cast<UINT>(count))
        return DISP_E_BADPARAMCOUNT;
    Coerced args;
    for (int i = 0; i < count; ++i) {
        // The caller's arguments stand in reverse order.
        UINT source = params->cArgs - 1 - static_cast<UINT>(i);
        if (FAILED(VariantChangeType(&args.values[i], &params->rgvarg[source], 0, info.args[i]))) {
            if (argError)
                *argError = source;
            return DISP_E_TYPEMISMATCH;
        }
    }
    if (result)
        VariantInit(result);
    FwDispCall call(args.values, count, info.result != VT_EMPTY ? result : nullptr);
    try {
        return Call(self, found, call);
    } catch (const std::exception& error) {
        if (exception) {
            *exception = {};
            exception->scode = E_FAIL;
            exception->bstrDescription = FwBstr(std::string(error.what())).Detach();
        }
        return DISP_E_EXCEPTION;
    } catch (...) {
        if (exception) {
            *exception = {};
            exception->scode = E_FAIL;
        }
        return DISP_E_EXCEPTION;
    }
}

} // namespace fw
