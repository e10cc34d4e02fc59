#include "BCSerializedObject.h"

#include <cstdio>

void BCReportMissingClientVersion(const char* text) {
    std::fprintf(stderr, "%s\n", text);
}
