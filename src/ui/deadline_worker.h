#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// A thread of its own for work that asks the file system, which a mount whose daemon stopped
// answering can hold up for good. The window's thread hands it one job at a time and waits for
// it only up to a deadline: a job that runs late goes on alone, and the window is told once it
// has ended. While a late job runs, no other job is taken, so at most one thread is ever stuck.
class DeadlineWorker {
public:
    DeadlineWorker();
    // A late job keeps the thread: it is left to end when its call returns.
    ~DeadlineWorker();
    DeadlineWorker(const DeadlineWorker&) = delete;
    DeadlineWorker& operator=(const DeadlineWorker&) = delete;

    // Called on the worker's thread, once a late job has ended.
    void setLateJobEnded(std::function<void()> ended);

    // Runs the job on the worker's thread and waits for it at most `deadline`. True once the
    // job has ended; false when a late job still runs (this one is not taken) or when this one
    // ran past the deadline (it goes on, and makes the worker late). Whatever the job touches
    // must stay valid until it ends, deadline or not: it owns what it uses.
    bool run(std::function<void()> job, std::chrono::milliseconds deadline);
    // True while a job that ran past its deadline has not ended.
    bool late() const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};
