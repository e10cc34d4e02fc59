// The class library's gallery: shows each window class in one window.
//   kivlib_gallery            checks what the window shows and exits (0 when all checks pass)
//   kivlib_gallery --hold     stays open until the window is closed
//   --shot FILE.bmp           writes the window's client area to a bitmap after the checks
#include "GalleryWindow.h"

#include "FwPump.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    bool hold = false;
    std::string shot;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hold") == 0)
            hold = true;
        else if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc)
            shot = argv[++i];
        else {
            std::fprintf(stderr, "usage: kivlib_gallery [--hold] [--shot FILE.bmp]\n");
            return 2;
        }
    }
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    GalleryWindow gallery;
    // Checked in a corner of the screen of its own, above the windows of other programs.
    if (!gallery.Create(hold ? 60 : 640, hold ? 60 : 520, !hold)) {
        std::fprintf(stderr, "the gallery window could not be created\n");
        return 1;
    }
    bool passed = gallery.SelfCheck();
    if (!shot.empty() && !gallery.WriteShot(shot))
        std::fprintf(stderr, "could not write %s\n", shot.c_str());
    if (hold) {
        fw::FwPump::Run();
        return passed ? 0 : 1;
    }
    gallery.DestroyWindow();
    return passed ? 0 : 1;
}
