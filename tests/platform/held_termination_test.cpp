#include "platform/held_termination.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class HeldTerminationTest : public testing::TestWithParam<int> {};

TEST_P(HeldTerminationTest, ASignalActsOnlyWhenTheHolderLetsIt) {
    const int signal = GetParam();
    // Between the signal and actIfAsked the work goes on: "2" is written before the end.
    EXPECT_EXIT(
        {
            HeldTermination held;
            raise(signal);
            if (!held.asked()) _exit(1);
            if (write(STDERR_FILENO, "2", 1) != 1) _exit(1);
            held.actIfAsked();
            _exit(0);
        },
        testing::KilledBySignal(signal), "^2$");
}

TEST_P(HeldTerminationTest, ASignalThatCameLateActsWhenTheHolderEnds) {
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            {
                HeldTermination held;
                raise(signal);
            }
            _exit(0);
        },
        testing::KilledBySignal(signal), "");
}

TEST_P(HeldTerminationTest, WithoutASignalNothingActsAndTheActionComesBack) {
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            {
                HeldTermination held;
                held.actIfAsked();
                if (held.asked()) _exit(1);
            }
            raise(signal);  // outside the holder, as ever
            _exit(0);
        },
        testing::KilledBySignal(signal), "");
}

TEST_P(HeldTerminationTest, AnIgnoredSignalStaysIgnored) {
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            ::signal(signal, SIG_IGN);
            {
                HeldTermination held;
                raise(signal);
                held.actIfAsked();
            }
            _exit(3);
        },
        testing::ExitedWithCode(3), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, HeldTerminationTest, testing::Values(SIGTERM, SIGINT, SIGHUP));

}  // namespace
