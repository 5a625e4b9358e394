#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

// How many threads "all cores" means here: at least one.
inline int AllCores() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Runs work(job) for each job from 0 to jobs - 1, each on a thread of its own, job 0 on the
// calling thread; returns when all have finished.
template <typename Work> void RunJobs(size_t jobs, const Work& work) {
    std::vector<std::jthread> threads;
    for (size_t job = 1; job < jobs; ++job)
        threads.emplace_back([&work, job] { work(job); });
    work(size_t{0});
}

// How many stretches `count` items are cut into for `jobs` jobs: one where there are too few
// items to be worth a thread.
inline size_t StretchCount(size_t count, int jobs) {
    constexpr size_t FewestPerStretch = 4096;
    return std::clamp<size_t>(count / FewestPerStretch, 1, static_cast<size_t>(std::max(jobs, 1)));
}

// Where stretch `s` of `stretches` begins among `count` items.
inline size_t StretchStart(size_t count, size_t stretches, size_t s) {
    return count * s / stretches;
}

// Runs work(begin, end) over `count` items, one stretch a job.
template <typename Work> void ForEachStretch(size_t count, int jobs, const Work& work) {
    const size_t stretches = StretchCount(count, jobs);
    RunJobs(stretches, [&](size_t s) {
        work(StretchStart(count, stretches, s), StretchStart(count, stretches, s + 1));
    });
}

// Sorts the items by `less`, which must be a strict total order, so that the result is the
// same at every job count: each job sorts a stretch, then neighbouring stretches are merged in
// rounds, the pairs of a round side by side.
template <typename T, typename Less>
void SortOnJobs(std::vector<T>& items, int jobs, const Less& less) {
    const size_t stretches = StretchCount(items.size(), jobs);
    const auto start = [&](size_t s) {
        return items.begin() +
               static_cast<std::ptrdiff_t>(StretchStart(items.size(), stretches, s));
    };
    RunJobs(stretches, [&](size_t s) { std::sort(start(s), start(s + 1), less); });
    for (size_t width = 1; width < stretches; width *= 2) {
        const size_t pairs = (stretches + 2 * width - 1) / (2 * width);
        RunJobs(pairs, [&](size_t pair) {
            const size_t first = pair * 2 * width;
            const size_t middle = std::min(first + width, stretches);
            const size_t last = std::min(first + 2 * width, stretches);
            if (middle < last)
                std::inplace_merge(start(first), start(middle), start(last), less);
        });
    }
}
