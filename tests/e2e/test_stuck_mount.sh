#!/usr/bin/env bash
# A mount whose daemon stops answering never freezes the window. Two bindfs mounts of a folder of
# photos: one whose answers the kernel keeps for a second only, one whose names and attributes it
# keeps for minutes (there a Find holds the folder at once, and its reader thread sticks in the
# kernel reading it). The rows are listed while the daemons answer; then both are stopped
# (SIGSTOP): a letter typed into PrimaryEdit starts the dry run over the stuck rows, and the
# window still answers the window manager's ping within a second. Find twice on each stuck
# folder: the window still takes typing within a second; then Esc ends the program. Then a batch
# whose rename the stopped daemon holds up: the title says it waits, the window answers pings,
# Esc ends the program only once the rename has returned, and that rename has its record.
# Runs in a private mount namespace; skips where none can be made.
E2E_ARGS=("$@")
# shellcheck source=tests/e2e/own_namespace.sh
. "$(dirname "$0")/own_namespace.sh" bindfs
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

stopped_daemons_ahead

below=$E2E_TMP/below
mkdir -p "$below/photos/deeper"
for n in 1 2 3; do echo "photo $n" >"$below/photos/img_$n.jpg"; done
echo "deep" >"$below/photos/deeper/img_4.jpg"
BRIEF=$E2E_TMP/brief
CACHED=$E2E_TMP/cached
DAEMONS=()
cleanup_mounts() {
    # The daemons always go on and the mounts always go, whatever failed on the way.
    local pid m
    for pid in "${DAEMONS[@]}"; do kill -CONT "$pid" 2>/dev/null || true; done
    for m in "$BRIEF" "$CACHED"; do
        if mountpoint -q "$m" 2>/dev/null; then fusermount -u "$m" 2>/dev/null || umount -l "$m"; fi
    done
    for pid in "${DAEMONS[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap 'status=$?; cleanup_mounts; (exit $status); e2e_cleanup' EXIT

mount_bindfs() {
    local at=$1
    shift
    mkdir -p "$at"
    bindfs -f "$@" "$below" "$at" 2>"$at.err" &
    DAEMONS+=($!)
    wait_for "bindfs did not mount at $at: $(cat "$at.err" 2>/dev/null)" mountpoint -q "$at"
}
mount_bindfs "$BRIEF"
mount_bindfs "$CACHED" -o attr_timeout=600,entry_timeout=600

# threads_in_fuse: how many of the program's threads wait on a FUSE daemon.
threads_in_fuse() { cat /proc/"$APP_PID"/task/*/wchan 2>/dev/null | grep -c request_wait_answer || true; }
window_thread_free() { [[ $(cat /proc/"$APP_PID"/wchan 2>/dev/null) != request_wait_answer ]]; }

search() {
    click "${FOLDER_EDIT[@]}"
    key ctrl+a
    type_text "$1"
    click "${FIND_BUTTON[@]}"
}

e2e_start "${1:-}"
click_mode AddSuffix
# Both mounts listed once while they answer: the cached one keeps what it saw.
search "$CACHED/photos"
wait_shot cached list_has_rows 4 "the search on the cached mount lists nothing"
search "$BRIEF/photos"
wait_shot listed list_has_rows 4 "the search on the mount lists nothing"

# Stuck: the daemons stopped, and the brief mount's cached answers run out (a second), so that
# every question about it reaches its stopped daemon.
for pid in "${DAEMONS[@]}"; do kill -STOP "$pid"; done
sleep 2

note "a letter typed into PrimaryEdit: the dry run asks the stuck mount"
click "${PRIMARY_EDIT[@]}"
type_text "x"
"$E2E_WM_PING" "$WID" 3 200 1000 || fail "the window stopped answering pings once the dry run met the stuck mount"
window_thread_free || fail "the window's thread waits on the stuck mount"

# takes_typing LETTER WHEN: a letter typed into MarkEdit shows within a second.
takes_typing() {
    click "${MARK_EDIT[@]}"
    shot "$SHOTS/before.png"
    crop "$SHOTS/before.png" 101 35 91 20 "$SHOTS/mark-before.png"
    type_text "$1"
    local started
    started=$(date +%s%N)
    while :; do
        shot "$SHOTS/after.png"
        crop "$SHOTS/after.png" 101 35 91 20 "$SHOTS/mark-after.png"
        same_pixels "$SHOTS/mark-before.png" "$SHOTS/mark-after.png" || break
        (($(date +%s%N) - started < 1000000000)) ||
            fail "MarkEdit did not show a typed letter within a second ($2)"
    done
}

for mount in "$CACHED" "$BRIEF"; do
    note "Find on $(basename "$mount")/photos while its daemon is stopped, twice"
    search "$mount/photos"
    takes_typing a "after the first Find on $(basename "$mount")"
    click "${FIND_BUTTON[@]}"
    takes_typing b "after the second Find on $(basename "$mount")"
    "$E2E_WM_PING" "$WID" 3 200 1000 || fail "the window stopped answering pings after Find on $(basename "$mount")"
    (($(threads_in_fuse) > 0)) || fail "no thread waits on the stopped daemon: the case shows nothing"
    window_thread_free || fail "the window's thread waits on the stuck mount"
done

note "Esc ends the program while threads of it are stuck"
key Escape
E2E_TIMEOUT=5 wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"

note "a batch whose rename the stopped daemon holds up"
for pid in "${DAEMONS[@]}"; do kill -CONT "$pid"; done
e2e_start_command "$WORK" env -u QT_SCALE_FACTOR LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$APP"
click_mode AddSuffix
click "${PRIMARY_EDIT[@]}"
type_text "_x"
search "$BRIEF/photos"
wait_shot relisted list_has_rows 4 "the search on the mount lists nothing"
wait_shot ready rename_enabled "RenameButton is not enabled once the search is through"
kill -STOP "${DAEMONS[0]}"
sleep 2
click "${RENAME_BUTTON[@]}"
says_waiting() { [[ $(xdotool getwindowname "$WID" 2>/dev/null) == *等待文件系统响应* ]]; }
wait_for "the title never said that the batch waits for the file system" says_waiting
"$E2E_WM_PING" "$WID" 3 200 1000 || fail "the window stopped answering pings while a rename waits"
key Escape
sleep 1
kill -0 "$APP_PID" 2>/dev/null || fail "Esc ended the program before the rename returned"
kill -CONT "${DAEMONS[0]}"
E2E_TIMEOUT=10 wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"
renamed=$(find "$below" -name '*_x*' | wc -l)
records=$(grep -c . "$LOG" 2>/dev/null || true)
((renamed >= 1)) || fail "the rename that waited was not made"
((records == renamed)) || fail "$renamed files renamed, $records records in the log"
