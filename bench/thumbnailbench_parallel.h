#pragma once

// Calls work(i) for every i in [0, count) on up to threads threads; returns
// when all are done.

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

template<typename Work>
void forEachIndex(int count, int threads, const Work &work)
{
    std::atomic<int> next{0};
    const auto drain = [&] {
        for (int i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < std::clamp(threads, 1, std::max(1, count)); ++t)
        pool.emplace_back(drain);
    for (std::thread &thread : pool)
        thread.join();
}
