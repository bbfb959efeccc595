#!/usr/bin/env bash
# The command line of a portable copy: --help, --version and an unknown option need no display;
# without a display, or with one that cannot be opened, one line says so and how to run it
# anyway; paths given are one drop in their order, relative ones taken from the folder the
# program was started in (not from its own folder, which start-up enters).
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

program=${1:-}
[[ -x $program ]] || fail "usage: $0 path/to/vantorel"
cp "$program" "$APP"

# run_plain [VAR=VALUE...] -- ARGS...: the program with no display but the one the variables
# name; sets STATUS, OUT and ERR.
run_plain() {
    local -a vars=()
    while [[ $1 != -- ]]; do vars+=("$1"); shift; done
    shift
    STATUS=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${vars[@]}" "$APP" "$@" \
        >"$E2E_TMP/o" 2>"$E2E_TMP/e" || STATUS=$?
    OUT=$(cat "$E2E_TMP/o")
    ERR=$(cat "$E2E_TMP/e")
}

note "--help, --version, an unknown option"
run_plain -- --help
((STATUS == 0)) && [[ $OUT == "Usage: vantorel "* && -z $ERR ]] || fail "--help: $STATUS '$OUT' '$ERR'"
run_plain -- -h
((STATUS == 0)) && [[ $OUT == "Usage: vantorel "* ]] || fail "-h: $STATUS '$OUT'"
run_plain -- --version
((STATUS == 0)) && [[ $OUT == "vantorel 1.0.0" ]] || fail "--version: $STATUS '$OUT'"
run_plain -- --colour some/file
((STATUS == 2)) && [[ -z $OUT && $ERR == *"'--colour'"* && $(wc -l <"$E2E_TMP/e") == 1 ]] ||
    fail "an unknown option: $STATUS '$OUT' '$ERR'"
# An option that would set the terminal's title is quoted with its control characters escaped.
run_plain -- $'-\e]0;TITLE\a'
((STATUS == 2)) && [[ $ERR == *"'-\x1B]0;TITLE\x07'"* ]] && ! grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$E2E_TMP/e" ||
    fail "control characters on stderr: $STATUS '$(od -c "$E2E_TMP/e" | head -n 3)'"

note "no display, and a display that cannot be opened"
run_plain --
((STATUS == 1)) && [[ -z $OUT && $ERR == *"xvfb-run -a vantorel"* && $(wc -l <"$E2E_TMP/e") == 1 ]] ||
    fail "no display: $STATUS '$OUT' '$ERR'"
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
run_plain DISPLAY=:$display XDG_RUNTIME_DIR="$E2E_TMP" --
((STATUS == 1)) && [[ $ERR == *":$display"*"xvfb-run -a vantorel"* && $(wc -l <"$E2E_TMP/e") == 1 ]] ||
    fail "a display that cannot be opened: $STATUS '$ERR'"

note "two paths, one relative to the start folder"
mkdir -p "$WORK/start" "$APP_DIR/start"
echo b >"$WORK/start/b+.txt"
echo a >"$WORK/a+.txt"
# A decoy where the program's own folder would lead a wrongly resolved path.
echo decoy >"$APP_DIR/start/b+.txt"
mkdir -m 700 "$E2E_TMP/runtime"
e2e_start_command "$WORK/start" env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 \
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$APP" b+.txt "$WORK/a+.txt"
wait_shot rows list_has_rows 2 "the two paths are not two rows"
wait_shot rows field_has_text 80 8 384 20 "FolderEdit does not hold the paths"
click_mode AddPrefix
click "${PRIMARY_EDIT[@]}"
type_text p_
wait_shot batch rename_enabled "RenameButton is not enabled"
click "${RENAME_BUTTON[@]}"
wait_shot batch list_has_rows 0 "the list is not empty after the batch"
# The log keeps the rows' order: the drop's.
expect_log "$WORK/start/b+.txt→$WORK/start/p_b+.txt" "$WORK/a+.txt→$WORK/p_a+.txt"
[[ $(cat "$APP_DIR/start/b+.txt") == decoy ]] || fail "the file in the program's folder was touched"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=

# cl/L/../Q1.txt is cl/a/Q1.txt to the OS, since L points to a/b; tidied as text it would be
# cl/Q1.txt, another file.
note "a path through a linked folder and .., and a path that is not UTF-8"
cl=$WORK/cl
mkdir -p "$cl/a/b"
echo top >"$cl/Q1.txt"
echo inner >"$cl/a/Q1.txt"
ln -s a/b "$cl/L"
not_utf8=$(printf 'x\377.txt')
echo x >"$WORK/$not_utf8"
e2e_start_command "$WORK" env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 \
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$APP" cl/L/../Q1.txt "$not_utf8"
wait_shot linked list_has_rows 1 "the linked path is not the one row"
grep -q "not valid UTF-8" "$E2E_TMP/app.err" || fail "no message for the path that is not UTF-8"
click_mode AddPrefix
click "${PRIMARY_EDIT[@]}"
type_text p_
wait_shot linked rename_enabled "RenameButton is not enabled"
click "${RENAME_BUTTON[@]}"
wait_shot linked list_has_rows 0 "the list is not empty after the batch"
[[ $(cat "$cl/a/p_Q1.txt" 2>/dev/null) == inner ]] || fail "the file the OS names was not renamed"
[[ $(cat "$cl/Q1.txt") == top && ! -e $cl/p_Q1.txt ]] || fail "the file the text names was renamed"
[[ -e $WORK/$not_utf8 ]] || fail "the path that is not UTF-8 was touched"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
# A shell's "*" in a folder holding files named "-display" and ":N" must not show the window on
# another user's X server :N, nor load code from a plugin path.
note "-display and -platformpluginpath are refused; after a path they are paths"
other_file=$E2E_TMP/other-display
: >"$other_file"
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4>"$other_file" >"$E2E_TMP/other.log" 2>&1 &
OTHER_PID=$!
# The usual clean-up follows, with the script's status.
trap 'status=$?; set +e; kill "$OTHER_PID" 2>/dev/null; wait "$OTHER_PID"; (exit "$status"); e2e_cleanup' EXIT
wait_for "the second Xvfb gave no display number" grep -q '^[0-9][0-9]*$' "$other_file"
other=:$(head -n 1 "$other_file")
[[ $other != "$DISPLAY" ]] || fail "the two X servers share $other"
on_other() { DISPLAY=$other xdotool search --name '^Vantorel' 2>/dev/null | grep -q .; }
echo a >"$WORK/a.jpg"
STATUS=0
(cd "$WORK" && exec timeout 20 env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$APP" -display "$other" -platformpluginpath /x a.jpg) \
    >"$E2E_TMP/o" 2>"$E2E_TMP/e" || STATUS=$?
ERR=$(cat "$E2E_TMP/e")
((STATUS == 2)) && [[ $ERR == *"'-display'"*DISPLAY* && $(wc -l <"$E2E_TMP/e") == 1 ]] ||
    fail "-display on the command line: status $STATUS '$ERR'"
! on_other || fail "a window showed on $other"
e2e_start_command "$WORK" env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 \
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$APP" a.jpg -display "$other" \
    -platformpluginpath
# The list shows four rows.
wait_shot after-path list_has_rows 4 "the arguments after the path are not four rows"
! on_other || fail "a window showed on $other"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
echo PASS
