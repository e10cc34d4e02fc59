// The benchmarks' clock: milliseconds on the performance counter, which every process of the
// machine reads alike.
#pragma once

#include <windows.h>

inline double NowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Waits about the given time without asking anything of the wineserver, so that polling does
// not slow down the processes it watches.
inline void Spin(double ms) {
    double until = NowMs() + ms;
    while (NowMs() < until) {
    }
}
