#include "platform/call_thread.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/held_termination.h"
#include "platform/thread_priority.h"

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

struct CallThread::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> call;
    // A call was handed over and has not returned; written under the mutex, read anywhere.
    std::atomic<bool> underWay{false};
    bool late = false;  // its caller stopped waiting for it
    std::atomic<bool> stop{false};
    std::function<void()> lateReturn;

    bool idle() const { return !underWay.load(std::memory_order_acquire); }

    void work() {
        const auto posted = [this] { return stop || !idle(); };
        for (;;) {
            if (!spinUntil(posted)) {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, posted);
            }
            std::function<void()> taken;
            {
                const std::lock_guard<std::mutex> lock(mutex);
                if (idle()) return;  // stopped with nothing to make
                taken = std::move(call);
            }
            taken();
            taken = nullptr;
            const std::lock_guard<std::mutex> lock(mutex);
            underWay.store(false, std::memory_order_release);
            if (late) {
                late = false;
                if (lateReturn) lateReturn();
            }
            changed.notify_all();
            if (stop) return;
        }
    }

    bool waitFor(std::chrono::microseconds wait) {
        if (spinUntil([this] { return idle(); })) return true;
        std::unique_lock<std::mutex> lock(mutex);
        if (changed.wait_for(lock, wait, [this] { return idle(); })) return true;
        late = true;
        return false;
    }
};

CallThread::CallThread(Priority priority) : shared_(std::make_shared<Shared>()) {
    try {
        thread_ = std::thread([shared = shared_, priority] {
            sigset_t held;
            sigemptyset(&held);
            for (const int signal : HeldTermination::heldSignals()) sigaddset(&held, signal);
            pthread_sigmask(SIG_BLOCK, &held, nullptr);
            if (priority == Priority::Lower) lowerThisThreadsPriority();
            shared->work();
        });
    } catch (const std::system_error&) {
    }
}

CallThread::~CallThread() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stop = true;
        shared_->lateReturn = nullptr;
        shared_->changed.notify_all();
        // Never wait on a call the file system holds up: it ends of itself, and the thread
        // with it.
        if (!shared_->idle()) {
            thread_.detach();
            return;
        }
    }
    thread_.join();
}

bool CallThread::run(std::function<void()> call, std::chrono::microseconds wait) {
    if (!available()) {
        call();
        return true;
    }
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        if (!shared_->idle()) return false;
        shared_->call = std::move(call);
        shared_->late = false;
        shared_->underWay.store(true, std::memory_order_release);
    }
    shared_->changed.notify_all();
    return shared_->waitFor(wait);
}

bool CallThread::returned(std::chrono::microseconds wait) {
    return shared_->waitFor(wait);
}

bool CallThread::busy() const {
    return !shared_->idle();
}

void CallThread::setLateReturn(std::function<void()> told) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->lateReturn = std::move(told);
}
