// elapsed.h — time passed since a moment, on the steady clock.
#pragma once

#include <chrono>

// Measures time passed since a caller's steady_clock moment, which clock changes cannot disturb;
// the other two functions convert this duration to seconds or milliseconds.
inline std::chrono::steady_clock::duration ElapsedSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::steady_clock::now() - start;
}

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(ElapsedSince(start)).count();
}

// Part milliseconds are cut off: 1.9 ms gives 1.
inline int MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(ElapsedSince(start)).count());
}
