#include "ui/call_thread.h"

#include <pthread.h>
#include <signal.h>

#include <system_error>

#include "platform/held_termination.h"

namespace {

// Long enough to catch the next call of a batch, or the return of a quick one, without sleeping;
// short enough that an idle thread gives its core back at once.
constexpr auto kSpin = std::chrono::microseconds(200);

template <class Done>
bool spinUntil(Done done) {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    for (int i = 0;; ++i) {
        if (done()) return true;
        if ((i & 63) == 63 && std::chrono::steady_clock::now() >= until) return false;
    }
}

}  // namespace

CallThread::CallThread() {
    try {
        thread_ = std::thread([this] { work(); });
    } catch (const std::system_error&) {
    }
}

CallThread::~CallThread() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A call under way is waited for by its caller before it gets here.
        state_.store(Stop);
        changed_.notify_all();
    }
    thread_.join();
}

void CallThread::start(const std::function<void()>& call) {
    if (!available()) {
        call();
        state_.store(Returned);
        return;
    }
    call_ = &call;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        state_.store(Posted, std::memory_order_release);
    }
    changed_.notify_all();
}

bool CallThread::returned(std::chrono::microseconds wait) {
    const auto done = [this] { return state_.load(std::memory_order_acquire) == Returned; };
    if (!spinUntil(done)) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!changed_.wait_for(lock, wait, done)) return false;
    }
    state_.store(Idle);
    return true;
}

void CallThread::work() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : HeldTermination::heldSignals()) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
    const auto posted = [this] {
        const int state = state_.load(std::memory_order_acquire);
        return state == Posted || state == Stop;
    };
    for (;;) {
        if (!spinUntil(posted)) {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, posted);
        }
        if (state_.load(std::memory_order_acquire) == Stop) return;
        (*call_)();
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            state_.store(Returned, std::memory_order_release);
        }
        changed_.notify_all();
    }
}
