// kivqel32.dll: registers the window class when it loads; each export works on one window, on
// that window's own thread.
#include "QelView_win.h"

#include <cstring>

using qel::QelView;

namespace {

// Runs the call with the window's view; failure is the answer for windows that are not ours,
// and for anything that went wrong inside.
template <class T, class F> T WithView(HWND window, T failure, F&& call) {
    T result = failure;
    try {
        QelView::RunOnWindowThread(window, [&](QelView& view) { result = call(view); });
    } catch (...) {
        return failure;
    }
    return result;
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        return QelView::RegisterWindowClass(instance);
    }
    if (reason == DLL_PROCESS_DETACH && !reserved)
        QelView::UnregisterWindowClass(instance);
    return TRUE;
}

extern "C" {

DWORD WINAPI SetQelWindowFlags(HWND window, DWORD value, DWORD mask) {
    return WithView<DWORD>(window, 0, [&](QelView& view) { return view.SetFlags(value, mask); });
}

DWORD WINAPI GetQelWindowFlags(HWND window) {
    return WithView<DWORD>(window, 0, [](QelView& view) { return view.Flags(); });
}

BOOL WINAPI QelAddTextAtEnd(HWND window, const char* text, DWORD length, BYTE, DWORD, DWORD,
                            DWORD) {
    if (!text)
        return FALSE;
    return WithView<BOOL>(window, FALSE, [&](QelView& view) {
        view.AddText(text, length);
        return TRUE;
    });
}

BOOL WINAPI SetQelTextLimit(HWND window, DWORD maximum) {
    return WithView<BOOL>(window, FALSE, [&](QelView& view) {
        view.SetTextLimit(maximum);
        return TRUE;
    });
}

BOOL WINAPI SetQelLineLimit(HWND window, DWORD lines) {
    return WithView<BOOL>(window, FALSE,
                          [&](QelView& view) { return view.SetLineLimit(lines) ? TRUE : FALSE; });
}

DWORD WINAPI GetQelLineLimit(HWND window) {
    return WithView<DWORD>(window, 0, [](QelView& view) { return view.LineLimit(); });
}

BOOL WINAPI ClearQelBuffer(HWND window, BOOL forgetUndo) {
    return WithView<BOOL>(window, FALSE, [&](QelView& view) {
        view.Clear(forgetUndo != FALSE);
        return TRUE;
    });
}

BOOL WINAPI SetQelWindowBkColor(HWND window, COLORREF color) {
    return WithView<BOOL>(window, FALSE, [&](QelView& view) {
        view.SetWindowColor(color);
        return TRUE;
    });
}

BOOL WINAPI GetQelWindowBkColor(HWND window, COLORREF* color) {
    if (!color)
        return FALSE;
    return WithView<BOOL>(window, FALSE, [&](QelView& view) {
        *color = view.WindowColor();
        return TRUE;
    });
}

BOOL WINAPI GetQelFontState(HWND window, QELFONTSTATE* state) {
    if (!state)
        return FALSE;
    return WithView<BOOL>(window, FALSE, [&](QelView& view) {
        std::memcpy(state, &view.FontState(), sizeof *state);
        return TRUE;
    });
}

BOOL WINAPI SetQelFontState(HWND window, const QELFONTSTATE* state) {
    if (!state)
        return FALSE;
    QELFONTSTATE copy;
    std::memcpy(&copy, state, sizeof copy);
    return WithView<BOOL>(window, FALSE, [&](QelView& view) {
        view.SetFontState(copy);
        return TRUE;
    });
}

BOOL WINAPI SetQelDefaultFont(HWND window, const char* face, LONG size, DWORD style,
                              COLORREF textColor, DWORD) {
    return WithView<BOOL>(window, FALSE, [&](QelView& view) {
        view.SetDefaultFont(face, size, style, textColor);
        return TRUE;
    });
}

BOOL WINAPI SetQelColor(HWND window, COLORREF color, BOOL all) {
    return WithView<BOOL>(window, FALSE, [&](QelView& view) {
        view.SetTextColor(color, all != FALSE);
        return TRUE;
    });
}

BOOL WINAPI SetQelBkColor(HWND window, COLORREF color, BOOL all) {
    return WithView<BOOL>(window, FALSE, [&](QelView& view) {
        view.SetTextBack(color, all != FALSE);
        return TRUE;
    });
}

BOOL WINAPI SetQelMagnify(HWND window, UINT percent) {
    return WithView<BOOL>(window, FALSE, [&](QelView& view) {
        view.SetMagnify(percent);
        return TRUE;
    });
}

const char* WINAPI GetQelBuffer(HWND window, DWORD* length, DWORD*, DWORD*) {
    const bool otherThread = GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId();
    const char* text = WithView<const char*>(window, nullptr, [&](QelView& view) {
        const std::string& buffer = view.Buffer(otherThread);
        if (length)
            *length = static_cast<DWORD>(buffer.size());
        return buffer.c_str();
    });
    if (!text && length)
        *length = 0;
    return text;
}

// For tests: the library's windows alive in the process, and what one keeps on the heap
// besides its RichEdit (0 for a window that is none of ours).
LONG WINAPI KivQel_ViewCount() {
    return QelView::Count();
}

DWORD WINAPI KivQel_KeptBytes(HWND window) {
    return WithView<DWORD>(window, 0,
                           [](QelView& view) { return static_cast<DWORD>(view.KeptBytes()); });
}

UINT WINAPI QelMenuEnable(HWND window, UINT command) {
    return WithView<UINT>(window, MF_GRAYED,
                          [&](QelView& view) { return view.MenuEnable(command); });
}

LRESULT WINAPI QelCommand(HWND window, UINT message, WPARAM command, LPARAM) {
    if (message != WM_COMMAND)
        return 0;
    return WithView<LRESULT>(window, 0,
                             [&](QelView& view) { return view.Command(LOWORD(command)) ? 1 : 0; });
}

} // extern "C"
