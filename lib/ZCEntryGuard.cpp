#include "ZCEntryGuard.h"

#include <cstdio>

void ZCReportDroppedException(UINT message, const char* what) {
    char text[320];
    std::snprintf(text, sizeof text, "TavDialog: a handler of message 0x%04X failed: %s\n", message,
                  what ? what : "unknown exception");
    OutputDebugStringA(text);
}
