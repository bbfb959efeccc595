#!/usr/bin/env bash
# A rename history that cannot be written never holds a batch up nor makes Ctrl+Z take back the
# wrong one. Batch A renames four files. Then another program holds the history's write lock
# (sqlite3, BEGIN EXCLUSIVE) while batch B renames 3,000: B goes at once, the window answers
# the window manager's ping within a second throughout, and the status line, as a real AT-SPI
# client reads it, says the history was locked; Ctrl+Z then takes back B, not A. The same with
# the state folder's disk full (a small tmpfs filled to the last byte) for batch C. Runs in a
# private mount namespace; skips where none can be made.
if [[ -z ${E2E_IN_NAMESPACE:-} ]]; then
    unshare -m --propagation private true 2>/dev/null ||
        { echo "skip: no private mount namespace here (unshare -m needs root)"; exit 77; }
    E2E_IN_NAMESPACE=1 exec unshare -m --propagation private bash "$0" "$@"
fi
# shellcheck source=tests/e2e/own_bus.sh
. "$(dirname "$0")/own_bus.sh"
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
reader=$(dirname "$0")/screen_reader.py
[[ -x ${E2E_WM_PING:-} ]] || fail "E2E_WM_PING must name the ping helper (built as e2e_wm_ping)"

# The state folder on a disk of its own, small enough to fill.
mkdir -p "$XDG_STATE_HOME"
mount -t tmpfs -o size=4m,mode=700 tmpfs "$XDG_STATE_HOME" || fail "could not mount a tmpfs"
history=$XDG_STATE_HOME/vantorel/rename-history.sqlite3
LOCKER=
cleanup_lock() {
    [[ -n $LOCKER ]] && kill "$LOCKER" 2>/dev/null
    umount -l "$XDG_STATE_HOME" 2>/dev/null || true
}
trap 'status=$?; cleanup_lock; (exit $status); e2e_cleanup' EXIT

status_says() {
    /usr/bin/python3 "$reader" status >"$E2E_TMP/status.txt" 2>"$E2E_TMP/status.err" &&
        grep -qF "$1" "$E2E_TMP/status.txt"
}
count() { find "$1" -name "$2" | wc -l; }
# counted FOLDER PATTERN N: FOLDER holds N names that match PATTERN now (wait_for asks again
# each time).
counted() { (($(count "$1" "$2") == $3)); }
# watch_batch FOLDER PREFIX N: until N files carry the prefix and the batch is over, the window
# answers every ping within a second.
watch_batch() {
    local started
    started=$(date +%s)
    until ! in_batch && (($(count "$1" "$2*") == $3)); do
        "$E2E_WM_PING" "$WID" 1 200 1000 || fail "the window stopped answering pings during the batch"
        (($(date +%s) - started < E2E_TIMEOUT)) || fail "the batch did not end: $(title)"
    done
}

first=$WORK/first second=$WORK/second third=$WORK/third
mkdir -p "$first" "$second" "$third"
for n in 1 2 3 4; do echo "a $n" >"$first/kq_$n.jpg"; done
for ((i = 0; i < 3000; i++)); do : >"$second/img_$i.jpg"; : >"$third/img_$i.jpg"; done

e2e_start "${1:-}"
wait_for "the program made no history in the state folder" test -f "$history"
click_mode AddPrefix
click "${PRIMARY_EDIT[@]}"
type_text "a+"
search_and_rename "$first" a
wait_for "batch A did not rename the four files" counted "$first" 'a+*' 4

note "another program holds the history's write lock; batch B"
/usr/bin/python3 - "$history" >"$E2E_TMP/locker.txt" 2>&1 <<'PY' &
import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN EXCLUSIVE")
print("locked", flush=True)
time.sleep(600)
PY
LOCKER=$!
wait_for "the lock was not taken: $(cat "$E2E_TMP/locker.txt")" grep -q locked "$E2E_TMP/locker.txt"
click "${PRIMARY_EDIT[@]}"
key ctrl+a
type_text "b+"
search_and_rename "$second" b
watch_batch "$second" 'b+' 3000
wait_for "the status does not say the history was locked: $(cat "$E2E_TMP/status.txt")" \
    status_says "改名历史被另一个程序锁住"
kill "$LOCKER"
wait "$LOCKER" 2>/dev/null || true
LOCKER=

note "Ctrl+Z takes back B, not A"
key ctrl+z
wait_for "Ctrl+Z did not bring B's 3000 files back" \
    counted "$second" 'img_*' 3000
(($(count "$first" 'a+*') == 4)) || fail "Ctrl+Z took back batch A: $(ls "$first")"

note "the state folder's disk full to the last byte; batch C"
dd if=/dev/zero of="$XDG_STATE_HOME/filler" bs=4k 2>/dev/null || true
dd if=/dev/zero of="$XDG_STATE_HOME/filler2" bs=1 2>/dev/null || true
click "${PRIMARY_EDIT[@]}"
key ctrl+a
type_text "c+"
search_and_rename "$third" c
watch_batch "$third" 'c+' 3000
records=$(grep -c 'c+img_' "$LOG" 2>/dev/null || true)
((records == 3000)) || fail "3000 files renamed into c+, $records records in the log"
wait_for "the status does not say the disk is full: $(cat "$E2E_TMP/status.txt")" \
    status_says "改名历史所在的磁盘已满"

note "Ctrl+Z takes back C"
key ctrl+z
wait_for "Ctrl+Z did not bring C's 3000 files back" \
    counted "$third" 'img_*' 3000
(($(count "$first" 'a+*') == 4)) || fail "Ctrl+Z took back batch A: $(ls "$first")"
"$E2E_WM_PING" "$WID" 3 200 1000 || fail "the window stopped answering pings after Ctrl+Z"

key Escape
E2E_TIMEOUT=10 wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"
echo "PASS"
