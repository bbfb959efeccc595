#include "platform/held_termination.h"

#include <cstddef>

namespace {

// One flag per signal number, set by the handler; read and cleared between steps.
volatile sig_atomic_t noted[NSIG] = {};
volatile sig_atomic_t anyNoted = 0;

void note(int signal) {
    if (signal > 0 && signal < NSIG) noted[signal] = 1;
    anyNoted = 1;
}

std::vector<int> signalsToHold() {
    std::vector<int> signals = {SIGTERM,   SIGINT,  SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPWR,  SIGIO,   SIGSTKFLT};
    // Every real-time signal the C library leaves to programs ends a process by default.
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
    return signals;
}

}  // namespace

const std::vector<int>& HeldTermination::heldSignals() {
    static const std::vector<int> signals = signalsToHold();
    return signals;
}

HeldTermination::HeldTermination()
    : before_(heldSignals().size()), held_(heldSignals().size(), false) {
    for (int signal = 0; signal < NSIG; ++signal) noted[signal] = 0;
    anyNoted = 0;
    hold();
}

HeldTermination::~HeldTermination() {
    release();
    actOnNoted();
}

void HeldTermination::hold() {
    struct sigaction held = {};
    held.sa_handler = note;
    // A rename or a write under way is not cut short: it goes on once the note is taken.
    held.sa_flags = SA_RESTART;
    sigfillset(&held.sa_mask);
    const std::vector<int>& signals = heldSignals();
    for (std::size_t i = 0; i < signals.size(); ++i) {
        held_[i] = false;
        if (sigaction(signals[i], nullptr, &before_[i]) != 0) continue;
        if (before_[i].sa_handler == SIG_IGN) continue;
        held_[i] = sigaction(signals[i], &held, nullptr) == 0;
    }
}

void HeldTermination::release() {
    const std::vector<int>& signals = heldSignals();
    for (std::size_t i = 0; i < signals.size(); ++i) {
        if (held_[i]) sigaction(signals[i], &before_[i], nullptr);
        held_[i] = false;
    }
}

// With the signals' own actions back in place, each signal that came acts once, in the order of
// the list: the first whose action ends the program ends it.
void HeldTermination::actOnNoted() {
    if (!anyNoted) return;
    anyNoted = 0;
    for (const int signal : heldSignals()) {
        if (!noted[signal]) continue;
        noted[signal] = 0;
        raise(signal);
    }
}

bool HeldTermination::asked() const {
    return anyNoted != 0;
}

void HeldTermination::actIfAsked() {
    if (!anyNoted) return;
    release();
    // By default this ends the program; where the program had its own handler, that runs and
    // the work goes on, held again.
    actOnNoted();
    hold();
}

void ignoreBrokenPipes() {
    signal(SIGPIPE, SIG_IGN);
}
