// COM plumbing of our modules: module lock counts, reference counting and QueryInterface, the
// class-object table with self-registration, and RAII for COM pointers, BSTR and VARIANT.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>
#include <olectl.h>

#include <atomic>
#include <new>
#include <string>
#include <utility>

namespace fw {

// Texts between the ANSI code page and UTF-16.
std::wstring FwWide(const std::string& text);
std::string FwNarrow(const wchar_t* text);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
std::string FwGuidText(REFGUID guid);

// Runs a COM method's body; no exception leaves it.
template <class F> HRESULT FwComGuard(F&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

// The module's objects and server locks; the module may unload when none is left.
class FwComModule {
public:
    static void Lock();
    static void Unlock();
    static long LockCount();
    // S_OK once no object or lock is left; the module may then be freed next, so its windows
    // and timers on this thread are released first (FwWindow::ReleaseAllWindows).
    static HRESULT CanUnloadNow();
    static std::wstring ModulePath();
};

// Reference count and QueryInterface of an object of ours; each live object locks the
// module. The object starts with one reference.
class FwComObject {
public:
    FwComObject() { FwComModule::Lock(); }
    virtual ~FwComObject() { FwComModule::Unlock(); }
    FwComObject(const FwComObject&) = delete;
    FwComObject& operator=(const FwComObject&) = delete;

    ULONG AddRefImpl() { return static_cast<ULONG>(++m_refs); }
    ULONG ReleaseImpl();
    HRESULT QueryImpl(REFIID iid, void** out);
    long RefCount() const { return m_refs; }

protected:
    // The interface asked for, cast from this object, or null.
    virtual void* FindInterface(REFIID iid) = 0;
    // The last reference went; the default deletes the object.
    virtual void OnFinalRelease() { delete this; }

private:
    std::atomic<long> m_refs{1};
};

// An owned COM interface pointer.
template <class T> class FwComPtr {
public:
    FwComPtr() = default;
    // Takes a reference of its own.
    explicit FwComPtr(T* pointer) : m_pointer(pointer) {
        if (m_pointer)
            m_pointer->AddRef();
    }
    FwComPtr(const FwComPtr& other) : FwComPtr(other.m_pointer) {}
    FwComPtr(FwComPtr&& other) noexcept : m_pointer(std::exchange(other.m_pointer, nullptr)) {}
    FwComPtr& operator=(FwComPtr other) noexcept {
        std::swap(m_pointer, other.m_pointer);
        return *this;
    }
    ~FwComPtr() { Reset(); }

    T* Get() const { return m_pointer; }
    T* operator->() const { return m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }
    void Reset() {
        if (m_pointer)
            std::exchange(m_pointer, nullptr)->Release();
    }
    // Takes over a reference the caller already holds.
    void Attach(T* pointer) {
        Reset();
        m_pointer = pointer;
    }
    T* Detach() { return std::exchange(m_pointer, nullptr); }
    // For out parameters: releases what was held.
    T** Out() {
        Reset();
        return &m_pointer;
    }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }
    template <class U> HRESULT QueryInto(REFIID iid, FwComPtr<U>& target) const {
        if (!m_pointer)
            return E_POINTER;
        return m_pointer->QueryInterface(iid, target.OutVoid());
    }

private:
    T* m_pointer = nullptr;
};

class FwBstr {
public:
    FwBstr() = default;
    explicit FwBstr(const std::string& text);
    explicit FwBstr(const wchar_t* text) : m_bstr(text ? SysAllocString(text) : nullptr) {}
    ~FwBstr() { SysFreeString(m_bstr); }
    FwBstr(FwBstr&& other) noexcept : m_bstr(std::exchange(other.m_bstr, nullptr)) {}
    FwBstr& operator=(FwBstr&& other) noexcept {
        std::swap(m_bstr, other.m_bstr);
        return *this;
    }
    FwBstr(const FwBstr&) = delete;
    FwBstr& operator=(const FwBstr&) = delete;

    BSTR Get() const { return m_bstr; }
    BSTR Detach() { return std::exchange(m_bstr, nullptr); }
    void Attach(BSTR text) {
        SysFreeString(m_bstr);
        m_bstr = text;
    }
    BSTR* Out() {
        Attach(nullptr);
        return &m_bstr;
    }
    std::string ToString() const { return FwNarrow(m_bstr); }

private:
    BSTR m_bstr = nullptr;
};

// A narrow text in COM task memory for an in/out text argument: the callee may free the block
// and hand back another, and whatever the holder holds at the end is freed with the task
// allocator.
class FwTaskText {
public:
    // A copy with its NUL; null for a null text or when no memory is left.
    explicit FwTaskText(const char* text) : m_text(Copy(text)) {}
    ~FwTaskText() { CoTaskMemFree(m_text); }
    FwTaskText(const FwTaskText&) = delete;
    FwTaskText& operator=(const FwTaskText&) = delete;

    LPSTR Get() const { return m_text; }
    LPSTR* InOut() { return &m_text; }
    // Empty for a null text.
    std::string Text() const { return m_text ? m_text : ""; }
    // The copy alone, which the caller (or whoever it hands it to) frees with CoTaskMemFree.
    static LPSTR Copy(const char* text);

private:
    LPSTR m_text;
};

class FwVariant {
public:
    FwVariant() { VariantInit(&m_value); }
    explicit FwVariant(long value);
    explicit FwVariant(bool value);
    explicit FwVariant(const std::string& text);
    explicit FwVariant(const VARIANT& value);
    ~FwVariant() { VariantClear(&m_value); }
    FwVariant(const FwVariant& other);
    FwVariant& operator=(const FwVariant& other);

    VARIANT& Get() { return m_value; }
    const VARIANT& Get() const { return m_value; }
    VARIANT* Out() {
        VariantClear(&m_value);
        return &m_value;
    }
    VARTYPE Type() const { return m_value.vt; }
    // Coerced copies; the fallback when the value cannot be coerced.
    long ToLong(long fallback = 0) const;
    bool ToBool(bool fallback = false) const;
    std::string ToString() const;

private:
    VARIANT m_value;
};

// A class that the module serves, with what its registration writes.
struct FwComClass {
    const CLSID* clsid;
    // Makes a new object and answers the interface.
    HRESULT (*create)(REFIID iid, void** out);
    const char* typeName;
    const char* progId;         // may be null
    const char* threadingModel; // "Apartment"
    bool control;               // writes the keys of an ActiveX control
    DWORD miscStatus;           // for controls
    UINT toolboxBitmap;         // for controls, 0: none
};

// Makes a T (which starts with one reference) and answers the interface.
template <class T> HRESULT FwCreateInstance(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return FwComGuard([&] {
        T* object = new T();
        HRESULT result = object->QueryInterface(iid, out);
        object->Release();
        return result;
    });
}

// The type library in the module's TYPELIB resource.
struct FwTypeLibrary {
    const GUID* libid;
    WORD major;
    WORD minor;
};

// The module's classes and type library: the class objects and self-registration behind the
// four standard exports.
class FwComServer {
public:
    FwComServer(const FwComClass* classes, size_t count, const FwTypeLibrary* typeLibrary);
    ~FwComServer();
    FwComServer(const FwComServer&) = delete;
    FwComServer& operator=(const FwComServer&) = delete;
    // The server this module constructed, or null.
    static FwComServer* Current();

    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out) const;
    // Type library first (SELFREG_E_TYPELIB), then each class (SELFREG_E_CLASS).
    HRESULT RegisterServer() const;
    // The reverse, with the same error codes.
    HRESULT UnregisterServer() const;

private:
    bool RegisterClass(const FwComClass& entry, const std::string& path) const;
    bool UnregisterClass(const FwComClass& entry) const;

    const FwComClass* m_classes;
    size_t m_count;
    const FwTypeLibrary* m_typeLibrary;
};

// The module's type library, loaded once without registration; null when it has none.
ITypeLib* FwModuleTypeLibrary();

} // namespace fw
