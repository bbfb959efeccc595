#!/usr/bin/env bash
# The installed program in PCManFM, on the display given, on a session bus of its own (started
# here with dbus-run-session) where the file manager and the program speak AT-SPI:
#
#   pcmanfm_action.sh PHOTOS DOCS HOME
#
# A double click on the one text file in DOCS must not start the renamer; a right-click on the
# two files in PHOTOS, both selected, must offer "Rename with Vantorel", and choosing it must
# start the program with both files as the rows of its list. Run by the package test.
set -euo pipefail
if [[ -z ${PCMANFM_OWN_BUS:-} ]]; then
    PCMANFM_OWN_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
photos=$1 docs=$2
export HOME=$3 LC_ALL=C.UTF-8 GTK_MODULES=gail:atk-bridge QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_RUNTIME_DIR=$HOME/runtime
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

started=()
stop_started() {
    local pid
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap stop_started EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# wait_window NAME: the id of the first shown window whose name is NAME, within 20 s.
wait_window() {
    local deadline=$((SECONDS + 20)) id
    until id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [[ -n $id ]]; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
    echo "$id"
}
focus() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.5
}
# click_file NAME CLICKS: clicks the file NAME in PCManFM's list, with xdotool's options. (The
# list view names its cells to a screen reader; the icon view does not.)
click_file() {
    /usr/bin/python3 "$here/file_manager.py" choose pcmanfm "Detailed List View" ||
        fail "PCManFM has no Detailed List View"
    sleep 0.5
    local x y
    read -r x y < <(/usr/bin/python3 "$here/file_manager.py" place pcmanfm "$1") ||
        fail "PCManFM shows no file $1"
    xdotool mousemove "$x" "$y"
    sleep 0.3
    xdotool click "${@:2}"
}

pcmanfm "$docs" >"$HOME/pcmanfm.log" 2>&1 &
started+=($!)
window=$(wait_window "$(basename "$docs")") || fail "PCManFM showed no window of $docs"
focus "$window"
click_file notes.txt --repeat 2 --delay 80 1
sleep 3
if xdotool search --name '^Vantorel' >/dev/null 2>&1; then
    fail "opening a .txt in PCManFM started the renamer"
fi
echo "opening a .txt does not start the renamer"
# Whatever opened it (or said it could not) goes with the file manager, which a modal dialog
# may keep from ending on a plain TERM.
kill "${started[0]}"
for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 "${started[0]}" 2>/dev/null || break
    sleep 0.5
done
kill -KILL "${started[0]}" 2>/dev/null || true
wait "${started[0]}" 2>/dev/null || true
started=()

pcmanfm "$photos" >>"$HOME/pcmanfm.log" 2>&1 &
started+=($!)
window=$(wait_window "$(basename "$photos")") || fail "PCManFM showed no window of $photos"
focus "$window"
click_file "trip 1.jpg" 1
xdotool key ctrl+a
click_file "trip 2.jpg" 3
/usr/bin/python3 "$here/file_manager.py" menu pcmanfm "Rename with Vantorel" ||
    fail "PCManFM's menu on the two photos does not offer Rename with Vantorel"
renamer=$(wait_window 'Vantorel.*') || fail "choosing the action started no renamer"
started+=("$(xdotool getwindowpid "$renamer")")
# The program joins the accessibility bus a moment after its window shows.
deadline=$((SECONDS + 20))
until /usr/bin/python3 "$here/screen_reader.py" read >"$HOME/read.txt" 2>&1 &&
    [[ $(grep -c "^$photos/" "$HOME/read.txt") == 2 ]]; do
    ((SECONDS < deadline)) || fail "the renamer does not list the two photos: $(cat "$HOME/read.txt")"
    sleep 0.5
done
cut -f 1 "$HOME/read.txt" | grep "^$photos/"
echo "the action lists both photos"
