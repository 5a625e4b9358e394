#pragma once

#include <cstddef>

// Threads started once and kept for the program's parallel steps, so that a step costs no thread
// starts: on some machines starting and joining a thread for each of fifteen jobs takes most of a
// millisecond, and an import runs dozens of such steps.
//
// RunPooledJobs(jobs, task, work) runs task(work, job) for each job from 0 to jobs - 1 and
// returns when all have finished. Job 0 runs on the calling thread, and so does any job no pool
// thread has taken up by the time the caller is free, so a step never waits for a thread that
// is busy elsewhere: steps may nest and may come from several threads at once. The first
// exception a job throws is thrown again by the caller once every job has finished.
using PooledTask = void (*)(const void* work, size_t job);

// At most this many threads are kept, however many jobs a step asks for.
constexpr size_t MostPooledThreads = 256;

void RunPooledJobs(size_t jobs, PooledTask task, const void* work);
