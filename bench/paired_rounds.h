#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <vector>

// Measurements that are compared with each other run interleaved, a number of rounds each, and
// report their medians, so that a burst of load on the shared machine hits both sides alike.
// VELTRASA_BENCH_ROUNDS=1 makes a quick smoke run.
inline int measuredRounds()
{
    const char* rounds = std::getenv("VELTRASA_BENCH_ROUNDS");
    return rounds ? std::max(1, std::atoi(rounds)) : 7;
}

template <typename Work>
double millisecondsOf(Work&& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

inline double medianOf(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}
