#!/usr/bin/env bash
# Clicks that pile up while the program is busy scanning: the real program is stopped
# (SIGSTOP) just after a click on FindButton, hundreds of clicks on FindButton and one on
# RenameButton are queued, and it is let go again (SIGCONT). It must live, rename nothing for
# the click that came during the scan, and hold one scan's rows: a batch afterwards makes
# exactly one record per matching file.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

e2e_start "${1:-}"

# A tree large enough that a scan lasts a moment: 200 folders of 1000 files, one of which in
# each folder holds the mark.
TREE=$WORK/tree
mkdir -p "$TREE"
for ((d = 0; d < 200; d++)); do
    mkdir "$TREE/d$d"
    (cd "$TREE/d$d" && seq -f "f%g.dat" 999 | xargs touch && echo "$d" >"hit$d.txt")
done
MATCHES=200

click_repeat() { # X Y COUNT: clicks queued as fast as the X server takes them
    xdotool mousemove --window "$WID" "$1" "$2" click --repeat "$3" --delay 1 1
}

note "a mode and a text first, so that RenameButton would rename"
click_mode AddPrefix
click "${PRIMARY_EDIT[@]}"
type_text "x_"
click "${FOLDER_EDIT[@]}"
type_text "$TREE"
click "${MARK_EDIT[@]}"
type_text "hit"
wait_shot ready rename_enabled "RenameButton is not enabled after typing a prefix"

note "a Find, then the program stops while hundreds of clicks queue up, then a rename"
click "${FIND_BUTTON[@]}"
kill -STOP "$APP_PID"
click_repeat "${FIND_BUTTON[@]}" 300
# Let the scan run in short slices, so that it lists rows but cannot end, then queue the
# rename and more clicks behind it.
for _ in 1 2 3 4 5; do
    kill -CONT "$APP_PID"
    sleep 0.01
    kill -STOP "$APP_PID"
    sleep 0.02
done
click "${RENAME_BUTTON[@]}"
click_repeat "${FIND_BUTTON[@]}" 100
kill -CONT "$APP_PID"
# Slow it down a few more times while it works through the queue.
for _ in 1 2 3; do
    sleep 0.05
    kill -STOP "$APP_PID"
    sleep 0.05
    kill -CONT "$APP_PID"
done

# Settled: the list shows rows, RenameButton is enabled again, and nothing changes for a while
# (the screen alone could still show the window as it was before the program went on).
settled() {
    list_has_rows "$1" 4 && rename_enabled "$1" || return 1
    sleep 2
    shot "$SHOTS/settled-again.png" && same_pixels "$1" "$SHOTS/settled-again.png"
}
wait_shot settled settled "the window did not settle with rows and RenameButton enabled"
kill -0 "$APP_PID" 2>/dev/null || fail "the program died"
[[ ! -e $LOG ]] || fail "a rename was attempted during the scan: $(cat "$LOG")"
renamed=$(find "$TREE" -name 'x_*' | wc -l)
((renamed == 0)) || fail "$renamed files were renamed by the click during the scan"

note "one batch afterwards: exactly one record per matching file"
click "${RENAME_BUTTON[@]}"
wait_shot batch list_has_rows 0 "the list is not empty after the batch"
# Counted again at each poll.
log_holds() { (($(wc -l <"$LOG" 2>/dev/null || echo 0) == MATCHES)); }
wait_for "the log does not hold $MATCHES records" log_holds
sort "$LOG" | uniq -d | grep -q . && fail "the log repeats records: $(sort "$LOG" | uniq -d | head -3)"
for ((d = 0; d < 200; d++)); do
    grep -qxF "$TREE/d$d/hit$d.txt→$TREE/d$d/x_hit$d.txt"$'\r' "$LOG" ||
        fail "no record for d$d/hit$d.txt"
    [[ -f $TREE/d$d/x_hit$d.txt && ! -e $TREE/d$d/hit$d.txt ]] || fail "d$d/hit$d.txt not renamed"
done

key Escape
wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"
echo "PASS"
