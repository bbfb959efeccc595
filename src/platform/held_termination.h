#pragma once

#include <signal.h>

#include <array>

// While one of these lives, SIGTERM, SIGINT and SIGHUP do not end the program where they land:
// they are noted, and the holder lets them act only between two steps of its work, with
// actIfAsked(), so that no step is cut in half (a rename without its log record). A signal the
// program ignores stays ignored. One holder at a time.
class HeldTermination {
public:
    HeldTermination();
    // Puts the signals' actions back; one that came meanwhile then acts.
    ~HeldTermination();
    HeldTermination(const HeldTermination&) = delete;
    HeldTermination& operator=(const HeldTermination&) = delete;

    // Whether a signal came since the holder was made (or last acted).
    bool asked() const;
    // Lets a signal that came act now as it would have acted outside: by default the program
    // ends here. Nothing when none came.
    void actIfAsked();

private:
    void hold();
    void release();

    static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};
    std::array<struct sigaction, 3> before_{};
    std::array<bool, 3> held_{};
};
