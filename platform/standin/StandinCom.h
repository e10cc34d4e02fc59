// Plain COM plumbing for the in-process stand-ins of outside components (they are someone else's
// servers, so they do not build on our framework): a module lock count, a class factory, and
// registration of an in-process class.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <olectl.h>

#include <atomic>
#include <cstdio>
#include <new>

namespace standin {

inline std::atomic<long>& ModuleLocks() {
    static std::atomic<long> locks{0};
    return locks;
}

inline HRESULT CanUnloadNow() {
    return ModuleLocks() == 0 ? S_OK : S_FALSE;
}

// Reference count shared by the stand-ins' objects; each live object holds a module lock.
class RefCounted {
public:
    RefCounted() { ++ModuleLocks(); }
    virtual ~RefCounted() { --ModuleLocks(); }
    ULONG AddRefImpl() { return static_cast<ULONG>(++m_refs); }
    ULONG ReleaseImpl() {
        long refs = --m_refs;
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }

private:
    std::atomic<long> m_refs{1};
};

// QueryInterface of an object that offers one interface besides IUnknown.
template <class Interface>
HRESULT QueryOne(Interface* self, REFIID offered, REFIID asked, void** out) {
    if (!out)
        return E_POINTER;
    if (asked == IID_IUnknown || asked == offered) {
        *out = self;
        self->AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

// Creates T (which starts with one reference) and hands out the asked interface.
template <class T> class ClassFactory : public IClassFactory, public RefCounted {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        return QueryOne<IClassFactory>(this, IID_IClassFactory, iid, out);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return AddRefImpl(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseImpl(); }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        T* object = new (std::nothrow) T();
        if (!object)
            return E_OUTOFMEMORY;
        HRESULT hr = object->QueryInterface(iid, out);
        object->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        lock ? ++ModuleLocks() : --ModuleLocks();
        return S_OK;
    }
};

template <class T> HRESULT GetClassObject(REFIID iid, void** out) {
    auto* factory = new (std::nothrow) ClassFactory<T>();
    if (!factory)
        return E_OUTOFMEMORY;
    HRESULT hr = factory->QueryInterface(iid, out);
    factory->Release();
    return hr;
}

inline void GuidText(REFGUID guid, char* text, size_t size) {
    std::snprintf(text, size, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
                  guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                  guid.Data4[6], guid.Data4[7]);
}

inline bool SetKeyValue(HKEY root, const char* path, const char* name, const char* value) {
    HKEY key;
    if (RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LONG result = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                 static_cast<DWORD>(lstrlenA(value) + 1));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

// Registers the class as served by this module (found by an address inside it).
inline HRESULT RegisterInprocClass(REFCLSID clsid, const char* description, const char* progId,
                                   const char* threadingModel, const void* addressInModule) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(addressInModule), &module))
        return SELFREG_E_CLASS;
    char path[MAX_PATH];
    if (!GetModuleFileNameA(module, path, sizeof path))
        return SELFREG_E_CLASS;
    char guid[40], key[128];
    GuidText(clsid, guid, sizeof guid);
    std::snprintf(key, sizeof key, "CLSID\\%s", guid);
    bool ok = SetKeyValue(HKEY_CLASSES_ROOT, key, nullptr, description);
    std::snprintf(key, sizeof key, "CLSID\\%s\\InprocServer32", guid);
    ok = ok && SetKeyValue(HKEY_CLASSES_ROOT, key, nullptr, path) &&
         SetKeyValue(HKEY_CLASSES_ROOT, key, "ThreadingModel", threadingModel);
    if (progId) {
        std::snprintf(key, sizeof key, "CLSID\\%s\\ProgID", guid);
        ok = ok && SetKeyValue(HKEY_CLASSES_ROOT, key, nullptr, progId);
        std::snprintf(key, sizeof key, "%s\\CLSID", progId);
        ok = ok && SetKeyValue(HKEY_CLASSES_ROOT, key, nullptr, guid);
    }
    return ok ? S_OK : SELFREG_E_CLASS;
}

inline HRESULT UnregisterInprocClass(REFCLSID clsid, const char* progId) {
    char guid[40], key[128];
    GuidText(clsid, guid, sizeof guid);
    std::snprintf(key, sizeof key, "CLSID\\%s\\InprocServer32", guid);
    RegDeleteKeyA(HKEY_CLASSES_ROOT, key);
    std::snprintf(key, sizeof key, "CLSID\\%s\\ProgID", guid);
    RegDeleteKeyA(HKEY_CLASSES_ROOT, key);
    std::snprintf(key, sizeof key, "CLSID\\%s", guid);
    RegDeleteKeyA(HKEY_CLASSES_ROOT, key);
    if (progId) {
        std::snprintf(key, sizeof key, "%s\\CLSID", progId);
        RegDeleteKeyA(HKEY_CLASSES_ROOT, key);
        RegDeleteKeyA(HKEY_CLASSES_ROOT, progId);
    }
    return S_OK;
}

} // namespace standin
