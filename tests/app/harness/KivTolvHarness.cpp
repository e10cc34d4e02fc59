#include "KivTolvHarness.h"

#include "ZCDispatcherProtocol.h"

#include <shlwapi.h>

namespace kivtest {

std::string ProgramPath() {
    return ProgramDir() + "\\kivtolv.exe";
}

namespace {

// An open key of HKEY_CURRENT_USER, closed when the object goes.
class Key {
public:
    Key(const std::string& path, bool create) {
        LONG status = create ? RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0,
                                               KEY_READ | KEY_WRITE, nullptr, &m_key, nullptr)
                             : RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0,
                                             KEY_READ | KEY_WRITE, &m_key);
        if (status != ERROR_SUCCESS)
            m_key = nullptr;
    }
    ~Key() {
        if (m_key)
            RegCloseKey(m_key);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

std::string TextOf(HWND window) {
    char text[4096] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

struct BoxSearch {
    DWORD pid;
    std::vector<ShownBox> found;
};

BOOL CALLBACK CollectStaticText(HWND child, LPARAM param) {
    auto* text = reinterpret_cast<std::string*>(param);
    if (ClassOf(child) == "Static") {
        std::string part = TextOf(child);
        if (!part.empty() && text->empty())
            *text = part;
    }
    return TRUE;
}

BOOL CALLBACK CollectBox(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<BoxSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && IsWindowVisible(window) && ClassOf(window) == "#32770") {
        ShownBox box;
        box.window = window;
        box.caption = TextOf(window);
        EnumChildWindows(window, CollectStaticText, reinterpret_cast<LPARAM>(&box.text));
        search->found.push_back(box);
    }
    return TRUE;
}

struct HubSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindHub(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<HubSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && TextOf(window) == kZCDispatcherWindowTitle) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

bool ReadRegistryDword(const std::string& path, const char* name, DWORD& value) {
    Key key(path, false);
    DWORD type = 0, data = 0, size = sizeof data;
    if (!key.Get() ||
        RegQueryValueExA(key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return false;
    value = data;
    return true;
}

bool ReadRegistryString(const std::string& path, const char* name, std::string& value) {
    Key key(path, false);
    char data[1024] = "";
    DWORD type = 0, size = sizeof data - 1;
    if (!key.Get() ||
        RegQueryValueExA(key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    value = data;
    return true;
}

bool WriteRegistryDword(const std::string& path, const char* name, DWORD value) {
    Key key(path, true);
    return key.Get() &&
           RegSetValueExA(key.Get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
}

bool WriteRegistryString(const std::string& path, const char* name, const std::string& value) {
    Key key(path, true);
    return key.Get() &&
           RegSetValueExA(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

void DeleteRegistryValue(const std::string& path, const char* name) {
    Key key(path, false);
    if (key.Get())
        RegDeleteValueA(key.Get(), name);
}

void DeleteRegistryTree(const std::string& path) {
    SHDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
}

std::vector<ShownBox> MessageBoxesOf(DWORD pid) {
    BoxSearch search{pid, {}};
    EnumWindows(CollectBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool WaitForMessageBox(DWORD pid, ShownBox& box, DWORD timeoutMs) {
    return WaitUntil(
        [&] {
            std::vector<ShownBox> boxes = MessageBoxesOf(pid);
            if (boxes.empty())
                return false;
            box = boxes.front();
            return true;
        },
        timeoutMs);
}

void AnswerMessageBox(const ShownBox& box, int button) {
    PostMessageA(box.window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
}

HWND FindHubOf(DWORD pid) {
    HubSearch search{pid, nullptr};
    EnumWindows(FindHub, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

ProgramRun::~ProgramRun() {
    Stop();
}

bool ProgramRun::Launch(const std::string& arguments) {
    m_hub = nullptr;
    return Start(ProgramPath(), arguments);
}

HWND ProgramRun::WaitHub(DWORD timeoutMs) {
    WaitUntil(
        [&] {
            m_hub = FindHubOf(Pid());
            return m_hub != nullptr || !Running();
        },
        timeoutMs);
    return m_hub;
}

LRESULT ProgramRun::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return m_hub ? SendWithTimeout(m_hub, message, wParam, lParam) : 0;
}

LRESULT ProgramRun::SendRecord(uint32_t kind, ULONG_PTR dwData, const void* data,
                               DWORD size) const {
    COPYDATASTRUCT copy = {dwData, size, const_cast<void*>(data)};
    return Send(WM_COPYDATA, kind, reinterpret_cast<LPARAM>(&copy));
}

bool ProgramRun::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    return m_hub && PostMessageA(m_hub, message, wParam, lParam);
}

long ProgramRun::Quit(DWORD timeoutMs) {
    if (!Post(ZM_QUIT))
        return -1;
    return WaitExit(timeoutMs);
}

} // namespace kivtest
