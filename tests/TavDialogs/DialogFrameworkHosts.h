// What the dialog framework's tests build on: a tabbed, resizable dialog with two pages that
// record the page protocol, an owner window, and pumping with a deadline.
#pragma once

#include "DialogTestRes.h"
#include "FwTestSupport.h"
#include "FwWindow.h"
#include "ZCTabbedDialog.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace dlgtest {

inline void InitControls() {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
}

using fwtest::PumpUntil;

// Lets every message that is waiting be handled.
inline void Settle() {
    PumpUntil([] { return false; }, 50);
}

class Owner : public fw::FwWindow {
public:
    Owner() {
        CreateEx(0, RegisterAnonymousClass(0).c_str(), "owner", WS_POPUP, RECT{0, 0, 100, 100},
                 nullptr, 0);
    }
};

// What the pages were asked, in order: "Load 0", "HasChanges 1", "Save 0", "Help 1" ...
using Calls = std::vector<std::string>;

// A page whose answers the test sets; it records every call of the page protocol.
class RecordingPage : public ZCPrefsPage {
public:
    RecordingPage(HWND parent, UINT templateId, int index, Calls& calls)
        : ZCPrefsPage(nullptr, templateId, parent), m_index(index), m_calls(calls) {}

    int changes = 1;
    int saves = 1;
    bool throwOnSave = false;
    bool canClose = true;
    int helpRequests = 0;

    int Save() override {
        Record("Save");
        if (throwOnSave)
            throw std::runtime_error("the settings went away");
        return saves;
    }
    int HasChanges() override {
        Record("HasChanges");
        return changes;
    }
    int Load() override {
        Record("Load");
        return 1;
    }
    int OnSheetNotify(WPARAM wParam, LPARAM) override {
        Record("Notify " + std::to_string(wParam));
        return 0;
    }
    bool CanClose() override { return canClose; }

protected:
    // The first page keeps its corner label at the bottom right.
    void SetupLayout() override {
        if (HWND corner = GetDlgItem(IDC_PAGE_ONE_CORNER))
            Layout().AddWindow(corner, BCLM_ANCHOR_RIGHT | BCLM_ANCHOR_BOTTOM);
    }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_HELP)
            ++helpRequests;
        if (message == ZCTabbedDialog::FindMessage())
            Record("Find " + std::to_string(lParam));
        return ZCPrefsPage::OnMessage(message, wParam, lParam, result);
    }

private:
    void Record(const std::string& call) {
        m_calls.push_back(call + " " + std::to_string(m_index));
    }

    int m_index;
    Calls& m_calls;
};

// The tabbed test dialog: two pages, the tab strip and the buttons anchored, the first page to
// show given.
class TwoPageDialog : public ZCTabbedDialog {
public:
    TwoPageDialog(HWND parent, int first = 0, UINT templateId = IDD_TABBED)
        : ZCTabbedDialog(nullptr, IDC_TABS, templateId, nullptr, nullptr, parent), m_first(first) {}

    Calls calls;
    // Set from the test before the window exists; 0 makes no window for that page.
    UINT pageTemplates[2] = {IDD_PAGE_ONE, IDD_PAGE_TWO};
    bool initialised = false;
    bool failedInInit = false;
    int* deletions = nullptr;
    // Given to the tab strip before the pages are laid out.
    HIMAGELIST imagesBeforeLayout = nullptr;
    // Run at the end of the initialisation (a modal dialog ends itself from here).
    std::function<void(TwoPageDialog&)> atInit;
    // In place of the framework's OK.
    std::function<void(TwoPageDialog&)> onOK;

    ~TwoPageDialog() override {
        if (deletions)
            ++*deletions;
    }

    RecordingPage* Recorder(int index) { return static_cast<RecordingPage*>(Page(index)); }

protected:
    BOOL OnInitDialog() override {
        ZCTabbedDialog::OnInitDialog();
        try {
            const char* names[2] = {"One", "Two"};
            for (int i = 0; i < 2; ++i)
                AddPage(std::make_unique<RecordingPage>(Handle(), pageTemplates[i], i, calls),
                        pageTemplates[i], names[i]);
            if (imagesBeforeLayout)
                TabStrip().SetImageList(imagesBeforeLayout);
            LayoutPages(m_first);
        } catch (const std::exception&) {
            failedInInit = true;
        }
        initialised = true;
        if (atInit)
            atInit(*this);
        return TRUE;
    }
    void OnOK() override {
        if (onOK)
            onOK(*this);
        else
            ZCTabbedDialog::OnOK();
    }
    void SetupLayout() override {
        Layout().AddWindow(GetDlgItem(IDC_TABS), BCLM_ANCHOR_LEFT | BCLM_ANCHOR_TOP |
                                                     BCLM_ANCHOR_RIGHT | BCLM_ANCHOR_BOTTOM);
        Layout().AddWindow(GetDlgItem(IDOK), BCLM_ANCHOR_RIGHT | BCLM_ANCHOR_BOTTOM);
        Layout().AddWindow(GetDlgItem(IDCANCEL), BCLM_ANCHOR_RIGHT | BCLM_ANCHOR_BOTTOM);
    }

private:
    int m_first;
};

// The child's rectangle in its parent's client coordinates.
inline RECT RectInParent(HWND child) {
    RECT rect = {};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

inline std::string Text(HWND window) {
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

} // namespace dlgtest
