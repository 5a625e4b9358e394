#include "core/base/parallel_ranges.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Steps nested two deep, started from several threads at once: every job of every step runs
// exactly once, and job 0 of each step on the thread that asked for it.
TEST(RunJobs, RunsEveryJobOnceWhenStepsNestAndComeFromSeveralThreads) {
    constexpr size_t Callers = 4, Outer = 9, Inner = 7;
    std::vector<std::atomic<int>> runs(Callers * Outer * Inner);
    std::atomic<int> firstJobsElsewhere = 0;
    std::vector<std::thread> callers;
    for (size_t caller = 0; caller < Callers; ++caller)
        callers.emplace_back([&, caller] {
            const auto callerThread = std::this_thread::get_id();
            RunJobs(Outer, [&](size_t outer) {
                if (outer == 0 && std::this_thread::get_id() != callerThread)
                    ++firstJobsElsewhere;
                const auto outerThread = std::this_thread::get_id();
                RunJobs(Inner, [&](size_t inner) {
                    if (inner == 0 && std::this_thread::get_id() != outerThread)
                        ++firstJobsElsewhere;
                    ++runs[(caller * Outer + outer) * Inner + inner];
                });
            });
        });
    for (std::thread& caller : callers)
        caller.join();
    for (size_t i = 0; i < runs.size(); ++i)
        ASSERT_EQ(runs[i], 1) << "job " << i;
    EXPECT_EQ(firstJobsElsewhere, 0);
}

// The caller sees the first job's exception once all jobs have finished, and the threads go on
// serving later steps.
TEST(RunJobs, ThrowsAJobsExceptionAfterAllJobsHaveFinished) {
    std::atomic<int> finished = 0;
    EXPECT_THROW(RunJobs(8,
                         [&](size_t job) {
                             if (job == 3)
                                 throw std::runtime_error("job 3 failed");
                             ++finished;
                         }),
                 std::runtime_error);
    EXPECT_EQ(finished, 7);
    std::atomic<int> later = 0;
    RunJobs(8, [&](size_t) { ++later; });
    EXPECT_EQ(later, 8);
}

} // namespace
