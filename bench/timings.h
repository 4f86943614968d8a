// timings.h — the benchmarks' one way of timing a piece of work: run it a
// number of times, each run on its own clock, and keep the median, the best
// and the worst.
#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

struct Figures {
    double median;  // milliseconds, as the others
    double best;
    double worst;
};

// Runs WORK RUNS times (at least once), passing it the run's number from 0.
inline Figures Time(int runs, const std::function<void(int run)>& work) {
    std::vector<double> ms;
    for (int run = 0; run < std::max(runs, 1); ++run) {
        QElapsedTimer timer;
        timer.start();
        work(run);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

inline Figures Time(int runs, const std::function<void()>& work) {
    return Time(runs, [&](int) { work(); });
}

}  // namespace bench
