#include "platform/held_termination.h"

#include <cstddef>

namespace {

volatile sig_atomic_t noted = 0;

void note(int signal) {
    if (noted == 0) noted = signal;
}

}  // namespace

HeldTermination::HeldTermination() {
    noted = 0;
    hold();
}

HeldTermination::~HeldTermination() {
    release();
    if (const int signal = noted) {
        noted = 0;
        raise(signal);
    }
}

void HeldTermination::hold() {
    struct sigaction held = {};
    held.sa_handler = note;
    // A rename or a write under way is not cut short: it goes on once the note is taken.
    held.sa_flags = SA_RESTART;
    sigfillset(&held.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        held_[i] = false;
        if (sigaction(kSignals[i], nullptr, &before_[i]) != 0) continue;
        if (before_[i].sa_handler == SIG_IGN) continue;
        held_[i] = sigaction(kSignals[i], &held, nullptr) == 0;
    }
}

void HeldTermination::release() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (held_[i]) sigaction(kSignals[i], &before_[i], nullptr);
        held_[i] = false;
    }
}

bool HeldTermination::asked() const {
    return noted != 0;
}

void HeldTermination::actIfAsked() {
    const int signal = noted;
    if (signal == 0) return;
    release();
    noted = 0;
    // By default this ends the program; where the program had its own handler, that runs and
    // the work goes on, held again.
    raise(signal);
    hold();
}
