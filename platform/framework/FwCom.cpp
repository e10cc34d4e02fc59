#include "FwCom.h"

#include "FwModule.h"
#include "FwWindow.h"

#include <cctype>
#include <cstring>
#include <cstdio>
#include <vector>

namespace fw {

namespace {

std::atomic<long> g_locks{0};
FwComServer* g_server = nullptr;

// The class objects: one kind, made for the asked class from its creation function.
class FwClassFactory : public IClassFactory, public FwComObject {
public:
    explicit FwClassFactory(const FwComClass& entry) : m_entry(entry) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return QueryImpl(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return AddRefImpl(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseImpl(); }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return m_entry.create(iid, out);
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        if (lock)
            FwComModule::Lock();
        else
            FwComModule::Unlock();
        return S_OK;
    }

protected:
    void* FindInterface(REFIID iid) override {
        if (iid == IID_IUnknown || iid == IID_IClassFactory)
            return static_cast<IClassFactory*>(this);
        return nullptr;
    }

private:
    const FwComClass& m_entry;
};

bool SetValue(HKEY root, const std::string& path, const char* name, const std::string& value) {
    HKEY key;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LONG result = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool CreateKey(HKEY root, const std::string& path) {
    HKEY key;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Deletes the key with everything below it; true when it is gone.
bool DeleteTree(HKEY root, const std::string& path) {
    HKEY key;
    LONG opened = RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | KEY_WRITE, &key);
    if (opened == ERROR_FILE_NOT_FOUND)
        return true;
    if (opened != ERROR_SUCCESS)
        return false;
    std::vector<std::string> children;
    char name[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        children.emplace_back(name, length);
    }
    RegCloseKey(key);
    bool ok = true;
    for (const std::string& child : children)
        ok = DeleteTree(root, path + "\\" + child) && ok;
    LONG deleted = RegDeleteKeyA(root, path.c_str());
    return ok && (deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND);
}

// COM's rule for program ids: at most 39 characters, letters, digits and periods, not
// starting with a digit.
bool ValidProgId(const char* progId) {
    size_t length = std::strlen(progId);
    if (length == 0 || length > 39 || std::isdigit(static_cast<unsigned char>(progId[0])))
        return false;
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(progId[i]);
        if (!std::isalnum(c) && c != '.')
            return false;
    }
    return true;
}

} // namespace

std::wstring FwWide(const std::string& text) {
    if (text.empty())
        return std::wstring();
    int length =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                            length);
    return wide;
}

std::string FwNarrow(const wchar_t* text) {
    if (!text || !*text)
        return std::string();
    int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return std::string();
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, &narrow[0], length, nullptr, nullptr);
    narrow.resize(static_cast<size_t>(length - 1));
    return narrow;
}

std::string FwGuidText(REFGUID guid) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
                  guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                  guid.Data4[6], guid.Data4[7]);
    return text;
}

void FwComModule::Lock() {
    ++g_locks;
}

void FwComModule::Unlock() {
    --g_locks;
}

long FwComModule::LockCount() {
    return g_locks;
}

HRESULT FwComModule::CanUnloadNow() {
    if (LockCount() != 0)
        return S_FALSE;
    try {
        FwWindow::ReleaseAllWindows();
    } catch (...) {
        // Nothing leaves the module; the windows that could be taken down are.
    }
    return S_OK;
}

std::wstring FwComModule::ModulePath() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(FwModule::Instance(), path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::wstring();
    return std::wstring(path, length);
}

ULONG FwComObject::ReleaseImpl() {
    long refs = --m_refs;
    if (refs == 0)
        OnFinalRelease();
    return static_cast<ULONG>(refs);
}

HRESULT FwComObject::QueryImpl(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = FindInterface(iid);
    if (!*out)
        return E_NOINTERFACE;
    AddRefImpl();
    return S_OK;
}

FwBstr::FwBstr(const std::string& text) {
    std::wstring wide = FwWide(text);
    m_bstr = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

LPSTR FwTaskText::Copy(const char* text) {
    if (!text)
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<LPSTR>(CoTaskMemAlloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

FwVariant::FwVariant(long value) {
    VariantInit(&m_value);
    m_value.vt = VT_I4;
    m_value.lVal = value;
}

FwVariant::FwVariant(bool value) {
    VariantInit(&m_value);
    m_value.vt = VT_BOOL;
    m_value.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

FwVariant::FwVariant(const std::string& text) {
    VariantInit(&m_value);
    m_value.vt = VT_BSTR;
    m_value.bstrVal = FwBstr(text).Detach();
}

FwVariant::FwVariant(const VARIANT& value) {
    VariantInit(&m_value);
    VariantCopy(&m_value, const_cast<VARIANT*>(&value));
}

FwVariant::FwVariant(const FwVariant& other) : FwVariant(other.m_value) {}

FwVariant& FwVariant::operator=(const FwVariant& other) {
    if (this != &other)
        VariantCopy(&m_value, const_cast<VARIANT*>(&other.m_value));
    return *this;
}

// A coerced copy of the value; false when it does not coerce.
static bool Coerce(const VARIANT& value, VARTYPE type, FwVariant& copy) {
    return SUCCEEDED(VariantChangeType(copy.Out(), const_cast<VARIANT*>(&value), 0, type));
}

long FwVariant::ToLong(long fallback) const {
    FwVariant copy;
    return Coerce(m_value, VT_I4, copy) ? copy.Get().lVal : fallback;
}

bool FwVariant::ToBool(bool fallback) const {
    FwVariant copy;
    return Coerce(m_value, VT_BOOL, copy) ? copy.Get().boolVal != VARIANT_FALSE : fallback;
}

std::string FwVariant::ToString() const {
    FwVariant copy;
    return Coerce(m_value, VT_BSTR, copy) ? FwNarrow(copy.Get().bstrVal) : std::string();
}

FwComServer::FwComServer(const FwComClass* classes, size_t count, const FwTypeLibrary* typeLibrary)
    : m_classes(classes), m_count(count), m_typeLibrary(typeLibrary) {
    g_server = this;
}

FwComServer::~FwComServer() {
    if (g_server == this)
        g_server = nullptr;
}

FwComServer* FwComServer::Current() {
    return g_server;
}

HRESULT FwComServer::GetClassObject(REFCLSID clsid, REFIID iid, void** out) const {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    for (size_t i = 0; i < m_count; ++i) {
        if (*m_classes[i].clsid != clsid)
            continue;
        return FwComGuard([&] {
            auto* factory = new FwClassFactory(m_classes[i]);
            HRESULT result = factory->QueryInterface(iid, out);
            factory->Release();
            return result;
        });
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

bool FwComServer::RegisterClass(const FwComClass& entry, const std::string& path) const {
    if (entry.progId && !ValidProgId(entry.progId))
        return false;
    std::string guid = FwGuidText(*entry.clsid);
    std::string key = "CLSID\\" + guid;
    bool ok = SetValue(HKEY_CLASSES_ROOT, key, nullptr, entry.typeName) &&
              SetValue(HKEY_CLASSES_ROOT, key + "\\InprocServer32", nullptr, path) &&
              SetValue(HKEY_CLASSES_ROOT, key + "\\InprocServer32", "ThreadingModel",
                       entry.threadingModel ? entry.threadingModel : "Apartment");
    if (ok && entry.progId) {
        ok = SetValue(HKEY_CLASSES_ROOT, key + "\\ProgID", nullptr, entry.progId) &&
             SetValue(HKEY_CLASSES_ROOT, entry.progId, nullptr, entry.typeName) &&
             SetValue(HKEY_CLASSES_ROOT, std::string(entry.progId) + "\\CLSID", nullptr, guid);
    }
    if (ok && entry.control) {
        ok = CreateKey(HKEY_CLASSES_ROOT, key + "\\Control") &&
             SetValue(HKEY_CLASSES_ROOT, key + "\\MiscStatus", nullptr, "0") &&
             SetValue(HKEY_CLASSES_ROOT, key + "\\MiscStatus\\1", nullptr,
                      std::to_string(entry.miscStatus));
        // The toolbox picture is named only when the module has it.
        if (ok && entry.toolboxBitmap &&
            FindResourceA(FwModule::Instance(), MAKEINTRESOURCEA(entry.toolboxBitmap),
                          MAKEINTRESOURCEA(2)))
            ok = SetValue(HKEY_CLASSES_ROOT, key + "\\ToolboxBitmap32", nullptr,
                          path + ", " + std::to_string(entry.toolboxBitmap));
        if (ok && m_typeLibrary) {
            char version[16];
            std::snprintf(version, sizeof version, "%u.%u", m_typeLibrary->major,
                          m_typeLibrary->minor);
            ok = SetValue(HKEY_CLASSES_ROOT, key + "\\TypeLib", nullptr,
                          FwGuidText(*m_typeLibrary->libid)) &&
                 SetValue(HKEY_CLASSES_ROOT, key + "\\Version", nullptr, version);
        }
    }
    return ok;
}

bool FwComServer::UnregisterClass(const FwComClass& entry) const {
    bool ok = DeleteTree(HKEY_CLASSES_ROOT, "CLSID\\" + FwGuidText(*entry.clsid));
    if (entry.progId && ValidProgId(entry.progId))
        ok = DeleteTree(HKEY_CLASSES_ROOT, entry.progId) && ok;
    return ok;
}

HRESULT FwComServer::RegisterServer() const {
    return FwComGuard([&] {
        std::wstring path = FwComModule::ModulePath();
        if (path.empty())
            return SELFREG_E_CLASS;
        if (m_typeLibrary) {
            FwComPtr<ITypeLib> library;
            if (FAILED(LoadTypeLibEx(path.c_str(), REGKIND_REGISTER, library.Out())))
                return SELFREG_E_TYPELIB;
        }
        std::string narrowPath = FwNarrow(path.c_str());
        for (size_t i = 0; i < m_count; ++i) {
            if (!RegisterClass(m_classes[i], narrowPath))
                return SELFREG_E_CLASS;
        }
        return S_OK;
    });
}

HRESULT FwComServer::UnregisterServer() const {
    return FwComGuard([&] {
        if (m_typeLibrary &&
            FAILED(UnRegisterTypeLib(*m_typeLibrary->libid, m_typeLibrary->major,
                                     m_typeLibrary->minor, LOCALE_NEUTRAL, SYS_WIN32)))
            return SELFREG_E_TYPELIB;
        bool ok = true;
        for (size_t i = 0; i < m_count; ++i)
            ok = UnregisterClass(m_classes[i]) && ok;
        return ok ? S_OK : SELFREG_E_CLASS;
    });
}

ITypeLib* FwModuleTypeLibrary() {
    static ITypeLib* library = [] {
        ITypeLib* loaded = nullptr;
        std::wstring path = FwComModule::ModulePath();
        if (path.empty() || FAILED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, &loaded)))
            return static_cast<ITypeLib*>(nullptr);
        return loaded;
    }();
    return library;
}

} // namespace fw
