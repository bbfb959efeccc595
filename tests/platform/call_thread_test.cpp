// The thread that asks the file system for the window: a call held up past its deadline is left
// to run on, takes no other call meanwhile, and says so once it returns; a call handed over
// returns its result to the caller, made on another thread; a thread left behind is never
// waited for.
#include "platform/call_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <future>
#include <thread>

#include "platform/held_termination.h"

namespace {

using std::chrono::milliseconds;

TEST(CallThread, ACallHeldUpIsLeftToRunAndNoOtherIsTakenUntilItReturns) {
    CallThread worker;
    std::promise<void> lateEnded;
    worker.setLateReturn([&lateEnded] { lateEnded.set_value(); });

    int quick = 0;
    EXPECT_TRUE(worker.run([&quick] { quick = 1; }, milliseconds(1000)));
    EXPECT_EQ(quick, 1);

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    EXPECT_FALSE(worker.run([released] { released.wait(); }, milliseconds(20)));
    EXPECT_TRUE(worker.busy());
    std::atomic<bool> ranMeanwhile{false};
    EXPECT_FALSE(worker.run([&ranMeanwhile] { ranMeanwhile = true; }, milliseconds(1000)));

    release.set_value();
    ASSERT_EQ(lateEnded.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(ranMeanwhile);
    EXPECT_TRUE(worker.run([&quick] { quick = 2; }, milliseconds(1000)));
    EXPECT_EQ(quick, 2);
}

TEST(CallThread, GoesWithoutWaitingForACallThatNeverReturns) {
    std::promise<void> never;
    std::shared_future<void> held = never.get_future().share();
    const auto started = std::chrono::steady_clock::now();
    {
        CallThread worker;
        EXPECT_FALSE(worker.run([held] { held.wait(); }, milliseconds(10)));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // The job's thread ends with it, once it ends.
    never.set_value();
}

TEST(CallThread, MakesTheCallOnAnotherThreadWithTheHeldSignalsBlocked) {
    CallThread calls(CallThread::Priority::Lower);
    ASSERT_TRUE(calls.available());
    for (int round = 0; round < 3; ++round) {
        std::thread::id madeOn;
        sigset_t blocked;
        ASSERT_TRUE(calls.run(
            [&madeOn, &blocked] {
                madeOn = std::this_thread::get_id();
                pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
            },
            milliseconds(10000)));
        EXPECT_NE(madeOn, std::this_thread::get_id());
        for (const int signal : HeldTermination::heldSignals())
            EXPECT_EQ(sigismember(&blocked, signal), 1) << signal;
    }

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    EXPECT_FALSE(calls.run([released] { released.wait(); }, milliseconds(20)));
    EXPECT_FALSE(calls.returned(milliseconds(20)));
    release.set_value();
    EXPECT_TRUE(calls.returned(milliseconds(10000)));
    EXPECT_FALSE(calls.busy());
}

}  // namespace
