#!/usr/bin/env bash
# Keyboard only, from the start to Ctrl+Shift+Z: Enter in the mark field searches, Shift+F10
# opens the list's menu and takes a row out, Tab and Space choose a mode and press
# RenameButton, then Ctrl+Z and Ctrl+Shift+Z. After each step the status line, found by a real
# AT-SPI client as the label on screen with its size, says what the step came to with each
# count, the client hears that very sentence once, and no sentence from before is left.
# shellcheck source=tests/e2e/own_bus.sh
. "$(dirname "$0")/own_bus.sh"
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
reader=$(dirname "$0")/screen_reader.py

e2e_start "${1:-}"

dir=$WORK/keys
mkdir -p "$dir"
for name in a-1 b-1 c-1 d-1; do echo "$name" >"$dir/$name.txt"; done

# status_is SENTENCE: the status line, as the client reads it, says SENTENCE.
status_is() {
    /usr/bin/python3 "$reader" status >"$E2E_TMP/status.txt" 2>"$E2E_TMP/status.err" &&
        grep -qxF "status	$1" "$E2E_TMP/status.txt"
}

# step WHAT EXPECTED KEY...: presses the keys while the client listens; the status line then
# says EXPECTED, and the client heard it once.
step() {
    local what=$1 expected=$2
    shift 2
    local heard=$E2E_TMP/heard-$what.txt
    /usr/bin/python3 "$reader" hear 10 >"$heard" 2>&1 &
    local listener=$!
    wait_for "the client did not start listening" grep -q listening "$heard"
    key "$@"
    wait_for "after $what the status line says '$(cat "$E2E_TMP/status.txt" "$E2E_TMP/status.err" 2>/dev/null)', not '$expected'" \
        status_is "$expected"
    wait_for "no announcement after $what: $(cat "$heard")" \
        grep -qxF "object:property-change:accessible-name	$expected" "$heard"
    kill "$listener" 2>/dev/null || true
    wait "$listener" 2>/dev/null || true
    (($(grep -cxF "object:property-change:accessible-name	$expected" "$heard") == 1)) ||
        fail "the sentence after $what was heard more than once: $(cat "$heard")"
    note "after $what: $expected"
}

note "the folder typed into the field that has the focus at the start, the mark after a Tab"
type_text "$dir"
key Tab Tab
type_text "-"
step search "找到 4 个文件" Return
wait_shot list list_has_rows 4 "the search does not list the four files"

note "Shift+F10 in the list: its menu's first entry (Down, Enter) takes the selected row out"
# Tab from the mark field: FindButton, then the list, whose first row Down then Up selects.
key Tab Tab Down Up
step menu "列表中有 3 个文件" shift+F10 Down Return
wait_shot three list_has_rows 3 "the list does not hold three rows"
# The row that went is the one the search listed first: its file stays as it is throughout.

note "Tab to the modes, Space on the first (批量增加前缀), Tab to its field, Tab and Space on RenameButton"
key Tab space Tab
type_text "p_"
wait_shot ready rename_enabled "RenameButton is not enabled"
step batch "已改名 3 个，未改名 0 个，Ctrl+Z 撤销" Tab space
(($(ls "$dir" | grep -c '^p_') == 3)) || fail "the batch did not rename three files: $(ls "$dir")"
step undo "已撤销 3 个，未撤销 0 个，Ctrl+Shift+Z 重做" ctrl+z
for name in a-1 b-1 c-1 d-1; do [[ -f $dir/$name.txt ]] || fail "Ctrl+Z left no $name.txt"; done
step redo "已改名 3 个，未改名 0 个，Ctrl+Z 撤销" ctrl+shift+z
step "a second redo" "没有可重做的改名" ctrl+shift+z
step "Ctrl+Z after it" "已撤销 3 个，未撤销 0 个，Ctrl+Shift+Z 重做" ctrl+z
[[ -z $(ls "$dir" | grep '^p_') ]] || fail "the last Ctrl+Z did not take the redo back"
