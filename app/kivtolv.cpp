// kivtolv.exe: the application object, built before WinMain runs.
#include "ZCConnectorApp.h"

#include <windows.h>

static_assert(sizeof(TCHAR) == 1, "the program uses the ANSI API");

namespace {
ZCConnectorApp theApp;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    return fw::FwRunApplication(instance, commandLine, showCommand);
}
