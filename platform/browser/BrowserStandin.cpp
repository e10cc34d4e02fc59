// A small browser for tests: frame windows in the shape of a web browser's, an address bar that
// navigates on Enter, and options that leave out or change what programs following a browser
// look for. Its copies run as iexplore.exe, explorer.exe, netscape.exe and other.exe.
#include "BrowserFrame.h"
#include "BrowserOptions.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    try {
        std::vector<std::string> args(__argv + 1, __argv + __argc);
        BrowserOptions options;
        std::string error;
        if (!ParseBrowserOptions(args, options, error)) {
            std::fprintf(stderr, "%s\n%s", error.c_str(), BrowserUsage());
            return 2;
        }
        if (!BrowserFrame::RegisterClasses(instance, options)) {
            std::fprintf(stderr, "cannot register the window classes\n");
            return 1;
        }
        int liveFrames = 0;
        for (int index = 1; index <= options.frames; ++index) {
            if (!BrowserFrame::Create(instance, options, index, &liveFrames)) {
                std::fprintf(stderr, "cannot create frame %d\n", index);
                return 1;
            }
        }
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return 0;
    } catch (...) {
        return 1;
    }
}
