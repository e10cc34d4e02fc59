// Asks what the program asks of a window at start: is it a browser's, and is it the first open
// browser. Run with Wine reporting one Windows version or another, so that each way of reading
// another process's modules is used. The answer is the exit code (BrowserProbe.h).
#include "BrowserProbe.h"
#include "ZCBrowserWindows.h"

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2)
        return kProbeBadArguments;
    char* end = nullptr;
    unsigned long value = std::strtoul(argv[1], &end, 16);
    if (!end || *end != '\0' || value == 0)
        return kProbeBadArguments;
    HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(value));
    const ZCModuleSource source = ModuleSourceOfThisSystem();
    int answer = source == ZCModuleSource::ProcessStatus ? kProbeProcessStatus : kProbeToolHelp;
    if (IsBrowserProcess(window, source))
        answer |= kProbeBrowserProcess;
    if (IsBrowserOpen() == window)
        answer |= kProbeFirstBrowser;
    return answer;
}
