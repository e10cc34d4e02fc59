#include "KivTolvHarness.h"

#include "KivInstaller.h"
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

// The program's own notices carry their text in this control.
constexpr int kNoticeTextId = 2100;
// The caption of the program's login dialog.
constexpr char kLoginCaption[] = "Kiv Tolv Login";

BOOL CALLBACK CollectBox(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<BoxSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && IsWindowVisible(window) && ClassOf(window) == "#32770" &&
        !GetDlgItem(window, kNoticeTextId) && TextOf(window) != kLoginCaption) {
        ShownBox box;
        box.window = window;
        box.caption = TextOf(window);
        EnumChildWindows(window, CollectStaticText, reinterpret_cast<LPARAM>(&box.text));
        search->found.push_back(box);
    }
    return TRUE;
}

struct NoticeSearch {
    DWORD pid;
    std::vector<ShownNotice> found;
};

BOOL CALLBACK CollectNotice(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<NoticeSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HWND text = GetDlgItem(window, kNoticeTextId);
    if (pid == search->pid && IsWindowVisible(window) && text) {
        ShownNotice notice;
        notice.window = window;
        notice.text = TextOf(text);
        HWND check = GetDlgItem(window, 1000);
        HWND send = GetDlgItem(window, 1046);
        notice.checkBox = check && IsWindowVisible(check);
        notice.sendButton = send && IsWindowVisible(send);
        search->found.push_back(notice);
    }
    return TRUE;
}

struct WindowSearch {
    DWORD pid;
    const std::function<bool(HWND)>* match;
    HWND found;
};

BOOL CALLBACK FindMatchingWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && (*search->match)(window)) {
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

bool ReadRegistryBinary(const std::string& path, const char* name, std::vector<uint8_t>& value) {
    Key key(path, false);
    DWORD type = 0, size = 0;
    if (!key.Get() ||
        RegQueryValueExA(key.Get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY)
        return false;
    value.assign(size, 0);
    return size == 0 ||
           RegQueryValueExA(key.Get(), name, nullptr, &type, value.data(), &size) == ERROR_SUCCESS;
}

bool WriteRegistryBinary(const std::string& path, const char* name,
                         const std::vector<uint8_t>& value) {
    Key key(path, true);
    return key.Get() && RegSetValueExA(key.Get(), name, 0, REG_BINARY, value.data(),
                                       static_cast<DWORD>(value.size())) == ERROR_SUCCESS;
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

std::vector<ShownNotice> NoticesOf(DWORD pid) {
    NoticeSearch search{pid, {}};
    EnumWindows(CollectNotice, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindWindowOf(DWORD pid, const std::function<bool(HWND)>& match) {
    WindowSearch search{pid, &match, nullptr};
    EnumWindows(FindMatchingWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindHubOf(DWORD pid) {
    return FindWindowOf(pid,
                        [](HWND window) { return TextOf(window) == kZCDispatcherWindowTitle; });
}

HWND FindLoginDialogOf(DWORD pid) {
    return FindWindowOf(pid, [](HWND window) {
        return IsWindowVisible(window) && ClassOf(window) == "#32770" &&
               TextOf(window) == kLoginCaption;
    });
}

void AnswerLoginDialog(HWND dialog, int button) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

namespace {

constexpr char kInstallKey[] = "Software\\Velmorane\\Kiv\\Tavelon\\Prefs";
constexpr char kPageHandlerKey[] = "http\\shell\\open\\command";

void RemoveFolder(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveFolder(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

} // namespace

std::string ReadFileBytes(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

std::vector<std::string> ProgramSetup::Lines(const std::string& path) {
    std::string text = ReadFileBytes(path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool ProgramSetup::RegisterModule(const char* name) {
    typedef HRESULT(STDAPICALLTYPE * RegisterProc)();
    HMODULE module = LoadLibraryA((ProgramDir() + "\\" + name).c_str());
    auto registerServer = module ? reinterpret_cast<RegisterProc>(reinterpret_cast<void*>(
                                       GetProcAddress(module, "DllRegisterServer")))
                                 : nullptr;
    bool ok = registerServer && SUCCEEDED(registerServer());
    if (module)
        FreeLibrary(module);
    return ok;
}

bool ProgramSetup::RegisterStandIns() {
    bool ok = true;
    for (const char* name : {"KivChatEng.dll", "kivtolv_testcontrol.dll", "KivLists.dll"})
        ok = RegisterModule(name) && ok;
    return ok;
}

ProgramSetup::ProgramSetup() {
    RegisterStandIns();
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof temp, temp);
    static int counter = 0;
    m_folder = std::string(temp) + "kivtolv-" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(++counter);
    RemoveFolder(m_folder);
    CreateDirectoryA(m_folder.c_str(), nullptr);
    m_ini = m_folder + "\\kivclient.ini";
    m_clientLog = m_folder + "\\KIVMAPI.log";
    m_controlLog = m_folder + "\\control.log";
    m_engineLog = m_folder + "\\KivChatEng.log";
    m_pageLog = m_folder + "\\pages.log";
    WriteRegistryString(kInstallKey, "KivTolvPathDir", m_folder);
    // The installer puts the Vuv Irevud animation there.
    CopyFileA((ProgramDir() + "\\tolv.avi").c_str(), (m_folder + "\\tolv.avi").c_str(), FALSE);
    // Left in place, as an installer leaves them.
    WriteDescriptionPresets();
    // The shell opens pages with the recorder, never with a browser of the machine.
    // Left in place: in this prefix no test may start a browser of the machine.
    HKEY handler = nullptr;
    std::string command = "\"" + ProgramDir() + "\\kivtolv_page_recorder.exe\" \"%1\"";
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, kPageHandlerKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                        &handler, nullptr) == ERROR_SUCCESS) {
        RegSetValueExA(handler, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>(command.size() + 1));
        RegCloseKey(handler);
    }
    SetEnvironmentVariableA("KIVMAPI_INI", m_ini.c_str());
    SetEnvironmentVariableA("KIVTOLV_CONTROL_LOG", m_controlLog.c_str());
    SetEnvironmentVariableA("KIVCHATENG_LOG", m_engineLog.c_str());
    SetEnvironmentVariableA("KIVTOLV_PAGE_LOG", m_pageLog.c_str());
    ForgetOwner();
    Apply();
}

ProgramSetup::~ProgramSetup() {
    ForgetOwner();
    DeleteRegistryValue(kInstallKey, "KivTolvPathDir");
    RemoveFolder(m_folder);
}

void ProgramSetup::Apply() {
    std::string text =
        "[Owner]\r\nNumber=" + std::to_string(client.number) + "\r\nNickName=" + client.nickname +
        "\r\n[Client]\r\nVersion=" + std::to_string(client.version) +
        "\r\nNoApi=" + (client.noApi ? "1" : "0") +
        "\r\nFailSends=" + std::to_string(client.failSends) + "\r\nFailCodes=" + client.failCodes +
        "\r\nLog=" + m_clientLog + "\r\n[Contacts]\r\nList=" + client.contacts +
        "\r\n[Service]\r\nHost=127.0.0.1\r\nPort=" + std::to_string(client.servicePort) +
        "\r\n[Interests]\r\n" + client.interests;
    HANDLE file = CreateFileA(m_ini.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

std::string ProgramSetup::SettingsFile() const {
    return m_folder + "\\tav" + std::to_string(client.number) + ".dat";
}

std::string ProgramSetup::OwnerKey() const {
    return "Software\\Velmorane\\Kiv\\Owners\\" + std::to_string(client.number) +
           "\\Prefs\\Tavelon";
}

void ProgramSetup::ForgetOwner() {
    DeleteRegistryTree("Software\\Velmorane\\Kiv\\Owners\\" + std::to_string(client.number));
    DeleteFileA(SettingsFile().c_str());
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

bool ProgramRun::WaitStarted(DWORD timeoutMs) {
    if (!WaitHub(timeoutMs))
        return false;
    return WaitUntil(
               [&] {
                   AnswerLogin();
                   return Send(ZM_GET_STATE) != 0 || !Running();
               },
               timeoutMs) &&
           Running();
}

bool ProgramRun::AnswerLogin() {
    if (!m_loginAnswer)
        return false;
    HWND dialog = FindLoginDialogOf(Pid());
    if (!dialog)
        return false;
    AnswerLoginDialog(dialog, m_loginAnswer);
    // Answered once: the dialog is gone before the next look.
    WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 5000);
    return true;
}

bool ProgramRun::WaitForMessageBox(ShownBox& box, DWORD timeoutMs) {
    return WaitUntil(
        [&] {
            AnswerLogin();
            std::vector<ShownBox> boxes = MessageBoxesOf(Pid());
            if (boxes.empty())
                return false;
            box = boxes.front();
            return true;
        },
        timeoutMs);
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
