/* kivfw_sameplace.dll: a library that the framework's tests load where their test control lay
   (both are linked at one base) once the control is freed. Its image is filled with the address
   of a function that counts its calls: a loop that followed a hook the control left on a window
   would call it. */
#include <windows.h>

#define FILL_COUNT (256 * 1024) /* 1 MB, over the whole of the control's image */

static LONG g_calls;
/* Exported, so that the compiler keeps what DllMain writes. */
__declspec(dllexport) void* SamePlaceFillBlock[FILL_COUNT];

static BOOL Counted(HWND window, MSG* message) {
    (void)window;
    (void)message;
    ++g_calls;
    return TRUE;
}

__declspec(dllexport) LONG SamePlaceCalls(void) {
    return g_calls;
}

__declspec(dllexport) void* SamePlaceFill(void) {
    return (void*)&Counted;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        for (size_t i = 0; i < FILL_COUNT; ++i)
            SamePlaceFillBlock[i] = (void*)&Counted;
    }
    return TRUE;
}
