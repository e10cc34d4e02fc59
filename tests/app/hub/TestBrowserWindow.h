// A browser frame window of the test's own, with the child windows the program looks for (an
// Explorer tool bar or a Netscape bar around a combo box and its edit, a status bar, a page or
// folder view), and an edit that writes down the keys it gets.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

enum class TestBar { ComboBoxEx, ComboBox, Netscape, None };

struct TestBrowserOptions {
    std::string frameClass = "IEFrame";
    bool menu = true;
    bool thickFrame = true;
    bool folderView = false; // a "SHELLDLL_DefView" on top of the children
    bool hideBars = false;   // tool bar and status bar hidden
    bool statusBar = true;
    TestBar bar = TestBar::ComboBoxEx;
};

class TestBrowserWindow {
public:
    struct Key {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    explicit TestBrowserWindow(const TestBrowserOptions& options = TestBrowserOptions());
    ~TestBrowserWindow();
    TestBrowserWindow(const TestBrowserWindow&) = delete;
    TestBrowserWindow& operator=(const TestBrowserWindow&) = delete;

    bool Ok() const { return m_frame && (m_edit || m_options.bar == TestBar::None); }
    HWND Frame() const { return m_frame; }
    HWND Edit() const { return m_edit; }
    std::string EditText() const;
    void SetEditText(const std::string& text) const;
    // WM_KEYDOWN and WM_KEYUP that reached the edit.
    const std::vector<Key>& Keys() const { return m_keys; }
    // Destroys the frame now.
    void Close();

private:
    HWND AddComboBox(HWND parent, bool extended);
    static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

    TestBrowserOptions m_options;
    HWND m_frame = nullptr;
    HWND m_edit = nullptr;
    WNDPROC m_editBase = nullptr;
    std::vector<Key> m_keys;
};
