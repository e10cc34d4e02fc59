// The desktop as the bar reads it, on windows of this process: which frames are browsers,
// where a browser's address bar is, class icons against a program's first icon, and the
// version resources of files.
#include "BrowserDriver.h"
#include "ZCLiveBrowserDesktop.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Desktop = ZCLiveBrowserDesktop;

// A window class of this test with the icon given, removed again with its windows.
class TestClass {
public:
    TestClass(const char* name, HICON icon) : m_name(name), m_icon(icon) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hIcon = icon;
        wc.lpszClassName = name;
        m_registered = RegisterClassA(&wc) != 0;
    }
    ~TestClass() {
        UnregisterClassA(m_name, GetModuleHandleA(nullptr));
        if (m_icon)
            DestroyIcon(m_icon);
    }
    bool Registered() const { return m_registered; }

private:
    const char* m_name;
    HICON m_icon;
    bool m_registered = false;
};

struct WindowDeleter {
    void operator()(HWND window) const { DestroyWindow(window); }
};
using Window = std::unique_ptr<HWND__, WindowDeleter>;

Window MakeFrame(const char* className, DWORD style, bool menu) {
    HMENU bar = menu ? CreateMenu() : nullptr;
    if (bar)
        AppendMenuA(bar, MF_STRING, 1, "&File");
    return Window(CreateWindowExA(0, className, "Browser", style, 10, 10, 400, 300, nullptr, bar,
                                  GetModuleHandleA(nullptr), nullptr));
}

HWND MakeChild(const char* className, const char* title, HWND parent, DWORD style = 0) {
    return CreateWindowExA(0, className, title, WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 100,
                           parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

ZCWindowId Id(HWND window) {
    return Desktop::ToId(window);
}

TEST(BrowserDesktop, ExplorerFramesAreToldByTheirClassAndFrame) {
    TestClass explorer("IEFrame", nullptr);
    ASSERT_TRUE(explorer.Registered());
    const struct {
        const char* name;
        DWORD style;
        bool menu;
        bool explorer, anyFrame;
    } cases[] = {
        {"a frame", WS_OVERLAPPEDWINDOW, true, true, true},
        {"without a menu bar", WS_OVERLAPPEDWINDOW, false, false, false},
        {"without a sizing frame", WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME, true, false, true},
        {"without a system menu", WS_OVERLAPPEDWINDOW & ~WS_SYSMENU, true, false, false},
    };
    Desktop desktop;
    for (const auto& c : cases) {
        Window frame = MakeFrame("IEFrame", c.style, c.menu);
        ASSERT_TRUE(frame) << c.name;
        EXPECT_EQ(IsExplorerFrame(desktop, Id(frame.get()), false, false), c.explorer) << c.name;
        EXPECT_EQ(IsExplorerFrame(desktop, Id(frame.get()), true, false), c.anyFrame) << c.name;
        EXPECT_FALSE(IsNetscapeFrame(desktop, Id(frame.get()))) << c.name;
    }
    Window frame = MakeFrame("IEFrame", WS_OVERLAPPEDWINDOW, true);
    const std::vector<ZCWindowId> windows = desktop.TopLevelWindows();
    EXPECT_NE(std::find(windows.begin(), windows.end(), Id(frame.get())), windows.end());
}

TEST(BrowserDesktop, TheAddressEditIsNeverOneOfTheBars) {
    TestClass explorer("IEFrame", nullptr);
    Window frame = MakeFrame("IEFrame", WS_OVERLAPPEDWINDOW, true);
    ASSERT_TRUE(frame);
    HWND combo = MakeChild("ComboBox", "", frame.get(), CBS_DROPDOWN);
    HWND edit = GetWindow(combo, GW_CHILD);
    ASSERT_TRUE(edit);
    // The bar's window, last in the z-order, with an edit of its own.
    HWND bar = MakeChild("Static", kZCWebSearchBarTitle, frame.get());
    HWND barEdit = MakeChild("Edit", "", bar);
    SetWindowPos(bar, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Desktop desktop;
    EXPECT_TRUE(IsInsideWebSearchWindow(desktop, Id(barEdit)));
    EXPECT_FALSE(IsInsideWebSearchWindow(desktop, Id(edit)));
    EXPECT_EQ(FindBrowserAddressEdit(desktop, Id(frame.get())), Id(edit));
}

TEST(BrowserDesktop, ClassIconsAreComparedWithTheProgramsFirstIcon) {
    const std::string program = kivtest::BrowserPath("netscape");
    HINSTANCE self = GetModuleHandleA(nullptr);
    const struct {
        const char* className;
        HICON icon;
        bool alike;
    } cases[] = {
        {"KivIconFirst", ExtractIconA(self, program.c_str(), 0), true},
        {"KivIconSecond", ExtractIconA(self, program.c_str(), 1), false},
        {"KivIconNone", nullptr, false},
    };
    Desktop desktop;
    for (const auto& c : cases) {
        TestClass windowClass(c.className, c.icon);
        Window frame = MakeFrame(c.className, WS_OVERLAPPEDWINDOW, true);
        ASSERT_TRUE(frame) << c.className;
        EXPECT_EQ(desktop.ClassIconIsFirstIconOf(Id(frame.get()), program), c.alike) << c.className;
        char test[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, test, sizeof test);
        EXPECT_FALSE(desktop.ClassIconIsFirstIconOf(Id(frame.get()), test))
            << c.className << ": a program without icons";
    }
}

TEST(BrowserDesktop, FileVersionsAndDescriptionsComeFromTheVersionResource) {
    char folder[MAX_PATH] = "";
    GetWindowsDirectoryA(folder, sizeof folder);
    const std::string shell = std::string(folder) + "\\Explorer.exe";
    std::string version;
    ASSERT_TRUE(GetFileVersionText(shell, version, nullptr));
    EXPECT_EQ(version, Desktop().ShellVersion());
    int parts[4] = {};
    EXPECT_EQ(
        std::sscanf(version.c_str(), "%d.%d.%d.%d", &parts[0], &parts[1], &parts[2], &parts[3]), 4)
        << version;

    DWORD handle = 0;
    std::vector<char> data(GetFileVersionInfoSizeA(shell.c_str(), &handle));
    WORD* translation = nullptr;
    UINT size = 0;
    ASSERT_TRUE(GetFileVersionInfoA(shell.c_str(), 0, data.size(), data.data()) &&
                VerQueryValueA(data.data(), "\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &size) &&
                size >= 4);
    char code[16];
    std::snprintf(code, sizeof code, "%04x%04x", translation[0], translation[1]);
    std::string language = code;
    ASSERT_TRUE(GetFileVersionText(shell, version, &language));
    EXPECT_NE(language, "Unknown");
    EXPECT_FALSE(language.empty());
    EXPECT_EQ(language.find('\0'), std::string::npos);
    language = "00000000";
    ASSERT_TRUE(GetFileVersionText(shell, version, &language));
    EXPECT_EQ(language, "Unknown");

    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, sizeof self);
    EXPECT_FALSE(GetFileVersionText(self, version, nullptr)) << "no version resource";
}

} // namespace
