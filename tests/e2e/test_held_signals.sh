#!/usr/bin/env bash
# Every signal whose default ends the program waits for the row's record, as SIGTERM does: SIGQUIT
# and SIGUSR1 at a random moment of a large batch, in several runs each, end the program with
# every rename on disk logged (the renamed files and the log's records match one for one).
# SIGPIPE never ends it.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

program=${1:-}
[[ -x $program ]] || fail "usage: $0 path/to/vantorel"
cp "$program" "$APP"
# Files of each run's own folder: enough for a batch of a few seconds.
FILES=${E2E_SIGNAL_FILES:-80000}
E2E_TIMEOUT=$((E2E_TIMEOUT * 3))
# SIGQUIT dumps core by default: none is left behind.
ulimit -c 0
mkdir -m 700 "$E2E_TMP/runtime"

remaining() { find "$big" -name 'f*' | wc -l; }

# start_batch: a folder of its own for the run, the program, its files, and a batch that cuts
# the leading "f".
start_batch() {
    big=$WORK/$1
    mkdir -p "$big"
    (cd "$big" && seq -f 'f%06g.txt' 0 $((FILES - 1)) | xargs touch)
    e2e_start_command "$WORK" env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$APP"
    split_off_f "$big"
}

for signal in QUIT USR1; do
    number=$(kill -l "$signal")
    for run in 1 2 3; do
        note "SIG$signal at a random moment, run $run"
        start_batch "$signal$run"
        sleep "0.$((RANDOM % 10))$((RANDOM % 10))"
        in_batch || fail "the batch was through before the signal: make E2E_SIGNAL_FILES larger"
        # A broken pipe first: it must not end the program.
        kill -PIPE "$APP_PID"
        kill "-$signal" "$APP_PID"
        wait_exit
        ((APP_STATUS == 128 + number)) ||
            fail "the program ended with status $APP_STATUS, not by SIG$signal"
        after=$(remaining)
        ((after < FILES && after > 0)) ||
            fail "the signal did not land inside the batch ($after of $FILES files left)"
        every_rename_logged "$big"
        rm -f "$LOG"
    done
done
echo "PASS"
