#include "TestBrowserWindow.h"

#include <commctrl.h>

namespace {

const char kEditProp[] = "TestBrowserWindow";
const char kNetscapeOuter[] = "Afx:400000:808:10003:0:0";
const char kNetscapeInner[] = "Afx:400000:809:10003:0:0";

HINSTANCE Instance() {
    return GetModuleHandleA(nullptr);
}

// The window classes the shapes need, registered once in this process.
void RegisterClassOnce(const std::string& name) {
    WNDCLASSA type = {};
    if (GetClassInfoA(Instance(), name.c_str(), &type))
        return;
    type.lpfnWndProc = DefWindowProcA;
    type.hInstance = Instance();
    type.lpszClassName = name.c_str();
    RegisterClassA(&type);
}

HWND Child(const char* className, HWND parent, bool visible, DWORD style = 0) {
    return CreateWindowExA(0, className, "", WS_CHILD | (visible ? WS_VISIBLE : 0) | style, 0, 0,
                           600, 30, parent, nullptr, Instance(), nullptr);
}

} // namespace

TestBrowserWindow::TestBrowserWindow(const TestBrowserOptions& options) : m_options(options) {
    INITCOMMONCONTROLSEX controls = {sizeof controls,
                                     ICC_BAR_CLASSES | ICC_COOL_CLASSES | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&controls);
    for (const std::string& name :
         {options.frameClass, std::string("WorkerW"), std::string("SHELLDLL_DefView"),
          std::string("Shell DocObject View"), std::string(kNetscapeOuter),
          std::string(kNetscapeInner)}) {
        if (name != "#32770")
            RegisterClassOnce(name);
    }
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    if (options.thickFrame)
        style |= WS_THICKFRAME;
    HMENU menu = nullptr;
    if (options.menu) {
        menu = CreateMenu();
        AppendMenuA(menu, MF_STRING, 100, "&File");
    }
    m_frame = CreateWindowExA(0, options.frameClass.c_str(), "Test browser", style, 20, 20, 640,
                              400, nullptr, menu, Instance(), nullptr);
    if (!m_frame)
        return;
    const bool barVisible = !options.hideBars;
    if (options.statusBar)
        Child(STATUSCLASSNAMEA, m_frame, barVisible);
    Child("Shell DocObject View", m_frame, true);
    if (options.bar == TestBar::Netscape) {
        HWND outer = Child(kNetscapeOuter, m_frame, barVisible);
        HWND inner = Child(kNetscapeInner, outer, true);
        AddComboBox(Child("#32770", inner, true), false);
    } else {
        HWND worker = Child("WorkerW", m_frame, barVisible);
        HWND rebar = Child(REBARCLASSNAMEA, worker, true, CCS_NORESIZE);
        if (options.bar != TestBar::None)
            AddComboBox(rebar, options.bar == TestBar::ComboBoxEx);
    }
    if (options.folderView)
        Child("SHELLDLL_DefView", m_frame, true);
    // Created last is lowest in the z-order: the bars go on top, then the folder view over them.
    HWND top = GetWindow(m_frame, GW_CHILD);
    for (HWND child = top; child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = "";
        GetClassNameA(child, name, sizeof name);
        std::string className = name;
        if (className == "WorkerW" || className == kNetscapeOuter)
            SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (options.folderView) {
        HWND folder = FindWindowExA(m_frame, nullptr, "SHELLDLL_DefView", nullptr);
        SetWindowPos(folder, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    ShowWindow(m_frame, SW_SHOWNOACTIVATE);
}

TestBrowserWindow::~TestBrowserWindow() {
    Close();
}

void TestBrowserWindow::Close() {
    if (m_frame && IsWindow(m_frame))
        DestroyWindow(m_frame);
    m_frame = nullptr;
}

HWND TestBrowserWindow::AddComboBox(HWND parent, bool extended) {
    HWND combo =
        CreateWindowExA(0, extended ? WC_COMBOBOXEXA : "ComboBox", "",
                        WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | (extended ? 0 : CBS_AUTOHSCROLL), 0,
                        0, 500, 200, parent, nullptr, Instance(), nullptr);
    if (!combo)
        return nullptr;
    m_edit = extended ? reinterpret_cast<HWND>(SendMessageA(combo, CBEM_GETEDITCONTROL, 0, 0))
                      : GetWindow(combo, GW_CHILD);
    if (m_edit) {
        SetPropA(m_edit, kEditProp, this);
        m_editBase = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
    }
    return combo;
}

LRESULT CALLBACK TestBrowserWindow::EditProc(HWND edit, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    auto* self = static_cast<TestBrowserWindow*>(GetPropA(edit, kEditProp));
    if (!self)
        return DefWindowProcA(edit, message, wParam, lParam);
    WNDPROC base = self->m_editBase;
    if (message == WM_KEYDOWN || message == WM_KEYUP) {
        try {
            self->m_keys.push_back({message, wParam, lParam});
        } catch (...) {
        }
    } else if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
        RemovePropA(edit, kEditProp);
        self->m_edit = nullptr;
    }
    return CallWindowProcA(base, edit, message, wParam, lParam);
}

std::string TestBrowserWindow::EditText() const {
    char text[1024] = "";
    if (m_edit)
        SendMessageA(m_edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

void TestBrowserWindow::SetEditText(const std::string& text) const {
    if (m_edit)
        SendMessageA(m_edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
