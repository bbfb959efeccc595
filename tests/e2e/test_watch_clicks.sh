#!/usr/bin/env bash
# Clicks on RenameButton under openbox: a double click makes one batch (the second click must
# not rename the row the first one kept, k_7.txt, now that k_7x.txt is free), Ctrl+Z then brings
# every name back; a click on the empty list after a batch keeps what Ctrl+Z takes back.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

program=${1:-}
[[ -x $program ]] || fail "usage: $0 path/to/vantorel"
cp "$program" "$APP"
dir=$WORK/chain
mkdir -p "$dir"
for name in k_7 k_7x m_7; do echo "$name" >"$dir/$name.txt"; done
start_xvfb
start_openbox
mkdir -m 700 "$E2E_TMP/runtime"
# Paths on the command line are listed in their order, as a drop.
e2e_start_command "$WORK" env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$E2E_TMP/runtime" HOME="$E2E_TMP/openbox-home" "$APP" \
    "$dir/k_7.txt" "$dir/k_7x.txt" "$dir/m_7.txt"
wait_shot listed list_has_rows 3 "the three files from the command line are not listed"

records() { [[ -f $LOG ]] && tr -d '\r' <"$LOG" | grep -c . || echo 0; }
# has NAME TEXT [FOLDER]: the file NAME in FOLDER ($dir by default) holds TEXT.
has() {
    local folder=${3:-$dir}
    [[ $(cat "$folder/$1" 2>/dev/null) == "$2" ]] || fail "$1 does not hold $2: $(ls "$folder")"
}

note "a double click"
click_mode AddSuffix
click "${PRIMARY_EDIT[@]}"
type_text "x"
wait_shot ready rename_enabled "RenameButton is not enabled after typing a suffix"
xdotool mousemove --window "$WID" "${RENAME_BUTTON[@]}" click --repeat 2 --delay 80 1
wait_shot batch list_has_rows 1 "the row the batch kept is not listed"
sleep 1
expect_log "$dir/k_7.txt→$dir/k_7x.txt" "$dir/k_7x.txt→$dir/k_7xx.txt" "$dir/m_7.txt→$dir/m_7x.txt"
has k_7.txt k_7
has k_7xx.txt k_7x
has m_7x.txt m_7

note "Ctrl+Z brings every name back"
key ctrl+z
wait_shot undone list_has_rows 3 "the three rows are not listed again after Ctrl+Z"
has k_7.txt k_7
has k_7x.txt k_7x
has m_7.txt m_7
(($(ls "$dir" | wc -l) == 3)) || fail "more than the three files: $(ls "$dir")"

note "a click on the empty list keeps what Ctrl+Z takes back"
other=$WORK/other
mkdir -p "$other"
echo n >"$other/n_7.txt"
click "${FOLDER_EDIT[@]}"
key ctrl+a BackSpace
type_text "$other"
click "${FIND_BUTTON[@]}"
wait_shot found list_has_rows 1 "n_7.txt is not listed"
wait_shot ready2 rename_enabled "RenameButton is not enabled after the search"
click "${RENAME_BUTTON[@]}"
wait_shot emptied list_has_rows 0 "the batch did not empty the list"
has n_7x.txt n "$other"
before=$(records)
click "${RENAME_BUTTON[@]}"
sleep 0.5
xdotool mousemove --window "$WID" "${RENAME_BUTTON[@]}" click --repeat 2 --delay 80 1
sleep 0.5
[[ $(records) == "$before" ]] || fail "a click on the empty list wrote to the log"
key ctrl+z
wait_shot undone2 list_has_rows 1 "Ctrl+Z did not list n_7.txt again"
has n_7.txt n "$other"
[[ ! -e $other/n_7x.txt ]] || fail "n_7x.txt is still there"

key Escape
wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"
echo "PASS"
