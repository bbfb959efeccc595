/*
 * Tests HeldTermination, which while alive catches signals that would end the program and acts on
 * them only at actIfAsked or when it ends. Each test runs its block in a child through EXPECT_EXIT
 * and checks how that child ended and what it wrote to stderr. The parameterized tests repeat over
 * each listed signal; the rest check the held signal list, two signals caught in one step, and
 * ignoreBrokenPipes.
 */
#include "platform/held_termination.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace {

// A signal that dumps core by default (SIGQUIT, SIGXCPU...) must not leave cores behind.
void noCoreDumps() {
    // A zero soft and hard core limit, set inside each child, keeps killed children from writing
    // core files without touching the parent.
    const struct rlimit none = {0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

class HeldTerminationTest : public testing::TestWithParam<int> {};

// A death before the write would leave stderr empty and fail the "^2$" match, and any _exit(1)
// fails KilledBySignal.
TEST_P(HeldTerminationTest, ASignalActsOnlyWhenTheHolderLetsIt) {
    const int signal = GetParam();
    // Between the signal and actIfAsked the work goes on: "2" is written before the end.
    EXPECT_EXIT(
        {
            noCoreDumps();
            HeldTermination held;
            raise(signal);
            if (!held.asked()) _exit(1);
            if (write(STDERR_FILENO, "2", 1) != 1) _exit(1);
            held.actIfAsked();
            _exit(0);
        },
        testing::KilledBySignal(signal), "^2$");
}

// No actIfAsked here: the holder's end must act, so _exit(0) is never reached.
TEST_P(HeldTerminationTest, ASignalThatCameLateActsWhenTheHolderEnds) {
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            noCoreDumps();
            {
                HeldTermination held;
                raise(signal);
            }
            _exit(0);
        },
        testing::KilledBySignal(signal), "");
}

// The raise after the scope must kill, showing the earlier action was put back.
TEST_P(HeldTerminationTest, WithoutASignalNothingActsAndTheActionComesBack) {
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            noCoreDumps();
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

// SIG_IGN set first must survive both actIfAsked and the holder's end, so the child reaches
// _exit(3).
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

// Every signal whose default ends the program and that only comes from outside.
INSTANTIATE_TEST_SUITE_P(Signals, HeldTerminationTest,
                         testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,
                                         SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPWR,
                                         SIGIO, SIGSTKFLT, SIGRTMIN, SIGRTMAX),
                         [](const testing::TestParamInfo<int>& info) {
                             // Each instance is named by its signal number.
                             return std::to_string(info.param);
                         });

// SIGRTMIN and SIGRTMAX are read at run time, so every real-time signal between them is checked.
TEST(HeldTerminationSignals, EveryRealTimeSignalIsHeld) {
    const std::vector<int>& held = HeldTermination::heldSignals();
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        EXPECT_NE(std::find(held.begin(), held.end(), signal), held.end()) << signal;
    }
}

// volatile sig_atomic_t makes the handler's store visible to the code after raise.
volatile sig_atomic_t ownHandlerRan = 0;

// Two signals in one step: the program's own handler of the first runs, and the second, whose
// default ends the program, is not lost behind it.
TEST(HeldTerminationSignals, EverySignalThatCameActs) {
    // The own handler must not run at raise, or the child exits 1; SIGTERM must then still kill at
    // actIfAsked.
    EXPECT_EXIT(
        {
            ::signal(SIGUSR2, [](int) { ownHandlerRan = 1; });
            HeldTermination held;
            raise(SIGUSR2);
            raise(SIGTERM);
            if (ownHandlerRan) _exit(1);
            held.actIfAsked();
            _exit(2);
        },
        testing::KilledBySignal(SIGTERM), "");
    // The own handler runs at actIfAsked and writes "own", leaves asked() false, and a later
    // SIGUSR1 still kills.
    EXPECT_EXIT(
        {
            ::signal(SIGUSR2, [](int) {
                if (write(STDERR_FILENO, "own", 3) != 3) _exit(1);
            });
            HeldTermination held;
            raise(SIGUSR2);
            held.actIfAsked();
            if (held.asked()) _exit(1);
            raise(SIGUSR1);
            held.actIfAsked();
            _exit(2);
        },
        testing::KilledBySignal(SIGUSR1), "^own$");
}

TEST(HeldTerminationSignals, ABrokenPipeIsAFailedWriteNotTheEnd) {
    // With broken pipes ignored, writing to a pipe with no reader fails with EPIPE and the child
    // exits 4.
    EXPECT_EXIT(
        {
            ignoreBrokenPipes();
            int ends[2];
            if (pipe(ends) != 0) _exit(1);
            close(ends[0]);
            const bool failed = write(ends[1], "x", 1) == -1 && errno == EPIPE;
            _exit(failed ? 4 : 1);
        },
        testing::ExitedWithCode(4), "");
}

}  // namespace
