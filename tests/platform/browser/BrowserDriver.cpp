#include "BrowserDriver.h"

#include "BrowserStandinProtocol.h"

#include <algorithm>
#include <utility>

using namespace browser_standin;

namespace kivtest {

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount() - start >= timeoutMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

std::string ProgramDir() {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path, length < MAX_PATH ? length : 0);
    size_t slash = dir.find_last_of('\\');
    return slash == std::string::npos ? std::string(".") : dir.substr(0, slash);
}

std::string BrowserPath(const std::string& name) {
    return ProgramDir() + "\\browsers\\" + name + ".exe";
}

LRESULT SendWithTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 10000, &result))
        return 0;
    return static_cast<LRESULT>(result);
}

bool ChildProcess::Start(const std::string& program, const std::string& arguments) {
    Stop();
    std::string commandLine = "\"" + program + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    return CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &m_info) != 0;
}

bool ChildProcess::Running() const {
    return m_info.hProcess && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

long ChildProcess::WaitExit(DWORD timeoutMs) {
    if (!m_info.hProcess)
        return -1;
    bool ended = WaitUntil(
        [this] { return WaitForSingleObject(m_info.hProcess, 0) == WAIT_OBJECT_0; }, timeoutMs);
    DWORD code = 0;
    if (!ended || !GetExitCodeProcess(m_info.hProcess, &code))
        return -1;
    return static_cast<long>(code);
}

void ChildProcess::Stop() {
    if (!m_info.hProcess)
        return;
    if (Running()) {
        PostThreadMessageA(m_info.dwThreadId, WM_QUIT, 0, 0);
        if (WaitExit(10000) < 0)
            TerminateProcess(m_info.hProcess, 1);
        WaitForSingleObject(m_info.hProcess, 5000);
    }
    CloseHandle(m_info.hThread);
    CloseHandle(m_info.hProcess);
    m_info = {};
}

bool BrowserProcess::Open(const std::string& name, const std::string& options, int frames) {
    if (!Start(BrowserPath(name), options))
        return false;
    WaitForInputIdle(Handle(), 10000);
    return WaitUntil([&] { return static_cast<int>(Frames().size()) == frames || !Running(); }) &&
           Running();
}

namespace {

struct FrameSearch {
    DWORD pid;
    std::vector<std::pair<LRESULT, HWND>> found;
};

BOOL CALLBACK CollectFrame(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<FrameSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && !(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) {
        LRESULT index = SendWithTimeout(window, KBS_GET_FRAME_INDEX, 0, 0);
        if (index > 0)
            search->found.emplace_back(index, window);
    }
    return TRUE;
}

} // namespace

std::vector<HWND> BrowserProcess::Frames() const {
    FrameSearch search{Pid(), {}};
    EnumWindows(CollectFrame, reinterpret_cast<LPARAM>(&search));
    std::sort(search.found.begin(), search.found.end());
    std::vector<HWND> frames;
    for (const auto& entry : search.found)
        frames.push_back(entry.second);
    return frames;
}

HWND BrowserProcess::Frame(int index) const {
    std::vector<HWND> frames = Frames();
    return index >= 1 && index <= static_cast<int>(frames.size()) ? frames[index - 1] : nullptr;
}

HWND BrowserProcess::AddressEdit(int index) const {
    HWND frame = Frame(index);
    return frame ? reinterpret_cast<HWND>(SendWithTimeout(frame, KBS_GET_ADDRESS_EDIT, 0, 0))
                 : nullptr;
}

bool BrowserProcess::Sync(int index) const {
    return Sync(Frame(index));
}

bool BrowserProcess::Sync(HWND frame) {
    if (!frame)
        return false;
    LRESULT before = SendWithTimeout(frame, KBS_GET_SYNC_COUNT, 0, 0);
    if (!PostMessageA(frame, KBS_SYNC, 0, 0))
        return false;
    return WaitUntil([&] { return SendWithTimeout(frame, KBS_GET_SYNC_COUNT, 0, 0) > before; });
}

LRESULT BrowserProcess::Command(ULONG_PTR command, const std::string& text, int index) const {
    HWND frame = Frame(index);
    if (!frame)
        return 0;
    COPYDATASTRUCT data = {command, static_cast<DWORD>(text.size() + 1),
                           const_cast<char*>(text.c_str())};
    return SendWithTimeout(frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

bool BrowserProcess::ModuleLoaded(const std::string& module, int index) const {
    return Command(KBS_CMD_MODULE_LOADED, module, index) == 1;
}

} // namespace kivtest
