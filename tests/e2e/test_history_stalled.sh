#!/usr/bin/env bash
# A rename history whose disk stops answering never stops the window or the batch. The state
# folder is a bindfs mount (as a home on a NAS); once the program has opened its history there,
# the daemon is stopped (SIGSTOP) and a batch of 3,000 files runs: the window answers the window
# manager's ping within a second throughout, every file is renamed with its record, the window's
# thread never waits on the mount, and Ctrl+Z then takes that batch back from the window's own
# memory. Runs in a private mount namespace; skips where none can be made.
E2E_ARGS=("$@")
# shellcheck source=tests/e2e/own_namespace.sh
. "$(dirname "$0")/own_namespace.sh" bindfs
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

stopped_daemons_ahead

below=$E2E_TMP/state-below
mkdir -p -m 700 "$below" "$XDG_STATE_HOME"
bindfs -f "$below" "$XDG_STATE_HOME" 2>"$E2E_TMP/bindfs.err" &
DAEMON=$!
cleanup_mount() {
    kill -CONT "$DAEMON" 2>/dev/null || true
    if mountpoint -q "$XDG_STATE_HOME" 2>/dev/null; then
        fusermount -u "$XDG_STATE_HOME" 2>/dev/null || umount -l "$XDG_STATE_HOME"
    fi
    kill "$DAEMON" 2>/dev/null || true
}
trap 'status=$?; cleanup_mount; (exit $status); e2e_cleanup' EXIT
wait_for "bindfs did not mount: $(cat "$E2E_TMP/bindfs.err" 2>/dev/null)" mountpoint -q "$XDG_STATE_HOME"

threads_in_fuse() { cat /proc/"$APP_PID"/task/*/wchan 2>/dev/null | grep -c request_wait_answer || true; }
window_thread_free() { [[ $(cat /proc/"$APP_PID"/wchan 2>/dev/null) != request_wait_answer ]]; }

photos=$WORK/photos
mkdir -p "$photos"
for ((i = 0; i < 3000; i++)); do : >"$photos/img_$i.jpg"; done

e2e_start "${1:-}"
history_made() { [[ -f $below/vantorel/rename-history.sqlite3 ]]; }
wait_for "the program made no history in the state folder" history_made
click_mode AddPrefix
click "${PRIMARY_EDIT[@]}"
type_text "p_"
click "${FOLDER_EDIT[@]}"
key ctrl+a
type_text "$photos"
click "${FIND_BUTTON[@]}"
wait_shot ready rename_enabled "RenameButton is not enabled once the search is through"

note "the state folder's daemon stopped, then the batch"
kill -STOP "$DAEMON"
click "${RENAME_BUTTON[@]}"
ended() { ! in_batch && [[ $(find "$photos" -name 'p_*' | wc -l) == 3000 ]]; }
started=$(date +%s)
until ended; do
    "$E2E_WM_PING" "$WID" 1 200 1000 || fail "the window stopped answering pings during the batch"
    window_thread_free || fail "the window's thread waits on the stopped state folder"
    (($(date +%s) - started < E2E_TIMEOUT)) || fail "the batch did not end: $(title)"
done
"$E2E_WM_PING" "$WID" 3 200 1000 || fail "the window stopped answering pings after the batch"
(($(threads_in_fuse) > 0)) || fail "no thread waits on the stopped daemon: the case shows nothing"
records=$(grep -c . "$LOG" 2>/dev/null || true)
((records == 3000)) || fail "3000 files renamed, $records records in the log"

note "Ctrl+Z takes the batch back from the window's memory"
key ctrl+z
back() { [[ $(find "$photos" -name 'p_*' | wc -l) == 0 && $(find "$photos" -name 'img_*' | wc -l) == 3000 ]]; }
wait_for "Ctrl+Z did not bring the 3000 files back: $(find "$photos" -name 'p_*' | wc -l) still renamed" back
"$E2E_WM_PING" "$WID" 3 200 1000 || fail "the window stopped answering pings after Ctrl+Z"

key Escape
E2E_TIMEOUT=10 wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"
echo "PASS"
