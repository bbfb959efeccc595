#!/usr/bin/env bash
# A batch on a mount whose every call waits (the benchmark's delay mount, a NAS stand-in) runs its
# folders in parallel lanes. Its daemon stopped mid-batch (SIGSTOP): the window answers pings and
# says it waits, several lanes wait at once, and once the daemon goes on the batch ends whole
# with a record for each rename. SIGTERM mid-batch: the renames on the disk are exactly those the
# log holds. SIGKILL mid-batch: every record names a rename on the disk, and at most one rename
# a lane has no record. After each, the program started again takes the whole batch back with
# Ctrl+Z. Runs in a private mount namespace; skips where none can be made.
[[ -x ${E2E_DELAY_MOUNT:-} ]] || { echo "skip: the delay mount is not built (libfuse3-dev)"; exit 77; }
E2E_ARGS=("$@")
# shellcheck source=tests/e2e/own_namespace.sh
. "$(dirname "$0")/own_namespace.sh"
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

stopped_daemons_ahead
LANES=4
FOLDERS=8
PER_FOLDER=60
FILES=$((FOLDERS * PER_FOLDER))
E2E_TIMEOUT=$((E2E_TIMEOUT * 3))

below=$E2E_TMP/below
at=$E2E_TMP/nas
for f in $(seq 1 $FOLDERS); do
    mkdir -p "$below/f$f"
    (cd "$below/f$f" && seq -f "kq_${f}_%03g.jpg" 1 $PER_FOLDER | xargs touch)
done
mkdir -p "$at"
"$E2E_DELAY_MOUNT" "$below" "$at" -f -o delay_ms=5 2>"$E2E_TMP/delay.err" &
DAEMON=$!
cleanup_mount() {
    kill -CONT "$DAEMON" 2>/dev/null || true
    if mountpoint -q "$at" 2>/dev/null; then umount "$at" 2>/dev/null || umount -l "$at"; fi
    kill "$DAEMON" 2>/dev/null || true
}
trap 'status=$?; cleanup_mount; (exit $status); e2e_cleanup' EXIT
wait_for "the delay mount did not mount: $(cat "$E2E_TMP/delay.err" 2>/dev/null)" mountpoint -q "$at"

renamed() { find "$below" -name 'p+*' | sed 's|.*/||' | sort; }
recorded() { grep -o '/p+[^/]*$' "$LOG" 2>/dev/null | tr -d '\r' | sed 's|^/||' | sort; }
# The wait channel of each of the program's threads, one a line.
wait_channels() { for f in /proc/"$APP_PID"/task/*/wchan; do cat "$f" 2>/dev/null; echo; done; }
threads_in_fuse() { wait_channels | grep -c request_wait_answer || true; }
some_recorded() { (($(recorded | wc -l) >= 20)); }
all_back() { (($(find "$below" -name 'p+*' | wc -l) == 0 && $(find "$below" -name 'kq_*' | wc -l) == FILES)); }

# start_batch: the log emptied, AddPrefix "p+" over the whole mount, until records come.
start_batch() {
    rm -f "$LOG"
    click_mode AddPrefix
    click "${PRIMARY_EDIT[@]}"
    key ctrl+a
    type_text "p+"
    search_and_rename "$at" "$1"
    wait_for "no record came from the batch" some_recorded
}

# undo_all: the program started again; Ctrl+Z brings every file back.
undo_all() {
    e2e_launch
    key ctrl+z
    wait_for "Ctrl+Z left $(find "$below" -name 'p+*' | wc -l) files renamed" all_back
    key Escape
    wait_exit
}

e2e_start "${1:-}"

note "the daemon stopped mid-batch"
start_batch stopped
kill -STOP "$DAEMON"
says_waiting() { [[ $(title) == *等待文件系统响应* ]]; }
wait_for "the title never said that the batch waits for the file system" says_waiting
"$E2E_WM_PING" "$WID" 3 200 1000 || fail "the window stopped answering pings while the lanes wait"
stuck=$(threads_in_fuse)
note "$stuck threads wait on the stopped mount"
((stuck >= 2)) || fail "only $stuck threads wait on the stopped mount (the threads wait in: $(wait_channels | sort | uniq -c | xargs))"
kill -CONT "$DAEMON"
all_renamed() { (($(find "$below" -name 'p+*' | wc -l) == FILES)); }
wait_for "$(renamed | wc -l) of $FILES files renamed once the daemon went on" all_renamed
# A title read while it changes can come back empty: only a title that names neither counts.
batch_over() { [[ -n $(title) ]] && ! in_batch && ! says_waiting; }
wait_for "the batch did not end once the daemon went on" batch_over
[[ $(renamed) == "$(recorded)" ]] || fail "the log's records are not the renames on the disk"
(($(grep -c . "$LOG") == FILES)) || fail "$(grep -c . "$LOG") records for $FILES renames"
key Escape
wait_exit
undo_all

note "SIGTERM mid-batch"
e2e_launch
start_batch term
kill -TERM "$APP_PID"
wait_exit
n=$(renamed | wc -l)
note "SIGTERM with $n of $FILES renamed"
((n > 0 && n < FILES)) || fail "SIGTERM did not fall in the middle of the batch ($n renamed)"
[[ $(renamed) == "$(recorded)" ]] ||
    fail "after SIGTERM, $n renames on the disk and $(recorded | wc -l) records"
undo_all

note "SIGKILL mid-batch"
e2e_launch
start_batch kill
kill -KILL "$APP_PID"
wait_exit
n=$(renamed | wc -l)
r=$(recorded | wc -l)
note "SIGKILL with $n of $FILES renamed, $r recorded"
((n > 0 && n < FILES)) || fail "SIGKILL did not fall in the middle of the batch ($n renamed)"
[[ -z $(comm -13 <(renamed) <(recorded)) ]] || fail "a record names a rename not on the disk"
((n - r <= LANES)) || fail "after SIGKILL, $((n - r)) renames have no record (at most one a lane)"
undo_all
echo "PASS"
