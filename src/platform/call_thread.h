#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// The program's one way to make a call off the calling thread: a thread of its own that makes
// one call at a time, so that a call a file system holds up (a mount whose daemon stopped
// answering, a server gone away) leaves the caller free. The caller waits for a call only as
// long as it chooses; a call it stops waiting for goes on alone, and no other is taken until it
// returns, so at most one thread per CallThread is ever stuck. A CallThread destroyed while a
// call is under way is never joined: the call's state owns the thread, which ends when the call
// returns, or with the program. The held termination signals are never delivered on it.
class CallThread {
public:
    enum class Priority { Same, Lower };
    // Lower: the window's thread comes first, its events never wait for a core.
    explicit CallThread(Priority priority = Priority::Same);
    ~CallThread();
    CallThread(const CallThread&) = delete;
    CallThread& operator=(const CallThread&) = delete;

    // False when the system gave no thread: calls are then made in place.
    bool available() const { return thread_.joinable(); }

    // Hands the call over and waits for it up to `wait`; true once it has returned. False when
    // it runs on, or when an earlier call still runs (this one is then not taken). Whatever the
    // call touches must stay valid until it returns: a caller that may stop waiting hands over
    // a call that owns what it uses. The hand-over spins a moment before it sleeps, so a quick
    // call costs little more than it would made in place.
    bool run(std::function<void()> call, std::chrono::microseconds wait);
    // Waits up to `wait` more for the call under way; true once none is.
    bool returned(std::chrono::microseconds wait);
    // True while a call runs on.
    bool busy() const;
    // Called on the thread when a call returns that its caller had stopped waiting for.
    void setLateReturn(std::function<void()> told);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};
