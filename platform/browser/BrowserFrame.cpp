#include "BrowserFrame.h"

#include "BrowserStandinProtocol.h"
#include "BrowserStandinRes.h"

#include <commctrl.h>

#include <cstring>
#include <vector>

using namespace browser_standin;

namespace {

const char kFrameProp[] = "BrowserStandin.Frame";
const char kEditProp[] = "BrowserStandin.Edit";
const char kDialogClass[] = "#32770";
const char kWorkerClass[] = "WorkerW";
const char kPageViewClass[] = "Shell DocObject View";
const char kFolderViewClass[] = "SHELLDLL_DefView";
const char kNetscapeOuterClass[] = "Afx:400000:808:10003:0:0";
const char kNetscapeInnerClass[] = "Afx:400000:809:10003:0:0";
const char kSetWindowLibrary[] = "tolvhook.dll";

constexpr int kToolBarHeight = 30;
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr UINT_PTR kCloseCommand = 100;
constexpr DWORD kMaxCommandBytes = 4096;

// Sizes the first child to fill the window: the tool bar's containers hold one child each.
LRESULT CALLBACK FillProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) {
        if (HWND child = GetWindow(window, GW_CHILD))
            MoveWindow(child, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterSimpleClass(HINSTANCE instance, const char* name, WNDPROC proc, int background) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
    wc.lpszClassName = name;
    return RegisterClassExA(&wc) != 0;
}

std::string WindowText(HWND window) {
    int length = GetWindowTextLengthA(window);
    if (length <= 0)
        return std::string();
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    int got = GetWindowTextA(window, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), got > 0 ? static_cast<size_t>(got) : 0);
}

bool IsVisibleStyle(HWND window) {
    return window && (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The text of a WM_COPYDATA command: present only when it ends within the bytes sent.
bool CommandText(const COPYDATASTRUCT* data, std::string& text) {
    if (!data || !data->lpData || data->cbData == 0 || data->cbData > kMaxCommandBytes)
        return false;
    const char* bytes = static_cast<const char*>(data->lpData);
    const void* end = std::memchr(bytes, '\0', data->cbData);
    if (!end)
        return false;
    text.assign(bytes, static_cast<const char*>(end) - bytes);
    return true;
}

bool HasFileName(const std::string& path, const char* name) {
    size_t slash = path.find_last_of("\\/");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return file.size() == std::strlen(name) && lstrcmpiA(file.c_str(), name) == 0;
}

} // namespace

bool BrowserFrame::RegisterClasses(HINSTANCE instance, const BrowserOptions& options) {
    INITCOMMONCONTROLSEX controls = {sizeof controls,
                                     ICC_BAR_CLASSES | ICC_COOL_CLASSES | ICC_USEREX_CLASSES};
    if (!InitCommonControlsEx(&controls))
        return false;
    if (options.frameClass != kDialogClass) {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = FrameProc;
        wc.hInstance = instance;
        wc.hIcon = LoadIconA(instance,
                             MAKEINTRESOURCEA(options.otherIcon ? IDI_BROWSER_OTHER : IDI_BROWSER));
        wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        wc.lpszClassName = options.frameClass.c_str();
        if (!RegisterClassExA(&wc))
            return false;
    }
    return RegisterSimpleClass(instance, kWorkerClass, FillProc, COLOR_BTNFACE) &&
           RegisterSimpleClass(instance, kPageViewClass, DefWindowProcA, COLOR_WINDOW) &&
           RegisterSimpleClass(instance, kFolderViewClass, DefWindowProcA, COLOR_WINDOW) &&
           RegisterSimpleClass(instance, kNetscapeOuterClass, FillProc, COLOR_BTNFACE) &&
           RegisterSimpleClass(instance, kNetscapeInnerClass, FillProc, COLOR_BTNFACE);
}

BrowserFrame::BrowserFrame(const BrowserOptions& options, int index, int* liveFrames)
    : m_options(options), m_index(index), m_liveFrames(liveFrames) {}

BrowserFrame::~BrowserFrame() = default;

BrowserFrame* BrowserFrame::Create(HINSTANCE instance, const BrowserOptions& options, int index,
                                   int* liveFrames) {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
    if (options.sysMenu)
        style |= WS_SYSMENU;
    if (options.thickFrame)
        style |= WS_THICKFRAME;
    HMENU menu = nullptr;
    if (options.menu) {
        menu = CreateMenu();
        HMENU file = CreatePopupMenu();
        AppendMenuA(file, MF_STRING, kCloseCommand, "&Close");
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    }
    const int offset = 30 * (index - 1);
    const int left = (options.left >= 0 ? options.left : 40) + offset;
    const int top = (options.top >= 0 ? options.top : 40) + offset;
    auto* frame = new BrowserFrame(options, index, liveFrames);
    HWND window = CreateWindowExA(0, options.frameClass.c_str(), kInitialTitle, style, left, top,
                                  kFrameWidth, kFrameHeight, nullptr, menu, instance, frame);
    if (!window) {
        delete frame;
        if (menu)
            DestroyMenu(menu);
        return nullptr;
    }
    if (options.frameClass == kDialogClass) {
        // A frame on the system's dialog class: bound and subclassed once it exists.
        frame->Bind(window);
        frame->m_baseProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameProc)));
    }
    ++*liveFrames;
    if (!frame->BuildChildren(instance)) {
        DestroyWindow(window); // deletes the object
        return nullptr;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    if (options.navigateAtStart)
        frame->Navigate(options.startUrl);
    frame->m_ready = true;
    return frame;
}

void BrowserFrame::Bind(HWND frame) {
    m_frame = frame;
    SetPropA(frame, kFrameProp, this);
}

BrowserFrame* BrowserFrame::FromWindow(HWND window) {
    return static_cast<BrowserFrame*>(GetPropA(window, kFrameProp));
}

LRESULT CALLBACK BrowserFrame::FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    BrowserFrame* frame = FromWindow(window);
    if (!frame && message == WM_NCCREATE) {
        frame =
            static_cast<BrowserFrame*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (frame)
            frame->Bind(window);
    }
    if (!frame)
        return DefWindowProcA(window, message, wParam, lParam);
    try {
        return frame->OnMessage(message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

LRESULT BrowserFrame::CallBase(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_baseProc)
        return CallWindowProcA(m_baseProc, m_frame, message, wParam, lParam);
    return DefWindowProcA(m_frame, message, wParam, lParam);
}

LRESULT BrowserFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        OnSize();
        return CallBase(message, wParam, lParam);
    case WM_COMMAND:
        if (LOWORD(wParam) == kCloseCommand && lParam == 0) {
            DestroyWindow(m_frame);
            return 0;
        }
        break;
    case WM_CLOSE:
        if (!m_options.keepOnClose)
            DestroyWindow(m_frame);
        return 0;
    case WM_DESTROY:
        if (--*m_liveFrames == 0)
            PostQuitMessage(0);
        break;
    case WM_NCDESTROY:
        OnNcDestroy();
        return 0;
    case WM_COPYDATA:
        return OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case KBS_SYNC:
        ++m_syncs;
        return 0;
    case KBS_GET_SYNC_COUNT:
        return m_syncs;
    case KBS_GET_FRAME_INDEX:
        return m_ready ? m_index : 0;
    case KBS_GET_ADDRESS_EDIT:
        return reinterpret_cast<LRESULT>(m_edit);
    case KBS_GET_NAVIGATIONS:
        return m_navigations;
    default:
        break;
    }
    return CallBase(message, wParam, lParam);
}

void BrowserFrame::OnNcDestroy() {
    HWND frame = m_frame;
    CallBase(WM_NCDESTROY, 0, 0);
    RemovePropA(frame, kFrameProp);
    delete this;
}

LRESULT BrowserFrame::OnCopyData(const COPYDATASTRUCT* data) {
    std::string text;
    if (!CommandText(data, text))
        return 0;
    switch (data->dwData) {
    case KBS_CMD_MODULE_LOADED:
        return GetModuleHandleA(text.c_str()) != nullptr;
    case KBS_CMD_CALL_SET_WINDOW: {
        // Only the launch hook library: this command must not load arbitrary code.
        if (!HasFileName(text, kSetWindowLibrary))
            return 0;
        HMODULE library = LoadLibraryA(text.c_str()); // stays loaded, as a hook library does
        using SetWindowFn = int(WINAPI*)(HWND);
        auto setWindow = library ? reinterpret_cast<SetWindowFn>(reinterpret_cast<void*>(
                                       GetProcAddress(library, "SetWindow")))
                                 : nullptr;
        if (!setWindow)
            return 0;
        setWindow(m_frame);
        return 1;
    }
    default:
        return 0;
    }
}

void BrowserFrame::OnSize() {
    RECT client;
    GetClientRect(m_frame, &client);
    const int width = client.right;
    int top = 0;
    int bottom = client.bottom;
    if (IsVisibleStyle(m_toolBar)) {
        MoveWindow(m_toolBar, 0, 0, width, kToolBarHeight, TRUE);
        top = kToolBarHeight;
    }
    if (m_status) {
        SendMessageA(m_status, WM_SIZE, 0, 0);
        if (IsVisibleStyle(m_status)) {
            RECT status;
            GetWindowRect(m_status, &status);
            bottom -= status.bottom - status.top;
        }
    }
    if (m_view)
        MoveWindow(m_view, 0, top, width, bottom > top ? bottom - top : 0, TRUE);
}

bool BrowserFrame::BuildChildren(HINSTANCE instance) {
    const DWORD barVisible = m_options.hideBars ? 0 : WS_VISIBLE;
    m_toolBar = m_options.addressBar == AddressBarKind::Netscape ? BuildNetscapeBar(instance)
                                                                 : BuildToolBar(instance);
    if (!m_toolBar)
        return false;
    m_view =
        CreateWindowExA(0, m_options.folderView ? kFolderViewClass : kPageViewClass, "",
                        WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_frame, nullptr, instance, nullptr);
    if (!m_view)
        return false;
    if (m_options.statusBar) {
        m_status = CreateWindowExA(0, STATUSCLASSNAMEA, "Done", WS_CHILD | barVisible, 0, 0, 0, 0,
                                   m_frame, nullptr, instance, nullptr);
        if (!m_status)
            return false;
    }
    // From the top of the z-order: the tool bar, then the page; a folder view lies above both.
    SetWindowPos(m_toolBar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (m_options.folderView)
        SetWindowPos(m_view, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    OnSize();
    return true;
}

HWND BrowserFrame::BuildToolBar(HINSTANCE instance) {
    const DWORD barVisible = m_options.hideBars ? 0 : WS_VISIBLE;
    HWND worker =
        CreateWindowExA(0, kWorkerClass, "", WS_CHILD | WS_CLIPCHILDREN | barVisible, 0, 0,
                        kFrameWidth, kToolBarHeight, m_frame, nullptr, instance, nullptr);
    if (!worker)
        return nullptr;
    HWND rebar = CreateWindowExA(
        WS_EX_TOOLWINDOW, REBARCLASSNAMEA, "",
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CCS_NODIVIDER | CCS_NORESIZE, 0,
        0, kFrameWidth, kToolBarHeight, worker, nullptr, instance, nullptr);
    if (!rebar)
        return nullptr;
    if (m_options.addressBar == AddressBarKind::None)
        return worker;
    HWND combo = AddComboBox(rebar, m_options.addressBar == AddressBarKind::ComboBoxEx);
    if (!combo)
        return nullptr;
    REBARBANDINFOA band = {};
    band.cbSize = REBARBANDINFOA_V3_SIZE;
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_SIZE;
    band.fStyle = RBBS_CHILDEDGE;
    band.hwndChild = combo;
    band.cxMinChild = 100;
    band.cyMinChild = 22;
    band.cx = kFrameWidth - 20;
    SendMessageA(rebar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
    return worker;
}

HWND BrowserFrame::BuildNetscapeBar(HINSTANCE instance) {
    const DWORD barVisible = m_options.hideBars ? 0 : WS_VISIBLE;
    HWND outer =
        CreateWindowExA(0, kNetscapeOuterClass, "", WS_CHILD | WS_CLIPCHILDREN | barVisible, 0, 0,
                        kFrameWidth, kToolBarHeight, m_frame, nullptr, instance, nullptr);
    HWND inner = outer ? CreateWindowExA(0, kNetscapeInnerClass, "",
                                         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kFrameWidth,
                                         kToolBarHeight, outer, nullptr, instance, nullptr)
                       : nullptr;
    HWND dialog =
        inner ? CreateWindowExA(0, kDialogClass, "", WS_CHILD | WS_VISIBLE, 0, 0, kFrameWidth,
                                kToolBarHeight, inner, nullptr, instance, nullptr)
              : nullptr;
    if (!dialog)
        return nullptr;
    if (!AddComboBox(dialog, false))
        return nullptr;
    return outer;
}

HWND BrowserFrame::AddComboBox(HWND parent, bool extended) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(m_frame, GWLP_HINSTANCE));
    HWND combo = CreateWindowExA(0, extended ? WC_COMBOBOXEXA : "ComboBox", "",
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN |
                                     (extended ? 0 : CBS_AUTOHSCROLL),
                                 2, 2, kFrameWidth - 40, 200, parent, nullptr, instance, nullptr);
    if (!combo)
        return nullptr;
    HWND edit = extended ? reinterpret_cast<HWND>(SendMessageA(combo, CBEM_GETEDITCONTROL, 0, 0))
                         : GetWindow(combo, GW_CHILD);
    if (!edit)
        return nullptr;
    SubclassEdit(edit);
    return combo;
}

void BrowserFrame::SubclassEdit(HWND edit) {
    m_edit = edit;
    SetPropA(edit, kEditProp, this);
    m_editBaseProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
}

LRESULT CALLBACK BrowserFrame::EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* frame = static_cast<BrowserFrame*>(GetPropA(window, kEditProp));
    if (!frame)
        return DefWindowProcA(window, message, wParam, lParam);
    try {
        return frame->OnEditMessage(window, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

LRESULT BrowserFrame::OnEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC base = m_editBaseProc;
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            Navigate(WindowText(edit));
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == '\r')
            return 0; // handled at the key press; no beep
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
        RemovePropA(edit, kEditProp);
        m_edit = nullptr;
        break;
    default:
        break;
    }
    return CallWindowProcA(base, edit, message, wParam, lParam);
}

void BrowserFrame::Navigate(const std::string& address) {
    if (m_edit && WindowText(m_edit) != address)
        SetWindowTextA(m_edit, address.c_str());
    ++m_navigations;
    const std::string title = address + kTitleSuffix;
    SetWindowTextA(m_frame, title.c_str());
}
