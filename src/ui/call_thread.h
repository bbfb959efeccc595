#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A thread that makes one call at a time for the window's thread, so that a call the file
// system holds up leaves the window's thread free to paint. The two threads hand over with a
// short spin before they sleep: a quick call costs little more than it would made in place.
// The held termination signals are never delivered on this thread: they wait for the window's.
class CallThread {
public:
    CallThread();
    // Waits for a call under way: whoever made one waits for it to return anyway.
    ~CallThread();
    CallThread(const CallThread&) = delete;
    CallThread& operator=(const CallThread&) = delete;

    // False when the system gave no thread: calls are then made in place.
    bool available() const { return thread_.joinable(); }
    // Hands the call over; it must live until it has returned (returned() says so).
    void start(const std::function<void()>& call);
    // Waits up to `wait` for the call to return; true once it has.
    bool returned(std::chrono::microseconds wait);

private:
    void work();

    enum State : int { Idle, Posted, Returned, Stop };
    std::atomic<int> state_{Idle};
    const std::function<void()>* call_ = nullptr;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};
