/* kivfw_sameplace.dll: a library that the framework's tests load where their test control lay
   (both are linked at one base) once the control is freed. Its image is filled with the address
   of a function that counts its calls: a loop that followed a hook the control left on a window
   would call it. It can also lay a hook of its own where the control's lay. */
#include <windows.h>

#define FILL_COUNT (256 * 1024) /* 1 MB, over the whole of the control's image */

/* The framework's FwTranslateHook, as its windows carry it. */
struct SamePlaceHook {
    BOOL (*call)(HWND window, MSG* message);
    HMODULE module;
    UINT_PTR stamp;
};

static LONG g_calls;
static HMODULE g_module;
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

/* Lays at the place a hook that this library might have set itself: it lies in the image, names
   this module and calls into it; only its stamp is the one given. FALSE when the place is not
   within the filled block. */
__declspec(dllexport) BOOL SamePlaceLayHook(void* at, UINT_PTR stamp) {
    char* first = (char*)SamePlaceFillBlock;
    char* end = (char*)(SamePlaceFillBlock + FILL_COUNT);
    struct SamePlaceHook* hook = (struct SamePlaceHook*)at;
    if ((char*)at < first || (char*)(hook + 1) > end)
        return FALSE;
    hook->call = &Counted;
    hook->module = g_module;
    hook->stamp = stamp;
    return TRUE;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = (HMODULE)instance;
        for (size_t i = 0; i < FILL_COUNT; ++i)
            SamePlaceFillBlock[i] = (void*)&Counted;
    }
    return TRUE;
}
