// A trace of the program's steps with their times, for finding where start-up and page changes
// spend theirs: one line per step, "MS MODULE STEP", MS on the performance counter (which every
// process of the machine reads alike), appended to the file that KIVTOLV_TRACE names. Written
// only while that variable is set; otherwise a step costs one test of a flag.
#pragma once

namespace fw {

// Whether the trace is on (read once per module).
bool TraceOn();
// One step, printf-style.
void Trace(const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;

} // namespace fw

// A step of the trace, its text formatted only while the trace is on.
#define FW_TRACE(...)                                                                             \
    do {                                                                                          \
        if (::fw::TraceOn())                                                                      \
            ::fw::Trace(__VA_ARGS__);                                                             \
    } while (0)
