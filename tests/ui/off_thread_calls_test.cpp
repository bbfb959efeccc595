// The threads that ask the file system for the window: a call held up past its deadline is left
// to run on, takes no other job meanwhile, and says so once it ends; a call handed over returns
// its result to the caller, made on another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "ui/call_thread.h"
#include "ui/deadline_worker.h"

namespace {

using std::chrono::milliseconds;

TEST(DeadlineWorker, AJobHeldUpIsLeftToRunAndTheWorkerTakesNoOtherUntilItEnds) {
    DeadlineWorker worker;
    std::promise<void> lateEnded;
    worker.setLateJobEnded([&lateEnded] { lateEnded.set_value(); });

    int quick = 0;
    EXPECT_TRUE(worker.run([&quick] { quick = 1; }, milliseconds(1000)));
    EXPECT_EQ(quick, 1);

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    EXPECT_FALSE(worker.run([released] { released.wait(); }, milliseconds(20)));
    EXPECT_TRUE(worker.late());
    std::atomic<bool> ranMeanwhile{false};
    EXPECT_FALSE(worker.run([&ranMeanwhile] { ranMeanwhile = true; }, milliseconds(1000)));

    release.set_value();
    ASSERT_EQ(lateEnded.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(ranMeanwhile);
    EXPECT_TRUE(worker.run([&quick] { quick = 2; }, milliseconds(1000)));
    EXPECT_EQ(quick, 2);
}

TEST(DeadlineWorker, GoesWithoutWaitingForAJobThatNeverEnds) {
    std::promise<void> never;
    std::shared_future<void> held = never.get_future().share();
    const auto started = std::chrono::steady_clock::now();
    {
        DeadlineWorker worker;
        EXPECT_FALSE(worker.run([held] { held.wait(); }, milliseconds(10)));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // The job's thread ends with it, once it ends.
    never.set_value();
}

TEST(CallThread, MakesTheCallOnAnotherThreadAndWaitsForItsReturn) {
    CallThread calls;
    ASSERT_TRUE(calls.available());
    for (int round = 0; round < 3; ++round) {
        std::thread::id madeOn;
        const std::function<void()> call = [&madeOn] { madeOn = std::this_thread::get_id(); };
        calls.start(call);
        ASSERT_TRUE(calls.returned(milliseconds(10000)));
        EXPECT_NE(madeOn, std::this_thread::get_id());
    }

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const std::function<void()> held = [released] { released.wait(); };
    calls.start(held);
    EXPECT_FALSE(calls.returned(milliseconds(20)));
    release.set_value();
    EXPECT_TRUE(calls.returned(milliseconds(10000)));
}

}  // namespace
