#include "BCSerializedObject.h"

#include <windows.h>

void BCReportMissingClientVersion(const char* text) {
    MessageBoxA(nullptr, text, nullptr, MB_OK);
}
