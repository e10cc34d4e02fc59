// The COM face of the program's settings, as the dialogs module reads and writes them: values by
// path ("Sound[0].GetChat", "InterestCategory[2]"), results as HRESULTs, change events through a
// connection point.
#pragma once

#include "ZCPropertyErrors.h"

#include <windows.h>
#include <ole2.h>

// {BC559961-D9F9-11D2-8A45-00104B9B48AB}
inline constexpr IID IID_IPropertySet = {
    0xBC559961, 0xD9F9, 0x11D2, {0x8A, 0x45, 0x00, 0x10, 0x4B, 0x9B, 0x48, 0xAB}};
// {B108CB50-F2AB-11D2-8DB3-00104B06462E}
inline constexpr IID IID_IPropertySetEvents = {
    0xB108CB50, 0xF2AB, 0x11D2, {0x8D, 0xB3, 0x00, 0x10, 0x4B, 0x06, 0x46, 0x2E}};

// Slots 3 to 19 in this order.
struct IPropertySet : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Dump() = 0;
    virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
    // A top-level name, not a path.
    virtual HRESULT STDMETHODCALLTYPE ResetValue(LPCSTR name) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsModified(BOOL* modified) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetModified(BOOL modified) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReplaySetHooks(BOOL includeDefaults) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetValue(LPCSTR path, VARIANT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetValue(LPCSTR path, VARIANT value) = 0;
    virtual HRESULT STDMETHODCALLTYPE ValidatePaths(LPCSTR first, LPCSTR second) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveElement(LPCSTR path, USHORT index) = 0;
    virtual HRESULT STDMETHODCALLTYPE InsertElement(LPCSTR path, USHORT index) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCount(LPCSTR path, SHORT* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetType(LPCSTR path, DWORD* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsPersistent(LPCSTR path, BOOL* persistent) = 0;
    virtual HRESULT STDMETHODCALLTYPE HasRange(LPCSTR path, BOOL* ranged) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMin(LPCSTR path, LONG* minimum) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMax(LPCSTR path, LONG* maximum) = 0;
};

// The sink of the change events: slot 3.
struct IPropertySetEvents : public IUnknown {
    // The name is valid during the call.
    virtual HRESULT STDMETHODCALLTYPE OnPropertyChanged(LPCSTR name) = 0;
};
