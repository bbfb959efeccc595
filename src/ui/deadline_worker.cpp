/*
 * Runs one job at a time on a single worker thread, the caller waiting on a shared mutex and
 * condition variable up to a deadline. run() posts the job and marks it running; the worker runs
 * it unlocked, then clears running and, if the caller gave up, calls the late-job callback. The
 * thread holds the shared block too, so a detached thread outliving the worker stays valid.
 */
#include "ui/deadline_worker.h"

#include <condition_variable>
#include <mutex>
#include <utility>

struct DeadlineWorker::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> job;
    bool running = false;  // a job was taken and has not ended
    bool late = false;     // ...and its caller stopped waiting for it
    bool stop = false;
    std::function<void()> lateJobEnded;

    void work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stop || job; });
            // A job posted before stop still runs; the loop ends only when stop is set and no job
            // is waiting.
            if (!job) return;
            std::function<void()> taken = std::move(job);
            job = nullptr;
            lock.unlock();
            taken();
            // The job is destroyed before the lock is retaken, so what it captured is released
            // outside the lock.
            taken = nullptr;
            lock.lock();
            running = false;
            if (late) {
                late = false;
                // Runs holding the mutex, so the callback must not call setLateJobEnded(), run()
                // or late(): the mutex is not recursive.
                if (lateJobEnded) lateJobEnded();
            }
            changed.notify_all();
        }
    }
};

DeadlineWorker::DeadlineWorker() : shared_(std::make_shared<Shared>()) {
    thread_ = std::thread([shared = shared_] { shared->work(); });
}

DeadlineWorker::~DeadlineWorker() {
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stop = true;
        shared_->lateJobEnded = nullptr;
        shared_->changed.notify_all();
        // Never wait on a job the file system holds up: it ends of itself, and the thread with it.
        if (shared_->running) {
            thread_.detach();
            return;
        }
    }
    thread_.join();
}

void DeadlineWorker::setLateJobEnded(std::function<void()> ended) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->lateJobEnded = std::move(ended);
}

bool DeadlineWorker::run(std::function<void()> job, std::chrono::milliseconds deadline) {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    // While a late job runs the new job is refused and never taken.
    if (shared_->running) return false;
    shared_->job = std::move(job);
    shared_->running = true;
    shared_->changed.notify_all();
    if (shared_->changed.wait_for(lock, deadline, [this] { return !shared_->running; })) {
        return true;
    }
    shared_->late = true;
    return false;
}

bool DeadlineWorker::late() const {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->running;
}
