// kivsearchhost.exe: the messaging client as the web search bar meets it. It creates the bar by
// class id in its window, hands it a logging callback object, and takes scripted commands.
//
//   kivsearchhost [--owner N] [--kind K] [--log FILE] [--embedded] [--rect L,T,R,B] [--init]
//                 [--close-after SECONDS]
#include "FwPump.h"
#include "SearchHostWindow.h"

#include <objbase.h>
#include <ole2.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Heaps whose blocks fail the system's check: with its free checking on, a write to a block
// after it was freed.
void LogDamagedHeaps(const SearchHostWindow& host) {
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    for (DWORD i = 0; i < count && i < 64; ++i) {
        if (!HeapValidate(heaps[i], 0, nullptr))
            host.Log("Heap damaged");
    }
}

} // namespace

int main(int argc, char** argv) {
    SearchHostOptions options;
    if (!ParseSearchHostOptions(std::vector<std::string>(argv + 1, argv + argc), options)) {
        std::fprintf(stderr, "usage: kivsearchhost [--owner N] [--kind K] [--log FILE] "
                             "[--embedded] [--rect L,T,R,B] [--init] [--close-after SECONDS]\n");
        return 2;
    }
    if (FAILED(OleInitialize(nullptr)))
        return 1;
    int code = 1;
    {
        SearchHostWindow host(options);
        if (host.Create())
            code = fw::FwPump::Run();
        LogDamagedHeaps(host);
        host.Log("Exit");
    }
    OleUninitialize();
    return code;
}
