// One frame window of the browser stand-in with its tool bar, address bar, page view and status
// bar, built in the shape that programs following a browser look for.
#pragma once

#include "BrowserOptions.h"

#include <windows.h>

#include <string>

class BrowserFrame {
public:
    // Registers the window classes the options need; false when one cannot be registered.
    static bool RegisterClasses(HINSTANCE instance, const BrowserOptions& options);
    // Creates, fills and shows frame number index (1-based); null on failure. The object lives
    // until its window is destroyed; liveFrames counts the open frames, and the last one to close
    // ends the message loop.
    static BrowserFrame* Create(HINSTANCE instance, const BrowserOptions& options, int index,
                                int* liveFrames);

    HWND Window() const { return m_frame; }

private:
    BrowserFrame(const BrowserOptions& options, int index, int* liveFrames);
    ~BrowserFrame();
    BrowserFrame(const BrowserFrame&) = delete;
    BrowserFrame& operator=(const BrowserFrame&) = delete;

    static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static BrowserFrame* FromWindow(HWND window);
    void Bind(HWND frame);

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CallBase(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCopyData(const COPYDATASTRUCT* data);
    LRESULT OnEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
    void OnSize();
    void OnNcDestroy();

    bool BuildChildren(HINSTANCE instance);
    HWND BuildToolBar(HINSTANCE instance);
    HWND BuildNetscapeBar(HINSTANCE instance);
    HWND AddComboBox(HWND parent, bool extended);
    void SubclassEdit(HWND edit);
    // Shows the text of the address bar (or the address given) as the page loaded: the frame's
    // title becomes the address and the title suffix.
    void Navigate(const std::string& address);

    const BrowserOptions& m_options;
    const int m_index;
    int* const m_liveFrames;
    HWND m_frame = nullptr;
    WNDPROC m_baseProc = nullptr; // the class procedure of a frame built on a system class
    HWND m_toolBar = nullptr;
    HWND m_edit = nullptr;
    WNDPROC m_editBaseProc = nullptr;
    HWND m_view = nullptr;
    HWND m_status = nullptr;
    bool m_ready = false;
    LRESULT m_syncs = 0;
    LRESULT m_navigations = 0;
};
