// The system's common dialogs that Save and Print of the rich-text chat library bring up, found
// over a window and answered the way a user would; a folder of the test's own for the files.
#pragma once

#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace qeltest {

// A visible dialog of the process standing over the window: owned by it, or by a window that
// it owns in turn (the system's notices over its own dialogs).
struct DialogOverSearch {
    HWND root;
    const std::function<bool(HWND)>* match;
    std::vector<HWND> found;
};

inline BOOL CALLBACK CollectDialogOver(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<DialogOverSearch*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (process == GetCurrentProcessId() && window != search->root &&
        std::string(name) == "#32770" && IsWindowVisible(window) &&
        GetAncestor(window, GA_ROOTOWNER) == search->root &&
        (!*search->match || (*search->match)(window)))
        search->found.push_back(window);
    return TRUE;
}

inline std::vector<HWND> DialogsOver(HWND window, const std::function<bool(HWND)>& match = {}) {
    DialogOverSearch search = {GetAncestor(window, GA_ROOT), &match, {}};
    EnumWindows(&CollectDialogOver, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits for a dialog over the window that matches; null when none came in time.
inline HWND WaitForDialogOver(HWND window, const std::function<bool(HWND)>& match = {},
                              DWORD timeoutMs = 15000) {
    const DWORD start = GetTickCount();
    for (;;) {
        std::vector<HWND> found = DialogsOver(window, match);
        if (!found.empty())
            return found.front();
        if (GetTickCount() - start >= timeoutMs)
            return nullptr;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

inline std::string CaptionOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The Save As dialog: its file name box. Its questions (replace the file?) stand over it.
inline bool IsSaveAs(HWND dialog) {
    return GetDlgItem(dialog, cmb13) != nullptr && GetDlgItem(dialog, cmb1) != nullptr;
}

// The print dialog: its list of printers, which the system's word that there is no printer to
// print on, a box of the same caption, lacks.
inline bool IsPrintDialog(HWND dialog) {
    return GetDlgItem(dialog, cmb4) != nullptr;
}

// The text of a message box (its static text).
inline std::string BoxText(HWND box) {
    return CaptionOf(GetDlgItem(box, 0xFFFF));
}

inline void Press(HWND dialog, int button) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// Types the file name (a whole path), chooses the type (1 plain text, 2 rich text) and presses
// Save. Sent, so that each step is done before the next.
inline void AnswerSaveAs(HWND dialog, const std::string& path, int type) {
    HWND types = GetDlgItem(dialog, cmb1);
    SendMessageA(types, CB_SETCURSEL, static_cast<WPARAM>(type - 1), 0);
    for (WORD notice : {CBN_SELCHANGE, CBN_SELENDOK})
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, notice), reinterpret_cast<LPARAM>(types));
    SendMessageA(dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(path.c_str()));
    Press(dialog, IDOK);
}

// Answers the dialogs over a window from a thread of its own, while the window's thread waits
// inside them: runs the steps, then, until it ends, takes down with Cancel any dialog left over
// the window for long (a step that went wrong would leave the test waiting for ever).
class DialogDriver {
public:
    DialogDriver(HWND window, std::function<void()> steps)
        : m_window(window), m_stop(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          m_thread([this, steps] {
              steps();
              if (WaitForSingleObject(m_stop, 20000) != WAIT_TIMEOUT)
                  return;
              do {
                  for (HWND left : DialogsOver(m_window)) {
                      ADD_FAILURE() << "a dialog was left standing: " << CaptionOf(left);
                      Press(left, IDCANCEL);
                  }
              } while (WaitForSingleObject(m_stop, 100) == WAIT_TIMEOUT);
          }) {}
    ~DialogDriver() {
        SetEvent(m_stop);
        m_thread.join();
        CloseHandle(m_stop);
    }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

private:
    HWND m_window;
    HANDLE m_stop;
    std::thread m_thread;
};

// A folder of the test's own under the temporary folder, emptied and removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        static int counter = 0;
        m_path = std::string(temp) + "kivqel-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++counter);
        CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~ScratchFolder() {
        for (const std::string& name : Names())
            DeleteFileA((m_path + "\\" + name).c_str());
        RemoveDirectoryA(m_path.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path(const std::string& name) const { return m_path + "\\" + name; }
    // The names of the files in it, in no order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((m_path + "\\*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            return names;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(found.cFileName);
        } while (FindNextFileA(find, &found));
        FindClose(find);
        return names;
    }

private:
    std::string m_path;
};

// Writes the file anew with the bytes.
inline bool WriteFileBytes(const std::string& path, const std::string& data) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD done = 0;
    BOOL written = WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &done, nullptr);
    CloseHandle(file);
    return written && done == data.size();
}

// The whole file; "(none)" when it cannot be read.
inline std::string ReadFileBytes(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "(none)";
    std::string data;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        data.append(buffer, got);
    CloseHandle(file);
    return data;
}

} // namespace qeltest
