#pragma once

#include "core/base/job_pool.h"

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

// How many threads "all cores" means here: at least one.
inline int AllCores() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Runs work(job) for each job from 0 to jobs - 1 on the kept threads, job 0 on the calling
// thread; returns when all have finished (RunPooledJobs).
template <typename Work> void RunJobs(size_t jobs, const Work& work) {
    RunPooledJobs(
        jobs, [](const void* w, size_t job) { (*static_cast<const Work*>(w))(job); }, &work);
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

// Runs work(begin, end) over `count` items cut into `stretches`, one stretch a job.
template <typename Work> void ForEachOfStretches(size_t count, size_t stretches, const Work& work) {
    RunJobs(stretches, [&](size_t s) {
        work(StretchStart(count, stretches, s), StretchStart(count, stretches, s + 1));
    });
}

// Runs work(begin, end) over `count` items, one stretch a job.
template <typename Work> void ForEachStretch(size_t count, int jobs, const Work& work) {
    ForEachOfStretches(count, StretchCount(count, jobs), work);
}

// How many of the first `count` items of the merge of the sorted runs a and b come from a, as
// std::merge takes them (from a first where items are equivalent).
template <typename It, typename Less>
size_t ItemsFromFirstRun(It a, size_t sizeA, It b, size_t sizeB, size_t count, const Less& less) {
    size_t low = count > sizeB ? count - sizeB : 0, high = std::min(count, sizeA);
    while (low < high) {
        const size_t fromA = (low + high) / 2;
        // a[fromA] is among the first `count` when it comes before the last b item taken.
        if (less(b[count - fromA - 1], a[fromA]))
            high = fromA;
        else
            low = fromA + 1;
    }
    return low;
}

// Merges the sorted runs a and b into `out` on `jobs` threads, with std::merge's result: the
// output is cut into stretches, and each job finds where its stretch begins in both runs.
template <typename It, typename Out, typename Less>
void MergeOnJobs(It a, size_t sizeA, It b, size_t sizeB, Out out, size_t jobs, const Less& less) {
    const size_t total = sizeA + sizeB;
    RunJobs(jobs, [&](size_t job) {
        const size_t begin = StretchStart(total, jobs, job),
                     end = StretchStart(total, jobs, job + 1);
        const size_t beginA = ItemsFromFirstRun(a, sizeA, b, sizeB, begin, less);
        const size_t endA = ItemsFromFirstRun(a, sizeA, b, sizeB, end, less);
        const auto from = [](It run, size_t at) {
            return std::make_move_iterator(run + static_cast<std::ptrdiff_t>(at));
        };
        std::merge(from(a, beginA), from(a, endA), from(b, begin - beginA), from(b, end - endA),
                   out + static_cast<std::ptrdiff_t>(begin), less);
    });
}

// Sorts the items by `less`, which must be a strict total order, so that the result is the
// same at every job count: each job sorts a stretch, then neighbouring stretches are merged in
// rounds into a second buffer and back, all jobs at work in every round.
template <typename Vector, typename Less>
void SortOnJobs(Vector& items, int jobs, const Less& less) {
    const size_t stretches = StretchCount(items.size(), jobs);
    const auto start = [&](Vector& in, size_t s) {
        return in.begin() + static_cast<std::ptrdiff_t>(StretchStart(items.size(), stretches, s));
    };
    RunJobs(stretches, [&](size_t s) { std::sort(start(items, s), start(items, s + 1), less); });
    if (stretches == 1)
        return;
    Vector merged(items.size());
    for (size_t width = 1; width < stretches; width *= 2) {
        const size_t pairs = (stretches + 2 * width - 1) / (2 * width);
        const size_t jobsPerPair = std::max<size_t>(1, stretches / pairs);
        RunJobs(pairs, [&](size_t pair) {
            const size_t first = pair * 2 * width;
            const size_t middle = std::min(first + width, stretches);
            const size_t last = std::min(first + 2 * width, stretches);
            const auto runA = start(items, first), runB = start(items, middle);
            MergeOnJobs(runA, static_cast<size_t>(runB - runA), runB,
                        static_cast<size_t>(start(items, last) - runB), start(merged, first),
                        jobsPerPair, less);
        });
        items.swap(merged);
    }
}
