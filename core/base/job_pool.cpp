#include "core/base/job_pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// One call of RunPooledJobs, on its caller's stack until all of its jobs have finished.
struct Step {
    Step(PooledTask task, const void* work, size_t jobs) : task(task), work(work), jobs(jobs) {}

    PooledTask task;
    const void* work;
    size_t jobs;
    size_t nextJob = 1; // job 0 is the caller's
    size_t finished = 0;
    std::exception_ptr error;
};

class JobPool {
public:
    static JobPool& Shared() {
        // Never destroyed: threads waiting for work end with the process.
        static JobPool* const pool = new JobPool;
        return *pool;
    }

    void Run(Step& step) {
        std::unique_lock lock(mutex_);
        open_.push_back(&step);
        const size_t wanted = std::min(step.jobs - 1, MostPooledThreads);
        while (threads_.size() < wanted)
            threads_.emplace_back([this] { Serve(); });
        lock.unlock();
        workWaiting_.notify_all();
        Finish(step, 0, lock);
        while (step.nextJob < step.jobs)
            RunNextJob(step, lock);
        stepFinished_.wait(lock, [&] { return step.finished == step.jobs; });
        if (step.error)
            std::rethrow_exception(step.error);
    }

private:
    void Serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            workWaiting_.wait(lock, [&] { return !open_.empty(); });
            RunNextJob(*open_.front(), lock);
        }
    }

    // Takes up the step's next job and runs it.
    void RunNextJob(Step& step, std::unique_lock<std::mutex>& lock) {
        const size_t job = step.nextJob++;
        if (step.nextJob == step.jobs)
            open_.erase(std::find(open_.begin(), open_.end(), &step));
        lock.unlock();
        Finish(step, job, lock);
    }

    // Runs one job of the step with the lock released; returns with it held.
    void Finish(Step& step, size_t job, std::unique_lock<std::mutex>& lock) {
        std::exception_ptr error;
        try {
            step.task(step.work, job);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (error && !step.error)
            step.error = error;
        if (++step.finished == step.jobs)
            stepFinished_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable workWaiting_;
    std::condition_variable stepFinished_;
    std::deque<Step*> open_; // steps with jobs not yet taken up, oldest first
    std::vector<std::thread> threads_;
};

} // namespace

void RunPooledJobs(size_t jobs, PooledTask task, const void* work) {
    if (jobs <= 1)
        return task(work, 0);
    Step step(task, work, jobs);
    JobPool::Shared().Run(step);
}
