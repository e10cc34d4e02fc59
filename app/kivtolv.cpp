// kivtolv.exe: the application object, built before WinMain runs.
#include "BCPreferenceStore.h"
#include "ZCConnectorApp.h"

#include <windows.h>

static_assert(sizeof(TCHAR) == 1, "the program uses the ANSI API");

namespace {
// The program's one live preference store, then the application that uses it.
BCPreferenceStore theStore;
ZCConnectorApp theApp;
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    return fw::FwRunApplication(instance, commandLine, showCommand);
}
