#!/bin/bash
# The state folder (the history, the log's fallback) where another user can write above it:
# that user (nobody, through setpriv) owns a folder open to all, and the victim's
# XDG_STATE_HOME points into it. Nothing of the program's is made, opened or read there.
#
#   state_place.sh CASE BATCH_DRIVER FS_PROBE HISTORY_CHECK
. "$(dirname "$0")/lib.sh"
HISTORY_CHECK=$4

# The attacker's folder, open to everyone's writes, and the victim's home, private to the victim.
shared_setup() {
    need_nobody
    command -v inotifywait >/dev/null || skip "inotifywait (inotify-tools) is not installed"
    SHARED=$ROOT/shared
    mkdir -m 777 "$SHARED"
    chown nobody:nogroup "$SHARED"
    chmod 755 "$HOMEDIR"
    mkdir -p "$SHARED/trap"
    chown nobody:nogroup "$SHARED/trap"
    chmod 777 "$SHARED/trap"
    export XDG_STATE_HOME=$SHARED/state
    PRIVATE=$HOMEDIR/.local/state/vantorel
    # Every file opened or made in the attacker's folders, by anyone.
    inotifywait -m -r -q -e open,create,moved_to --format '%w%f %e' "$SHARED" \
        >"$ROOT/events" 2>/dev/null &
    WATCH_PID=$!
    CLEANUPS+=("kill $WATCH_PID")
    sleep 0.5
}

# No file of the program's in the attacker's folders, and none opened there.
nothing_in_shared() {
    sleep 0.3
    local made
    made=$(find "$SHARED" -mindepth 1 -not -path "$SHARED/trap" -not -path "$SHARED/state" \
        -not -path "$SHARED/state/vantorel" -not -path "$SHARED/state/x" -print)
    [[ -z $made ]] || fail "the program made files in the other user's folder: $made"
    ! grep -v -e '^'"$SHARED"'/\(state\|state/vantorel\|state/x\|trap\) ' -e 'ISDIR' "$ROOT/events" |
        grep -q . || fail "a file was opened in the other user's folder: $(head -n 5 "$ROOT/events")"
}

# XDG_STATE_HOME inside the other user's folder: the history goes to the next private place,
# the start says so, and Ctrl+Z after a restart takes the batch back.
case_state_home_in_shared_folder() {
    shared_setup
    for n in 1 2 3; do put "$TREE/f+$n.txt"; done
    take_before
    drive -- --folder "$TREE" --mode $ADD_PREFIX --primary 'p+'
    verify 3
    nothing_in_shared
    [[ -f $PRIVATE/rename-history.sqlite3 ]] || fail "no history in $PRIVATE"
    [[ -z $(ls -A "$SHARED") || $(ls -A "$SHARED") == trap ]] || fail "made in the shared folder"
    HOME=$HOMEDIR XDG_RUNTIME_DIR=$ROOT/runtime-0 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen \
        "$HISTORY_CHECK" --folder "$TREE" --prefix 'p+' --lack-at-most 0 --finished \
        >"$ROOT/check.out" 2>"$ROOT/check.err" || fail "Ctrl+Z after a restart: $(cat "$ROOT/check.out")"
    grep -q $'^note\t.*is not private' "$ROOT/check.out" ||
        fail "the state folder was passed over without a word: $(cat "$ROOT/check.out")"
    [[ -z $(find "$TREE" -name 'p+*') ]] || fail "renamed files are left after Ctrl+Z"
    nothing_in_shared
}

# The state folder swapped for a link to the attacker's folder, back and forth, while the victim
# starts the program again and again: no file of the program's is ever opened through the link.
case_state_folder_swapped() {
    shared_setup
    mkdir -p "$SHARED/state/vantorel"
    chown -R nobody:nogroup "$SHARED/state"
    chmod -R 777 "$SHARED/state"
    # Started as the command itself, so that its PID is the loop's; it also ends with the case.
    setpriv --reuid=nobody --regid=nogroup --clear-groups bash -c "cd '$SHARED/state'
        while [ -e '$ROOT/swapping' ]; do mv -T vantorel x 2>/dev/null
        ln -sfn '$SHARED/trap' vantorel 2>/dev/null; rm -f vantorel; mv -T x vantorel 2>/dev/null
        done" &
    local swapper=$!
    touch "$ROOT/swapping"
    CLEANUPS+=("rm -f '$ROOT/swapping'; kill $swapper 2>/dev/null")
    local start
    for start in $(seq 1 "${STATE_SWAP_STARTS:-100}"); do
        put "$TREE/s+$start.txt"
        HOME=$HOMEDIR XDG_RUNTIME_DIR=$ROOT/runtime-0 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen \
            timeout -k 5 60 "$DRIVER" --folder "$TREE" --mark "s+$start." --mode $ADD_PREFIX \
            --primary 'p+' >"$ROOT/driver.out" 2>"$ROOT/driver.err" || fail "start $start failed"
    done
    rm -f "$ROOT/swapping"
    wait "$swapper" 2>/dev/null || true
    [[ -z $(ls -A "$SHARED/trap") ]] || fail "files reached the other user's folder: $(ls -A "$SHARED/trap")"
    nothing_in_shared
    [[ -f $PRIVATE/rename-history.sqlite3 ]] || fail "no history in $PRIVATE"
}

run_case
