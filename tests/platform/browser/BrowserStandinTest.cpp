// The browser stand-in gives programs that follow browsers the windows they look for.
#include "BrowserDriver.h"
#include "BrowserStandinProtocol.h"

#include <gtest/gtest.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cctype>
#include <string>

using namespace kivtest;
using namespace browser_standin;

namespace {

std::string ClassOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window) {
    char text[1024] = {};
    SendWithTimeout(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The children of a window from the top of the z-order: class, "+" when it has WS_VISIBLE, and
// its own children in braces.
std::string DescribeChildren(HWND window) {
    std::string text;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!text.empty())
            text += ",";
        text += ClassOf(child);
        text += (GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) ? "+" : "-";
        std::string inner = DescribeChildren(child);
        if (!inner.empty())
            text += "{" + inner + "}";
    }
    return text;
}

// The frame's class and the styles a browser frame is recognised by.
std::string DescribeFrame(HWND frame) {
    LONG style = GetWindowLongA(frame, GWL_STYLE);
    std::string text = ClassOf(frame);
    if (GetMenu(frame))
        text += " menu";
    if (style & WS_THICKFRAME)
        text += " thickframe";
    if (style & WS_SYSMENU)
        text += " sysmenu";
    return text;
}

const std::string kIEBar = "WorkerW+{ReBarWindow32+{ComboBoxEx32+{ComboBox+{Edit+}}}}";
const std::string kPage = "Shell DocObject View+";
const std::string kStatus = "msctls_statusbar32+";

struct ShapeCase {
    const char* options;
    std::string frame;
    std::string children;
};

TEST(BrowserStandin, BuildsTheShapeEachOptionAsksFor) {
    const ShapeCase cases[] = {
        {"", "IEFrame menu thickframe sysmenu", kIEBar + "," + kPage + "," + kStatus},
        {"--bar combo", "IEFrame menu thickframe sysmenu",
         "WorkerW+{ReBarWindow32+{ComboBox+{Edit+}}}," + kPage + "," + kStatus},
        {"--bar netscape", "IEFrame menu thickframe sysmenu",
         "Afx:400000:808:10003:0:0+{Afx:400000:809:10003:0:0+{#32770+{ComboBox+{Edit+}}}}," +
             kPage + "," + kStatus},
        {"--no-address", "IEFrame menu thickframe sysmenu",
         "WorkerW+{ReBarWindow32+}," + kPage + "," + kStatus},
        {"--class CabinetWClass --folder", "CabinetWClass menu thickframe sysmenu",
         "SHELLDLL_DefView+," + kIEBar + "," + kStatus},
        {"--hide-bars", "IEFrame menu thickframe sysmenu",
         "WorkerW-{ReBarWindow32+{ComboBoxEx32+{ComboBox+{Edit+}}}}," + kPage +
             ",msctls_statusbar32-"},
        {"--no-status", "IEFrame menu thickframe sysmenu", kIEBar + "," + kPage},
        {"--class ExploreWClass --no-menu", "ExploreWClass thickframe sysmenu",
         kIEBar + "," + kPage + "," + kStatus},
        {"--no-thickframe --no-sysmenu", "IEFrame menu", kIEBar + "," + kPage + "," + kStatus},
        {"--class aHiddenFrameClass", "aHiddenFrameClass menu thickframe sysmenu",
         kIEBar + "," + kPage + "," + kStatus},
        {"--class #32770", "#32770 menu thickframe sysmenu", kIEBar + "," + kPage + "," + kStatus},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(std::string("options: ") + c.options);
        BrowserProcess browser;
        ASSERT_TRUE(browser.Open("iexplore", c.options));
        HWND frame = browser.Frame();
        EXPECT_EQ(DescribeFrame(frame), c.frame);
        EXPECT_EQ(DescribeChildren(frame), c.children);
        HWND edit = browser.AddressEdit();
        if (c.children.find("Edit") != std::string::npos) {
            ASSERT_TRUE(edit);
            EXPECT_EQ(ClassOf(edit), "Edit");
            EXPECT_EQ(ClassOf(GetParent(edit)), "ComboBox");
            EXPECT_EQ(GetWindow(GetParent(edit), GW_CHILD), edit) << "the edit is the top child";
        } else {
            EXPECT_FALSE(edit);
        }
    }
}

TEST(BrowserStandin, EveryFrameOfAProcessIsComplete) {
    BrowserProcess browser;
    ASSERT_TRUE(browser.Open("iexplore", "--frames 3", 3));
    for (int index = 1; index <= 3; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(DescribeChildren(browser.Frame(index)), kIEBar + "," + kPage + "," + kStatus);
        EXPECT_TRUE(browser.AddressEdit(index));
    }
}

TEST(BrowserStandin, EnterInTheAddressBarNavigates) {
    BrowserProcess browser;
    ASSERT_TRUE(browser.Open("iexplore", "--url http://start.example/"));
    HWND frame = browser.Frame();
    HWND edit = browser.AddressEdit();
    EXPECT_EQ(TextOf(frame), std::string("http://start.example/") + kTitleSuffix);
    EXPECT_EQ(TextOf(edit), "http://start.example/");
    EXPECT_EQ(SendWithTimeout(frame, KBS_GET_NAVIGATIONS, 0, 0), 1);

    // As the hub does it: the text into the edit, then the Enter key posted.
    SendWithTimeout(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("http://typed.example/path"));
    EXPECT_EQ(SendWithTimeout(frame, KBS_GET_NAVIGATIONS, 0, 0), 1) << "typing alone navigates";
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0x1C0001);
    PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC01C0001);
    ASSERT_TRUE(browser.Sync());
    EXPECT_EQ(TextOf(frame), std::string("http://typed.example/path") + kTitleSuffix);
    EXPECT_EQ(TextOf(edit), "http://typed.example/path");
    EXPECT_EQ(SendWithTimeout(frame, KBS_GET_NAVIGATIONS, 0, 0), 2);
}

TEST(BrowserStandin, WithoutAStartAddressTheTitleStays) {
    BrowserProcess browser;
    ASSERT_TRUE(browser.Open("iexplore", "--no-navigate"));
    EXPECT_EQ(TextOf(browser.Frame()), kInitialTitle);
    EXPECT_EQ(SendWithTimeout(browser.Frame(), KBS_GET_NAVIGATIONS, 0, 0), 0);
}

TEST(BrowserStandin, CloseEndsTheLastFrameUnlessKept) {
    {
        BrowserProcess kept;
        ASSERT_TRUE(kept.Open("iexplore", "--keep-on-close"));
        HWND frame = kept.Frame();
        PostMessageA(frame, WM_CLOSE, 0, 0);
        ASSERT_TRUE(kept.Sync());
        EXPECT_TRUE(IsWindow(frame));
    }
    BrowserProcess closing;
    ASSERT_TRUE(closing.Open("iexplore", "--frames 2", 2));
    HWND first = closing.Frame(1);
    HWND second = closing.Frame(2);
    PostMessageA(first, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(first); }));
    EXPECT_TRUE(closing.Running());
    PostMessageA(second, WM_CLOSE, 0, 0);
    EXPECT_EQ(closing.WaitExit(), 0);
}

// Two browsers side by side, each where its command line put it.
TEST(BrowserStandin, AFrameOpensWhereItIsPut) {
    BrowserProcess browser;
    ASSERT_TRUE(browser.Open("iexplore", "--at 300,120"));
    RECT rect = {};
    ASSERT_TRUE(GetWindowRect(browser.Frame(), &rect));
    EXPECT_EQ(rect.left, 300);
    EXPECT_EQ(rect.top, 120);
}

TEST(BrowserStandin, RefusesABadCommandLine) {
    const char* cases[] = {"--frames 0", "--frames 21", "--bar tabs", "--icon blue", "--class",
                           "--unknown",  "--at 10",     "--at -1,5",  "--at 1,2,3"};
    for (const char* options : cases) {
        SCOPED_TRACE(options);
        ChildProcess browser;
        ASSERT_TRUE(browser.Start(BrowserPath("iexplore"), options));
        EXPECT_EQ(browser.WaitExit(), 2);
    }
}

TEST(BrowserStandin, CommandsCheckTheirText) {
    BrowserProcess browser;
    ASSERT_TRUE(browser.Open("iexplore"));
    EXPECT_TRUE(browser.ModuleLoaded("user32.dll"));
    EXPECT_FALSE(browser.ModuleLoaded("nosuchmodule.dll"));
    // Only the launch hook library may be loaded by command.
    EXPECT_EQ(browser.Command(KBS_CMD_CALL_SET_WINDOW, "C:\\windows\\system32\\user32.dll"), 0);
    // A text that does not end within the bytes sent is refused.
    char unterminated[4] = {'u', 's', 'e', 'r'};
    COPYDATASTRUCT data = {KBS_CMD_MODULE_LOADED, sizeof unterminated, unterminated};
    EXPECT_EQ(SendWithTimeout(browser.Frame(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 0);
    EXPECT_TRUE(browser.Running());
}

// What a program that lists another process's modules finds: the first module, through the
// process-status library, and every module through a tool-help snapshot, name the browser.
TEST(BrowserStandin, ModuleListsNameTheBrowser) {
    for (const char* name : {"iexplore", "explorer", "netscape"}) {
        SCOPED_TRACE(name);
        BrowserProcess browser;
        ASSERT_TRUE(browser.Open(name));
        const std::string expected = Lower(std::string("\\browsers\\") + name + ".exe");

        HANDLE process =
            OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, browser.Pid());
        ASSERT_TRUE(process);
        HMODULE first = nullptr;
        DWORD needed = 0;
        char path[MAX_PATH] = {};
        ASSERT_TRUE(EnumProcessModules(process, &first, sizeof first, &needed));
        ASSERT_GT(GetModuleFileNameExA(process, first, path, MAX_PATH), 0u);
        CloseHandle(process);
        EXPECT_NE(Lower(path).find(expected), std::string::npos) << path;

        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, browser.Pid());
        ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
        MODULEENTRY32 module = {};
        module.dwSize = sizeof module;
        bool found = false;
        for (BOOL more = Module32First(snapshot, &module); more;
             more = Module32Next(snapshot, &module))
            found = found || Lower(module.szExePath).find(expected) != std::string::npos;
        CloseHandle(snapshot);
        EXPECT_TRUE(found);
    }
}

} // namespace
