#pragma once

#include <signal.h>

#include <vector>

// While one of these lives, the signals whose default ends the program and that only come from
// outside (SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, the real-time signals...) do
// not end it where they land: they are noted, and the holder lets them act only between two
// steps of its work, with actIfAsked(), so that no step is cut in half (a rename without its
// log record). A signal the program ignores stays ignored. One holder at a time.
// The signals of a fault (SIGSEGV, SIGBUS...) are not held: the faulting step cannot go on.
class HeldTermination {
public:
    HeldTermination();
    // Puts the signals' actions back; those that came meanwhile then act.
    ~HeldTermination();
    HeldTermination(const HeldTermination&) = delete;
    HeldTermination& operator=(const HeldTermination&) = delete;

    // Whether a signal came since the holder was made (or last acted).
    bool asked() const;
    // Lets the signals that came act now as they would have acted outside: by default the
    // program ends here. Nothing when none came.
    void actIfAsked();

    // The signals held.
    static const std::vector<int>& heldSignals();

private:
    void hold();
    void release();
    void actOnNoted();

    std::vector<struct sigaction> before_;
    std::vector<bool> held_;
};

// A write to a pipe or socket whose reader is gone fails with EPIPE instead of ending the
// program: whatever it was writing, a batch's record included, is then dealt with as any
// failed write.
void ignoreBrokenPipes();
