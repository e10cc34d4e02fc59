// The benchmarks' clock: milliseconds on the performance counter, which every process of the
// machine reads alike; and the points of a run its options name, in seconds.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <vector>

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

// "S,S,...": whole seconds, each above the last.
inline bool ReadSeconds(const char* text, std::vector<int>& seconds) {
    seconds.clear();
    for (;;) {
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        if (end == text || value <= 0 || value > 86400 ||
            (!seconds.empty() && value <= seconds.back()))
            return false;
        seconds.push_back(static_cast<int>(value));
        if (*end == '\0')
            return true;
        if (*end != ',')
            return false;
        text = end + 1;
    }
}
